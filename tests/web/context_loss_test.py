"""The browser takes the game's WebGL context away during play, through WEBGL_lose_context, as a
GPU reset or a phone short of memory would:
- given back a second later, the world is drawn again at once (the picture matches one taken
  before the loss: the sky, the desert, the HUD), and the game went on meanwhile (its frames
  kept coming) without a single WebGL call while the context was away;
- never given back, the page says so over the picture after 3 seconds and offers a reload; a late
  restore still brings the picture back and takes the message away; the reload button reloads.
  context_loss_test.py <web folder> <gfx folder> <output folder>
"""
import collections
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import Picture, check, finish, fresh_output, near, note  # noqa: E402
from journey_test import PANEL_REGIONS, Journey  # noqa: E402

LOST_TEXT = "The picture was lost: the browser took it away and has not given it back."
RELOAD_TEXT = "Reload the page"
MESSAGE_AFTER_MS = 3000
PAGE_DARK = (0x11, 0x10, 0x14)  # the page's background, and its messages'
FRAMES_WHILE_AWAY = 20  # of the 60 a second the game runs at: it must not stop while undrawn
# The world moves on while the context is away (the desert scrolls, ships sail), so pictures are
# compared by their colours: each band's share of pixels in each of 16 x 16 x 16 colour boxes, and
# how much of that the two pictures have in common (1: the same colours in the same amounts). The
# title or the instructions over the same world have 0.75 in common with play in the sky, 0.45 in
# the desert; ships sailing in front of the desert during a long loss take up to 0.2 away; a
# picture drawn without its textures has nothing in common with play in the desert.
BANDS = [("sky", 0, 80, 1200, 80, 0.85), ("desert", 0, 200, 1200, 400, 0.7)]
HUD_ICONS = [("skull", "tex_skull.png", 10, 10), ("candy", "tex_candy_icon.png", 220, 10),
             ("first shot", "tex_pumpkin_icon.png", 1126, 10)]

# Counts every WebGL call and records the context's events: the frame and the count of calls when
# each came, before any handler of the canvas ran (a capturing listener on the window), and whether
# the backend's handler prevented its default (a listener on the canvas, which runs after it).
WATCH = """(() => {
  const w = window.glWatch = {calls: 0, events: [], messageShown: []};
  const proto = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || typeof d.value !== 'function' || name === 'getExtension' || name === 'isContextLost') continue;
    proto[name] = function (...args) { w.calls++; return d.value.apply(this, args); };
  }
  for (const type of ['webglcontextlost', 'webglcontextrestored']) {
    window.addEventListener(type, () => w.events.push({type, frame: Module.frameStats.frames, calls: w.calls,
      noted: Module.frameStats.costCount, at: performance.now(), prevented: null}), true);
    canvas.addEventListener(type, e => { w.events[w.events.length - 1].prevented = e.defaultPrevented; });
  }
  const message = document.getElementById('lost');
  new MutationObserver(() => { if (!message.hidden) w.messageShown.push(performance.now()); })
    .observe(message, {attributes: true, attributeFilter: ['hidden']});
  const ext = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
  w.lose = () => ext.loseContext();
  w.restore = () => ext.restoreContext();
  return !!ext;
})()"""


def colours(picture, x0, y0, width, height):
    boxes = collections.Counter(tuple(c >> 4 for c in picture.at(x, y))
                                for y in range(y0, y0 + height, 2) for x in range(x0, x0 + width, 2))
    total = sum(boxes.values())
    return {box: n / total for box, n in boxes.items()}


def colours_in_common(a, b, band):
    ours, theirs = colours(a, *band), colours(b, *band)
    return sum(min(share, theirs.get(box, 0.0)) for box, share in ours.items())


def events(page, kind):
    return [e for e in page.evaluate("glWatch.events") if e["type"] == kind]


def wait_event(page, kind, count, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        got = events(page, kind)
        if len(got) >= count:
            return got[count - 1]
        time.sleep(0.02)
    return None


def message_state(page):
    return page.evaluate("(m => ({shown: !m.hidden, text: m.innerText, button: document.getElementById('reload')"
                         ".textContent, rect: (r => [r.left, r.top, r.width, r.height])(m.getBoundingClientRect())}))"
                         "(document.getElementById('lost'))")


class Loss:
    def __init__(self, page, j):
        self.page, self.j = page, j

    def compare(self, name, before_path, after_path):
        """The picture after against the one before: as a whole, band by band, and the HUD icons."""
        before, after = Picture(before_path), Picture(after_path)
        for band, x, y, width, height, least in BANDS:
            common = colours_in_common(before, after, (x, y, width, height))
            check(f"{name}: the {band} shows as before the loss ({common:.2f} of its colours in common,"
                  f" at least {least})", common >= least)
        for icon, file, x, y in HUD_ICONS:
            check(f"{name}: the HUD {icon} is drawn at ({x},{y})",
                  self.j.screen("icon", after_path, f"{self.j.gfx}/{file}", str(x), str(y)), self.j.said)

    def lose(self, count):
        self.page.evaluate("glWatch.lose()")
        lost = wait_event(self.page, "webglcontextlost", count)
        if not check(f"loss {count}: the canvas hears webglcontextlost", lost is not None):
            raise RuntimeError("no webglcontextlost event")
        check(f"loss {count}: the game asks for the context back (the event's default prevented)", lost["prevented"])
        return lost

    def restored_at_once(self, count, lost, before_path):
        """Restores the context; the first picture after it must be the world again."""
        self.page.evaluate("glWatch.restore()")
        back = wait_event(self.page, "webglcontextrestored", count)
        if not check(f"restore {count}: the canvas hears webglcontextrestored", back is not None):
            return None
        away = back["frame"] - lost["frame"]
        check(f"restore {count}: the game went on while the context was away ({away} frames in"
              f" {(back['at'] - lost['at']) / 1000:.1f} s, at least {FRAMES_WHILE_AWAY})", away >= FRAMES_WHILE_AWAY)
        check(f"restore {count}: no WebGL call while the context was away ({back['calls'] - lost['calls']})",
              back["calls"] == lost["calls"])
        self.page.wait_frames(2, since=back["frame"])
        # The frames' draw calls as the backend noted them, the last before the loss and the first after.
        last, first = self.page.evaluate(f"(s => [s.drawCalls[({lost['noted']} - 1) % s.drawCalls.length],"
                                         f" s.drawCalls[{back['noted']} % s.drawCalls.length]])(Module.frameStats)")
        check(f"restore {count}: the first frame after the restore is drawn ({first} draw calls; the last"
              f" before the loss {last})", first >= max(1, last // 2))
        asked = self.page.frames() - back["frame"]
        shot = self.j.shot(f"restored-{count}")
        note(f"restore {count}: screenshot asked for {asked} frames after the restore, taken by frame"
             f" {self.page.frames() - back['frame']}")
        self.compare(f"restore {count}", before_path, shot)
        return back


def into_play(page, j, url):
    page.open(url)
    page.wait_frames(2, since=0)
    if not j.wait_screen("title", 300, "bars"):
        return check("title: the game starts", False, j.said)
    page.hold("z", 3)
    if not j.wait_screen("instructions", 150, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS):
        return check("instructions after Z", False, j.said)
    page.hold("z", 3)
    return check("play: the HUD shows after the second Z",
                 j.wait_screen("play", 120, "icon", f"{j.gfx}/tex_skull.png", "10", "10"), j.said)


def run(page, j, url):
    if not into_play(page, j, url):
        return
    if not check("page: WEBGL_lose_context is offered", page.evaluate(WATCH)):
        return
    loss = Loss(page, j)
    page.wait_frames(30)
    before = j.shot("before-loss")

    # Lost, and back a second later.
    lost = loss.lose(1)
    time.sleep(1.0)
    dark = Picture(j.shot("while-lost"))
    check(f"loss 1: the page's dark shows where the picture was, not a broken picture (centre {dark.at(600, 300)},"
          f" corner {dark.at(15, 15)})", near(dark.at(600, 300), PAGE_DARK, 2) and near(dark.at(15, 15), PAGE_DARK, 2))
    check("loss 1: no message within the first second", not message_state(page)["shown"])
    back = loss.restored_at_once(1, lost, before)
    if back is None:
        return
    page.wait_frames(30)
    again = j.shot("after-loss")
    loss.compare("30 frames after restore 1", before, again)
    check("restore 1: the lost-picture message never showed", not page.evaluate("glWatch.messageShown.length"))

    # Lost for good: the page says so.
    before = j.shot("before-loss-2")
    lost = loss.lose(2)
    deadline = time.monotonic() + (MESSAGE_AFTER_MS + 5000) / 1000
    while time.monotonic() < deadline and not message_state(page)["shown"]:
        time.sleep(0.05)
    state = message_state(page)
    shown_at = page.evaluate("glWatch.messageShown")
    after_ms = shown_at[0] - lost["at"] if shown_at else -1
    check(f"loss 2: the page's message shows {after_ms:.0f} ms after the loss (from {MESSAGE_AFTER_MS} ms,"
          f" before {MESSAGE_AFTER_MS + 1000} ms)", MESSAGE_AFTER_MS <= after_ms < MESSAGE_AFTER_MS + 1000)
    check(f"loss 2: the message says the picture was lost (\"{state['text'].splitlines()[0] if state['text'] else ''}\")",
          state["text"].startswith(LOST_TEXT))
    check(f"loss 2: it offers \"{RELOAD_TEXT}\" ({state['button']})", state["button"] == RELOAD_TEXT)
    canvas = [round(v) for v in page.canvas_rect()]
    check(f"loss 2: the message lies over the picture ({[round(v) for v in state['rect']]} on {canvas})",
          [round(v) for v in state["rect"]] == canvas)
    page.screenshot(os.path.join(j.out_dir, "lost-for-good-page.png"), whole_page=True)
    message_shot = Picture(j.shot("lost-for-good"))
    centre = message_shot.at(600, 300)
    check(f"loss 2: the screenshot shows the message's background over the picture (centre {centre})",
          near(centre, PAGE_DARK, 2))
    frames = page.frames()
    page.wait_frames(20, since=frames)
    note(f"loss 2: the game goes on behind the message ({page.frames() - frames} frames more)")

    # Back late after all: the message goes, the world shows.
    if loss.restored_at_once(2, lost, before) is not None:
        page.wait_frames(2)
        check("restore 2: the message is gone", not message_state(page)["shown"])

    # Lost again for good: the button reloads the page, which starts anew.
    loss.lose(3)
    deadline = time.monotonic() + (MESSAGE_AFTER_MS + 5000) / 1000
    while time.monotonic() < deadline and not message_state(page)["shown"]:
        time.sleep(0.05)
    x, y, w, h = page.evaluate("(r => [r.left, r.top, r.width, r.height])"
                               "(document.getElementById('reload').getBoundingClientRect())")
    page.click(x + w / 2, y + h / 2)
    deadline = time.monotonic() + 20
    kind = None
    while time.monotonic() < deadline and kind != "reload":
        time.sleep(0.1)
        try:
            kind = page.evaluate("typeof glWatch === 'undefined' ? performance.getEntriesByType('navigation')[0].type"
                                 " : 'not yet'")
        except RuntimeError:
            kind = None  # between the pages
    check(f"reload: a click on the button reloads the page ({kind})", kind == "reload")
    if kind == "reload":
        check("reload: the game starts anew on the title", j.wait_screen("reloaded-title", 300, "bars"), j.said)
    check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))
    warnings = [text for kind, text in page.console if kind in ("warning", "error")]
    check("console: no warning or error from the game", not warnings, "\n".join(warnings[:5]))


def main(web_dir, gfx, out_dir):
    fresh_output(out_dir)
    if not check("the web build is there", os.path.exists(os.path.join(web_dir, "driftfang.wasm"))):
        finish(out_dir)
    served = browser.Served(web_dir)
    page = browser.Browser(out_dir)
    try:
        run(page, Journey(page, gfx, out_dir), served.url)
    except RuntimeError as e:
        check(f"the page goes on ({e})", False)
    finally:
        with open(os.path.join(out_dir, "console.txt"), "w") as f:
            f.writelines(f"{kind}: {text}\n" for kind, text in page.console)
        page.close()
        served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
