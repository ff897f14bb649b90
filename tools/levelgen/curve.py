#!/usr/bin/env python3
"""The difficulty the shipped levels are designed to: for each level, the
share of all swept angles (percent) that win near the hint, that is every
win except the far ones (kelvadi-solve --report, "near" column).

Each chapter starts easier than the last one ended, falls across its
levels, rests every seventh level from the fifteenth (one easier level after a hard stretch)
and ends on a hard finale. Run it to print the curve as JSON, one number
per level, for the report's plot:
    python3 tools/levelgen/curve.py > /tmp/target.json
"""
import json
import sys

LEVELS = 250
# (first level, last level, share at the start, share before the finale, finale)
CHAPTERS = [
    (1, 83, 18.0, 5.0, 2.5),
    (84, 166, 9.0, 3.0, 1.5),
    (167, 250, 3.0, 1.2, 0.6),
]
REST_EVERY = 7       # the 14th, 21st, ... level of a chapter is a rest
REST_FROM = 14       # (the first levels are easy enough without one)
REST_FACTOR = 1.6
CEILING = {3: 3.0}   # world 3's levels are never won by more than 3 % of angles


def chapter_of(n):
    for i, (first, last, *_rest) in enumerate(CHAPTERS):
        if first <= n <= last:
            return i + 1
    raise ValueError(f"level {n} is outside 1..{LEVELS}")


def target(n):
    """The designed near-hint winning share of level `n`, in percent."""
    world = chapter_of(n)
    first, last, start, end, finale = CHAPTERS[world - 1]
    if n == last:
        return finale
    position = n - first                     # 0 for the chapter's first level
    span = max(1, last - 1 - first)
    share = start * (end / start) ** (position / span)   # falls geometrically
    if position >= REST_FROM and position % REST_EVERY == 0:
        share *= REST_FACTOR
    return min(share, CEILING.get(world, 100.0))


def band(n):
    """The range a level's measured share should fall in."""
    t = target(n)
    return 0.6 * t, min(1.5 * t, CEILING.get(chapter_of(n), 100.0))


if __name__ == "__main__":
    json.dump([round(target(n), 3) for n in range(1, LEVELS + 1)], sys.stdout)
    sys.stdout.write("\n")
