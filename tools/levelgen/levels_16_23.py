"""Levels 16-23: frozen pins as mirrors, a corridor of traps, an orbiting
guard, two push blocks, an extra ball, a turning direction ball, a spinning
pin and a moving target behind traps."""
from builders import (box, direction_ball, extra_ball, level, moving, orbiting, pinned_block, push_block, star,
                      target, trap, wall_block, wall_hole, waypoint)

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
    19: level(19, 2, [push_block("p1", -2.6, -3.98), *wall_hole("Hole left", -1, -3.98, 1.2),
                      push_block("p2", 3.3, 1.58), *wall_hole("Hole right", 1, 1.58, 1.2),
                      box("Deflector", 3.6, -0.5, 1.4, 0.3, rotation=-30),
                      star("s1", -1.2, -4.45), star("s2", -1.5, -1.02), star("s3", 1.2, 0.67)]),
    # One ball, two blocks: bank off the left wall through the extra ball to
    # the block under the roof; the ball it lets go takes the one on the ledge.
    20: level(20, 1, [target("t1", -0.9, 5.2), box("Shelf", 0.3, 4.2, 2.6, 0.3),
                      extra_ball("e1", -2.66, 2.7, -135, 14),
                      target("t2", 3.2, -3.1, rotation=45), box("Floor", 2.9, -3.9, 2.8, 0.3),
                      star("s1", -2.05, -2.27), star("s2", -1.96, 3.7), star("s3", 0.5, -0.46)]),
    # A turning direction ball behind a bar and two balls: bank into it off
    # the right wall; it sends the first ball left and, turned, the second right.
    21: level(21, 2, [box("Bar", 0, -2.5, 2.4, 0.3),
                      *direction_ball("d1", 0, 1.0, [40, -40], 14, turning=True),
                      target("t1", -3.0, 4.6, rotation=20), target("t2", 3.0, 4.6, rotation=-20),
                      star("s1", 2.05, -3.65), star("s2", -1.5, 2.8), star("s3", 1.5, 2.8)]),
    # A hinged bar in a room with a push block by a hole: strike the bar up
    # through the gap in the floor; it swings through two stars, sweeps the block in
    # (a springier block: the bar only turns at 3 units/s).
    22: level(22, 1, [pinned_block("b1", -0.5, 2.5, 2.0, 0.3, (-1.0, 0), speed_rotate=3),
                      box("Floor left", -2.55, 0.3, 3.5, 0.3), box("Floor right", 2.35, 0.3, 3.9, 0.3),
                      push_block("p1", -1.5, 4.0, rotation=45, bounciness=0.9), *wall_hole("Hole", -1, 4.0, 1.4),
                      star("s1", -0.2, -1.5), star("s2", -0.11, 3.3), star("s3", -0.7, 3.89)]),
    # A block slides to and fro above a row of traps with one gap: time the
    # shot through the gap to meet it.
    23: level(23, 1, [trap("x1", -3.225, 2.0, 2.15, 0.4), trap("x2", 1.725, 2.0, 5.15, 0.4),
                      moving(target("t1", 0.7, 4.8), ["w1", "w2"], 1.0),
                      waypoint("w1", -3.2, 4.8), waypoint("w2", 3.2, 4.8),
                      star("s1", -0.8, -2.3), star("s2", -1.55, 2.0), star("s3", -1.85, 3.6)]),
}

# Angles (degrees, counter-clockwise, 0 = straight up): each the centre of
# the widest three-star range kelvadi-solve found.
HINTS = {16: -53.5, 17: 50.0, 18: -41.25, 19: 58.375, 20: 36.125, 21: -53.125, 22: 1.375, 23: 11.625}
