#!/usr/bin/env python3
"""A stand-in backend for the policy checks: answers GET /api/health (JSON), GET /pixel.png (a
1x1 PNG) and the WebSocket /api/ws (sends one text message), with CORS for every origin.

Usage: backend_stub.py <port> <ready file>; writes the ready file once it listens, and logs one
line per request to standard output."""
import base64
import hashlib
import http.server
import socketserver
import struct
import sys
import time
import zlib



def png_pixel():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)
    pixels = zlib.compress(b"\x00\xf0\xb4\x3c\xff")
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


PIXEL = png_pixel()
WS_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def cors(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")

    def answer(self, status, body, content_type):
        self.send_response(status)
        self.cors()
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_OPTIONS(self):
        print("OPTIONS", self.path, flush=True)
        self.answer(204, b"", "text/plain")

    def do_GET(self):
        print("GET", self.path, flush=True)
        if self.path == "/api/ws" and self.headers.get("Upgrade", "").lower() == "websocket":
            return self.websocket()
        if self.path == "/api/health":
            return self.answer(200, b'{"ok":true}', "application/json")
        if self.path.startswith("/pixel.png"):
            return self.answer(200, PIXEL, "image/png")
        self.answer(404, b'{"detail":"nicht gefunden"}', "application/json")

    def websocket(self):
        key = self.headers.get("Sec-WebSocket-Key", "")
        accept = base64.b64encode(hashlib.sha1((key + WS_GUID).encode()).digest()).decode()
        self.send_response(101, "Switching Protocols")
        self.send_header("Upgrade", "websocket")
        self.send_header("Connection", "Upgrade")
        self.send_header("Sec-WebSocket-Accept", accept)
        self.end_headers()
        message = b'{"message":"status"}'
        self.wfile.write(bytes([0x81, len(message)]) + message)
        self.wfile.flush()
        time.sleep(2)  # keep it open long enough for the page to see the message
        self.close_connection = True


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    port, ready = int(sys.argv[1]), sys.argv[2]
    deadline = time.time() + 60
    while True:
        try:
            server = Server(("127.0.0.1", port), Handler)
            break
        except OSError as error:  # another test run may still hold the port
            if time.time() > deadline:
                print(f"cannot listen on 127.0.0.1:{port}: {error}", file=sys.stderr)
                sys.exit(1)
            time.sleep(0.5)
    open(ready, "w").close()
    server.serve_forever()


if __name__ == "__main__":
    main()
