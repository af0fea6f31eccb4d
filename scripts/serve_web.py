#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 for a browser: `make serve-web` runs it.

  serve_web.py FOLDER [PORT]     PORT 0 picks a free one; the address is printed once listening
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # Always the files as they are now: a rebuilt game is what the next load gets.
        self.send_header("Cache-Control", "no-store")
        # A cross-origin-isolated page gets performance.now() to 5 microseconds instead of 100,
        # which the page's frame timing wants.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, *_):
        pass


def make_server(folder, port=0):
    handler = functools.partial(Handler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    server = make_server(argv[1], int(argv[2]) if len(argv) == 3 else 8415)
    print(f"Driftfang is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
