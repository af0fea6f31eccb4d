#!/usr/bin/env python3
"""Measures the loudness of a recorded WAV file (16-bit or 32-bit float PCM, any channel count).

  wav_level.py info WAV                      prints "RATE CHANNELS SECONDS"
  wav_level.py onset WAV [FROM [LEVEL]]      prints the time in seconds of the first sample at or
                                             after FROM whose size is above LEVEL (default 0.002 of
                                             full scale); "none" and exit 1 when there is none
  wav_level.py peaks WAV START END ...       for each window START..END (seconds), prints "peak rms"
                                             as fractions of full scale

OpenAL Soft's wave writer fills in the chunk sizes only when the device is closed; a recording cut
short keeps a zero or oversized data length, so the data is then read to the end of the file.
"""
import array
import math
import struct
import sys


class Recording:
    def __init__(self, path):
        with open(path, "rb") as f:
            raw = f.read()
        if raw[:4] != b"RIFF" or raw[8:12] != b"WAVE":
            raise ValueError(f"{path} is not a WAV file")
        pos, fmt, data = 12, None, None
        while pos + 8 <= len(raw):
            tag, size = raw[pos:pos + 4], struct.unpack_from("<I", raw, pos + 4)[0]
            body = pos + 8
            if tag == b"fmt ":
                fmt = struct.unpack_from("<HHIIHH", raw, body)
                if fmt[0] == 0xFFFE and size >= 40:  # extensible: the real format is in the GUID
                    fmt = (struct.unpack_from("<H", raw, body + 24)[0],) + fmt[1:]
            elif tag == b"data":
                end = body + size if 0 < size <= len(raw) - body else len(raw)
                data = raw[body:end]
                break
            pos = body + size + (size & 1)
        if fmt is None or data is None:
            raise ValueError(f"{path} has no fmt or data chunk")
        kind, self.channels, self.rate, _, _, bits = fmt
        if kind == 1 and bits == 16:
            self.samples = array.array("h")
            scale = 32768.0
        elif kind == 3 and bits == 32:
            self.samples = array.array("f")
            scale = 1.0
        else:
            raise ValueError(f"{path}: format {kind} with {bits} bits is not read here")
        usable = len(data) - len(data) % (self.samples.itemsize * self.channels)
        self.samples.frombytes(data[:usable])
        if sys.byteorder != "little":
            self.samples.byteswap()
        self.scale = scale

    def frames(self):
        return len(self.samples) // self.channels

    def index(self, seconds):
        return min(max(int(seconds * self.rate), 0), self.frames()) * self.channels


def cmd_info(rec, _args):
    print(f"{rec.rate} {rec.channels} {rec.frames() / rec.rate:.3f}")
    return True


def cmd_onset(rec, args):
    start = rec.index(float(args[0]) if args else 0.0)
    level = (float(args[1]) if len(args) > 1 else 0.002) * rec.scale
    for i in range(start, len(rec.samples)):
        if abs(rec.samples[i]) > level:
            print(f"{(i // rec.channels) / rec.rate:.4f}")
            return True
    print("none")
    return False


def cmd_peaks(rec, args):
    if len(args) % 2:
        raise ValueError("peaks wants pairs of START END")
    for k in range(0, len(args), 2):
        window = rec.samples[rec.index(float(args[k])):rec.index(float(args[k + 1]))]
        if not window:
            print("0.000000 0.000000")
            continue
        peak = max(abs(min(window)), abs(max(window))) / rec.scale
        rms = math.sqrt(sum(v * v for v in window) / len(window)) / rec.scale
        print(f"{peak:.6f} {rms:.6f}")
    return True


COMMANDS = {"info": cmd_info, "onset": cmd_onset, "peaks": cmd_peaks}


def main(argv):
    if len(argv) < 3 or argv[1] not in COMMANDS:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        return 0 if COMMANDS[argv[1]](Recording(argv[2]), argv[3:]) else 1
    except (OSError, ValueError, struct.error) as e:
        print(f"wav_level.py: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
