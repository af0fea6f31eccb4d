"""What the game costs in the browser, measured in headless Chromium; prints figures, passes or
fails nothing. Per frame: the web backend's own timing of each game frame with performance.now(),
from the moment the game gets control back for a frame to the moment its picture is handed to
WebGL: one whole stepFlow (runFrame for the full pool), wasm and WebGL calls together.
  - typical play: the real game page, seeded, played with real keys (sailing left and right, a
    light shot every 20 frames), 600 frames;
  - full pool: eight ships and every other slot live and drawn (the native benchmark's scenes,
    bench/scenes.cpp), behind the title and in play, 600 frames each;
  - the page's size, each file gzip-compressed as a server would send it;
  - time to title: navigation to the first frame drawn, fresh loads with the cache off.
  bench_web.py <web build folder> <gfx folder>
"""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402

FRAMES = 600
# The same game every run, so runs of one page differ only by the machine (a page older than the
# seed parameter plays a game of its own).
PLAY_SEED = "415"
SCREEN = os.path.join(HERE, "..", "e2e", "lib", "screen.py")


def costs(page, first, count):
    """The costs (ms) and draw calls of the frames after cost number `first`, `count` of them."""
    def read(field):
        return page.evaluate(f"Array.from(Module.frameStats.{field}.slice({first}, {first + count}))")
    return read("costs"), read("webglCosts"), read("drawCalls")


def cost_count(page):
    return page.evaluate("Module.frameStats.costCount")


def summary(name, measured):
    whole, webgl, calls = measured
    wasm = sorted(w - g for w, g in zip(whole, webgl))
    whole = sorted(whole)

    def figures(values):
        p95 = values[int(len(values) * 0.95)]
        return (f"mean {statistics.mean(values):.3f} ms, median {statistics.median(values):.3f} ms,"
                f" 95th percentile {p95:.3f} ms")
    print(f"{name}, {len(whole)} frames:")
    print(f"  whole frame            {figures(whole)}, slowest {whole[-1]:.3f} ms")
    print(f"  of which wasm          {figures(wasm)}")
    print(f"  of which WebGL calls   mean {statistics.mean(webgl):.3f} ms;"
          f" draw calls a frame: median {statistics.median(calls):.0f}, most {max(calls)}")


def on_screen(page, command, *args):
    shot = page.screenshot(os.path.join(tempfile.gettempdir(), "driftfang-bench.png"))
    return subprocess.run([sys.executable, SCREEN, command, shot, "0", "0", *args], capture_output=True).returncode == 0


def typical_play(out_dir, url, gfx):
    page = browser.Browser(out_dir)
    try:
        page.open(url)
        page.wait_frames(60, since=0)
        page.hold("z", 3)
        page.wait_frames(80)
        page.hold("z", 3)
        if not page.wait_for(lambda: on_screen(page, "icon", f"{gfx}/tex_skull.png", "10", "10"), 200):
            raise RuntimeError("the game did not reach play")
        page.wait_frames(60)
        first = cost_count(page)
        while cost_count(page) < first + FRAMES:
            done = cost_count(page) - first
            steer = "Left" if done % 240 < 120 else "Right"
            page.key_down(steer)
            page.hold("x", 10)
            page.wait_frames(10)
            page.key_up(steer)
        return costs(page, first, FRAMES)
    finally:
        page.close()


def full_pool(out_dir, url):
    page = browser.Browser(out_dir)
    try:
        page.open(url)
        page.wait_frames(60, since=0)
        print(f"(timer resolution: {'5 us, cross-origin isolated' if page.evaluate('crossOriginIsolated') else '100 us'})")
        first = cost_count(page)
        page.wait_frames(FRAMES + 2)
        return costs(page, first, FRAMES)
    finally:
        page.close()


def time_to_title(out_dir, url, loads=5):
    times = []
    for _ in range(loads):
        page = browser.Browser(out_dir)
        try:
            page.call("Network.setCacheDisabled", cacheDisabled=True)
            page.open(url)
            page.wait_frames(1, since=0)
            times.append(page.evaluate("Module.frameStats.firstAt"))
        finally:
            page.close()
    return times


def page_size(folder):
    rows = []
    for name in sorted(os.listdir(folder)):
        data = open(os.path.join(folder, name), "rb").read()
        rows.append((name, len(data), len(gzip.compress(data, 6))))
    return rows


def main(web_build, gfx):
    out_dir = tempfile.mkdtemp(prefix="driftfang-bench-")
    web = os.path.join(web_build, "web")
    rows = page_size(web)
    for name, raw, packed in rows:
        print(f"{name:<20} {raw / 1024:8.1f} KiB, gzip {packed / 1024:7.1f} KiB")
    print(f"{'the whole page':<20} {sum(r[1] for r in rows) / 1024:8.1f} KiB, gzip {sum(r[2] for r in rows) / 1024:7.1f} KiB")

    game = browser.Served(web)
    pool = browser.Served(os.path.join(web_build, "web-test", "full-pool"))
    try:
        times = time_to_title(out_dir, game.url)
        print(f"time to title  first frame drawn {', '.join(f'{t:.0f}' for t in times)} ms after navigation"
              f" (median {statistics.median(times):.0f} ms)")
        summary("typical play", typical_play(out_dir, game.url + "?seed=" + PLAY_SEED, gfx))
        summary("full pool behind the title", full_pool(out_dir, pool.url + "?title"))
        summary("full pool in play", full_pool(out_dir, pool.url + "?play"))
    finally:
        game.close()
        pool.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
