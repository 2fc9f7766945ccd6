#!/usr/bin/env python3
"""Writes the chat content fixtures of this folder (drawn here, no outside material):
picture.png (160x100), one-frame.gif and three-frames.gif (1000x500), clip.mp4 (the boxes of an empty MP4),
paper.pdf (one empty page), notes.txt, cleanup.sh and launcher.desktop."""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def png(width, height):
    rows = b"".join(b"\0" + b"".join(bytes((40 + (x * 2) % 200, 120, 200 - y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def lzw(indices, min_size=2):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    size, next_code = min_size + 1, end + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    emit(clear)
    w = b""
    for i in indices:
        wc = w + bytes([i])
        if wc in table:
            w = wc
            continue
        emit(table[w])
        if next_code < 4096:
            table[wc] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([k]): k for k in range(clear)}
            size, next_code = min_size + 1, end + 1
        w = bytes([i])
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + bytes(out[i:i + 255]) for i in range(0, len(out), 255))
    return bytes([min_size]) + blocks + b"\0"


def gif(width, height, frames):
    palette = bytes((0x2C, 0x6E, 0xD9, 0xF2, 0x8C, 0x28, 0x3C, 0xB4, 0x50, 0xFF, 0xFF, 0xFF))
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF1, 0, 0) + palette
    if frames > 1:
        data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for f in range(frames):
        data += b"\x21\xf9\x04\x04" + struct.pack("<H", 30) + b"\x00\x00"
        # A band of the next colour across the frame's colour, so the frames differ where they are seen.
        pixels = bytes(((f + 1) % 3 if height // 3 <= y < 2 * height // 3 else f % 3)
                       for y in range(height) for _ in range(width))
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + lzw(pixels)
    return data + b"\x3b"


def mp4():
    ftyp = b"ftypisom" + struct.pack(">I", 512) + b"isomiso2mp41"
    mvhd = b"mvhd" + bytes(4) + bytes(8) + struct.pack(">II", 1000, 0) + bytes(80)
    moov = struct.pack(">I", 8 + 4 + len(mvhd)) + b"moov" + struct.pack(">I", 4 + len(mvhd)) + mvhd
    return struct.pack(">I", 4 + len(ftyp)) + ftyp + moov


PDF = (b"%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
       b"2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
       b"3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>\nendobj\n"
       b"trailer\n<< /Root 1 0 R >>\n%%EOF\n")

(HERE / "picture.png").write_bytes(png(160, 100))
(HERE / "one-frame.gif").write_bytes(gif(1000, 500, 1))
(HERE / "three-frames.gif").write_bytes(gif(1000, 500, 3))
(HERE / "clip.mp4").write_bytes(mp4())
(HERE / "paper.pdf").write_bytes(PDF)
(HERE / "notes.txt").write_bytes(b"Shopping list: bread, milk.\n")
(HERE / "cleanup.sh").write_bytes(b"#!/bin/sh\necho cleaning\n")
(HERE / "launcher.desktop").write_bytes(b"[Desktop Entry]\nType=Application\nName=Launcher\nExec=sh -c true\n")
