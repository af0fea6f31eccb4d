#!/usr/bin/env python3
"""Reads the numbers of the game-over panel's lines out of root-window screenshots.

The panel's lines are drawn at x 150 in the bubble font at twice its size (32 pixels high), each
in one colour: the candy line green, the best-score line white, or green when it is a new best.
The number is the last group of glyphs on its line, after a wide run of spaces.

  score_line.py same SHOT_A OX OY Y_A TINT_A SHOT_B OX OY Y_B TINT_B
        the numbers of the two lines are drawn with the same glyphs (TINT: white or green)
  score_line.py tint SHOT OX OY Y TINT
        the line at Y is drawn in TINT, and not in the other colour

Exits 0 when it holds, 1 when not, 2 on a usage or file error; prints one line saying what it saw.
"""
import subprocess
import sys

WINDOW_W, WINDOW_H = 1200, 600
LINE_X, LINE_H = 150, 32
GAP = 18  # wider than any gap between two glyphs, narrower than the spaces before the number


def pixels(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, check=True, text=True)
    w, h = (int(v) for v in size.stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, data


# The glyphs' light fill, tinted: white stays white, green is (145, 240, 0) times the fill.
def is_tint(p, tint):
    r, g, b = p
    if tint == "white":
        return min(r, g, b) >= 190
    return g >= 190 and r <= 190 and b <= 70 and r >= 90


def line_mask(path, ox, oy, y, tint):
    w, _, data = pixels(path)
    mask = []
    for row in range(oy + y, oy + y + LINE_H):
        cells = []
        for col in range(ox + LINE_X, ox + WINDOW_W):
            i = (row * w + col) * 3
            cells.append(is_tint(tuple(data[i:i + 3]), tint))
        mask.append(cells)
    return mask


def number_of(mask):
    """The columns of the last glyph group: (first, last) or None."""
    used = [any(row[c] for row in mask) for c in range(len(mask[0]))]
    last = max((c for c, u in enumerate(used) if u), default=None)
    if last is None:
        return None
    first = last
    gap = 0
    c = last
    while c > 0 and gap <= GAP:
        c -= 1
        if used[c]:
            first = c
            gap = 0
        else:
            gap += 1
    return first, last


def cmd_same(a, b):
    ma, mb = line_mask(*a), line_mask(*b)
    na, nb = number_of(ma), number_of(mb)
    if na is None or nb is None:
        print(f"no number on line {a[3] if na is None else b[3]}")
        return False
    wa, wb = na[1] - na[0] + 1, nb[1] - nb[0] + 1
    if abs(wa - wb) > 1:
        print(f"the numbers differ in width: {wa} and {wb} pixels")
        return False
    width = min(wa, wb)
    total = agree = 0
    for ra, rb in zip(ma, mb):
        for i in range(width):
            pa, pb = ra[na[0] + i], rb[nb[0] + i]
            if pa or pb:
                total += 1
                agree += pa == pb
    share = agree / total if total else 0
    print(f"numbers {wa} and {wb} pixels wide, {share:.0%} of their glyph pixels alike")
    return share >= 0.9


def cmd_tint(shot, tint):
    other = "green" if tint == "white" else "white"
    count = sum(sum(row) for row in line_mask(*shot, tint))
    others = sum(sum(row) for row in line_mask(*shot, other))
    print(f"line at y {shot[3]}: {count} {tint} glyph pixels, {others} {other}")
    return count >= 300 and others < 30


def main(argv):
    try:
        if len(argv) == 12 and argv[1] == "same":
            a = (argv[2], int(argv[3]), int(argv[4]), int(argv[5]), argv[6])
            b = (argv[7], int(argv[8]), int(argv[9]), int(argv[10]), argv[11])
            return 0 if cmd_same(a, b) else 1
        if len(argv) == 7 and argv[1] == "tint":
            return 0 if cmd_tint((argv[2], int(argv[3]), int(argv[4]), int(argv[5])), argv[6]) else 1
    except (OSError, ValueError, subprocess.CalledProcessError) as e:
        print(f"score_line.py: {e}", file=sys.stderr)
        return 2
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
