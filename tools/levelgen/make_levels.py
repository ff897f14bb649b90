#!/usr/bin/env python3
"""Writes the shipped level files, the pooled-object files and the hint data.

The levels are described in a few lines each (levels_*.py, built from
builders.py) and expanded into the object-file format
(docs/object-files.md). Run from the repository root:
    python3 tools/levelgen/make_levels.py [--allow-gaps]
"""
import glob
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import tutorials  # noqa: E402 (found through the path above)

ASSETS = os.path.join(HERE, "..", "..", "assets")


def batches():
    """Every levels_*.py module beside this one, in name order."""
    names = sorted(os.path.splitext(os.path.basename(f))[0] for f in glob.glob(os.path.join(HERE, "levels_*.py")))
    return [importlib.import_module(n) for n in names]


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")



def prefabs():
    write("Prefabs/Ball.json", {"version": 1, "root": {
        "id": "ball", "name": "Ball", "tag": "Ball", "layer": "Ball",
        "components": [
            {"type": "SpriteRenderer", "sprite": "ball_00", "size": [0.4, 0.4], "sortingOrder": 20},
            {"type": "TrailRenderer", "time": 0.25, "startWidth": 0.3, "endWidth": 0, "sortingOrder": 19},
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "linearDrag": 0, "angularDrag": 0,
             "fixedRotation": True, "isBullet": True},
            {"type": "CircleCollider2D", "radius": 0.2, "friction": 0, "bounciness": 1},
            {"type": "BallController", "m_circleCollider2D": "ball", "m_rigidbody2D": "ball"},
        ]}})
    write("Prefabs/DotLine.json", {"version": 1, "root": {
        "name": "Dot", "tag": "DotLine", "layer": "Effect",
        "components": [{"type": "SpriteRenderer", "sprite": "dot", "size": [0.22, 0.22], "sortingOrder": 15}]}})
    write("Prefabs/BallExplosion.json", {"version": 1, "root": {
        "name": "Ball explosion", "tag": "BallExplosion", "layer": "Effect",
        "components": [{"type": "ParticleBurst", "count": 18, "minSpeed": 1.5, "maxSpeed": 4, "lifetime": 0.5,
                        "startSize": 0.3, "endSize": 0.05, "startColor": "#FFB040", "endColor": "#FF402000",
                        "sprite": "sparkle", "sortingOrder": 25},
                       {"type": "DisableParticleOncomplete"}]}})
    write("Prefabs/StarEffect.json", {"version": 1, "root": {
        "name": "Star effect", "tag": "StarEffect", "layer": "Effect",
        "components": [{"type": "ParticleBurst", "count": 12, "minSpeed": 1, "maxSpeed": 2.5, "lifetime": 0.6,
                        "startSize": 0.25, "endSize": 0, "startColor": "#FFE680", "endColor": "#FFD23F00",
                        "sprite": "sparkle", "sortingOrder": 25},
                       {"type": "DisableParticleOncomplete"}]}})


def collect(allow_gaps=False):
    """Every batch's levels and hints, checked to be numbered 1..N without gaps
    (unless `allow_gaps`, for work on a later batch alone)."""
    levels, hints = {}, {}
    for batch in batches():
        for n in batch.LEVELS:
            if n in levels:
                raise SystemExit(f"level {n} is defined twice")
        levels.update(batch.LEVELS)
        hints.update(batch.HINTS)
    numbers = sorted(levels)
    if numbers != list(range(1, len(numbers) + 1)) and not allow_gaps:
        raise SystemExit(f"levels must be numbered 1..N without gaps, got {numbers}")
    missing = [n for n in numbers if n not in hints]
    if missing:
        raise SystemExit(f"levels without a hint: {missing}")
    return levels, hints


def main():
    allow_gaps = "--allow-gaps" in sys.argv[1:]
    levels, hints = collect(allow_gaps)
    tutorials.add_to(levels)
    prefabs()
    for n, data in levels.items():
        write(f"Levels/Level_{n}.json", data)
    gaps = [n for n in range(1, max(levels) + 1) if n not in levels]
    if gaps:
        print(f"warning: no levels {gaps}; their hint records are placeholders", file=sys.stderr)
    hints = [{"timeStart": 0, "ZRotote": [hints.get(n, 0.0)]} for n in range(1, max(levels) + 1)]
    write("Data/DataHint.json", {"version": 1, "hintEmpties": hints})


if __name__ == "__main__":
    main()
