#!/usr/bin/env python3
"""Writes small pictures of every kind the clipboard path sniffs into OUTDIR, as fuzz seeds."""
import os
import shutil
import struct
import subprocess
import sys
import zlib


def png(width, height, rgba=False):
    channels = 4 if rgba else 3
    rows = b"".join(b"\x00" + bytes((x * 40 + y * 7 + c * 90) & 255
                                    for x in range(width) for c in range(channels))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if rgba else 2, 0, 0, 0)
    phys = struct.pack(">IIB", 3780, 3780, 1)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"pHYs", phys) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def dib(width, height, bits=24, for_icon=False):
    stride = (width * bits // 8 + 3) & ~3
    pixels = bytes((i * 13) & 255 for i in range(stride * height))
    rows = height * 2 if for_icon else height
    info = struct.pack("<IiiHHIIiiII", 40, width, rows, 1, bits, 0, len(pixels), 3780, 3780, 0, 0)
    mask = b"\x00" * (((width + 31) // 32) * 4 * height) if for_icon else b""
    return info + pixels + mask


def bmp(width, height, bits=24):
    body = dib(width, height, bits)
    return b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, 54) + body


def ico(width, height):
    image = dib(width, height, 32, for_icon=True)
    return struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", width, height, 0, 0, 1, 32, len(image), 22) + image


# 1 x 1 transparent GIF.
GIF = bytes.fromhex("47494638396101000100800000000000ffffff21f90401000000002c00000000"
                    "010001000002024401003b")


def emf(width_hmm, height_hmm):
    header = struct.pack("<II4i4i4sIIIHHIIII2i2i", 1, 88, 0, 0, 31, 31, 0, 0, width_hmm,
                         height_hmm, b" EMF", 0x10000, 108, 2, 1, 0, 0, 0, 0, 0, 1024, 768,
                         320, 240)
    eof = struct.pack("<IIIII", 14, 20, 0, 16, 20)
    return header + eof


def wmf(placeable):
    body = struct.pack("<HHHIHIH", 1, 9, 0x300, 12, 0, 3, 0) + struct.pack("<IH", 3, 0)
    if not placeable:
        return body
    head = struct.pack("<IHhhhhHI", 0x9ac6cdd7, 0, 0, 0, 1440, 720, 1440, 0)
    check = 0
    for (word,) in struct.iter_unpack("<H", head[:20]):
        check ^= word
    return head + struct.pack("<H", check) + body


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        "rgb.png": png(5, 3), "rgba.png": png(4, 4, rgba=True), "wide.png": png(64, 1),
        "rgb24.bmp": bmp(3, 2), "gray8.bmp": bmp(4, 4, 8), "one.gif": GIF, "icon.ico": ico(4, 4),
        "frame.emf": emf(2540, 1270), "placeable.wmf": wmf(True), "bare.wmf": wmf(False),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    if shutil.which("convert"):
        subprocess.run(["convert", "-size", "6x4", "gradient:red-blue",
                        os.path.join(out, "gradient.jpg")], check=False)
        subprocess.run(["convert", "-size", "6x4", "gradient:red-blue", "-interlace", "JPEG",
                        os.path.join(out, "progressive.jpg")], check=False)


if __name__ == "__main__":
    main()
