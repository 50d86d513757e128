#!/usr/bin/env python3
"""Serves the saved recipe pages to the import's fetch tests, over http and
https on 127.0.0.1, and the answers a fetch must handle:

    /pages/NAME          the file testing/recipe_pages/NAME
    /redirect/NAME       a redirect to /pages/NAME
    /missing             404
    /huge                33 MB with no Content-Length
    /declared-huge       a Content-Length of 40 MB
    /to-ftp              a redirect to an ftp:// address
    /slow                an answer after 5 seconds
    /agent               the request's User-Agent

    recipe_page_server.py PAGES-FOLDER CERT-FILE KEY-FILE

It prints "http PORT https PORT" once both listen, and ends by itself when
its standard input closes or after two minutes.
"""
import http.server
import os
import ssl
import sys
import threading
import time

PAGES = sys.argv[1]
TYPES = {".html": "text/html", ".json": "application/ld+json"}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path.startswith("/pages/"):
            name = os.path.basename(path[len("/pages/"):])
            try:
                with open(os.path.join(PAGES, name), "rb") as page:
                    body = page.read()
            except OSError:
                return self.answer(404, b"no such page")
            kind = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
            return self.answer(200, body, [("Content-Type", kind),
                                           ("Content-Length", str(len(body)))])
        if path.startswith("/redirect/"):
            return self.answer(302, headers=[("Location", "/pages/" + path[len("/redirect/"):])])
        if path == "/to-ftp":
            return self.answer(302, headers=[("Location", "ftp://127.0.0.1:9/recipe.html")])
        if path == "/huge":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            chunk = b"<p>" + b"x" * 65530 + b"</p>"
            try:
                for _ in range(33 * 16):
                    self.wfile.write(chunk)
            except OSError:
                pass  # the fetch stopped reading, as it should
            return None
        if path == "/declared-huge":
            return self.answer(200, b"<html></html>", [("Content-Length", str(40 << 20))])
        if path == "/slow":
            time.sleep(5)
            return self.answer(200, b"<html></html>")
        if path == "/agent":
            return self.answer(200, self.headers.get("User-Agent", "").encode())
        return self.answer(404, b"not here")


def serve(secure):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if secure:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    print("http %d https %d" % (serve(False), serve(True)), flush=True)
    ending = threading.Timer(120, lambda: os._exit(0))
    ending.daemon = True
    ending.start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
