#!/usr/bin/env python3
"""Writes the SDK layer's default ringtone, platform/kestrova/data/ring.wav: a soft marimba-like phrase of four
notes played twice, then a pause, so that it loops as a ring; 16-bit mono at 22050 Hz. Drawn by us; run it again
only to change the tone."""
import math
import pathlib
import struct
import wave

RATE = 22050
# start (s), frequency (Hz): C5 E5 G5 E5, twice.
PHRASE = [(0.0, 523.25), (0.16, 659.25), (0.32, 783.99), (0.48, 659.25)]
NOTES = PHRASE + [(start + 0.8, frequency) for start, frequency in PHRASE]
LENGTH = 3.0  # s: the notes, then the pause before the ring comes again
PEAK = 0.4

OUT = pathlib.Path(__file__).resolve().parents[2] / "platform" / "kestrova" / "data" / "ring.wav"


def sample(t):
    value = 0.0
    for start, frequency in NOTES:
        if t < start:
            continue
        age = t - start
        attack = min(1.0, age / 0.005)
        envelope = attack * math.exp(-age * 6.0)
        # A struck bar: the note and a quieter fourth harmonic that dies away faster.
        value += envelope * (math.sin(2 * math.pi * frequency * age)
                             + 0.25 * math.exp(-age * 20.0) * math.sin(8 * math.pi * frequency * age))
    return value


frames = [sample(i / RATE) for i in range(int(LENGTH * RATE))]
scale = PEAK / max(abs(v) for v in frames)
with wave.open(str(OUT), "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(b"".join(struct.pack("<h", int(v * scale * 32767)) for v in frames))
print(OUT, OUT.stat().st_size, "bytes")
