#!/usr/bin/env python3
# The contrast tool's arithmetic against figures WCAG's own examples give, and its blending.
import os
import sys

sys.path.insert(0, os.path.join(sys.argv[1], "tools", "art"))
import contrast  # noqa: E402

CASES = [
    ("white on black", (255, 255, 255), (0, 0, 0), 21.0),
    ("the same colour", (18, 122, 113), (18, 122, 113), 1.0),
    ("#767676 on white, the lightest grey that passes 4.5", (0x76, 0x76, 0x76), (255, 255, 255), 4.54),
    ("#777777 on white, just short", (0x77, 0x77, 0x77), (255, 255, 255), 4.48),
    ("#949494 on white, 3:1 for large text", (0x94, 0x94, 0x94), (255, 255, 255), 3.03),
]
failures = []
for what, a, b, expected in CASES:
    got = contrast.ratio(a, b)
    if abs(got - expected) > 0.01 or abs(contrast.ratio(b, a) - got) > 1e-12:
        failures.append(f"{what}: {got:.3f}, expected {expected}")
if contrast.over((255, 255, 255), 0.5, (0, 0, 0)) != (128, 128, 128):
    failures.append("half white over black is not mid grey")
if contrast.over((10, 20, 30), 1.0, (200, 200, 200)) != (10, 20, 30):
    failures.append("an opaque colour over anything is itself")
if contrast.tinted((200, 100, 50), (255, 128, 0)) != (200, 50, 0):
    failures.append("a tint multiplies each channel")
if failures:
    sys.exit("\n".join(failures))
print("contrast arithmetic: %d figures as WCAG gives them" % len(CASES))
