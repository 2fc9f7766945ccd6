#!/usr/bin/env python3
"""A CardDAV collection on a loopback port for bench/carddav: PROPFIND says it is an address book, REPORT answers
every card in one multistatus of about the size asked (in MB). Prints the port, then the body's size in bytes."""
import base64
import http.server
import random
import sys

size = int(float(sys.argv[1]) * 1024 * 1024)
rng = random.Random(5530)
photo = base64.b64encode(bytes(rng.getrandbits(8) for _ in range(4500))).decode()
note = " ".join(rng.choice(["call", "after", "lunch", "meeting", "project", "team", "weekly", "notes"])
                for _ in range(30))


def card(i):
    lines = [
        "BEGIN:VCARD", "VERSION:4.0", f"UID:c{i}", f"FN:Given{i} Family{i}", f"N:Family{i};Given{i};;;",
        f"TEL;TYPE=work:+33 1 23 45 {i % 100:02d} {i % 97:02d}", f"TEL;TYPE=cell:+33 6 12 34 {i % 89:02d}",
        f"EMAIL:given{i}@example.org", f"IMPP:sip:c{i}@dav.example", f"ORG:Company {i % 100}", "TITLE:Engineer",
        f"ADR;TYPE=work:;;{i} Main Street;Springfield;;{10000 + i % 9000};Country", f"NOTE:{note}",
    ]
    # One card in three has a picture, as address books of phones have.
    if i % 3 == 0:
        lines.append(f"PHOTO:data:image/jpeg;base64,{photo}")
    lines.append("END:VCARD")
    return "\r\n".join(lines) + "\r\n"


head = ('<?xml version="1.0" encoding="utf-8"?>\n'
        '<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">')
parts, total, i = [head], len(head), 0
while total < size:
    response = (f"<D:response><D:href>/book/c{i}.vcf</D:href><D:propstat><D:prop><D:getetag>\"e{i}\"</D:getetag>"
                f"<C:address-data>{card(i)}</C:address-data></D:prop><D:status>HTTP/1.1 200 OK</D:status>"
                "</D:propstat></D:response>")
    parts.append(response)
    total += len(response)
    i += 1
parts.append("</D:multistatus>")
report = "".join(parts).encode()
listing = ('<?xml version="1.0" encoding="utf-8"?><D:multistatus xmlns:D="DAV:" '
           'xmlns:C="urn:ietf:params:xml:ns:carddav"><D:response><D:href>/book/</D:href><D:propstat><D:prop>'
           '<D:resourcetype><D:collection/><C:addressbook/></D:resourcetype></D:prop>'
           '<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>').encode()


class Book(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self, body):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_PROPFIND(self):
        self.answer(listing)

    def do_REPORT(self):
        self.answer(report)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Book)
print(server.server_address[1], len(report), i, flush=True)
server.serve_forever()
