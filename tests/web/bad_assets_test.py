"""The page with bad packaged data: gfx/tex_candy.png missing and sfx/004.wav (the light shot)
replaced by bytes that are no sound. Each costs one warning line on the console, and the game
still plays: title, instructions, play, the light shot fired again and again, sailing.
  bad_assets_test.py <web-test/bad-assets folder> <gfx folder> <output folder>
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import check, finish  # noqa: E402
from journey_test import Journey  # noqa: E402


def warnings_naming(page, name):
    return [text for kind, text in page.console if kind == "warning" and name in text]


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
        check("title shows", j.wait_screen("title", 120, "bars"), j.said)
        page.hold("z", 3)
        check("instructions show", j.wait_screen("instructions", 150, "panel", f"{gfx}/lurve_tex.png", "10,90,100,100"),
              j.said)
        page.hold("z", 3)
        check("play: the HUD shows", j.wait_screen("play", 120, "icon", f"{gfx}/tex_skull.png", "10", "10"), j.said)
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
        served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
