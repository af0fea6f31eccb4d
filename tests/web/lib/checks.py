"""The ok/FAIL tally the browser tests print. Pictures are read by the end-to-end tests' own
Picture and near (tests/e2e/lib/screen.py), offered here too."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e", "lib"))
from screen import Picture, near  # noqa: E402,F401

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


def fresh_output(out_dir):
    """The output folder, made if missing, without the screenshots of an earlier run."""
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".png"):
            os.remove(os.path.join(out_dir, old))


def finish(out_dir):
    if failures:
        print(f"{failures} check(s) failed; screenshots and logs in {out_dir}")
        sys.exit(1)
    print("all checks passed")
    sys.exit(0)
