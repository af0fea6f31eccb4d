#!/usr/bin/env python3
"""Fails when a file under src/ includes against the layering.

The folders of src/ are layers, lowest first: platform < core < world < sim < render < shell.
A file may include headers of its own layer and of the layers below it, never above. Outside the
platform, the game includes the platform only through platform/platform.h, and never a header of
SDL, OpenAL or emscripten. Every backend folder under src/platform/ (sdl, headless, web, ...) is part of the
platform layer. Nor does it include a header of the system's drawing or windowing (GL, GLES,
EGL, X11, Windows): those belong to a backend too. Nothing in src/ includes anything from outside src/.

Usage: layering_check.py SRC_DIR. Prints one line per fault and exits 1 if there is any.
"""
import os
import re
import sys

LAYERS = ["platform", "core", "world", "sim", "render", "shell"]
RANK = {name: i for i, name in enumerate(LAYERS)}
GAME_PLATFORM_HEADER = "platform/platform.h"
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
BACKEND_SYSTEM_HEADERS = re.compile(
    r"^(SDL2?/|SDL[_.]|AL/|emscripten|GL/|GLES\d*/|EGL/|KHR/|X11/|xcb/|wayland-)"
    r"|^(windows|winuser|winbase|windef|winsock2?|ws2tcpip|d3d\d*|dxgi|wingdi)\.h$",
    re.IGNORECASE)


def layer_of(relative):
    """The layer of a path relative to src/, or None when it lies in no layer folder."""
    first = relative.split("/", 1)[0]
    return first if first in RANK else None


def resolve(src, including, name):
    """The included file relative to src/: as the game writes it (from src/), or next to the includer."""
    if os.path.isfile(os.path.join(src, name)):
        return os.path.normpath(name).replace(os.sep, "/")
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(src, beside)):
        return beside
    return None


def faults_of(src, relative):
    own = layer_of(relative)
    found = []
    with open(os.path.join(src, relative), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, name = m.groups()
            where = f"{relative}:{number}: "
            if quote == "<":
                if own != "platform" and BACKEND_SYSTEM_HEADERS.match(name):
                    found.append(where + f"the game includes the backend header <{name}>")
                continue
            target = resolve(src, relative, name)
            if target is None or target.startswith("../"):
                found.append(where + f'"{name}" is not a file under src/')
                continue
            theirs = layer_of(target)
            if own is None or theirs is None:
                found.append(where + f'"{name}" lies outside the layer folders')
                continue
            if RANK[theirs] > RANK[own]:
                found.append(where + f'{own} includes "{name}" from the higher layer {theirs}')
            elif theirs == "platform" and own != "platform" and target != GAME_PLATFORM_HEADER:
                found.append(where + f'the game includes "{name}"; it may include only {GAME_PLATFORM_HEADER}')
    return found


def main():
    if len(sys.argv) != 2:
        print("usage: layering_check.py SRC_DIR", file=sys.stderr)
        return 2
    src = sys.argv[1]
    checked = 0
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            relative = os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")
            checked += 1
            faults.extend(faults_of(src, relative))
    for fault in sorted(faults):
        print(fault)
    if checked == 0:
        print(f"no source files under {src}")
        return 1
    print(f"{checked} files checked, {len(faults)} include(s) against the layering")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
