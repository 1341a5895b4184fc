#!/usr/bin/python3
"""Serves the web build on the loopback address, compressed, with cache headers that suit it.

usage: serve.py FOLDER PORT
Text, scripts, the module and the data go out gzipped to browsers that take it. The file names
carry no version, so every answer asks the browser to check back (no-cache with an ETag): a new
build is seen at once, an unchanged file costs a 304. Paths cannot leave FOLDER.
"""
import functools
import gzip
import hashlib
import http.server
import io
import os
import sys

COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".json", ".css", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}
    _packed = {}  # (path, size, mtime) -> (gzipped bytes, etag)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's slash
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        with open(path, "rb") as source:
            body = source.read()
        stat = os.stat(path)
        etag = '"%s"' % hashlib.sha256(body).hexdigest()[:32]
        gzipped = (os.path.splitext(path)[1] in COMPRESSIBLE
                   and "gzip" in self.headers.get("Accept-Encoding", ""))
        if gzipped:
            key = (path, stat.st_size, stat.st_mtime_ns)
            if key not in self._packed:
                self._packed[key] = gzip.compress(body, 9, mtime=0)
            body = self._packed[key]
            etag = etag[:-1] + '-gz"'
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        return io.BytesIO(body)


def main(argv):
    if len(argv) != 3 or not argv[2].isdigit():
        sys.stderr.write(__doc__)
        return 2
    folder, port = argv[1], int(argv[2])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
