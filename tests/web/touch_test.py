"""A whole game by touch alone, on a phone held sideways (mobile and touch emulation, an 844 x 390
screen, where the picture shows at 780 x 390 and the controls lie over it), with real touch
events on the page's controls: quick taps on Z through the title and the instructions, the
steering pad in each of the four ways, each fire button heard and counted as that shot, steering
and firing with two fingers at once, a finger slid off the pad stopping the ship, touchcancel and
another tab in front releasing what the fingers held, G ending the game and Z going back to the
title. The screens are read by the desktop test's screen reader from the canvas captured at its
own 1200 x 600 pixels, the controls over it hidden for the moment of the capture; a paused frame
captured so on the phone is first compared with the same frame captured at 1x on a tablet.
  touch_test.py <web folder> <gfx folder> <output folder>
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import Picture, check, finish, fresh_output  # noqa: E402
from journey_test import HEARD, PANEL_REGIONS, Journey, played_through  # noqa: E402

# Where a finger holds each key: the pad's arrows as fractions of its box, buttons at their centre.
PAD_POINTS = {"Left": (0.15, 0.5), "Right": (0.85, 0.5), "Up": (0.5, 0.15), "Down": (0.5, 0.85)}
BUTTONS = {"z": "#fire-z", "x": "#fire-x", "g": "#touch-g"}
KEY_NAMES = {"z": ("z", "KeyZ"), "x": ("x", "KeyX"), "g": ("g", "KeyG"), "Left": ("ArrowLeft", "ArrowLeft"),
             "Right": ("ArrowRight", "ArrowRight"), "Up": ("ArrowUp", "ArrowUp"), "Down": ("ArrowDown", "ArrowDown")}


class TouchScreen:
    """The page played by fingers: hold() touches the control standing for a key, so the desktop
    journey's moves run by touch."""

    def __init__(self, page):
        self.page = page

    def __getattr__(self, name):
        return getattr(self.page, name)

    def screenshot(self, path, whole_page=False):
        """The canvas alone without the controls lying over it, for the screen reader; the whole
        page as the player sees it, controls and all."""
        if whole_page:
            return self.page.screenshot(path, whole_page=True)
        self.page.evaluate("document.getElementById('touch').style.visibility = 'hidden'")
        try:
            return self.page.screenshot(path)
        finally:
            self.page.evaluate("document.getElementById('touch').style.visibility = ''")

    def point(self, key):
        if key in PAD_POINTS:
            x, y, w, h = self.page.rect("#pad")
            fx, fy = PAD_POINTS[key]
            return x + w * fx, y + h * fy
        x, y, w, h = self.page.rect(BUTTONS[key])
        return x + w / 2, y + h / 2

    def hold(self, key, frames=3):
        self.page.touch("touchStart", [self.point(key)])
        self.page.wait_frames(frames)
        self.page.touch("touchEnd", [])

    def tap(self, key):
        """A tap shorter than a frame: the finger is lifted at once."""
        self.page.touch("touchStart", [self.point(key)])
        self.page.touch("touchEnd", [])

    def held(self, key):
        return self.page.key_held(*KEY_NAMES[key])


PHONE = (844, 390)
TABLET = (1280, 800)  # the picture at 1x, the controls below it


def differing(a, b, x0, y0, x1, y1):
    """How many pixels of the region [x0, x1) x [y0, y1) differ between two pictures."""
    count = 0
    for y in range(y0, y1):
        row = slice((y * a.width + x0) * 3, (y * a.width + x1) * 3)
        if a.data[row] != b.data[row]:
            count += sum(a.data[i:i + 3] != b.data[i:i + 3] for i in range(row.start, row.stop, 3))
    return count


def check_capture(page, fingers, out_dir):
    """A paused frame captured on the phone at the canvas's pixels is the frame captured at 1x on
    a tablet, all but the canvas's edge lines, which the screen reader never reads."""
    page.hold("p", 3)
    page.wait_frames(5)
    phone = Picture(fingers.screenshot(os.path.join(out_dir, "paused-phone.png")))
    page.emulate(*TABLET, mobile=True, touch=True)
    page.wait_frames(5)
    shown = [round(v) for v in page.canvas_rect()[2:]]
    tablet = Picture(fingers.screenshot(os.path.join(out_dir, "paused-tablet.png")))
    page.emulate(*PHONE, mobile=True, touch=True)
    page.wait_frames(5)
    page.hold("p", 3)
    w, h = tablet.width, tablet.height
    same_size = (phone.width, phone.height) == (w, h) == (1200, 600) and shown == [1200, 600]
    inner = differing(phone, tablet, 1, 1, w - 1, h - 1) if same_size else -1
    edges = differing(phone, tablet, 0, 0, w, h) - inner if same_size else -1
    check(f"phone: the picture captured at 1200 x 600 from its 780 x 390 on the screen is the 1x picture"
          f" ({phone.width} x {phone.height} against {tablet.width} x {tablet.height} shown {shown[0]} x {shown[1]}):"
          f" {inner} pixels differ inside, {edges} on the edge lines", same_size and inner == 0)


def loaded_shots(j):
    """How many loaded-shot pumpkins the HUD shows (up to 10, right to left from x 1126)."""
    shot = j.shot("hud")
    count = 0
    while count < 10 and j.screen("icon", shot, f"{j.gfx}/tex_pumpkin_icon.png", str(1126 - 32 * count), "10"):
        count += 1
    return count


def loaded_shots_paused(page, j):
    """The HUD's loaded shots read with the game paused (P on the keyboard): a shot is reloaded 61
    frames after one is fired, sooner than a slow machine may take to capture and read the picture."""
    page.hold("p", 3)
    page.wait_frames(2)
    count = loaded_shots(j)
    page.hold("p", 3)
    return count


def fire(fingers, j, key, what):
    """Fires with a tap of the button: the shot is heard and the HUD shows one shot fewer loaded."""
    page = fingers.page
    if not check(f"touch: a quiet moment before the {what} shot", j.wait_quiet(30, 900)):
        return
    page.wait_for(lambda: loaded_shots(j) == 10, 300)  # a full stock stays as it is until a shot
    before = loaded_shots(j)
    page.take_audio_peak()
    fingers.page.touch("touchStart", [fingers.point(key)])
    page.wait_frames(2)
    holds = [fingers.held(k) for k in ("z", "x")]
    fingers.page.touch("touchEnd", [])
    peak, start = 0.0, page.frames()
    while peak < HEARD and page.frames() - start < 30:  # counted well before the next reload
        page.wait_frames(2)
        peak = max(peak, page.take_audio_peak())
    after = loaded_shots_paused(page, j)
    check(f"touch: the {what} button ({key.upper()}) holds {key.upper()} alone (Z, X held: {holds}), is heard"
          f" (peak {peak:.3f}) and fires one shot ({before} loaded -> {after})",
          holds == [key == "z", key == "x"] and peak >= HEARD and after == before - 1)


def ship_x(j, name):
    at = j.ship(name)
    return at[0] if at else None


def two_fingers(fingers, j):
    """Left on the pad and the light shot at once: the ship moves and the shot is heard, and lifting
    the shot's finger leaves Left held. A ship in the way refuses the move while it stays, so up to
    three tries are made, apart."""
    page = fingers.page
    for attempt in range(1, 4):
        if attempt > 1:
            page.wait_frames(180)  # for the enemies to sail on: one loiters 100 to 300 frames
        j.wait_quiet(30, 900)
        before = ship_x(j, "two-before")
        page.take_audio_peak()
        steer = fingers.point("Left") + (1,)
        page.touch("touchStart", [steer])
        page.wait_frames(20)
        page.touch("touchStart", [steer, fingers.point("x") + (2,)])
        page.wait_frames(3)
        both = [fingers.held("Left"), fingers.held("x")]
        page.touch("touchEnd", [fingers.point("x") + (2,)])  # the shot's finger lifted, the steering one stays
        page.wait_frames(3)
        after_x = [fingers.held("Left"), fingers.held("x")]
        page.wait_frames(57)
        page.touch("touchEnd", [])
        peak = page.take_audio_peak()
        after = ship_x(j, "two-after")
        moved = before is not None and after is not None and after < before - 20
        if moved or both != [True, True] or after_x != [True, False]:
            break
    check(f"touch: two fingers steer and fire at once (Left, X held: {both}, then {after_x}; x {before} -> {after};"
          f" peak {peak:.3f}; {attempt} tries)", both == [True, True] and after_x == [True, False] and moved
          and peak >= HEARD)


def slide_off(fingers, j):
    """A finger slid from the pad onto the picture lets go of the arrow: the ship stops."""
    page = fingers.page
    start = fingers.point("Right")
    page.touch("touchStart", [start])
    page.wait_frames(20)
    moving = fingers.held("Right")
    x, y, w, h = page.canvas_rect()
    page.touch("touchMove", [(start[0], (start[1] + y + h / 2) / 2)])
    page.touch("touchMove", [(x + w / 2, y + h / 2)])
    page.wait_frames(3)
    released = not fingers.held("Right")
    # The finger stays down, on the picture. An enemy passing in front can hide the ship for a moment, and a hidden ship is misread: the
    # ship must be seen standing still over one of up to five stretches of 40 frames.
    moves = []
    for attempt in range(5):
        first = ship_x(j, f"slid-off-{attempt}a")
        page.wait_frames(40)
        second = ship_x(j, f"slid-off-{attempt}b")
        moves.append(f"{first} -> {second}")
        if first is not None and second is not None and abs(second - first) <= 3:
            break
    page.touch("touchEnd", [])
    check(f"touch: a finger slid off the pad lets go of Right (held while on it: {moving}, after: {not released});"
          f" the ship stays (x {', '.join(moves)})",
          moving and released and first is not None and second is not None and abs(second - first) <= 3)


def another_tab(page):
    """Another tab comes to the front and goes: the page is hidden and loses the focus."""
    other = page.call("Target.createTarget", url="about:blank")["targetId"]
    page.call("Target.activateTarget", targetId=other)
    time.sleep(0.5)
    page.call("Target.activateTarget", targetId=page.target_id)
    page.call("Target.closeTarget", targetId=other)


def releases(fingers):
    """touchcancel, and a hidden tab that lost the focus, end every touch."""
    page = fingers.page
    for what, end in (("touchcancel", lambda: page.touch("touchCancel", [])),
                      ("another tab in front", lambda: another_tab(page))):
        page.touch("touchStart", [fingers.point("Down") + (1,), fingers.point("z") + (2,)])
        page.wait_frames(3)
        held = [fingers.held("Down"), fingers.held("z")]
        end()
        page.wait_frames(3)
        after = [fingers.held("Down"), fingers.held("z")]
        check(f"touch: {what} lets go of every finger (Down, Z held {held} -> {after})",
              held == [True, True] and after == [False, False])


def sail_and_fire(fingers, j):
    j.sail_about("the pad's left moves the ship left", "the pad's right moves the ship right",
                 "the pad's down brings the ship nearer", "the pad's up takes the ship farther")
    # The enemies sail about the middle of the sea: out to the right of it they hide the ship less.
    fingers.hold("Right", 200)
    fire(fingers, j, "x", "light")
    fire(fingers, j, "z", "heavy")
    two_fingers(fingers, j)
    slide_off(fingers, j)
    j.still_playing("after-touch-play")


def run(page, fingers, j, url, out_dir):
    page.emulate(*PHONE, mobile=True, touch=True)
    page.open(url)
    page.wait_frames(2, since=0)
    shown = page.evaluate("!document.getElementById('touch').hidden")
    check("touch: the touch controls show on a touch screen", shown)
    if not check("title: the title shows", j.wait_screen("title", 120, "bars"), j.said):
        return
    fingers.tap("z")
    if not check("touch: a quick tap on Z goes on to the instructions",
                 j.wait_screen("instructions", 150, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said):
        return
    fingers.tap("z")
    if not check("touch: a quick tap on Z starts play, the HUD shows",
                 j.wait_screen("play", 120, "icon", f"{j.gfx}/tex_skull.png", "10", "10"), j.said):
        return
    page.screenshot(os.path.join(out_dir, "phone-in-play.png"), whole_page=True)  # as the player sees it
    check_capture(page, fingers, out_dir)
    played_through(j, lambda: sail_and_fire(fingers, j))
    releases(fingers)
    fingers.hold("g", 3)
    check("touch: G ends the game: the game-over panel shows",
          j.wait_screen("game-over", 60, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said)
    fingers.tap("z")
    check("touch: Z on the game-over panel goes back to the title", j.wait_screen("title-again", 120, "bars"), j.said)
    check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))


def main(web_dir, gfx, out_dir):
    fresh_output(out_dir)
    served = browser.Served(web_dir)
    page = browser.Browser(out_dir)
    fingers = TouchScreen(page)
    j = Journey(fingers, gfx, out_dir)
    try:
        run(page, fingers, j, served.url, out_dir)
    except RuntimeError as e:
        check(f"the game by touch goes on ({e})", False)
    finally:
        page.close()
        served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
