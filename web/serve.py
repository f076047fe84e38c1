#!/usr/bin/python3
"""Serves the built page on 127.0.0.1 for a person to open: serve.py DIR [PORT] (port 0 picks a
free one; the first line printed names it). Hands out the .br or .gz copy when the browser takes
it, with the right types for the bundle's files. Every answer carries an ETag (of the bytes sent,
so each encoding has its own) and Vary: Accept-Encoding, and a request whose If-None-Match names
the current ETag is answered 304 without a body: a browser that holds the file pays a few hundred
bytes to hear it is still good."""
import functools
import hashlib
import http.server
import os
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".html": "text/html; charset=utf-8",
         ".png": "image/png"}

_tags = {}
_tags_lock = threading.Lock()


def etag(path, stat):
    """The file's strong ETag, remembered for as long as its size and modification time stay."""
    key = (path, stat.st_size, stat.st_mtime_ns, stat.st_ino)
    with _tags_lock:
        tag = _tags.get(key)
    if tag is None:
        digest = hashlib.sha256()
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
        tag = '"' + digest.hexdigest()[:24] + '"'
        with _tags_lock:
            _tags[key] = tag
    return tag


def matches(header, tag):
    if header is None:
        return False
    wanted = [t.strip() for t in header.split(",")]
    # Weak comparison, as If-None-Match asks: W/"x" names the same bytes as "x".
    return "*" in wanted or tag in (t[2:] if t.startswith("W/") else t for t in wanted)


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = self.headers.get("Accept-Encoding", "")
        sent, encoding = path, None
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        body = open(sent, "rb")
        try:
            stat = os.fstat(body.fileno())
            tag = etag(sent, stat)
            fresh = matches(self.headers.get("If-None-Match"), tag)
            self.send_response(304 if fresh else 200)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            if fresh:
                self.end_headers()
                body.close()
                return None
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1]) or self.guess_type(path))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(stat.st_size))
            self.end_headers()
            return body
        except Exception:
            body.close()
            raise

    def copyfile(self, source, outputfile):
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser went away mid-file (a closed tab, a dropped connection)

    def log_message(self, format, *args):
        if os.environ.get("STACKFOLD_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"web-serve: http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
