#!/usr/bin/env python3
"""Compares a window's icon, as X11 holds it, with a PNG picture.

  xprop -id WINDOW -notype -f _NET_WM_ICON 32c _NET_WM_ICON | wm_icon.py PICTURE.png

_NET_WM_ICON is a list of icons, each its width, its height and then one ARGB number per pixel.
Prints what it found and exits 0 when one of the icons has the picture's size and pixels, 1 when
none does or the window has no icon, 2 on a usage or file error.
"""
import subprocess
import sys


def picture_argb(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, check=True, text=True)
    width, height = (int(v) for v in size.stdout.split())
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    pixels = [(rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]
              for i in range(0, len(rgba), 4)]
    return width, height, pixels


def window_icons(text):
    if "=" not in text:
        return []
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    icons = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons.append((width, height, values[2:2 + width * height]))
        values = values[2 + width * height:]
    return icons


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        width, height, pixels = picture_argb(argv[1])
    except (OSError, ValueError, subprocess.CalledProcessError) as e:
        print(f"wm_icon.py: {e}", file=sys.stderr)
        return 2
    icons = window_icons(sys.stdin.read())
    if not icons:
        print("the window has no icon")
        return 1
    for w, h, values in icons:
        same = sum(a == b for a, b in zip(values, pixels)) if (w, h) == (width, height) else 0
        print(f"window icon {w} x {h}: {same} of {width * height} pixels as in the picture")
        if (w, h) == (width, height) and same == len(pixels) == len(values):
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
