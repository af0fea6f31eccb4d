"""A whole run of the game in headless Chromium, as the desktop journey does it in a window:
title, instructions, play with the HUD, sailing with the arrows, both shots heard, game over,
the title again, a second game straight into play, the spawn lines on the console, and Escape
showing the ended page. Keys are real key events held for several frames; every wait counts
frames, not seconds. Screens are judged by the desktop test's own screen reader.
  journey_test.py <web folder> <gfx folder> <output folder>
"""
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import check, finish, fresh_output, hold_checks, note, release_checks  # noqa: E402

SCREEN = os.path.join(HERE, "..", "e2e", "lib", "screen.py")
TITLE = "QX-415 - Driftfang"
# The desktop journey's seed, passed in the page's address. As there, it does not fix the enemies:
# the title's wake draws from the random stream for as many frames as the keys take to come.
SEED = os.environ.get("DRIFTFANG_SEED", "415")
SPAWN_LINE = re.compile(r"^Enemy spawn at -?\d+\.\d{6}, -?\d+\.\d{6}$")
SILENT = 0.002  # of full scale: the analyser reads exact zeros when nothing plays
HEARD = 0.02

# Regions clear of every panel text (x,y,w,h), and where the HUD draws its skull, candy and first
# shot icons: as in the desktop journey.
PANEL_REGIONS = ["10,90,100,100", "1090,90,100,100", "10,250,100,100", "1090,250,100,100",
                 "10,420,100,100", "1090,420,100,100", "900,160,100,100"]
HUD_REGIONS = ["10,10,64,64", "220,10,64,64", "1126,10,32,32"]


class Sunk(Exception):
    """Play ended under the journey: the enemies sank the player's ship."""


class Journey:
    def __init__(self, page, gfx, out_dir):
        self.page, self.gfx, self.out_dir = page, gfx, out_dir
        self.shots = 0
        self.said = ""

    def shot(self, name):
        self.shots += 1
        return self.page.screenshot(os.path.join(self.out_dir, f"{self.shots:02d}-{name}.png"))

    def screen(self, command, path, *args):
        run = subprocess.run([sys.executable, SCREEN, command, path, "0", "0", *args], capture_output=True, text=True)
        self.said = (run.stdout + run.stderr).strip()
        return run.returncode == 0

    def look(self, name, command, *args):
        return self.screen(command, self.shot(name), *args)

    def wait_screen(self, name, frames, command, *args):
        return bool(self.page.wait_for(lambda: self.look(name, command, *args), frames))

    def playing(self, path):
        return self.screen("icon", path, f"{self.gfx}/tex_skull.png", "10", "10")

    def still_playing(self, name):
        if not self.playing(self.shot(name)):
            raise Sunk()

    def ship(self, name):
        """(x, keel y) of the player's ship, waiting up to a minute of frames for it to be in plain
        sight: at the horizon every enemy sails in front of it, and one near the viewer, big and slow,
        can hide it for half a minute. An enemy that hides it is lined up with it and firing, though:
        when the HUD is gone the enemies have sunk it, and Sunk is raised."""
        found = []

        def seen():
            path = self.shot(name)
            if self.screen("ship", path, self.gfx):
                found[:] = [int(v) for v in self.said.split()[:3]]
                return True
            if not self.playing(path):
                raise Sunk()
            return False

        return (found[0], found[2]) if self.page.wait_for(seen, 3600) else None

    def sail(self, key, frames, what, dx_range, dy_range):
        before = self.ship(f"before-{key.lower()}")
        if before is None:
            return check(f"sail {key}: the player's ship is in sight", False, self.said)
        after = before
        for attempt in range(1, 6):  # a ship in the way refuses the move while it stays
            if attempt > 1:
                self.page.wait_frames(180)  # for the enemies to sail on: one loiters 100 to 300 frames
            self.page.hold(key, frames)
            after = self.ship(f"sail-{key.lower()}")
            if after is None:  # not seen: holding again would only take it farther out of sight
                return check(f"sail {key}: the player's ship is in sight after the move", False, self.said)
            dx, dy = after[0] - before[0], after[1] - before[1]
            if dx_range[0] <= dx <= dx_range[1] and dy_range[0] <= dy <= dy_range[1]:
                break
        return check(f"sail {key}: {what} (x {before[0]} keel {before[1]} -> x {after[0]} keel {after[1]};"
                     f" {attempt} hold(s) of {frames} frames)",
                     dx_range[0] <= dx <= dx_range[1] and dy_range[0] <= dy <= dy_range[1])

    def sail_about(self, left, right, down, up):
        """The four moves every journey makes, each told by what it shows: left and right across the
        screen, then nearer (the keel lower) and farther again."""
        far = 100000
        self.sail("Left", 90, left, (-far, -30), (-20, 20))
        self.sail("Right", 90, right, (30, far), (-20, 20))
        self.sail("Down", 120, down, (-far, far), (12, far))
        self.sail("Up", 120, up, (-far, far), (-far, -12))

    def loudest_over(self, frames):
        self.page.take_audio_peak()
        self.page.wait_frames(frames)
        return self.page.take_audio_peak()

    def wait_quiet(self, frames, within):
        """Waits up to `within` frames for `frames` frames in a row with nothing heard."""
        start = self.page.frames()
        while self.page.frames() - start < within:
            if self.loudest_over(frames) < SILENT:
                return True
        return False

    def heard_after(self, key, frames=120):
        """The loudest sound after a press of KEY, listened to until heard or for FRAMES frames: on a
        busy machine the browser's audio can lag the picture by a second or more."""
        self.page.take_audio_peak()
        self.page.hold(key, 3)
        peak, start = 0.0, self.page.frames()
        while peak < HEARD and self.page.frames() - start < frames:
            self.page.wait_frames(2)
            peak = max(peak, self.page.take_audio_peak())
        return peak


def spawn_lines(page):
    return [text for kind, text in page.console if kind == "log" and SPAWN_LINE.match(text)]


def main(web_dir, gfx, out_dir):
    fresh_output(out_dir)
    if not check("the web build is there", os.path.exists(os.path.join(web_dir, "driftfang.wasm"))):
        finish(out_dir)
    served = browser.Served(web_dir)
    page = browser.Browser(out_dir)
    j = Journey(page, gfx, out_dir)
    try:
        run(page, j, served.url + f"?seed={SEED}")
    except RuntimeError as e:
        check(f"the journey goes on ({e})", False)
    finally:
        with open(os.path.join(out_dir, "console.txt"), "w") as f:
            f.writelines(f"{kind}: {text}\n" for kind, text in page.console)
        page.close()
        served.close()
    finish(out_dir)


def must(what, passed, said=""):
    if not check(what, passed, said):
        raise RuntimeError(f"{what}: nothing more to see")


def check_scaling(page):
    """Larger windows scale the canvas by whole multiples, smaller ones shrink it to fit; the game
    draws 1200 x 600 whatever it is shown at. The page's controls bar takes 48 pixels below."""
    for width, height, shown in ((2600, 1300, [2400, 1200]), (1280, 720, [1200, 600]), (900, 500, [900, 450])):
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
        page.wait_frames(2)
        got = [round(v) for v in page.canvas_rect()[2:]]
        drawn = page.evaluate("[canvas.width, canvas.height]")
        check(f"page: in a {width} x {height} window the canvas shows {shown[0]} x {shown[1]} (got {got[0]} x {got[1]}),"
              f" drawn at 1200 x 600 (got {drawn[0]} x {drawn[1]})", got == shown and drawn == [1200, 600])
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
    page.wait_frames(2)


def check_fullscreen(page):
    """A real click on the page's fullscreen button: the picture fills the screen, the canvas keeps
    the keyboard; leaving fullscreen brings the page back."""
    x, y = page.evaluate("(r => [r.left + r.width / 2, r.top + r.height / 2])"
                         "(document.getElementById('fullscreen').getBoundingClientRect())")
    page.click(x, y)
    page.wait_frames(3)
    state = page.evaluate("[document.fullscreenElement ? document.fullscreenElement.id : '', document.activeElement.id]")
    check(f"page: the fullscreen button fills the screen with the picture, the canvas has the keys ({state})",
          state == ["stage", "canvas"])
    page.evaluate("document.exitFullscreen()")
    page.wait_frames(3)
    check("page: out of fullscreen again", page.evaluate("document.fullscreenElement === null"))


def open_on_a_slow_network(page, url):
    """Opens the page with the download held to 400 kB/s, so the loading bar has time to show, and
    returns the bar's values seen until the title took its place."""
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", offline=False, latency=20, downloadThroughput=400000,
              uploadThroughput=400000)
    page.open(url)
    seen = []
    deadline = time.monotonic() + browser.STALL_SECONDS
    while time.monotonic() < deadline:
        state = page.evaluate("(p => p ? [p.value, document.getElementById('loading').hidden] : null)"
                              "(document.getElementById('progress'))")
        if state:
            seen.append(state[0])
            if state[1]:
                break
        time.sleep(0.05)
    page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
    return seen


def played_through(j, part):
    """Plays part() through. Sinking the player is the enemies' game, not a fault, but it ends the
    part: the checks of that game are only told, the game-over panel must show, and the next game
    (straight into play) plays the part again, up to three games. Sunk is raised by the Journey's
    looks when the HUD is gone."""
    for game in (1, 2, 3):
        hold_checks()
        try:
            part()
            release_checks(keep=True)
            return
        except Sunk:
            told = release_checks(keep=False)
        note(f"game {game}: the enemies sank the player's ship; what it had seen:")
        for line in told:
            note(f"  {line}")
        if game == 3:
            must("the enemies let the player's ship play on within three games", False)
        if not j.look("sunk-title", "bars"):  # a Z fired on the game-over screen may have left it already
            must("game over: the sunk ship's game ends on the panel",
                 j.wait_screen("sunk", 60, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS, *HUD_REGIONS), j.said)
            j.page.hold("z", 3)
        must("title again after the sunk game", j.wait_screen("title-after-sinking", 120, "bars"), j.said)
        j.page.wait_frames(10)
        j.page.hold("z", 3)
        must("a new game after the sunk one, straight into play",
             j.wait_screen("play-again", 120, "icon", f"{j.gfx}/tex_skull.png", "10", "10"), j.said)


def sail_and_fire(page, j):
    j.sail_about("moves left across the screen", "moves right across the screen", "comes nearer: lower on the screen",
                 "goes farther: higher on the screen")

    # Enemy shots are heard too: each shot is fired when nothing else has been heard for a while.
    for key, what in (("x", "light"), ("z", "heavy")):
        j.still_playing(f"before-{what}-shot")
        if not check(f"sound: a quiet moment in play before the {what} shot", j.wait_quiet(30, 900)):
            continue
        peak = j.heard_after(key)
        check(f"sound: the {what} shot ({key.upper()}) is heard (peak {peak:.3f})", peak >= HEARD)
        page.wait_frames(60)
    j.still_playing("after-shots")


def run(page, j, url):
    seen = open_on_a_slow_network(page, url)
    partly = [v for v in seen if 0 < v < 1]
    check(f"page: the loading bar fills as the data comes in ({len(partly)} readings between empty and full,"
          f" last {seen[-1] if seen else None})", len(partly) >= 3 and seen[-1] == 1)
    page.wait_frames(2, since=0)
    started = (page.frames(), time.monotonic())
    check(f"page: its title is the window title \"{TITLE}\"", page.evaluate("document.title") == TITLE)
    must("title: orange bars along the top and bottom edges", j.wait_screen("title", 120, "bars"), j.said)
    check("page: the loading bar is gone once the title shows", page.evaluate("document.getElementById('loading').hidden"))
    note(f"first frame drawn {page.evaluate('Module.frameStats.firstAt'):.0f} ms after navigation")
    check("title: no panel pattern", j.look("title-no-panel", "nopanel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said)
    check_scaling(page)
    check_fullscreen(page)
    quiet = j.loudest_over(30)
    check(f"sound: the title is silent (peak {quiet:.4f})", quiet < SILENT)

    peak = j.heard_after("z")
    check(f"sound: Z on the title is heard (peak {peak:.3f})", peak >= HEARD)
    must("instructions: the panel pattern covers the window after Z",
         j.wait_screen("instructions", 150, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said)
    check("instructions: the title's bars are gone", not j.look("instructions-no-bars", "bars"))

    page.hold("z", 3)
    must("play: HUD skull at (10,10) after the second Z",
         j.wait_screen("play", 120, "icon", f"{j.gfx}/tex_skull.png", "10", "10"), j.said)
    play = j.shot("play-hud")
    page.screenshot(os.path.join(j.out_dir, "page-in-play.png"), whole_page=True)  # the page as a player sees it
    check("play: HUD candy at (220,10)", j.screen("icon", play, f"{j.gfx}/tex_candy_icon.png", "220", "10"), j.said)
    for i in range(4):
        x = 1126 - 32 * i
        check(f"play: HUD loaded shot {i + 1} at ({x},10)",
              j.screen("icon", play, f"{j.gfx}/tex_pumpkin_icon.png", str(x), "10"), j.said)
    check("play: no panel pattern", j.screen("nopanel", play, f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said)

    played_through(j, lambda: sail_and_fire(page, j))

    first_game = page.wait_for(lambda: len(spawn_lines(page)), 900)
    check(f"console: enemy spawn lines during play ({first_game})", first_game > 0)

    page.hold("g", 3)
    must("game over: the panel pattern covers the window, where the HUD was too",
         j.wait_screen("game-over", 60, "panel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS, *HUD_REGIONS), j.said)
    over = j.shot("game-over-hud")
    check("game over: the HUD skull is gone", not j.screen("icon", over, f"{j.gfx}/tex_skull.png", "10", "10"))
    check("game over: not the title", not j.screen("bars", over))

    page.hold("z", 3)
    must("title again after Z on the game-over screen", j.wait_screen("title-again", 120, "bars"), j.said)
    page.wait_frames(10)
    page.hold("z", 3)
    check("second game: straight into play, the HUD shows",
          j.wait_screen("second-play", 120, "icon", f"{j.gfx}/tex_skull.png", "10", "10"), j.said)
    check("second game: no instructions panel",
          j.look("second-no-panel", "nopanel", f"{j.gfx}/lurve_tex.png", *PANEL_REGIONS), j.said)
    more = page.wait_for(lambda: len(spawn_lines(page)) > first_game, 900)
    check(f"console: new spawn lines in the second game ({len(spawn_lines(page)) - first_game})", more)
    logged = [text for kind, text in page.console if kind == "log"]
    strays = [text for text in logged if not SPAWN_LINE.match(text)]
    check(f"console: the game's output is nothing but \"Enemy spawn at X, Z\" lines ({len(logged)} lines)",
          not strays, "\n".join(strays[:5]))
    warnings = [text for kind, text in page.console if kind in ("warning", "error")]
    check("console: no warning: every picture and sound of the package loaded", not warnings, "\n".join(warnings[:5]))

    frames, seconds = page.frames() - started[0], time.monotonic() - started[1]
    note(f"{frames} frames in {seconds:.1f} s: {frames / seconds:.1f} a second (a figure, not a check)")
    # The game ends at its next frame: there are no frames to count after that.
    page.key_down("Escape")
    deadline = time.monotonic() + 20
    while not page.ended() and time.monotonic() < deadline:
        time.sleep(0.05)
    page.key_up("Escape")
    j.shot("ended")
    check("Escape: the page says the game has ended and offers to start again",
          page.ended() and page.evaluate("document.getElementById('ended-text').textContent") == "The game has ended."
          and page.evaluate("document.getElementById('again').textContent") == "Start again")
    # The runtime's own records: the exit handlers closed the window and the audio device.
    released = page.evaluate("GL.contexts.filter(Boolean).length === 0 && !AL.currentCtx")
    check("Escape: the exit handlers released the WebGL context and the sound", released)
    check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
