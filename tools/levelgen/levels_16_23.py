"""Levels 16-23: frozen pins as mirrors, a corridor of traps, an orbiting
guard and two push blocks."""
from builders import HALF_WIDTH, box, ground, level, orbiting, pinned_block, push_block, star, target, trap, wall_block

VIEW_EDGE = 4.5  # the camera's side edge, just inside the walls' outer faces


def hole(name, side, y, h, depth=0.4):
    """An exit in a side wall (`side` -1 left, 1 right): the trigger lies
    `depth` deep on the arena side of the wall's face, so a block reaches it
    before the wall does, and a dark mouth drawn over the wall shows where
    it is (exits have no picture of their own)."""
    inner = HALF_WIDTH - depth
    trigger = ground(name, side * (HALF_WIDTH - depth / 2), y, depth, h)
    mouth = {"name": f"{name} mouth", "position": [side * (inner + VIEW_EDGE) / 2, y],
             "components": [{"type": "SpriteRenderer", "sprite": "box", "size": [VIEW_EDGE - inner, h],
                             "color": "#0E1220", "sortingOrder": 3}]}
    return [trigger, mouth]


LEVELS = {
    # Three frozen pins turn the ball round the arena into a pocket by the roof.
    16: level(16, 1, [pinned_block("m1", 2.8, -3.2, 1.6, 0.3, (0.6, 0), frozen=True, rotation=-72.2),
                      pinned_block("m2", -3.0, -3.2, 1.6, 0.3, (0.6, 0), frozen=True, rotation=-45),
                      pinned_block("m3", -3.0, 4.6, 1.6, 0.3, (-0.6, 0), frozen=True, rotation=45),
                      box("Shelf", 2.6, 3.7, 3.4, 0.4), box("Lintel", 2.6, 5.65, 3.4, 0.7),
                      target("t1", 3.85, 4.6, 1.3, 0.5, rotation=90),
                      star("s1", 1.25, -4.3), star("s2", 0, -3.4), star("s3", -2.3, 1.0)]),
    # A corridor lined with traps leans up from the left wall: bank into it
    # and fly straight down the middle to the block at its end.
    17: level(17, 1, [trap("x1", 0.86, 3.38, 5.8, 0.3, rotation=40), trap("x2", 1.82, 2.23, 5.8, 0.3, rotation=40),
                      target("t1", 3.25, 4.41, 1.0, 0.5, rotation=130),
                      box("Backstop", 3.71, 4.8, 1.9, 0.4, rotation=130),
                      star("s1", -2.05, -3.48), star("s2", -2.87, -0.73), star("s3", 1.34, 2.8)]),
    # A three-sided cage turns slowly round the block: bank off the right
    # wall in through its open side (or wait for the opening to come round).
    18: level(18, 1, [target("t1", 0, 2.5),
                      *orbiting(wall_block("g1", 0, 3.8, 2.9, 0.3), (0, 2.5), speed_rotate=0.5),
                      *orbiting(wall_block("g2", -1.3, 2.5, 0.3, 2.3), (0, 2.5), speed_rotate=0.5),
                      *orbiting(wall_block("g3", 0, 1.2, 2.9, 0.3), (0, 2.5), speed_rotate=0.5),
                      star("s1", 1.85, -3.0), star("s2", 3.55, 0.3), star("s3", 2.5, 1.5)]),
    # Two push blocks by holes in the walls, two balls, one angle: the first
    # ball knocks the near block in, the second flies through its place and
    # off the left wall to the far one (a deflector sees the first ball out).
    19: level(19, 2, [push_block("p1", -2.6, -3.98), *hole("Hole left", -1, -3.98, 1.2),
                      push_block("p2", 3.3, 1.58), *hole("Hole right", 1, 1.58, 1.2),
                      box("Deflector", 3.6, -0.5, 1.4, 0.3, rotation=-30),
                      star("s1", -1.2, -4.45), star("s2", -1.5, -1.02), star("s3", 1.2, 0.67)]),
}

# Angles (degrees, counter-clockwise, 0 = straight up): each the centre of
# the widest three-star range kelvadi-solve found.
HINTS = {16: -53.5, 17: 50.0, 18: -41.25, 19: 58.375}
