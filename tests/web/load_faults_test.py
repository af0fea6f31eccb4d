"""What the page says when it cannot load the game: served without its data file, its data's
digest, its data script, its program or its wasm; with a data file cut short (with and without the
browser's crypto.subtle, so that its size alone is checked too), one of the right size with bytes
changed, a damaged wasm; and opened as a file. Each says within 10 s, in place of the loading bar,
which file did not come or came damaged and what the player can do, and the game does not start.
Also the zip for game portals: index.html at its top with every file of the page, and the page
unpacked from it plays, with its icon and description.
  load_faults_test.py <web folder> <zip> <the desktop's 64 x 64 icon> <output folder>
"""
import os
import shutil
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import browser  # noqa: E402
from checks import check, finish  # noqa: E402

PAGE_FILES = {"index.html", "page.js", "favicon.png", "icon-256.png", "driftfang.js", "driftfang.wasm",
              "driftfang.data", "driftfang-data.js", "driftfang.data.sha256"}
SAY_WITHIN = 10  # seconds

# (what, the file, what is done to it: left out, cut to its first half or 64 bytes in its middle
# inverted, whether the page has crypto.subtle, words the message must hold)
FAULTS = [
    ("no data file", "driftfang.data", "missing", True, ["driftfang.data", "Reload"]),
    ("no data digest", "driftfang.data.sha256", "missing", True, ["driftfang.data.sha256", "Reload"]),
    ("no data script", "driftfang-data.js", "missing", True, ["driftfang-data.js", "Reload"]),
    ("no program", "driftfang.js", "missing", True, ["driftfang.js", "Reload"]),
    ("no wasm", "driftfang.wasm", "missing", True, ["driftfang.wasm", "Reload"]),
    ("a damaged wasm", "driftfang.wasm", "half", True, ["driftfang.wasm", "damaged", "Reload"]),
    ("a data file cut short", "driftfang.data", "half", True, ["driftfang.data", "damaged", "Reload"]),
    ("a data file cut short, no crypto.subtle", "driftfang.data", "half", False, ["driftfang.data", "damaged", "Reload"]),
    ("a data file with bytes changed", "driftfang.data", "changed", True, ["driftfang.data", "damaged", "Reload"]),
]

# A browser without crypto.subtle, as on a page served over plain http from another machine.
NO_SUBTLE = "Object.defineProperty(Crypto.prototype, 'subtle', { get: () => undefined });"

MESSAGE = "(l => l && l.classList.contains('failed') && !l.hidden ? document.getElementById('status').textContent : '')" \
          "(document.getElementById('loading'))"


def folder_with_fault(web_dir, name, how, into):
    """A copy of the page folder with one file left out, cut to its first half, or with 64 bytes
    in its middle inverted."""
    os.makedirs(into)
    for each in os.listdir(web_dir):
        if each != name or how != "missing":
            shutil.copy(os.path.join(web_dir, each), into)
    path = os.path.join(into, name)
    if how == "half":
        with open(path, "r+b") as f:
            f.truncate(os.path.getsize(path) // 2)
    elif how == "changed":
        with open(path, "r+b") as f:
            middle = os.path.getsize(path) // 2
            f.seek(middle)
            inverted = bytes(b ^ 0xFF for b in f.read(64))
            f.seek(middle)
            f.write(inverted)
    return into


def message_within(page, seconds):
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        said = page.evaluate(MESSAGE)
        if said:
            return said, time.monotonic() - start
        time.sleep(0.1)
    return "", seconds


def check_fault(page, what, url, words, out_dir, name):
    page.open(url)
    said, after = message_within(page, SAY_WITHIN)
    page.screenshot(os.path.join(out_dir, f"{name}.png"), whole_page=True)
    missing = [w for w in words if w not in said]
    check(f"{what}: the page says so within {SAY_WITHIN} s (after {after:.1f} s), naming {words}",
          said and not missing, said or "(nothing said; the page shows: "
          + str(page.evaluate("document.body.innerText"))[:200] + ")")
    check(f"{what}: the game did not start", not page.frames())


def check_zip(page, zip_path, desktop_icon, work):
    with zipfile.ZipFile(zip_path) as z:
        names = set(z.namelist())
        z.extractall(os.path.join(work, "unzipped"))
    check(f"zip: index.html at its top with every file of the page and nothing else ({sorted(names)})",
          names == PAGE_FILES)
    served = browser.Served(os.path.join(work, "unzipped"))
    try:
        said_before = len(page.console)
        page.open(served.url)
        page.wait_frames(10, since=0)
        warnings = [t for k, t in page.console[said_before:] if k in ("warning", "error")]
        check("zip: the page unpacked from it plays (frames shown, no warnings)",
              page.frames() >= 10 and not warnings, "\n".join(warnings))
        head = page.evaluate("[document.title, (document.querySelector('meta[name=description]') || {}).content || '',"
                             " (document.querySelector('link[rel=icon]') || {}).href || '']")
        check(f"page: a title, a description and an icon ({head[0]!r}; {head[1][:40]!r}...)",
              head[0] == "QX-415 - Driftfang" and len(head[1]) > 40 and head[2].endswith("favicon.png"))
        with open(os.path.join(work, "unzipped", "favicon.png"), "rb") as a, open(desktop_icon, "rb") as b:
            same = a.read() == b.read()
        check("page: its icon is the desktop's 64 x 64 jack-o'-lantern", same)
    finally:
        served.close()


def main(web_dir, zip_path, desktop_icon, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="driftfang-faults-")
    page = browser.Browser(out_dir)
    try:
        for what, name, how, subtle, words in FAULTS:
            tag = what.replace(" ", "-").replace(",", "").replace(".", "-")
            served = browser.Served(folder_with_fault(web_dir, name, how, os.path.join(work, tag)))
            hidden = None
            if not subtle:
                hidden = page.call("Page.addScriptToEvaluateOnNewDocument", source=NO_SUBTLE)["identifier"]
            try:
                check_fault(page, what, served.url, words, out_dir, tag)
                if hidden:
                    check(f"{what}: the page had no crypto.subtle",
                          page.evaluate("typeof crypto.subtle") == "undefined")
            finally:
                if hidden:
                    page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=hidden)
                served.close()
        check_fault(page, "opened as a file", "file://" + os.path.abspath(os.path.join(web_dir, "index.html")),
                    ["served", "make serve-web"], out_dir, "file")
        check_zip(page, zip_path, desktop_icon, work)
        check("page: the only script errors are the failed loads, each naming its file",
              all("driftfang" in e for e in page.exceptions), "\n".join(page.exceptions))
    except RuntimeError as e:
        check(f"the faults test goes on ({e})", False)
    finally:
        page.close()
        shutil.rmtree(work, ignore_errors=True)
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
