#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_wav and fuzz_soundlib: tiny WAV files in the
formats the game reads, and small sound libraries made of them (the layout of
docs/sound-library.md). Run from anywhere; the files go to fuzz/corpus/."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(cid, body):
    pad = b"\0" if len(body) % 2 else b""
    return cid + struct.pack("<I", len(body)) + body + pad


def wav(rate, channels, bits, frames, extra=b"", pad_last=True):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    samples = bytearray()
    for i in range(frames * channels):
        v = math.sin(i * 0.7)
        if bits == 8:
            samples.append(int(128 + 100 * v) & 0xFF)
        else:
            samples += struct.pack("<h", int(9000 * v))
    data = chunk(b"data", bytes(samples))
    if not pad_last and len(samples) % 2:
        data = data[:-1]  # a missing pad after the last chunk is tolerated
    body = b"WAVE" + chunk(b"fmt ", fmt) + extra + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def library(sounds):
    entries = b""
    for name, w in sounds:
        entries += name.encode("ascii").ljust(16, b"\0") + struct.pack("<I", len(w)) + w
    size = 12 + len(entries)
    return b"TSFX" + struct.pack("<HHI", 1, len(sounds), size) + entries


WAVS = {
    "mono8-8000": wav(8000, 1, 8, 12),
    "mono16-22050": wav(22050, 1, 16, 10),
    "stereo16-44100": wav(44100, 2, 16, 6),
    "stereo8-96000": wav(96000, 2, 8, 5),
    "list-chunk": wav(11025, 1, 16, 4, extra=chunk(b"LIST", b"INFOISFT\x05\0\0\0tiny\0")),
    "odd-unpadded": wav(8000, 1, 8, 7, pad_last=False),
}

NAMES = ["enemythrow", "splash", "pop", "sadfall", "throw",
         "balloons", "energy", "money", "fanfare", "music"]


def main():
    wav_dir = os.path.join(HERE, "corpus", "wav")
    lib_dir = os.path.join(HERE, "corpus", "soundlib")
    os.makedirs(wav_dir, exist_ok=True)
    os.makedirs(lib_dir, exist_ok=True)
    for name, w in WAVS.items():
        with open(os.path.join(wav_dir, name + ".wav"), "wb") as f:
            f.write(w)
    kinds = list(WAVS.values())
    ten = [(n, kinds[i % len(kinds)]) for i, n in enumerate(NAMES)]
    more = ten + [("x" * 15, WAVS["list-chunk"]), ("extra sound 2", WAVS["odd-unpadded"])]
    bad = ten[:9] + [("music", WAVS["mono16-22050"].replace(b"\x01\x00\x01\x00", b"\x03\x00\x01\x00", 1))]
    for name, lib in (("ten", library(ten)), ("twelve", library(more)), ("float-music", library(bad))):
        with open(os.path.join(lib_dir, name + ".sdl"), "wb") as f:
            f.write(lib)


if __name__ == "__main__":
    main()
