"""The page on every screen: desktop windows, a tablet and a phone both ways round (device metrics
with mobile emulation and a touch screen). The picture lies wholly in what the player sees, at
the size the scaling rule gives, the page never scrolls, touch controls show only on a touch
screen and never cover the picture in portrait; turning the phone lays the page out again; a
desktop page zoomed in by a touchpad's pinch keeps the whole picture in sight at its size on the
screen, with the page's buttons, and lays out as before when zoomed back out;
fullscreen fills a 1920 x 1080 screen; a canvas without the keyboard says so and takes it back on
a click; the mute button presses M and is remembered for the next visit.
  fit_test.py <web folder> <output folder>
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import check, finish  # noqa: E402

# (what, viewport width, height, a phone or tablet with touch, the picture's size on it)
SCREENS = [
    ("1080p desktop", 1920, 1080, False, (1920, 960)),
    ("laptop", 1366, 768, False, (1366, 683)),
    ("720p desktop", 1280, 720, False, (1200, 600)),
    ("small window", 900, 500, False, (900, 450)),
    ("tablet", 1024, 768, True, (1024, 512)),
    ("phone, landscape", 844, 390, True, (780, 390)),
    ("phone, portrait", 390, 844, True, (390, 195)),
]

LAYOUT = """(() => {
  const r = e => { const b = document.getElementById(e).getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
  window.scrollTo(100, 100);
  return { canvas: r('canvas'), keys: r('controls'), pad: r('pad'), fire: r('fire-z'),
           touch: !document.getElementById('touch').hidden,
           seen: [visualViewport.width, visualViewport.height], scroll: [scrollX, scrollY, visualViewport.pageTop],
           wide: [document.documentElement.scrollWidth, document.documentElement.scrollHeight] };
})()"""


def inside(box, width, height):
    return box[0] >= 0 and box[1] >= 0 and box[2] <= width and box[3] <= height


def check_layout(page, what, width, height, touch, size, out_dir):
    got = page.evaluate(LAYOUT)
    c = got["canvas"]
    shown = (round(c[2] - c[0]), round(c[3] - c[1]))
    check(f"{what} ({width} x {height}): the picture is {size[0]} x {size[1]} (got {shown[0]} x {shown[1]} at"
          f" {c[0]:.0f},{c[1]:.0f}) and wholly in sight", shown == size and inside(c, width, height))
    check(f"{what}: the page does not scroll (scroll {got['scroll']}, content {got['wide']})",
          got["scroll"] == [0, 0, 0] and got["wide"][0] <= width and got["wide"][1] <= height)
    check(f"{what}: touch controls {'shown' if touch else 'hidden'}", got["touch"] == touch)
    if not touch:
        check(f"{what}: the list of keys lies below the picture or is left out ({got['keys']})",
              got["keys"][1] >= c[3] or got["keys"] == [0, 0, 0, 0])
    if touch:
        check(f"{what}: the steering pad and the heavy-fire button are in sight (pad {got['pad']}, fire {got['fire']})",
              inside(got["pad"], width, height) and inside(got["fire"], width, height))
    if touch and height > width:
        check(f"{what}: the controls sit below the picture", got["pad"][1] >= c[3] and got["fire"][1] >= c[3])
    page.screenshot(os.path.join(out_dir, f"{width}x{height}.png"), whole_page=True)
    return got


def check_rotation(page, url, out_dir):
    page.emulate(844, 390, mobile=True, touch=True, orientation="landscapePrimary")
    page.open(url)
    page.wait_frames(5, since=0)
    page.emulate(390, 844, mobile=True, touch=True, orientation="portraitPrimary")
    page.wait_frames(5)
    check_layout(page, "phone turned to portrait", 390, 844, True, (390, 195), out_dir)
    page.emulate(844, 390, mobile=True, touch=True, orientation="landscapePrimary")
    page.wait_frames(5)
    check_layout(page, "phone turned back to landscape", 844, 390, True, (780, 390), out_dir)


ZOOMED = """(() => {
  const r = e => { const b = document.getElementById(e).getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
  const v = visualViewport;
  return { canvas: r('canvas'), keys: r('controls'), button: r('fullscreen'), scale: v.scale,
           seen: [v.offsetLeft, v.offsetTop, v.offsetLeft + v.width, v.offsetTop + v.height] };
})()"""


def in_view(box, seen):
    return box[0] > seen[0] - 0.5 and box[1] > seen[1] - 0.5 and box[2] < seen[2] + 0.5 and box[3] < seen[3] + 0.5


def pinch(page, scale, x, y):
    """A touchpad's pinch about (x, y) in the part of the page in sight, on a desktop page, where
    Chromium zooms whatever the viewport tag says."""
    page.call("Input.synthesizePinchGesture", x=x, y=y, scaleFactor=scale, gestureSourceType="mouse")
    page.wait_frames(5)
    return page.evaluate(ZOOMED)


def check_zoom(page, url, out_dir):
    page.emulate(1280, 720)
    page.open(url)
    page.wait_frames(5, since=0)
    got = pinch(page, 2, 900, 300)
    c, seen, zoom = got["canvas"], got["seen"], got["scale"]
    shown = [round((c[2] - c[0]) * zoom), round((c[3] - c[1]) * zoom)]
    check(f"zoomed in {zoom:.2f}x by a pinch: the picture shows {shown[0]} x {shown[1]} on the screen, as unzoomed,"
          f" wholly in the part of the page in sight (canvas {[round(v) for v in c]}, seen {[round(v) for v in seen]})",
          zoom > 1.9 and shown == [1200, 600] and in_view(c, seen))
    check(f"zoomed in: the fullscreen button is in sight ({[round(v) for v in got['button']]}), the list of keys"
          f" does not cover the picture ({[round(v) for v in got['keys']]})",
          in_view(got["button"], seen) and (got["keys"][1] >= c[3] or got["keys"] == [0, 0, 0, 0]))
    page.screenshot(os.path.join(out_dir, "zoomed-in-1280x720.png"), whole_page=True)
    got = pinch(page, 0.25, 320, 180)  # past the smallest zoom, 1, where it stops
    c = [round(v) for v in got["canvas"]]
    check(f"zoomed back out ({got['scale']:.2f}x): the picture is 1200 x 600 where it was ({c})",
          abs(got["scale"] - 1) < 0.001 and c == [40, 36, 1240, 636])


def check_fullscreen(page, url, out_dir):
    page.emulate(1920, 1080)
    page.open(url)
    page.wait_frames(5, since=0)
    x, y, w, h = page.rect("#fullscreen")
    page.click(x + w / 2, y + h / 2)
    page.wait_frames(5)
    state = page.evaluate("[document.fullscreenElement ? document.fullscreenElement.id : '', document.activeElement.id]")
    c = page.rect("#canvas")
    check(f"fullscreen on a 1920 x 1080 screen: the picture is 1920 x 960 (got {c[2]:.0f} x {c[3]:.0f} at {c[0]:.0f},"
          f"{c[1]:.0f}), the canvas keeps the keys ({state})",
          [round(v) for v in c] == [0, 60, 1920, 960] and state == ["stage", "canvas"])
    page.screenshot(os.path.join(out_dir, "fullscreen-1920x1080.png"), whole_page=True)
    page.evaluate("document.exitFullscreen()")
    page.wait_frames(3)


def check_focus(page, out_dir):
    page.evaluate("document.getElementById('mute').focus()")
    page.wait_frames(2)
    notice = page.evaluate("(n => [!n.hidden, n.textContent])(document.getElementById('focus'))")
    check(f"focus: the canvas without the keyboard says so over the picture ({notice})",
          notice == [True, "click or tap to play"])
    page.screenshot(os.path.join(out_dir, "focus-lost.png"), whole_page=True)
    x, y, w, h = page.canvas_rect()
    page.click(x + w / 2, y + h / 2)
    page.wait_frames(2)
    state = page.evaluate("[document.activeElement.id, document.getElementById('focus').hidden]")
    check(f"focus: a click on the picture gives the canvas the keyboard back, the notice goes ({state})",
          state == ["canvas", True])
    page.key_down("Left")
    page.wait_frames(2)
    held = page.key_held("ArrowLeft", "ArrowLeft")
    page.key_up("Left")
    check("focus: keys reach the game again (Left held)", held)


# Notes every key the page's controls press in the backend, in window.pageKeys: a press lasts two
# frames, over before a test could ask twice.
WATCH_PAGE_KEYS = """window.pageKeys = [];
// The export's first call replaces it by the wasm function itself: make that call (with no key
// named, it presses nothing) before standing in for it.
Module.HEAPU8.fill(0, Module._driftfangKeyName(), Module._driftfangKeyName() + 64);
Module._driftfangPageKey(0);
const press = Module._driftfangPageKey;
Module._driftfangPageKey = down => {
  const at = Module._driftfangKeyName(), bytes = Module.HEAPU8.subarray(at, at + 64);
  const [key, code] = new TextDecoder().decode(bytes).split('\\0');
  pageKeys.push(key + ' ' + code + (down ? ' down' : ' up'));
  press(down);
};"""


def mute_state(page):
    return page.evaluate("[localStorage.getItem('driftfang.muted'), document.getElementById('mute').getAttribute('aria-pressed'),"
                         " Module.arguments.join(' ')]")


def check_mute(page, url):
    x, y, w, h = page.rect("#mute")
    page.evaluate(WATCH_PAGE_KEYS)
    page.click(x + w / 2, y + h / 2)
    page.wait_frames(5)
    pressed = page.evaluate("window.pageKeys")
    check(f"mute: the button presses and lets go of M through the game's key array ({pressed})",
          pressed == ["m KeyM down", "m KeyM up"])
    state = mute_state(page)
    check(f"mute: remembered and shown pressed ({state})", state[:2] == ["1", "true"])
    page.open(url)
    page.wait_frames(3, since=0)
    state = mute_state(page)
    check(f"mute: the next visit starts the game muted (--mute) and shows it ({state})", state == ["1", "true", "--mute"])
    x, y, w, h = page.rect("#mute")
    page.click(x + w / 2, y + h / 2)
    page.wait_frames(3)
    page.open(url)
    page.wait_frames(3, since=0)
    state = mute_state(page)
    check(f"mute: unmuted again, the next visit starts with sound ({state})", state == ["0", "false", ""])


def main(web_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    served = browser.Served(web_dir)
    page = browser.Browser(out_dir)
    try:
        for what, width, height, touch, size in SCREENS:
            page.emulate(width, height, mobile=touch, touch=touch)
            page.open(served.url)
            page.wait_frames(5, since=0)
            check_layout(page, what, width, height, touch, size, out_dir)
        check_rotation(page, served.url, out_dir)
        check_zoom(page, served.url, out_dir)
        check_fullscreen(page, served.url, out_dir)
        page.emulate(1280, 720)
        check_focus(page, out_dir)
        check_mute(page, served.url)
        check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))
    except RuntimeError as e:
        check(f"the page goes on ({e})", False)
    finally:
        page.close()
        served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
