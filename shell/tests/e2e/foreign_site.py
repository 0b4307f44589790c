#!/usr/bin/env python3
"""A site of another origin for the bridge checks. Logs one line per request (its path) to
standard output and answers:
  /race.html  a page that has itself redirected to the application (through /back) and floods
              the bridge meanwhile, 4000 calls spread over a second; it logs "/log?bridge=…",
              "/log?accepted" for every call that was answered with success and
              "/log?flood-done" once all calls are sent;
  /back       a redirect to the application's page given on the command line;
  anything    a small page.
Usage: foreign_site.py <port> <ready file> <app url>."""
import http.server
import socketserver
import sys

RACE = """<!doctype html><html><head><meta charset="utf-8"><title>Fremd</title></head><body><script>
const bridge = '__FOTIVELA_IPC__' in window;
fetch('/log?bridge=' + bridge).finally(() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ipc;
  const accepted = () => { fetch('/log?accepted').catch(() => {}); };
  let sent = 0;
  const flood = () => {
    for (let n = 0; n < 10 && sent < 4000; n++, sent++) {
      const message = JSON.stringify({ cmd: 'count_me', args: { n: sent } });
      if (bridge) window.__FOTIVELA_IPC__.invoke('count_me', { n: sent }).then(accepted, () => {});
      if (handler) handler.postMessage(message).then(accepted, () => {});
    }
    if (sent < 4000) setTimeout(flood, 1);
    else fetch('/log?flood-done').catch(() => {});
  };
  location.href = '/back';
  flood();
});
</script></body></html>"""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, extra=()):
        self.send_response(status)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        print(self.path, flush=True)
        if self.path == "/race.html":
            self.answer(200, RACE.encode())
        elif self.path == "/back":
            self.answer(302, b"", [("Location", APP_URL)])
        else:
            self.answer(200, b"<!doctype html><title>Fremd</title>fremd")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


if __name__ == "__main__":
    port, ready, APP_URL = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    with Server(("127.0.0.1", port), Handler) as server:
        open(ready, "w").close()
        server.serve_forever()
