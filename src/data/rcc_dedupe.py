#!/usr/bin/env python3
"""Rewrites a binary resource file (rcc --binary, uncompressed) so that files with the same bytes share one copy.

Usage: rcc_dedupe.py IN.rcc OUT.rcc

The colour emoji font stands behind three resource paths; rcc stores each file it is given, so the program would
hold the same 11 MB three times. Here every file node whose bytes were already stored points at the first copy.
"""
import hashlib
import struct
import sys

DIRECTORY = 0x02


def dedupe(blob: bytes) -> bytes:
    magic, version, tree, data, names = struct.unpack_from(">4sIIII", blob, 0)
    if magic != b"qres" or version < 2:
        raise SystemExit(f"not a binary resource file of format 2 or later: {magic!r} {version}")
    header = 24 if version >= 3 else 20
    if not (data == header and data < names < tree):
        raise SystemExit("unexpected section order (data, names, tree)")
    node = 22  # format 2 and later: each node ends with its modification time
    count = (len(blob) - tree) // node
    out = bytearray()
    stored = {}
    new_tree = bytearray(blob[tree:])
    for i in range(count):
        at = i * node
        (flags,) = struct.unpack_from(">H", new_tree, at + 4)
        if flags & DIRECTORY:
            continue
        if flags & ~DIRECTORY:
            raise SystemExit("compressed resources cannot be shared")
        (offset,) = struct.unpack_from(">I", new_tree, at + 10)
        (length,) = struct.unpack_from(">I", blob, data + offset)
        content = blob[data + offset + 4 : data + offset + 4 + length]
        key = hashlib.sha256(content).digest()
        if key not in stored:
            stored[key] = len(out)
            out += struct.pack(">I", length) + content
        struct.pack_into(">I", new_tree, at + 10, stored[key])
    names_section = blob[names:tree]
    new_names = header + len(out)
    new_tree_offset = new_names + len(names_section)
    head = bytearray(blob[:header])
    struct.pack_into(">III", head, 8, new_tree_offset, header, new_names)
    return bytes(head) + bytes(out) + names_section + bytes(new_tree)


def main() -> None:
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as f:
        blob = f.read()
    result = dedupe(blob)
    with open(sys.argv[2], "wb") as f:
        f.write(result)


if __name__ == "__main__":
    main()
