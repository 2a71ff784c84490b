#!/usr/bin/python3
"""Serves the browser's site as a static host should: each file's precompressed
.br or .gz copy to a browser that takes it (Content-Encoding, Vary), the right
types for the program and the manifest, and cache headers that let a browser
keep the files named by a hash of their bytes for good while it asks again
for the page, its service worker and the manifest.

    serve.py SITE [--port N] [--host ADDRESS]
"""
import argparse
import email.utils
import http.server
import os
import re
import socketserver
import sys

HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".ttf": "font/ttf",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".pack": "application/octet-stream",
}


def accepted(header):
    """The codings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in header.split(","):
        fields = part.strip().split(";")
        coding = fields[0].strip().lower()
        q = 1.0
        for field in fields[1:]:
            key, _, value = field.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if coding and q > 0:
            allowed.add(coding)
    return allowed


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # one connection for many files
    site = "."
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        name = path.lstrip("/")
        full = os.path.realpath(os.path.join(self.site, name))
        if not full.startswith(os.path.realpath(self.site) + os.sep) or not os.path.isfile(full) \
                or name.endswith((".gz", ".br")):
            self.send_error(404)
            return
        ext = os.path.splitext(full)[1]
        sent, coding = full, None
        codings = accepted(self.headers.get("Accept-Encoding", ""))
        for candidate, suffix in (("br", ".br"), ("gzip", ".gz")):
            if candidate in codings and os.path.isfile(full + suffix):
                sent, coding = full + suffix, candidate
                break
        stat = os.stat(full)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        tag = '"%x-%x%s"' % (int(stat.st_mtime), stat.st_size, "-" + coding if coding else "")
        headers = {
            "Content-Type": TYPES.get(ext, "application/octet-stream"),
            "Last-Modified": modified,
            "ETag": tag,
            "Cache-Control": "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache",
        }
        if os.path.isfile(full + ".br") or os.path.isfile(full + ".gz"):
            headers["Vary"] = "Accept-Encoding"
        if coding:
            headers["Content-Encoding"] = coding
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            for key, value in headers.items():
                if key not in ("Content-Type", "Content-Encoding"):
                    self.send_header(key, value)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        data = open(sent, "rb").read()
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A browser that leaves a page, or reloads it, drops the downloads
        # under way: nothing went wrong here.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def make_server(site, host="127.0.0.1", port=0, quiet=False, handler=SiteHandler):
    """A server of the site on its own threads' requests; port 0 picks one."""
    kind = type("Handler", (handler,), {"site": os.path.abspath(site), "quiet": quiet})
    return Server((host, port), kind)


def main():
    parser = argparse.ArgumentParser(description="Serves Starwise's site folder.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print("serve.py: %s has no index.html (run ./web.sh --build-only)" % args.site, file=sys.stderr)
        return 1
    server = make_server(args.site, args.host, args.port)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
