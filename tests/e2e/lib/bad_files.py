#!/usr/bin/env python3
"""Writes small asset files that lie about themselves, for the bad-asset runs of the game.

  bad_files.py bmp-header OUT       a 54-byte BMP header claiming 65536 x 65536 pixels of 32 bits (16 GiB)
  bad_files.py png-huge OUT         a valid PNG whose header claims 60000 x 60000 RGBA pixels,
                                    with a few rows of real data
  bad_files.py wav-lying IN OUT     IN's first samples as 8-bit mono PCM under a data chunk that
                                    claims 0x7FFFFFF0 bytes
"""
import struct
import sys
import zlib


def bmp_header():
    width = height = 65536
    pixels = width * height * 4
    file_header = struct.pack("<2sIHHI", b"BM", (54 + pixels) & 0xFFFFFFFF, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, pixels & 0xFFFFFFFF, 2835, 2835, 0, 0)
    return file_header + info


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_huge():
    width = height = 60000
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    rows = (b"\0" + b"\xff" * (width * 4)) * 4
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(rows, 9)) +
            png_chunk(b"IEND", b""))


def wav_lying(source):
    with open(source, "rb") as f:
        samples = f.read()[44:44 + 8000]
    data = bytes((b + 128) & 0xFF for b in samples[1::2])  # high bytes of 16-bit samples, as unsigned 8-bit
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 22050, 1, 8)
    riff = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", 0x7FFFFFF0) + data
    return b"RIFF" + struct.pack("<I", len(riff)) + riff


def main(argv):
    if len(argv) == 3 and argv[1] == "bmp-header":
        content = bmp_header()
    elif len(argv) == 3 and argv[1] == "png-huge":
        content = png_huge()
    elif len(argv) == 4 and argv[1] == "wav-lying":
        content = wav_lying(argv[2])
    else:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[-1], "wb") as f:
        f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
