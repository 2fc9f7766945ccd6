#!/usr/bin/env python3
"""Writes the SDK layer's message tone, platform/kestrova/data/incoming_chat.wav: two soft bell notes (a fifth
apart, fading out), 16-bit mono at 22050 Hz. Drawn by us; run it again only to change the tone."""
import math
import pathlib
import struct
import wave

RATE = 22050
NOTES = [(0.0, 880.0), (0.11, 1318.5)]  # start (s), frequency (Hz)
LENGTH = 0.42  # s
PEAK = 0.35

OUT = pathlib.Path(__file__).resolve().parents[2] / "platform" / "kestrova" / "data" / "incoming_chat.wav"


def sample(t):
    value = 0.0
    for start, frequency in NOTES:
        if t < start:
            continue
        age = t - start
        attack = min(1.0, age / 0.004)
        envelope = attack * math.exp(-age * 9.0)
        # A bell: the note and a quieter octave above it.
        value += envelope * (math.sin(2 * math.pi * frequency * age) + 0.3 * math.sin(4 * math.pi * frequency * age))
    return value


frames = [sample(i / RATE) for i in range(int(LENGTH * RATE))]
scale = PEAK / max(abs(v) for v in frames)
with wave.open(str(OUT), "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(b"".join(struct.pack("<h", int(v * scale * 32767)) for v in frames))
print(OUT, OUT.stat().st_size, "bytes")
