"""Headless Chromium driven through the DevTools protocol, for the browser tests and the benchmark.

The browser gets a fresh profile and the page a fixed viewport; keys go in as real key events
(Input.dispatchKeyEvent), pictures come out as screenshots of the canvas at its own 1200 x 600
pixels whatever size the page shows it at, and everything the page writes to its console is kept.
Waits count the game's frames (the backend's Module.frameStats), not seconds: Chromium renders in
software here and a loaded machine shows fewer frames a second.
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts"))
import serve_web  # noqa: E402

# key name: (KeyboardEvent.key, KeyboardEvent.code, Windows virtual key code, text)
KEYS = {
    "z": ("z", "KeyZ", 90, "z"), "x": ("x", "KeyX", 88, "x"), "g": ("g", "KeyG", 71, "g"), "p": ("p", "KeyP", 80, "p"),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""), "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""), "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "space": (" ", "Space", 32, " "), "Return": ("Enter", "Enter", 13, "\r"), "Escape": ("Escape", "Escape", 27, ""),
}

# Longest a wait may take on the wall clock whatever the frame count: a page that stopped making
# frames fails the test instead of hanging it.
STALL_SECONDS = 60


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome", "google-chrome-stable"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no Chromium on the PATH (or name one in CHROMIUM)")


class Served:
    """A folder served on 127.0.0.1 at a free port, for as long as the object lives."""

    def __init__(self, folder):
        self.server = serve_web.make_server(folder, 0)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    def __init__(self, out_dir, width=1280, height=720):
        self.profile = tempfile.mkdtemp(prefix="driftfang-chromium-")
        self.console = []  # (type, text) in the order the page wrote them
        self.exceptions = []
        self.next_id = 0
        args = [find_chromium(), "--headless=new", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--autoplay-policy=no-user-gesture-required",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.log = open(os.path.join(out_dir, "chromium.log"), "w")
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        try:
            self.ws = websocket.create_connection(self._page_socket(), timeout=STALL_SECONDS)
            self.call("Page.enable")
            self.call("Runtime.enable")
            self.call("Emulation.setDeviceMetricsOverride",
                      width=width, height=height, deviceScaleFactor=1, mobile=False)
        except Exception:
            self.close()
            raise

    def _page_socket(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"Chromium ended at start with status {self.process.returncode}")
            if os.path.exists(port_file):
                lines = open(port_file).read().split()
                if len(lines) >= 2:
                    with urllib.request.urlopen(f"http://127.0.0.1:{lines[0]}/json/list", timeout=10) as r:
                        for target in json.load(r):
                            if target.get("type") == "page":
                                self.target_id = target["id"]
                                return target["webSocketDebuggerUrl"]
            time.sleep(0.1)
        raise RuntimeError("Chromium's DevTools did not answer within 30 s")

    def close(self):
        try:
            if getattr(self, "ws", None):
                self.ws.close()
        finally:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    # ---- the protocol ---------------------------------------------------------------------------

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            thrown = details.get("exception", {}).get("description", "")
            self.exceptions.append(f"{details.get('text', '?')} {thrown}".strip())

    def call(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.ws.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    # ---- the page -------------------------------------------------------------------------------

    def open(self, url):
        self.call("Page.navigate", url=url)

    def frames(self):
        return self.evaluate("typeof Module !== 'undefined' && Module.frameStats ? Module.frameStats.frames : 0") or 0

    def wait_frames(self, count, since=None):
        """Waits until count more frames have been shown (after frame `since`); returns the frame."""
        start = self.frames() if since is None else since
        deadline = time.monotonic() + STALL_SECONDS
        while True:
            now = self.frames()
            if now >= start + count:
                return now
            if time.monotonic() > deadline or self.ended():
                said = "; ".join(text for _, text in self.console[-5:])
                raise RuntimeError(f"the page stopped at frame {now}, waiting for {start + count} (console: {said})")
            time.sleep(0.01)

    def wait_for(self, what, within_frames, poll_frames=4):
        """Calls what() every few frames until it returns something true, for up to within_frames."""
        start = self.frames()
        while True:
            got = what()
            if got:
                return got
            now = self.frames()
            if now - start >= within_frames:
                return got
            self.wait_frames(poll_frames, since=now)

    def ended(self):
        return self.evaluate("(e => !!e && !e.hidden)(document.getElementById('ended'))")

    def take_audio_peak(self):
        """The loudest sample the page heard since the last call (0 to 1)."""
        return self.evaluate("driftfangPage.takeAudioPeak()")

    def key_down(self, name):
        key, code, vk, text = KEYS[name]
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, text=text, unmodifiedText=text)

    def key_up(self, name):
        key, code, vk, _ = KEYS[name]
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)

    def layout_key(self, down, key, code, vk, text=""):
        """A key event as a keyboard layout gives it: `key` the character printed on the key, `code`
        its place (a German keyboard's key printed Z is key "z", code "KeyY")."""
        kind = "keyUp" if not down else ("keyDown" if text else "rawKeyDown")
        self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=vk,
                  nativeVirtualKeyCode=vk, text=text if down else "", unmodifiedText=text if down else "")

    def touch(self, kind, points):
        """A real touch event: kind is touchStart, touchMove, touchEnd or touchCancel; points, as
        (x, y) or (x, y, id), the fingers on the screen for a start or move, the fingers lifted for
        an end (none: every one)."""
        fingers = [{"x": p[0], "y": p[1], "id": p[2] if len(p) > 2 else i, "radiusX": 4, "radiusY": 4, "force": 1}
                   for i, p in enumerate(points)]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=fingers)

    def emulate(self, width, height, mobile=False, touch=False, orientation=None):
        """The device the page runs on: its viewport, whether it is a phone or tablet (the viewport
        tag counts) and whether it has a touch screen."""
        params = {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile,
                  "screenWidth": width, "screenHeight": height}
        if orientation:
            params["screenOrientation"] = {"type": orientation, "angle": 0 if orientation.startswith("portrait") else 90}
        self.call("Emulation.setDeviceMetricsOverride", **params)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)

    def rect(self, selector):
        """[left, top, width, height] of the first element matching selector, in CSS pixels."""
        return self.evaluate(f"(r => [r.left, r.top, r.width, r.height])"
                             f"(document.querySelector({json.dumps(selector)}).getBoundingClientRect())")

    def key_held(self, key, code=""):
        """Whether the game sees the key named by a keyboard event's key and code as held."""
        return self.evaluate(f"driftfangPage.keyHeld({json.dumps(key)}, {json.dumps(code)})")

    def hold(self, name, frames=3):
        """Presses a key for at least `frames` game frames: a press shorter than a frame is never seen."""
        self.key_down(name)
        down = self.frames()
        self.wait_frames(frames, since=down)
        self.key_up(name)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def canvas_rect(self):
        r = self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                          " return [r.left, r.top, r.width, r.height]; })()")
        return r

    def screenshot(self, path, whole_page=False):
        """The page as the player sees it, or the canvas alone at its own pixels: the page shows
        them nearest-sampled, so a capture scaled by the canvas's width over its shown width gives
        them back, all but an edge line that lies between two screen pixels there, which the
        browser blends with what is beside the canvas."""
        params = {"format": "png"}
        if not whole_page:
            x, y, w, h = self.canvas_rect()
            own = self.evaluate("document.getElementById('canvas').width")
            params["clip"] = {"x": x, "y": y, "width": w, "height": h, "scale": own / w}
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path
