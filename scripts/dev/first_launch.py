#!/usr/bin/env python3
"""Drives the program on a private X server like a user at a first launch, and takes a picture at each step.

  first_launch.py PROGRAM OUTDIR [steps]

Starts Xvfb (1512x982, or the WIDTHxHEIGHT of KV_FIRST_LAUNCH_SCREEN), the window manager named by
KV_FIRST_LAUNCH_WM (such as openbox; none by default), a fresh HOME with the logs turned on (or the HOME of an
earlier run given in KV_FIRST_LAUNCH_HOME, for a second launch), then PROGRAM. Steps, one per argument, run in
order: "wait:SECONDS", "click:X,Y", "rclick:X,Y" (right button), "drag:X1,Y1,X2,Y2", "wheel:X,Y,N[,MS]" (N steps
away from the user, towards for N < 0, MS apart), "type:TEXT", "key:NAME" (an X key name such as Return;
"key:shift+NAME" holds Shift, "key:ctrl+shift+NAME" Control and Shift, alt too), "resize:min" (the program's
window to the minimum size it asks for), "shot:NAME" (OUTDIR/NAME.png), "run:COMMAND" (a shell command in the program's environment, $KV_PROGRAM naming the program,
such as a second start "$KV_PROGRAM show"; its output goes to OUTDIR/run-output.txt). Pointer and keys go through
the XTEST extension. At the end the program is stopped and the path of its HOME printed, so that its logs can
be searched. The language is the caller's (LANG, LANGUAGE).
"""
import ctypes
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WIDTH, HEIGHT = (int(v) for v in os.environ.get("KV_FIRST_LAUNCH_SCREEN", "1512x982").split("x"))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XSizeHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long), ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("min_width", ctypes.c_int), ("min_height", ctypes.c_int),
                ("max_width", ctypes.c_int), ("max_height", ctypes.c_int), ("width_inc", ctypes.c_int),
                ("height_inc", ctypes.c_int), ("min_aspect", ctypes.c_int * 2), ("max_aspect", ctypes.c_int * 2),
                ("base_width", ctypes.c_int), ("base_height", ctypes.c_int), ("win_gravity", ctypes.c_int)]


PMinSize = 1 << 4


def png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class Display:
    def __init__(self, name):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.t = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XGetWMNormalHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XSizeHints),
                                             ctypes.POINTER(ctypes.c_long)]
        self.x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
        self.t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_ulong]
        self.t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(name.encode())
        if not self.d:
            raise SystemExit("no display " + name)
        self.root = self.x.XDefaultRootWindow(self.d)

    def click(self, x, y):
        self.t.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.x.XFlush(self.d)
        time.sleep(0.2)
        self.t.XTestFakeButtonEvent(self.d, 1, 1, 0)
        self.x.XFlush(self.d)
        time.sleep(0.1)
        self.t.XTestFakeButtonEvent(self.d, 1, 0, 0)
        self.x.XFlush(self.d)

    def button(self, x, y, number, settle=0.2):
        self.t.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.x.XFlush(self.d)
        time.sleep(settle)
        self.t.XTestFakeButtonEvent(self.d, number, 1, 0)
        self.x.XFlush(self.d)
        time.sleep(0.05)
        self.t.XTestFakeButtonEvent(self.d, number, 0, 0)
        self.x.XFlush(self.d)

    # Pressed at the start, moved in steps as a hand moves, released at the end.
    def drag(self, x1, y1, x2, y2):
        self.t.XTestFakeMotionEvent(self.d, -1, x1, y1, 0)
        self.x.XFlush(self.d)
        time.sleep(0.2)
        self.t.XTestFakeButtonEvent(self.d, 1, 1, 0)
        self.x.XFlush(self.d)
        for i in range(1, 21):
            time.sleep(0.02)
            self.t.XTestFakeMotionEvent(self.d, -1, x1 + (x2 - x1) * i // 20, y1 + (y2 - y1) * i // 20, 0)
            self.x.XFlush(self.d)
        time.sleep(0.1)
        self.t.XTestFakeButtonEvent(self.d, 1, 0, 0)
        self.x.XFlush(self.d)

    def key(self, name, shift=False, modifiers=()):
        code = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(name.encode()))
        held = list(modifiers) + (["Shift_L"] if shift else [])
        held_codes = [self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(m.encode())) for m in held]
        for held_code in held_codes:
            self.t.XTestFakeKeyEvent(self.d, held_code, 1, 0)
        self.t.XTestFakeKeyEvent(self.d, code, 1, 0)
        self.t.XTestFakeKeyEvent(self.d, code, 0, 0)
        for held_code in reversed(held_codes):
            self.t.XTestFakeKeyEvent(self.d, held_code, 0, 0)
        self.x.XFlush(self.d)
        time.sleep(0.05)

    def type(self, text):
        names = {"-": "minus", "@": "at", ".": "period", " ": "space", "_": "underscore"}
        for c in text:
            shifted = c.isupper() or c in "@_"
            self.key(names.get(c, c), shifted)

    def windows(self, window):
        """The window and every window under it."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        found = [window]
        if self.x.XQueryTree(self.d, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                             ctypes.byref(count)):
            ids = [children[i] for i in range(count.value)]
            if count.value:
                self.x.XFree(children)
            for child in ids:
                found += self.windows(child)
        return found

    def resize_to_minimum(self):
        """The largest window that asks for a minimum size (the program's main window) gets that size."""
        best = None
        for window in self.windows(self.root):
            hints, supplied = XSizeHints(), ctypes.c_long()
            if not self.x.XGetWMNormalHints(self.d, window, ctypes.byref(hints), ctypes.byref(supplied)):
                continue
            if hints.flags & PMinSize and hints.min_width > 0 and (
                    best is None or hints.min_width * hints.min_height > best[1] * best[2]):
                best = (window, hints.min_width, hints.min_height)
        if best is None:
            raise SystemExit("no window asks for a minimum size")
        self.x.XResizeWindow(self.d, *best)
        self.x.XFlush(self.d)

    def shot(self, path):
        image = self.x.XGetImage(self.d, self.root, 0, 0, WIDTH, HEIGHT, 0xFFFFFFFF, 2).contents
        stride = image.bytes_per_line
        data = ctypes.string_at(image.data, stride * HEIGHT)
        rows = []
        for y in range(HEIGHT):
            line = data[y * stride:y * stride + WIDTH * 4]
            rgb = bytearray(WIDTH * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(rgb))
        png(path, WIDTH, HEIGHT, rows)


def main():
    program, outdir, steps = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(outdir, exist_ok=True)
    home = os.environ.get("KV_FIRST_LAUNCH_HOME") or tempfile.mkdtemp(prefix="kv-first-launch-")
    config = os.path.join(home, ".config", "kestrova-varno")
    if not os.path.exists(config):
        os.makedirs(config)
        with open(os.path.join(config, "kestrovarc"), "w") as rc:
            rc.write("[ui]\nlogs_enabled=1\nfull_logs_enabled=1\n")
    display = ":%d" % (90 + os.getpid() % 500)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT), "-nolisten", "tcp"])
    time.sleep(2)
    manager = None
    if os.environ.get("KV_FIRST_LAUNCH_WM"):
        manager = subprocess.Popen([os.environ["KV_FIRST_LAUNCH_WM"]], env=dict(os.environ, DISPLAY=display, HOME=home),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(2)
    env = dict(os.environ, HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config.rsplit("/", 1)[0],
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_RUNTIME_DIR=home,
               KV_PROGRAM=os.path.abspath(program))
    log = open(os.path.join(outdir, "program-output.txt"), "w")
    app = subprocess.Popen([program, "--verbose"], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        d = Display(display)
        for step in steps:
            kind, _, arg = step.partition(":")
            if kind == "wait":
                time.sleep(float(arg))
            elif kind == "click":
                x, y = (int(v) for v in arg.split(","))
                d.click(x, y)
            elif kind == "rclick":
                x, y = (int(v) for v in arg.split(","))
                d.button(x, y, 3)
            elif kind == "wheel":
                # x,y,n[,ms]: n steps away from the user (n < 0: towards), ms apart (300 by default)
                x, y, n, *gap = (int(v) for v in arg.split(","))
                for i in range(abs(n)):
                    d.button(x, y, 4 if n > 0 else 5, 0.2 if i == 0 else 0)
                    time.sleep((gap[0] if gap else 300) / 1000)
            elif kind == "drag":
                x1, y1, x2, y2 = (int(v) for v in arg.split(","))
                d.drag(x1, y1, x2, y2)
            elif kind == "type":
                d.type(arg)
            elif kind == "key":
                # "ctrl+shift+d": the modifiers held around the last key
                *held, name = arg.split("+")
                names = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
                d.key(name, modifiers=[names[m] for m in held])
            elif kind == "resize" and arg == "min":
                d.resize_to_minimum()
            elif kind == "shot":
                d.shot(os.path.join(outdir, arg + ".png"))
            elif kind == "run":
                with open(os.path.join(outdir, "run-output.txt"), "a") as out:
                    out.write("$ " + arg + "\n")
                    out.flush()
                    subprocess.run(arg, shell=True, env=env, stdout=out, stderr=subprocess.STDOUT, timeout=600)
            if app.poll() is not None:
                raise SystemExit("the program ended during " + step)
    finally:
        app.terminate()
        try:
            app.wait(20)
        except subprocess.TimeoutExpired:
            app.kill()
        if manager:
            manager.terminate()
            manager.wait()
        xvfb.terminate()
        xvfb.wait()
    print(home)


if __name__ == "__main__":
    main()
