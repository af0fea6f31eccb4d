"""The fixed test picture drawn through the web backend, against the same picture drawn through
the SDL backend, and the keyboard in the page: held keys show, and a held key is released when
the canvas or the page loses the focus. Also: the page keeps arrows and Space from scrolling it.
  pattern_test.py <web-test/pattern folder> <SDL screenshot, 1200 x 600> <output folder>
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import browser  # noqa: E402
from checks import Picture, check, finish, near, note  # noqa: E402

# Both sides draw through the same renderer and shaders, so colours match exactly; this many pixels
# may still differ: pixels whose centres lie on an edge of the rotated quad, where the two
# rasterisers (Mesa's llvmpipe, SwiftShader) may decide them either way. Measured: 4 such pixels.
CHANNEL_TOLERANCE = 0
MOST_EDGE_PIXELS = 4

RED = (255, 0, 0)
GREEN = (0, 255, 0)
# Key squares, left to right, as window_pattern draws them.
KEY_ORDER = ["z", "x", "g", "Up", "Down", "Left", "Right", "space", "Return"]


def compare(web, sdl):
    if (web.width, web.height) != (sdl.width, sdl.height):
        return [f"sizes differ: {web.width} x {web.height} against {sdl.width} x {sdl.height}"], 0
    differing = []
    worst = 0
    for y in range(web.height):
        row = y * web.width * 3
        a = web.data[row:row + web.width * 3]
        b = sdl.data[row:row + web.width * 3]
        if a == b:
            continue
        for x in range(web.width):
            d = max(abs(a[3 * x + c] - b[3 * x + c]) for c in range(3))
            worst = max(worst, d) if d <= CHANNEL_TOLERANCE else worst
            if d > CHANNEL_TOLERANCE:
                differing.append(f"({x},{y}) web {tuple(a[3 * x:3 * x + 3])} sdl {tuple(b[3 * x:3 * x + 3])}")
    return differing, worst


def key_squares(page, out_dir, name):
    shot = Picture(page.screenshot(os.path.join(out_dir, f"{name}.png")))
    return [shot.at(30 + 40 * i, 350) for i in range(len(KEY_ORDER))]


def squares_show(page, out_dir, name, held):
    colours = key_squares(page, out_dir, name)
    wrong = [f"{key}: {c}" for key, c in zip(KEY_ORDER, colours) if not near(c, GREEN if key in held else RED, 0)]
    return not wrong, ", ".join(wrong)


def main(pattern_dir, sdl_shot, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    served = browser.Served(pattern_dir)
    page = browser.Browser(out_dir)
    try:
        page.open(served.url)
        page.wait_frames(10, since=0)

        web = Picture(page.screenshot(os.path.join(out_dir, "pattern-web.png")))
        differing, worst = compare(web, Picture(sdl_shot))
        check(f"parity: the web picture is the SDL picture, pixel for pixel (channels within {CHANNEL_TOLERANCE},"
              f" at most {MOST_EDGE_PIXELS} edge pixels apart): {len(differing)} apart",
              len(differing) <= MOST_EDGE_PIXELS, "\n".join(differing[:20]))
        note(f"largest difference within the tolerance: {worst}")

        ok, said = squares_show(page, out_dir, "keys-none", set())
        check("keys: no square green before a key is pressed", ok, said)
        page.key_down("z")
        page.key_down("Left")
        page.wait_frames(3)
        ok, said = squares_show(page, out_dir, "keys-held", {"z", "Left"})
        check("keys: Z and Left held show green, the others red", ok, said)
        page.key_up("z")
        page.key_up("Left")
        page.wait_frames(3)
        ok, said = squares_show(page, out_dir, "keys-released", set())
        check("keys: released, every square red again", ok, said)

        page.evaluate("window.prevented = []; window.addEventListener('keydown',"
                      " e => window.prevented.push(e.code + ':' + e.defaultPrevented))")
        for key in ("Down", "space", "Up"):
            page.hold(key, 2)
        prevented = page.evaluate("window.prevented.join(' ')")
        check("page: arrows and Space are kept from the page (no scrolling)",
              prevented == "ArrowDown:true Space:true ArrowUp:true", prevented)

        # The canvas loses the focus (a click elsewhere, Tab) while Left is held.
        page.key_down("Left")
        page.wait_frames(3)
        ok, said = squares_show(page, out_dir, "focus-held", {"Left"})
        check("focus: Left held shows green", ok, said)
        page.evaluate("document.getElementById('canvas').blur()")
        page.wait_frames(3)
        # The page says "click or tap to play" over the picture; the squares are read under it.
        noticed = page.evaluate("(n => { const shown = !n.hidden; n.style.visibility = 'hidden'; return shown; })"
                                "(document.getElementById('focus'))")
        ok, said = squares_show(page, out_dir, "focus-canvas-lost", set())
        page.evaluate("document.getElementById('focus').style.visibility = ''")
        check(f"focus: the canvas loses the focus and Left, never released, is up (the page says so: {noticed})",
              ok and noticed, said)
        page.key_up("Left")

        # A click on the picture gives the canvas the keys back.
        x, y, w, h = page.canvas_rect()
        page.click(x + w / 2, y + h / 2)
        page.key_down("Right")
        page.wait_frames(3)
        ok, said = squares_show(page, out_dir, "focus-back", {"Right"})
        check("focus: a click on the picture gives the canvas the keys again (Right held shows)", ok, said)

        # The page itself loses the focus: another tab comes to the front while Right is held.
        page.evaluate("window.blurs = 0; window.addEventListener('blur', () => ++window.blurs)")
        # The game pauses while its tab is hidden: no frames come until it is in front again.
        other = page.call("Target.createTarget", url="about:blank")["targetId"]
        page.call("Target.activateTarget", targetId=other)
        time.sleep(0.5)
        page.call("Target.activateTarget", targetId=page.target_id)
        page.call("Target.closeTarget", targetId=other)
        page.wait_frames(3)
        blurs = page.evaluate("window.blurs")
        ok, said = squares_show(page, out_dir, "focus-page-lost", set())
        check(f"focus: another tab came to the front and went ({blurs} blur event(s)); Right, never released,"
              " is up", ok, said)
        page.key_up("Right")
        check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))
    finally:
        page.close()
        served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
