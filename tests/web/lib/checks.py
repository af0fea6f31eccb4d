"""The ok/FAIL tally the browser tests print. Pictures are read by the end-to-end tests' own
Picture and near (tests/e2e/lib/screen.py), offered here too."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e", "lib"))
from screen import Picture, near  # noqa: E402,F401

failures = 0
held = None  # while checks are held back: their lines, and how many failed


def check(what, passed, said=""):
    global failures
    lines = [f"{'ok  ' if passed else 'FAIL'}  {what}"] + [f"      {line}" for line in str(said).splitlines()]
    if held is not None:
        held["lines"] += lines
        held["failed"] += 0 if passed else 1
        return passed
    print("\n".join(lines))
    if not passed:
        failures += 1
    return passed


def note(text):
    if held is not None:
        held["lines"].append(f"      {text}")
    else:
        print(f"      {text}")


def hold_checks():
    """Holds back the checks from here on, for a part of a test that may have to be played again."""
    global held
    held = {"lines": [], "failed": 0}


def release_checks(keep):
    """Ends the holding. Kept, the held checks are told and tallied as if made now; dropped, they
    are only returned, for telling as notes."""
    global held, failures
    lines, failed = held["lines"], held["failed"]
    held = None
    if keep:
        if lines:
            print("\n".join(lines))
        failures += failed
    return lines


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
