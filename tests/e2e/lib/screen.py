#!/usr/bin/env python3
"""Reads Driftfang's screens out of root-window screenshots.

Every command takes the screenshot and the window's top-left corner in the screenshot (OX OY);
coordinates after that are window pixels. A command prints one line saying what it saw and exits
0 when the screen holds what was asked for, 1 when it does not, 2 on a usage or file error.

  screen.py bars SHOT OX OY                 the title's two orange bars along the top and bottom edges
  screen.py panel SHOT OX OY PATTERN X,Y,W,H ...    every region shows the panel picture PATTERN
  screen.py nopanel SHOT OX OY PATTERN X,Y,W,H ...  no region shows it
  screen.py icon SHOT OX OY ICON X Y [SHARE]  the picture ICON is drawn unscaled and untinted at (X, Y):
                                            SHARE (default 0.95) of its opaque pixels in place
  screen.py colour SHOT OX OY R,G,B SHARE X,Y,W,H   at least SHARE (0..1) of the region's pixels are R,G,B
  screen.py enemies SHOT OX OY LEAST        at least LEAST pixels of the sea below the HUD have no blue
                                            at all, as only enemy ships (and their shots) have
  screen.py ship SHOT OX OY GFX             finds the player's ship among the pictures of folder GFX;
                                            prints "x y bottom pixels" (median x and y, keel y)
"""
import subprocess
import sys

WINDOW_W, WINDOW_H = 1200, 600
ORANGE = (255, 161, 0)

# lurve_tex.png is drawn at 90 % opacity over the world, so each panel pixel is 0.9 times one of
# the picture's colours plus up to a tenth of whatever lies under it.
PANEL_OPACITY = 0.9

# The player's ship is drawn untinted; enemy ships are multiplied by orange, which leaves them no
# blue at all. The hull colours of tex_ship.png that none of these pictures, drawn untinted all
# over the world view, comes near are where the player's ship stands.
NOT_HULL = ("tex_desert.png", "tex_desert2.png", "tex_pumpkin.png", "tex_pumpkin_alt.png",
            "tex_candy.png", "tex_smoke.png", "tex_dust.png", "tex_aura.png")
# A ship that has come back from beyond the far edge keeps a slightly lowered opacity, so hull
# colours are matched with a tolerance, and must keep a wider distance from the others.
HULL_TOLERANCE = 8
HULL_CLEARANCE = 12


class Picture:
    def __init__(self, path, alpha=False):
        self.path = path
        self.width, self.height = png_size(path)
        self.channels = 4 if alpha else 3
        fmt = "rgba:-" if alpha else "rgb:-"
        self.data = subprocess.run(["convert", path, "-depth", "8", fmt],
                                   capture_output=True, check=True).stdout
        if len(self.data) != self.width * self.height * self.channels:
            raise ValueError(f"{path}: {len(self.data)} bytes of pixels for {self.width} x {self.height}")

    def at(self, x, y):
        i = (y * self.width + x) * self.channels
        return tuple(self.data[i:i + self.channels])


class Window:
    """A screenshot seen through the game window's coordinates."""

    def __init__(self, path, ox, oy):
        self.shot = Picture(path)
        self.ox, self.oy = ox, oy
        if ox < 0 or oy < 0 or ox + WINDOW_W > self.shot.width or oy + WINDOW_H > self.shot.height:
            raise ValueError(f"window at {ox},{oy} does not fit in {self.shot.width} x {self.shot.height}")

    def at(self, x, y):
        return self.shot.at(self.ox + x, self.oy + y)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG file")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def cmd_bars(win, _args):
    # Rows 1 and 598 lie inside the bars' opaque ends and clear of the banner texts.
    columns = range(10, WINDOW_W, 98)
    result = True
    for name, row in (("top", 1), ("bottom", 598)):
        colours = [win.at(x, row) for x in columns]
        hits = sum(near(c, ORANGE, 24) for c in colours)
        worst = max(colours, key=lambda c: max(abs(p - q) for p, q in zip(c, ORANGE)))
        print(f"{name} bar: {hits}/{len(colours)} points orange (farthest {','.join(map(str, worst))})")
        result = result and hits == len(colours)
    return result


def panel_palette(gfx):
    icon = Picture(gfx, alpha=True)
    return sorted({icon.at(x, y)[:3] for y in range(icon.height) for x in range(icon.width)})


def region_shows_panel(win, region, palette):
    """True when nearly every pixel is a panel pixel and, in a region that spans half a tile
    (96 pixels) or more each way, when the pattern's motifs show beside its ground colour."""
    x0, y0, w, h = region
    fitting = 0
    kinds = set()
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            c = win.at(x, y)
            for k, p in enumerate(palette):
                if all(-3 <= c[i] - PANEL_OPACITY * p[i] <= 29 for i in range(3)):
                    fitting += 1
                    kinds.add(k)
                    break
    share = fitting / (w * h)
    motifs_needed = 2 if w >= 96 and h >= 96 else 1
    return share >= 0.9 and len(kinds) >= motifs_needed, share, len(kinds)


def parse_regions(args):
    regions = []
    for a in args:
        parts = [int(v) for v in a.split(",")]
        if len(parts) != 4:
            raise ValueError(f"region {a} is not X,Y,W,H")
        regions.append(parts)
    return regions


def panel_report(win, args):
    gfx, regions = args[0], parse_regions(args[1:])
    palette = panel_palette(gfx)
    found = []
    for region in regions:
        shows, share, kinds = region_shows_panel(win, region, palette)
        found.append(shows)
        print(f"region {','.join(map(str, region))}: {share:.0%} panel pixels, {kinds} pattern colours"
              f" -> {'pattern' if shows else 'no pattern'}")
    return found


def cmd_panel(win, args):
    return all(panel_report(win, args))


def cmd_nopanel(win, args):
    return not any(panel_report(win, args))


def cmd_icon(win, args):
    icon = Picture(args[0], alpha=True)
    x0, y0 = int(args[1]), int(args[2])
    opaque = matching = 0
    for y in range(icon.height):
        for x in range(icon.width):
            r, g, b, a = icon.at(x, y)
            if a != 255:
                continue
            opaque += 1
            if near(win.at(x0 + x, y0 + y), (r, g, b), 4):
                matching += 1
    share = matching / opaque if opaque else 0.0
    print(f"{matching}/{opaque} opaque pixels of the icon in place ({share:.0%})")
    return opaque > 0 and share >= (float(args[3]) if len(args) > 3 else 0.95)


def colours_near(colours, tolerance):
    span = range(-tolerance, tolerance + 1)
    return {(r + i, g + j, b + k) for r, g, b in colours for i in span for j in span for k in span}


def opaque_colours(path):
    picture = Picture(path, alpha=True)
    return {picture.at(x, y)[:3] for y in range(picture.height) for x in range(picture.width)
            if picture.at(x, y)[3] == 255}


def hull_colours(gfx):
    others = set()
    for name in NOT_HULL:
        others |= opaque_colours(f"{gfx}/{name}")
    return sorted(c for c in opaque_colours(f"{gfx}/tex_ship.png")
                  if not any(near(c, o, HULL_CLEARANCE) for o in others))


def cmd_ship(win, args):
    colours = hull_colours(args[0])
    if not colours:
        raise ValueError("tex_ship.png has no colour of its own")
    hull = colours_near(colours, HULL_TOLERANCE)
    # Leave out the HUD band at the top and the control hints at the bottom left.
    cell = 16
    top, bottom = 80, 550
    counts = {}
    points = []
    for y in range(top, bottom, 2):
        for x in range(0, WINDOW_W, 2):
            if win.at(x, y) in hull:
                points.append((x, y))
                key = (x // cell, y // cell)
                counts[key] = counts.get(key, 0) + 1
    if not counts:
        print("no hull pixels in the world view")
        return False
    # The densest 7 x 4 block of cells (112 x 64 pixels) holds the ship; crew figures, chunks and
    # stray blends are far smaller.
    best, best_key = 0, None
    for (cx, cy) in counts:
        for bx in range(cx - 6, cx + 1):
            for by in range(cy - 3, cy + 1):
                total = sum(counts.get((bx + i, by + j), 0) for i in range(7) for j in range(4))
                if total > best:
                    best, best_key = total, (bx, by)
    # Grow the block's box by a margin, then measure the ship from the hull pixels inside it.
    bx, by = best_key
    x_lo, x_hi = bx * cell - 48, (bx + 7) * cell + 48
    y_lo, y_hi = by * cell - 32, (by + 4) * cell + 32
    inside = [(x, y) for x, y in points if x_lo <= x < x_hi and y_lo <= y < y_hi]
    xs = sorted(x for x, _ in inside)
    ys = sorted(y for _, y in inside)
    n = len(inside)
    if n < 60:
        print(f"no ship: the largest cluster has {n} hull pixels (sampled every second pixel)")
        return False
    # The bottom is taken a little above the lowest pixel so a stray blend below does not count.
    cx, cy, low = xs[n // 2], ys[n // 2], ys[max(0, n - 1 - n // 50)]
    hidden = partly_hidden(win, args[0], colours, xs, ys, low, n)
    if hidden:
        print(f"the player's ship near {cx} {low} is partly hidden: {hidden}")
        return False
    print(f"{cx} {cy} {low} {n}")
    return True


# A ship behind an enemy shows only part of its hull, and the median of that part is not where it
# stands. Unseen hull is told two ways: fewer hull pixels than a whole ship has at that depth, and
# enemy pixels (no blue, as they are tinted) around it. Either alone is not enough: an enemy close
# behind the ship shows around it while hiding nothing, and the crew on deck hide some hull.
HULL_SEEN = 0.85
ENEMY_BESIDE = 24


def whole_hull_pixels(gfx, colours, low):
    """Hull pixels (sampled every second pixel) of an unhidden player's ship with its keel at window
    y LOW: its keel stands about at 594 - posZ, and the picture is scaled by 4 - 0.0091 x posZ."""
    picture = Picture(f"{gfx}/tex_ship.png", alpha=True)
    own = set(colours)
    count = sum(picture.at(x, y)[3] == 255 and picture.at(x, y)[:3] in own
                for y in range(picture.height) for x in range(picture.width))
    scale = 4 - 0.0091 * min(max(594 - low, 0), 400)
    return count * scale * scale / 4


def partly_hidden(win, gfx, colours, xs, ys, low, n):
    expected = whole_hull_pixels(gfx, colours, low)
    if n >= HULL_SEEN * expected:
        return ""
    enemy = 0
    for y in range(max(ys[0] - 16, 0), min(ys[-1] + 16, WINDOW_H), 2):
        for x in range(max(xs[0] - 16, 0), min(xs[-1] + 16, WINDOW_W), 2):
            r, _, b = win.at(x, y)
            enemy += b == 0 and r >= 48
    if enemy < ENEMY_BESIDE:
        return ""
    return f"{n} of the {expected:.0f} hull pixels of a whole ship there, {enemy} enemy pixels around it"


def cmd_colour(win, args):
    colour = tuple(int(v) for v in args[0].split(","))
    least = float(args[1])
    x0, y0, w, h = parse_regions(args[2:3])[0]
    hits = sum(near(win.at(x, y), colour, 2) for y in range(y0, y0 + h) for x in range(x0, x0 + w))
    share = hits / (w * h)
    print(f"{hits}/{w * h} pixels of the region are {args[0]} ({share:.0%})")
    return share >= least


# Below the HUD's icons and counters; the title's bars are blended over the world, never blue-free.
SEA_TOP = 100


def cmd_enemies(win, args):
    least = int(args[0])
    hits = 0
    for y in range(SEA_TOP, WINDOW_H):
        for x in range(WINDOW_W):
            r, _, b = win.at(x, y)
            hits += b == 0 and r >= 48
    print(f"{hits} pixels with no blue, as enemy ships are tinted")
    return hits >= least


COMMANDS = {"bars": (cmd_bars, 0), "panel": (cmd_panel, 2), "nopanel": (cmd_nopanel, 2),
            "icon": (cmd_icon, 3), "ship": (cmd_ship, 1), "colour": (cmd_colour, 3),
            "enemies": (cmd_enemies, 1)}


def main(argv):
    if len(argv) < 5 or argv[1] not in COMMANDS:
        print(__doc__, file=sys.stderr)
        return 2
    handler, least = COMMANDS[argv[1]]
    args = argv[5:]
    if len(args) < least:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        win = Window(argv[2], int(argv[3]), int(argv[4]))
        return 0 if handler(win, args) else 1
    except (OSError, ValueError, subprocess.CalledProcessError) as e:
        print(f"screen.py: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
