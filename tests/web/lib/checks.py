"""The ok/FAIL tally the browser tests print, and reading pictures through ImageMagick."""
import subprocess
import sys

failures = 0


def check(what, passed, said=""):
    global failures
    print(f"{'ok  ' if passed else 'FAIL'}  {what}")
    if said:
        for line in str(said).splitlines():
            print(f"      {line}")
    if not passed:
        failures += 1
    return passed


def note(text):
    print(f"      {text}")


def finish(out_dir):
    if failures:
        print(f"{failures} check(s) failed; screenshots and logs in {out_dir}")
        sys.exit(1)
    print("all checks passed")
    sys.exit(0)


class Picture:
    """The RGB pixels of a picture file."""

    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, check=True, text=True)
        self.width, self.height = (int(v) for v in size.stdout.split())
        self.data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))
