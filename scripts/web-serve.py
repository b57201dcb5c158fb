#!/usr/bin/env python3
"""Serves the web build (`make web-play`).
   web-serve.py --dir build/web [--port 8080] [--lan] [--host 127.0.0.1]
On this machine by default (http://localhost:PORT/). With --lan it listens on the local network over
HTTPS, with a certificate made on the spot by openssl (kept in build/web-cert/ and made again when
this machine's address changes): a phone's browser installs the game, starts it offline and shows
reminders only on a secure page, and a plain-HTTP network address is not one."""
import argparse
import functools
import http.server
import ipaddress
import socket
import ssl
import subprocess
import sys
from pathlib import Path


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    certificate = None  # the --lan certificate, offered at /tidewatch-cert.crt for a phone to trust

    def do_GET(self):
        if self.certificate and self.path.split("?")[0] == "/tidewatch-cert.crt":
            body = self.certificate.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", "application/x-x509-ca-cert")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def end_headers(self):
        # The service worker keeps the build for offline starts; the server always says what is new.
        self.send_header("Cache-Control", "no-cache")
        # Cross-origin isolated (the page loads nothing from elsewhere): the browser's clock then
        # reads to a few microseconds instead of a tenth of a millisecond, so the frame figures
        # the page shows (F3) and reports mean something. The worker's cached copies keep them.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def lan_address():
    """This machine's address on the local network (the one a route out would use); no packet is sent."""
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.connect(("192.0.2.1", 9))  # a documentation address: connect() on UDP only picks a route
        return s.getsockname()[0]
    except OSError:
        return "127.0.0.1"
    finally:
        s.close()


def make_certificate(folder, address):
    folder.mkdir(parents=True, exist_ok=True)
    cert, key, made_for = folder / "cert.pem", folder / "key.pem", folder / "address"
    if cert.exists() and key.exists() and made_for.exists() and made_for.read_text() == address:
        return cert, key
    ipaddress.ip_address(address)  # only an address goes into the certificate's names
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "825",
                    "-keyout", str(key), "-out", str(cert), "-subj", "/CN=Tidewatch on this network",
                    "-addext", f"subjectAltName=IP:{address},IP:127.0.0.1,DNS:localhost",
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "extendedKeyUsage=serverAuth"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    key.chmod(0o600)
    made_for.write_text(address)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dir", default="build/web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default=None, help="address to listen on (default: localhost, or all with --lan)")
    parser.add_argument("--lan", action="store_true", help="serve the local network over HTTPS")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    args = parser.parse_args()

    root = Path(args.dir)
    if not (root / "index.html").exists():
        sys.exit(f"error: {root}/index.html is missing: run 'make web' first")
    host = args.host or ("0.0.0.0" if args.lan else "127.0.0.1")
    server = http.server.ThreadingHTTPServer((host, args.port), functools.partial(Handler, directory=str(root)))
    server.verbose = args.verbose
    if args.lan:
        address = lan_address()
        cert, _key = make_certificate(root.parent / "web-cert", address)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(str(cert), str(_key))
        server.socket = context.wrap_socket(server.socket, server_side=True)
        Handler.certificate = cert
        url = f"https://{address}:{server.server_address[1]}/"
        print(f"Tidewatch on the local network: {url}")
        print(f"  The phone trusts it once its certificate is installed: {url}tidewatch-cert.crt")
        print(f"  (the same file as {cert}; docs/web.md says how to trust it)")
    else:
        print(f"Tidewatch: http://localhost:{server.server_address[1]}/")
    print("Ctrl+C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
