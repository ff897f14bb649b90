#!/usr/bin/env python3
"""Writes the shipped level files, the pooled-object files and the hint data.

The levels are described here in a few lines each and expanded into the
object-file format (docs/object-files.md). Run from the repository root:
    python3 tools/levelgen/make_levels.py
"""
import json
import os

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

WALL_COLOUR = "#3D4A6B"
HALF_WIDTH = 4.3   # inner face of the side walls
TOP = 6.0          # inner face of the top wall


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def box(name, x, y, w, h, rotation=0, colour=WALL_COLOUR, sprite="box", tag="Item", layer="Item"):
    return {
        "name": name, "tag": tag, "layer": layer, "position": [x, y], "rotation": rotation,
        "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h], "color": colour, "sortingOrder": 2},
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0, "bounciness": 1},
        ],
    }


def target(oid, x, y, w=1.2, h=0.5, rotation=0, colour="#FF9F1C"):
    """A breakable block: the level's targets."""
    return {
        "id": oid, "name": f"Target {oid}", "tag": "Item", "layer": "Item", "position": [x, y],
        "rotation": rotation,
        "components": [
            {"type": "SpriteRenderer", "sprite": "block_break", "size": [w, h], "color": colour, "sortingOrder": 3},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0, "bounciness": 1},
            {"type": "ItemController", "m_Type_Object": "BLOCK_DESTROY", "m_rigidbody2D": oid},
            {"type": "ItemBoxController", "m_itemController": oid, "sprenderer": oid, "m_collider": oid},
        ],
    }


def block(oid, kind, x, y, w, h, sprite, colour, fields=None, rotation=0):
    """A level block of another kind (push, trap, impassable) on a kinematic body."""
    item = {"type": "ItemController", "m_Type_Object": kind, "m_rigidbody2D": oid}
    item.update(fields or {})
    return {
        "id": oid, "name": f"{kind.title()} {oid}", "tag": "Item", "layer": "Item", "position": [x, y],
        "rotation": rotation,
        "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h], "color": colour, "sortingOrder": 3},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "angularDrag": 0},
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0, "bounciness": 1},
            item,
            {"type": "ItemBoxController", "m_itemController": oid, "sprenderer": oid, "m_collider": oid},
        ],
    }


def moving(obj, waypoints, speed):
    """Sends a block along a closed path through the waypoints at `speed`."""
    for c in obj["components"]:
        if c["type"] == "ItemController":
            c.update({"m_TypePin": "PIN_MOVE", "posList": waypoints, "speedMove": speed})
    return obj


def waypoint(oid, x, y):
    return {"id": oid, "name": f"Waypoint {oid}", "position": [x, y]}


def star(oid, x, y):
    return {
        "id": oid, "name": f"Star {oid}", "layer": "Pickup", "position": [x, y],
        "components": [
            {"type": "SpriteRenderer", "sprite": "star", "size": [0.7, 0.7], "color": "#FFD23F", "sortingOrder": 4},
            {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": True},
            {"type": "ItemController", "m_Type_Object": "STAR"},
        ],
    }


def ground(name, x, y, w, h):
    return {
        "name": name, "tag": "Ground", "layer": "Ground", "position": [x, y],
        "components": [{"type": "BoxCollider2D", "size": [w, h], "isTrigger": True}],
    }


def arena(bottom_gap=True):
    """Side walls and a roof; the open bottom leads into the exit."""
    t = 0.4
    parts = [
        box("Wall left", -HALF_WIDTH - t / 2, -0.5, t, 14),
        box("Wall right", HALF_WIDTH + t / 2, -0.5, t, 14),
        box("Roof", 0, TOP + t / 2, 2 * HALF_WIDTH + 2 * t, t),
        ground("Exit", 0, -8.6, 12, 1.2),
    ]
    return parts


def slingshot(x, y, speed):
    band = lambda name, oid, bx, order: {
        "id": oid, "name": name, "position": [bx, 0.62],
        "components": [{"type": "LineRenderer", "positions": [[0, 0], [0, 0]], "startWidth": 0.09,
                        "endWidth": 0.09, "startColor": "#5A3418", "endColor": "#5A3418",
                        "sortingOrder": order}],
    }
    return {
        "name": "Slingshot", "position": [x, y],
        "children": [
            {"id": "rest", "name": "Rig",
             "components": [{"type": "SpriteRenderer", "sprite": "slingshot", "size": [1.0, 1.5],
                             "sortingOrder": 5}],
             "children": [band("Band front", "bandFront", -0.36, 21), band("Band back", "bandBack", 0.36, 4)]},
            {"id": "aim", "name": "Aim"},
            {"id": "spring", "name": "Hint spot"},
            {"id": "line", "name": "Preview line",
             "components": [{"type": "LineRenderer", "enabled": False, "startWidth": 0.04, "endWidth": 0.04,
                             "startColor": "#FFFFFF80", "endColor": "#FFFFFF80", "sortingOrder": 16}]},
            {"id": "holder", "name": "Holder",
             "children": [
                 {"id": "pouch", "name": "Pouch",
                  "components": [{
                      "type": "ProjectileDragging", "catapultLineFront": "bandFront",
                      "catapultLineBack": "bandBack", "catapultCenter": "aim", "m_spring": "spring",
                      "spring_1": "spring1", "spring_2": "spring2", "speed": speed, "m_linerender": "line",
                      "layerItem": ["Item"], "parrentTrn": "rest",
                      "sprTextureDrags": ["slingshot", "slingshot"], "sprDraging": "rest"}],
                  "children": [
                      {"id": "spring1", "name": "Spring 1", "position": [-0.16, 0]},
                      {"id": "spring2", "name": "Spring 2", "position": [0.16, 0]},
                  ]},
             ]},
        ],
    }


def level(number, balls, objects, speed=14, sling=(0, -5.2), is_hint=False, type_level="YELLOW"):
    return {
        "version": 1,
        "root": {
            "name": f"Level_{number}",
            "components": [{"type": "LevelController", "numberBall": balls, "isHint": is_hint,
                            "type_level": type_level}],
            "children": arena() + objects + [slingshot(sling[0], sling[1], speed)],
        },
    }


LEVELS = {
    # A straight shot up at one block, with a star on the way.
    1: level(1, 1, [target("t1", 0, 2.5), star("s1", 0, 0)]),
    # The block hides behind a shelf: the shot must bounce off the right wall.
    2: level(2, 1, [target("t1", -2.6, 4.2), box("Shelf", -2.6, 2.6, 3.0, 0.4), star("s1", 2.8, 2.0)]),
    # Two blocks in a column and two balls: the first breaks the lower one,
    # the second flies through its place to the upper one.
    3: level(3, 2, [target("t1", 0, 1.0), target("t2", 0, 4.0)]),
    # A funnel of mirrors around a post, the block on top of the post.
    4: level(4, 1, [box("Mirror left", -3.0, 3.5, 2.4, 0.35, rotation=-30),
                    box("Mirror right", 3.0, 3.5, 2.4, 0.35, rotation=30),
                    box("Post", 0, 0.5, 0.5, 2.0), target("t1", 2.4, 5.3, 1.2, 0.4),
                    star("s1", -1.6, 1.6)]),
    # No targets: the first ball that leaves wins. A faster slingshot, a gate.
    5: level(5, 3, [box("Gate left", -2.4, 2.0, 3.4, 0.4), box("Gate right", 2.4, 2.0, 3.4, 0.4),
                    star("s1", 0, 3.5)], speed=20),
    # A push block to knock down into the exit past a ledge.
    6: level(6, 2, [block("p1", "BLOCK_PUSH", 1.2, 2.0, 0.9, 0.9, "block_push", "#2E9BFF", {"speedMove": 6}),
                    star("s1", -2.5, 3.0)]),
    # A trap guards the straight way to the block: go round it off a wall.
    7: level(7, 1, [block("x1", "BLOCK_TRAP", 0, 1.2, 1.6, 0.4, "trap", "#E0457B"),
                    target("t1", 0, 4.6), star("s1", 3.2, 3.0)]),
    # A block that slides to and fro across the top.
    8: level(8, 1, [moving(target("t1", -2.5, 4.5), ["w1"], 2.5), waypoint("w1", 2.5, 4.5)]),
}

# Angles (degrees, counter-clockwise, 0 = straight up) that solve each level;
# levels 6-8 were picked by tools/solver (kelvadi-solve --write-hints).
HINTS = {1: 0.0, 2: -38.0, 3: 0.0, 4: 43.5, 5: 0.0, 6: -43.5, 7: -32.75, 8: -81.0}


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


def main():
    prefabs()
    for n, data in LEVELS.items():
        write(f"Levels/Level_{n}.json", data)
    hints = [{"timeStart": 0, "ZRotote": [HINTS[n]]} for n in sorted(LEVELS)]
    write("Data/DataHint.json", {"version": 1, "hintEmpties": hints})


if __name__ == "__main__":
    main()
