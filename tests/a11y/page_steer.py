# The web panel of the real binary sent to a page of the test's own, and its pages served.
# SPDX-License-Identifier: MIT
"""The game's own window shows only its start page: a test steers its panel elsewhere
through the engine's debugging port (QTWEBENGINE_REMOTE_DEBUGGING, read by the engine
as it starts), as a page's own script would move it:

    pages = PageServer({"/nodes.htm": html})   # on 127.0.0.1, a port of its own
    steer = PageSteer(port)                    # the port the game was started with
    steer.Go(pages.Url("/nodes.htm"))
    steer.Evaluate("document.title")

Only what Chrome's debugging protocol needs is spoken: one text frame out, text frames
back, over a plain socket."""

import base64
import http.server
import json
import os
import socket
import struct
import threading
import time
import urllib.parse
import urllib.request


class PageServer:
    """Pages of the test's own on 127.0.0.1, each path its body; any other path 404."""

    def __init__(self, pages):
        served = pages

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):  # noqa: N802 (the standard library's name)
                body = served.get(self.path)
                self.send_response(200 if body is not None else 404)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body or b"")))
                self.end_headers()
                self.wfile.write(body or b"")

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def Url(self, path):
        return f"http://127.0.0.1:{self.server.server_address[1]}{path}"


def FreePort():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class PageSteer:
    """The panel's page through the engine's debugging port. A page the panel renews
    (over its budget) is a new page to the port: the steer finds it again."""

    def __init__(self, port, seconds=30):
        self.port, self.seconds = port, seconds
        self._Connect()

    def _Connect(self):
        port, seconds = self.port, self.seconds
        deadline = time.monotonic() + seconds
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json", timeout=5) as answer:
                    targets = json.load(answer)
                page = next(t for t in targets if t.get("type") == "page")
                break
            except (OSError, StopIteration, ValueError):
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.2)
        address = urllib.parse.urlparse(page["webSocketDebuggerUrl"])
        self.sock = socket.create_connection((address.hostname, address.port), timeout=seconds)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(
            (f"GET {address.path} HTTP/1.1\r\nHost: {address.netloc}\r\n"
             "Upgrade: websocket\r\nConnection: Upgrade\r\n"
             f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            answer += self.sock.recv(4096)
        self.pending = answer.split(b"\r\n\r\n", 1)[1]
        self.calls = 0

    def _Exactly(self, count):
        while len(self.pending) < count:
            got = self.sock.recv(65536)
            if not got:
                raise ConnectionError("the engine closed its debugging port")
            self.pending += got
        taken, self.pending = self.pending[:count], self.pending[count:]
        return taken

    def _Send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        size = len(data)
        if size < 126:
            head = struct.pack("!BB", 0x81, 0x80 | size)
        elif size < 65536:
            head = struct.pack("!BBH", 0x81, 0x80 | 126, size)
        else:
            head = struct.pack("!BBQ", 0x81, 0x80 | 127, size)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _Receive(self):
        message = b""
        while True:
            first, second = self._Exactly(2)
            size = second & 0x7F
            if size == 126:
                size = struct.unpack("!H", self._Exactly(2))[0]
            elif size == 127:
                size = struct.unpack("!Q", self._Exactly(8))[0]
            message += self._Exactly(size)
            if first & 0x80:
                return message.decode("utf-8", "replace")

    def _Once(self, method, params):
        self.calls += 1
        self._Send(json.dumps({"id": self.calls, "method": method, "params": params}))
        while True:
            answer = json.loads(self._Receive())
            if answer.get("id") == self.calls:
                return answer.get("result", {})

    def Call(self, method, **params):
        try:
            return self._Once(method, params)
        except OSError:
            self.sock.close()
            self._Connect()
            return self._Once(method, params)

    def Go(self, url):
        """The page's own script moves it, as a link would."""
        self.Evaluate(f"location.href = {json.dumps(url)}")

    def Evaluate(self, expression):
        result = self.Call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def Title(self):
        try:
            return self.Evaluate("document.title")
        except (OSError, ValueError):
            return None
