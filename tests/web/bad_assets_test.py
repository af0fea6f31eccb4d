"""The page with bad packaged data: gfx/tex_candy.png missing and sfx/004.wav (the light shot)
replaced by bytes that are no sound. Each costs one warning line on the console, and the game
still plays: title, instructions, play, the light shot fired again and again, sailing. Then the
game in a browser that gives the page no audio at all: one warning, silence, and it plays on; and
in one that gives it no WebGL: one warning, and the page says the game could not go on.
  bad_assets_test.py <web-test/bad-assets folder> <gfx folder> <output folder>
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import check, finish  # noqa: E402
from journey_test import Journey  # noqa: E402


def warnings_naming(page, name):
    return [text for kind, text in page.console if kind == "warning" and name in text]


def play_to_the_hud(page, j, gfx, what):
    check(f"{what}: the title shows", j.wait_screen("title", 120, "bars"), j.said)
    page.hold("z", 3)
    check(f"{what}: the instructions show",
          j.wait_screen("instructions", 150, "panel", f"{gfx}/lurve_tex.png", "10,90,100,100"), j.said)
    page.hold("z", 3)
    check(f"{what}: play, the HUD shows", j.wait_screen("play", 120, "icon", f"{gfx}/tex_skull.png", "10", "10"),
          j.said)


def without_audio(out_dir, url, gfx):
    page = browser.Browser(out_dir)
    j = Journey(page, gfx, out_dir)
    try:
        page.call("Page.addScriptToEvaluateOnNewDocument",
                  source="delete window.AudioContext; delete window.webkitAudioContext;")
        page.open(url)
        page.wait_frames(2, since=0)
        said = [text for kind, text in page.console if kind == "warning" and "sound is off" in text]
        check("no audio: one warning line says the sound is off", len(said) == 1, "\n".join(said))
        play_to_the_hud(page, j, gfx, "no audio")
        page.hold("x", 3)
        page.hold("z", 3)
        page.wait_frames(60)
        check("no audio: both shots fired, play goes on",
              not page.ended() and j.look("no-audio-playing", "icon", f"{gfx}/tex_skull.png", "10", "10"), j.said)
        check("no audio: no script errors", not page.exceptions, "\n".join(page.exceptions))
    except RuntimeError as e:
        check(f"no audio: the game goes on ({e})", False)
    finally:
        page.close()


def without_webgl(out_dir, url):
    page = browser.Browser(out_dir)
    try:
        page.call("Page.addScriptToEvaluateOnNewDocument",
                  source="HTMLCanvasElement.prototype.getContext = function () { return null; };")
        page.open(url)
        deadline = time.monotonic() + 20
        while not page.ended() and time.monotonic() < deadline:
            time.sleep(0.05)
        said = [text for kind, text in page.console if kind == "warning" and "cannot open window" in text]
        check("no WebGL: one warning line says the window cannot open", len(said) == 1, "\n".join(said))
        shown = page.evaluate("document.getElementById('ended-text').textContent")
        check(f"no WebGL: the page says the game could not go on, with its status ({shown})",
              page.ended() and shown == "The game could not go on (status 1).")
    finally:
        page.close()


def main(web_dir, gfx, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    if not check("the bad-assets page is built", os.path.exists(os.path.join(web_dir, "driftfang.data"))):
        finish(out_dir)
    served = browser.Served(web_dir)
    page = browser.Browser(out_dir)
    j = Journey(page, gfx, out_dir)
    try:
        page.open(served.url)
        page.wait_frames(2, since=0)
        for name in ("tex_candy.png", "004.wav"):
            said = warnings_naming(page, name)
            check(f"console: one warning line for {name}", len(said) == 1, "\n".join(said))
        play_to_the_hud(page, j, gfx, "bad assets")
        start = page.frames()
        for key in ("x", "Left", "x", "Right", "x", "Down", "x"):
            page.hold(key, 20)
        page.wait_frames(60)
        check(f"play goes on with the broken sound fired four times ({page.frames() - start} frames)",
              not page.ended() and j.look("still-playing", "icon", f"{gfx}/tex_skull.png", "10", "10"), j.said)
        check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))
    except RuntimeError as e:
        check(f"the game goes on ({e})", False)
    finally:
        with open(os.path.join(out_dir, "console.txt"), "w") as f:
            f.writelines(f"{kind}: {text}\n" for kind, text in page.console)
        page.close()
    without_audio(out_dir, served.url, gfx)
    without_webgl(out_dir, served.url)
    served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
