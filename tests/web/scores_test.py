"""The best scores in the page, kept in localStorage as the desktop keeps its file: a first game
(a new best, in green), then a page reload whose game shows the first game's score as the best, in
white; a damaged entry warns once and is kept aside whole; a browser that gives the page no
storage, or storage that is full, warns once and the page keeps the best for the session.
  scores_test.py <web folder> <gfx folder> <output folder>
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import check, finish, fresh_output  # noqa: E402
from journey_test import Journey  # noqa: E402

SCORE_LINE = os.path.join(HERE, "..", "e2e", "lib", "score_line.py")
KEY = "driftfang/scores"
CANDY_Y, BEST_Y = "200", "455"
NO_STORAGE = ("Object.defineProperty(window, 'localStorage', { get() {"
              " throw new DOMException('storage is off', 'SecurityError'); } });")
FULL_STORAGE = ("Storage.prototype.setItem = function () {"
                " throw new DOMException('full', 'QuotaExceededError'); };")


def line(*args):
    run = subprocess.run([sys.executable, SCORE_LINE, *args], capture_output=True, text=True)
    return run.returncode == 0, (run.stdout + run.stderr).strip()


def best_warnings(page):
    return [text for kind, text in page.console if kind == "warning" and "best scores" in text]


def stored(page, key=KEY):
    return page.evaluate(f"window.localStorage.getItem({key!r})")


class Visit:
    """One page load: plays from the title to the game-over panel and keeps its screenshot."""

    def __init__(self, page, j, gfx):
        self.page, self.j, self.gfx = page, j, gfx

    def to_game_over(self, what, first_of_page=True, play_frames=0):
        j, page = self.j, self.page
        if not check(f"{what}: the title shows", j.wait_screen(f"{what}-title", 240, "bars"), j.said):
            return None
        page.hold("z", 3)
        if first_of_page:
            j.wait_screen(f"{what}-instructions", 150, "panel", f"{self.gfx}/lurve_tex.png", "10,90,100,100")
            page.hold("z", 3)
        if not check(f"{what}: play", j.wait_screen(f"{what}-play", 150, "icon", f"{self.gfx}/tex_skull.png", "10",
                                                     "10"), j.said):
            return None
        for _ in range(play_frames // 30):
            page.hold("x", 3)
            page.wait_frames(12)
            page.hold("z", 3)
            page.wait_frames(12)
        page.hold("g", 3)
        page.wait_frames(20)
        shot = j.shot(f"{what}-game-over")
        check(f"{what}: the game-over panel", j.screen("panel", shot, f"{self.gfx}/lurve_tex.png", "10,90,100,100"),
              j.said)
        return shot


def kept_and_reloaded(page, j, gfx, url):
    visit = Visit(page, j, gfx)
    page.open(url)
    page.wait_frames(2, since=0)
    page.evaluate("window.localStorage.clear()")
    page.open(url)
    page.wait_frames(2, since=0)
    first = visit.to_game_over("first", play_frames=300)
    text = stored(page) or ""
    check("first game: stored in localStorage", text.startswith("driftfang best scores, version 1\n")
          and text.count("\n") == 2, repr(text))
    ok, said = line("tint", first, "0", "0", BEST_Y, "green")
    check("first game: NEW BEST, in green", ok, said)
    check("first game: no warning about the best scores", not best_warnings(page), "\n".join(best_warnings(page)))

    page.open(url)  # a reload: a fresh game, reading what the first one kept
    page.wait_frames(2, since=0)
    second = visit.to_game_over("reloaded")
    ok, said = line("same", first, "0", "0", CANDY_Y, "green", second, "0", "0", BEST_Y, "white")
    check("after a reload: the best line shows the first game's candy score", ok, said)
    ok, said = line("tint", second, "0", "0", BEST_Y, "white")
    check("after a reload: in white, not a new best", ok, said)
    check("after a reload: both games stored", (stored(page) or "").count("\n") == 3, repr(stored(page)))

    damaged = "driftfang best scores, version 1\n35 2026-12-25T05:3"
    page.evaluate(f"window.localStorage.setItem({KEY!r}, {damaged!r})")
    page.console.clear()
    page.open(url)
    page.wait_frames(5, since=0)
    visit.to_game_over("damaged")
    said = best_warnings(page)
    check("a damaged entry: one warning", len(said) == 1, "\n".join(said))
    check("a damaged entry: kept aside whole", stored(page, KEY + ".damaged") == damaged,
          repr(stored(page, KEY + ".damaged")))
    check("a damaged entry: a fresh table holds the new game", (stored(page) or "").count("\n") == 2,
          repr(stored(page)))


def session_only(out_dir, url, gfx, what, script):
    page = browser.Browser(out_dir)
    j = Journey(page, gfx, out_dir)
    visit = Visit(page, j, gfx)
    try:
        page.call("Page.addScriptToEvaluateOnNewDocument", source=script)
        page.open(url)
        page.wait_frames(2, since=0)
        first = visit.to_game_over(f"{what}-first")
        page.hold("z", 3)  # back to the title: a second game in the same session
        second = visit.to_game_over(f"{what}-second", first_of_page=False)
        said = best_warnings(page)
        check(f"{what}: one warning for the session", len(said) == 1, "\n".join(said))
        ok, said = line("tint", first, "0", "0", BEST_Y, "green")
        check(f"{what}: the first game is a new best", ok, said)
        ok, said = line("tint", second, "0", "0", BEST_Y, "white")
        check(f"{what}: the second game shows the session's best, in white", ok, said)
        check(f"{what}: no script errors", not page.exceptions, "\n".join(page.exceptions))
    except RuntimeError as e:
        check(f"{what}: the game goes on ({e})", False)
    finally:
        page.close()


def main(web_dir, gfx, out_dir):
    fresh_output(out_dir)
    if not check("the web build is there", os.path.exists(os.path.join(web_dir, "driftfang.wasm"))):
        finish(out_dir)
    served = browser.Served(web_dir)
    page = browser.Browser(out_dir)
    try:
        kept_and_reloaded(page, Journey(page, gfx, out_dir), gfx, served.url)
    except RuntimeError as e:
        check(f"the games go on ({e})", False)
    finally:
        with open(os.path.join(out_dir, "console.txt"), "w") as f:
            f.writelines(f"{kind}: {text}\n" for kind, text in page.console)
        page.close()
    session_only(out_dir, served.url, gfx, "no storage", NO_STORAGE)
    session_only(out_dir, served.url, gfx, "storage full", FULL_STORAGE)
    served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
