"""The web backend's sound, measured at the page's audio output (an analyser the page puts on
every connection to the speakers, read once an animation frame): sound_check.cpp plays half a
second of a square wave at half of full scale at fixed frames, and each cue's window of frames
must sound as the desktop backend would play it.
  sound_test.py <web-test/sound folder> <output folder>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import browser  # noqa: E402
from checks import check, finish, note  # noqa: E402

SILENT = 0.002
# The cues of sound_check.cpp: the frame each starts at, and the 60-frame window it is judged in.
PLAIN, HALF, NEGATIVE, PITCH_2, RESTART = 30, 90, 150, 210, 270
# A volume set just before a play reaches Web Audio a moment after the play starts: the first
# frames of a cue may still carry the volume before (emscripten's OpenAL sets the gain's value,
# the play is scheduled on the audio clock). Measured: 3 frames at most. The analyser also hears
# the output a frame or more after the play (a half-second sound is heard for about 33 frames),
# so those frames may begin late by as many again.
SETTLING_FRAMES = 3


def window(history, start, frames=60):
    peaks = [p for f, p in history if start <= f < start + frames]
    heard = sum(p >= SILENT for p in peaks)
    return max(peaks, default=0.0), heard


def main(sound_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    served = browser.Served(sound_dir)
    page = browser.Browser(out_dir)
    try:
        page.open(served.url)
        page.wait_frames(RESTART + 60, since=0)
        history = page.evaluate("driftfangPage.takeAudioHistory()")
        check("page: the audio output is metered", bool(history), page.evaluate("driftfangPage.audioState()"))
        plain, plain_frames = window(history, PLAIN)
        half, half_frames = window(history, HALF)
        _, negative_frames = window(history, NEGATIVE)
        negative_late, _ = window(history, NEGATIVE + 2 * SETTLING_FRAMES, 60 - 2 * SETTLING_FRAMES)
        _, pitch_frames = window(history, PITCH_2)
        restart, restart_frames = window(history, RESTART)
        note(f"heard for {plain_frames}, {half_frames}, {negative_frames}, {pitch_frames} and {restart_frames} frames")
        check(f"volume 1: the wave at its own level (peak {plain:.3f}, 0.5 expected)", abs(plain - 0.5) <= 0.02)
        check(f"volume 0.5: half as loud (peak {half:.3f} against {plain:.3f})",
              plain > 0 and abs(half / plain - 0.5) <= 0.03)
        check(f"negative volume: silent but for at most {SETTLING_FRAMES} frames at its start (heard for"
              f" {negative_frames} frames; peak {negative_late:.4f} after {2 * SETTLING_FRAMES})",
              negative_frames <= SETTLING_FRAMES and negative_late < SILENT)
        check(f"pitch 2: over in about half the time ({pitch_frames} frames against {plain_frames})",
              plain_frames > 0 and 0.4 <= pitch_frames / plain_frames <= 0.65)
        check(f"played again while playing, 10 frames in: starts over, so it lasts about 10 frames longer"
              f" ({restart_frames} frames against {plain_frames})", 7 <= restart_frames - plain_frames <= 13)
        check(f"played again while playing: one sound, never two at once (peak {restart:.3f})",
              abs(restart - 0.5) <= 0.02)
        check("page: no script errors", not page.exceptions, "\n".join(page.exceptions))
    except RuntimeError as e:
        check(f"the sound script runs ({e})", False)
    finally:
        page.close()
        served.close()
    finish(out_dir)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
