#!/usr/bin/env python3
# Synthesises the game's thirteen sound effects into sounds/*.wav: 44100 Hz, 16-bit mono, each
# normalised to a peak of -3 dBFS. Deterministic: the same script always writes the same bytes.
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, sound, at=0.0):
    start = int(at * RATE)
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v
    return into


def tone(freq, seconds, decay, partials=((1, 1.0),), attack=0.004, glide_to=None):
    """A struck tone: partials (ratio, level) under an exponential decay, optionally gliding in pitch."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / seconds)
        env = min(1.0, t / attack) * math.exp(-t / decay)
        v = 0.0
        for k, (ratio, level) in enumerate(partials):
            phase[k] += 2 * math.pi * f * ratio / RATE
            # Higher partials die away faster, as on a struck bar.
            v += level * math.sin(phase[k]) * math.exp(-t * (ratio - 1) * 6)
        out.append(v * env * min(1.0, (n - i) / (0.005 * RATE)))  # no step where the tone ends
    return out


def noise_burst(seconds, decay, seed, smooth=0.6):
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(seconds * RATE)):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)  # a gentle low-pass keeps it soft
        out.append(last * math.exp(-(i / RATE) / decay))
    return out


def finish(samples, tail=0.01):
    """Short fade at the end so nothing clicks, then scale the loudest sample to the peak."""
    n = int(tail * RATE)
    for i in range(min(n, len(samples))):
        samples[-1 - i] *= i / n
    top = max(abs(v) for v in samples) or 1.0
    return [v * PEAK / top for v in samples]


def click():
    s = tone(1500, 0.06, 0.011, ((1, 1.0), (2.02, 0.15)), attack=0.0015)
    return mix(s, [v * 0.15 for v in noise_burst(0.02, 0.004, 1, 0.85)])


def clack():
    s = tone(520, 0.09, 0.022, ((1, 1.0), (1.58, 0.6), (2.4, 0.3)), attack=0.001)
    return mix(s, [v * 0.4 for v in noise_burst(0.03, 0.006, 2, 0.92)])


def right():
    out = silence(0)
    for i, f in enumerate([1046.5, 1318.5, 1568.0, 2093.0]):
        mix(out, tone(f, 0.9 - i * 0.07, 0.28, ((1, 1.0), (2.0, 0.3), (3.0, 0.12)), attack=0.003), i * 0.07)
    return out


def wrong():
    buzz = ((1, 1.0), (3, 0.33), (5, 0.18))
    out = mix(silence(0), tone(196.0, 0.16, 0.12, buzz, attack=0.005))
    return mix(out, tone(146.8, 0.22, 0.14, buzz, attack=0.005), 0.13)


def coins():
    rng = random.Random(7)
    out = silence(0)
    bell = ((1, 1.0), (2.0, 0.25), (2.76, 0.15))
    for i, f in enumerate([1975.5, 2349.3, 2217.5, 2637.0, 2349.3, 2960.0]):
        at = i * 0.07 + rng.uniform(0, 0.02)
        mix(out, tone(f * rng.uniform(0.99, 1.01), 0.45, 0.12, bell, attack=0.002), at)
    return out


def tap0():
    return tone(700.0, 0.2, 0.07, ((1, 1.0), (2, 0.2)), attack=0.002, glide_to=420.0)


def tap(step):
    # A major scale from C5, so a row filling up climbs note by note.
    scale = [523.25, 587.33, 659.26, 698.46, 783.99, 880.0, 987.77]
    return tone(scale[step - 1], 0.28, 0.08, ((1, 1.0), (3.93, 0.25)), attack=0.002)


def write(name, samples):
    samples = finish(samples)
    assert len(samples) <= 1.5 * RATE, name
    with wave.open(os.path.join(ROOT, "sounds", name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))


def main():
    os.makedirs(os.path.join(ROOT, "sounds"), exist_ok=True)
    write("click", click())
    write("clack", clack())
    write("right", right())
    write("wrong", wrong())
    write("coins", coins())
    write("tap0", tap0())
    for step in range(1, 8):
        write(f"tap{step}", tap(step))


if __name__ == "__main__":
    main()
