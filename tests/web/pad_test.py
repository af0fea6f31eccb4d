"""Game pads and keyboard layouts in the page. A test pad stands in for navigator.getGamepads()
(standard mapping), so the game's own reading of the Gamepad API is what runs: the pad, plugged
in while the title shows, confirms the title with its south button, steers with the d-pad and the
stick (with a dead zone), fires with its east and west buttons, ends the game with Back and
confirms the game-over panel; pulled out with a button held, it lets go of it; a pad without the
standard layout gets one warning line and is not read. Keys from German, French and Russian
layouts (the key's character and its place, as the browser gives them): letters count by the
character printed on the key, arrows by their place; the German key printed Z confirms a screen.
  pad_test.py <web folder> <gfx folder> <output folder>
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import check, finish, fresh_output  # noqa: E402
from journey_test import HEARD, PANEL_REGIONS, Journey, played_through  # noqa: E402

# navigator.getGamepads() answering with the pads the test plugs in: setTestPad(slot, state)
# plugs one in or changes what it holds, setTestPad(slot, null) pulls it out.
TEST_PADS = """
window.testPads = [null, null, null, null];
navigator.getGamepads = () => window.testPads.slice();
// As a browser does when a pad's button is first pressed, or when it is pulled out.
const tellOfPad = (kind, pad) => { const e = new Event(kind); e.gamepad = pad; window.dispatchEvent(e); };
window.setTestPad = (index, state) => {
  if (!state) {
    const gone = window.testPads[index];
    window.testPads[index] = null;
    if (gone) tellOfPad('gamepaddisconnected', Object.assign({}, gone, { connected: false }));
    return;
  }
  const plugged = !window.testPads[index];
  const buttons = [];
  for (let i = 0; i < 17; i++) {
    const pressed = (state.buttons || []).includes(i);
    buttons.push({ pressed: pressed, touched: pressed, value: pressed ? 1 : 0 });
  }
  window.testPads[index] = { id: state.id || 'Test pad (standard)', index: index, connected: true,
    mapping: state.mapping === undefined ? 'standard' : state.mapping, buttons: buttons,
    axes: state.axes || [0, 0, 0, 0], timestamp: performance.now() };
  if (plugged) tellOfPad('gamepadconnected', window.testPads[index]);
};
"""

# The standard layout's buttons and what the game sees for each.
SOUTH, EAST, WEST, NORTH, BACK, START = 0, 1, 2, 3, 8, 9
PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT = 12, 13, 14, 15
GAME_KEYS = {"z": ("z", "KeyZ"), "x": ("x", "KeyX"), "g": ("g", "KeyG"), "Enter": ("Enter", "Enter"),
             "Left": ("ArrowLeft", "ArrowLeft"), "Right": ("ArrowRight", "ArrowRight"),
             "Up": ("ArrowUp", "ArrowUp"), "Down": ("ArrowDown", "ArrowDown")}
BUTTON_CASES = [("south (A)", [SOUTH], None, {"z"}), ("east (B)", [EAST], None, {"x"}), ("west (X)", [WEST], None, {"x"}),
                ("north (Y)", [NORTH], None, set()), ("Start", [START], None, {"Enter"}),
                ("d-pad up and left", [PAD_UP, PAD_LEFT], None, {"Up", "Left"}),
                ("stick right and down", [], [0.9, 0.8, 0, 0], {"Right", "Down"}),
                ("stick inside the dead zone", [], [0.2, -0.25, 0, 0], set())]

# (layout, KeyboardEvent.key, .code, Windows key code, what the game must see held)
LAYOUT_CASES = [
    ("German: the key printed Z, at Y's place", "z", "KeyY", 90, {"z"}),
    ("German: the key printed Y, at Z's place", "y", "KeyZ", 89, set()),
    ("German: Z with Shift", "Z", "KeyY", 90, {"z"}),
    ("German: the arrow left", "ArrowLeft", "ArrowLeft", 37, {"Left"}),
    ("French: the key printed W, at Z's place", "w", "KeyZ", 87, set()),
    ("French: the key printed Z, at W's place", "z", "KeyW", 90, {"z"}),
    ("French: the key printed X", "x", "KeyX", 88, {"x"}),
    ("Russian: the key at Z's place, printed \u044f", "\u044f", "KeyZ", 90, {"z"}),
]


class Pad:
    """The test pad: hold() presses what stands for a key, so the desktop journey's moves run on it."""

    STEER = {"Left": ([PAD_LEFT], None), "Right": ([PAD_RIGHT], None), "Up": ([], [0, -1, 0, 0]),
             "Down": ([], [0, 1, 0, 0])}

    def __init__(self, page):
        self.page = page

    def __getattr__(self, name):
        return getattr(self.page, name)

    def set(self, buttons=(), axes=None, slot=0, **more):
        state = {"buttons": list(buttons), **more}
        if axes:
            state["axes"] = axes
        self.page.evaluate(f"setTestPad({slot}, {browser.json.dumps(state)})")

    def hold(self, key, frames=3):
        buttons, axes = self.STEER[key] if key in self.STEER else ({"z": [SOUTH], "x": [EAST], "g": [BACK]}[key], None)
        self.set(buttons, axes)
        self.page.wait_frames(frames)
        self.set()

    def held_keys(self):
        return {name for name, (key, code) in GAME_KEYS.items() if self.page.key_held(key, code)}


def check_buttons(pad):
    for what, buttons, axes, expected in BUTTON_CASES:
        pad.set(buttons, axes)
        pad.page.wait_frames(3)
        held = pad.held_keys()
        pad.set()
        pad.page.wait_frames(3)
        left = pad.held_keys()
        check(f"pad: {what} holds {sorted(expected) or 'nothing'} (held {sorted(held)}, then {sorted(left)})",
              held == expected and not left)
        if START in buttons:  # Start pauses play; pressed again, the game goes on
            pad.set([START])
            pad.page.wait_frames(3)
            pad.set()
            pad.page.wait_frames(3)


def check_layouts(page):
    for what, key, code, vk, expected in LAYOUT_CASES:
        text = key if len(key) == 1 else ""
        page.layout_key(True, key, code, vk, text)
        page.wait_frames(2)
        held = {name for name, (k, c) in GAME_KEYS.items() if page.key_held(k, c)}
        page.layout_key(False, key, code, vk)
        page.wait_frames(2)
        check(f"keyboard: {what} (key {key!r}, code {code}) holds {sorted(expected) or 'nothing'} (held {sorted(held)})",
              held == expected)


def check_unplugged(pad):
    pad.set([PAD_LEFT])
    pad.page.wait_frames(10)
    held = pad.page.key_held("ArrowLeft", "ArrowLeft")
    pad.page.evaluate("setTestPad(0, null)")
    pad.page.wait_frames(3)
    left = pad.held_keys()
    check(f"pad: pulled out with Left held, Left is let go (held {held}; then {sorted(left) or 'nothing'})",
          held and not left)


def check_unmapped(pad):
    pad.set([SOUTH, PAD_LEFT], slot=1, mapping="", id="Odd pad")
    pad.page.wait_frames(10)
    held = pad.held_keys()
    said = [text for kind, text in pad.page.console if kind == "warning" and "Odd pad" in text]
    pad.page.evaluate("setTestPad(1, null)")
    check(f"pad: one without the standard layout is not read ({sorted(held)}) and one line says so",
          not held and len(said) == 1, "\n".join(said))


def sail_and_fire(pad, j):
    j.sail_about("the d-pad's left moves the ship left", "the d-pad's right moves the ship right",
                 "the stick pushed down brings the ship nearer", "the stick pushed up takes the ship farther")
    check_buttons(pad)
    if check("pad: a quiet moment before the light shot", j.wait_quiet(30, 900)):
        peak = j.heard_after("x")
        check(f"pad: the east button's light shot is heard (peak {peak:.3f})", peak >= HEARD)
    j.still_playing("after-pad-play")


def run(page, pad, j, url):
    page.call("Page.addScriptToEvaluateOnNewDocument", source=TEST_PADS)
    page.open(url)
    page.wait_frames(2, since=0)
    if not check("title: the title shows", j.wait_screen("title", 120, "bars"), j.said):
        return
    pad.hold("z", 3)  # plugged in now, while the game runs
    if not check("pad: plugged in on the title, its south button goes on to the instructions",
                 j.wait_screen("instructions", 150, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said):
        return
    page.layout_key(True, "z", "KeyY", 90, "z")
    page.wait_frames(3)
    page.layout_key(False, "z", "KeyY", 90)
    if not check("keyboard: the German key printed Z starts play",
                 j.wait_screen("play", 120, "icon", f"{j.gfx}/tex_skull.png", "10", "10"), j.said):
        return
    check_layouts(page)
    played_through(j, lambda: sail_and_fire(pad, j))
    check_unplugged(pad)
    check_unmapped(pad)
    pad.hold("g", 3)
    check("pad: Back ends the game: the game-over panel shows",
          j.wait_screen("game-over", 60, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said)
    pad.hold("z", 3)
    check("pad: the south button on the game-over panel goes back to the title",
          j.wait_screen("title-again", 120, "bars"), j.said)
    check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))


def main(web_dir, gfx, out_dir):
    fresh_output(out_dir)
    served = browser.Served(web_dir)
    page = browser.Browser(out_dir)
    pad = Pad(page)
    j = Journey(pad, gfx, out_dir)
    try:
        run(page, pad, j, served.url)
    except RuntimeError as e:
        check(f"the game on a pad goes on ({e})", False)
    finally:
        page.close()
        served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
