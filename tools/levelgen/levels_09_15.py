"""Levels 9-15: one ball through two blocks, the extra ball, a double bank
shot, the direction ball, a push block into a side hole, a moving mirror and
a turning block."""
from builders import (box, direction_ball, extra_ball, ground, level, moving, push_block, shade, star, target, trap,
                      turning_block, wall_block, waypoint)

LEVELS = {
    # One ball, two blocks: a breaking block still mirrors the ball, so the
    # slanted first block turns the shot across to the second.
    9: level(9, 1, [target("t1", 2.2, 1.5, 1.4, 0.5, rotation=-64), target("t2", -3.6, 3.5, 0.5, 1.4),
                    star("s1", 0.85, -2.2), star("s2", 0.4, 1.85), star("s3", -1.7, 2.7)]),
    # The extra ball: fly through it on the way to one block; the ball it
    # releases takes its arrow to the other.
    10: level(10, 1, [extra_ball("e1", 0.5, -0.5, 70, 14), target("t1", 1.0, 4.6), target("t2", -3.7, 0.86, 0.5, 1.2),
                      star("s1", 0.25, -2.8), star("s2", 0.8, 2.4), star("s3", -1.9, 0.37)]),
    # A pocket under the roof opens to the left; a trap spoils the single
    # bounce off the left wall, so bank off the right wall first, then the left.
    11: level(11, 1, [box("Pocket floor", 2.3, 4.0, 4.0, 0.3), target("t1", 3.95, 5.05, 0.5, 1.5),
                      trap("x1", -4.1, 0.1, 1.8, 0.4, rotation=-90),
                      star("s1", 2.0, -3.97), star("s2", 0, -0.16), star("s3", -2.0, 3.65)]),
    # The direction ball: hit it, and it sends the ball through the window of
    # the walled chamber to the block inside.
    12: level(12, 1, [box("Chamber floor", -2.75, 2.6, 3.1, 0.3), box("Chamber wall low", -1.35, 2.95, 0.3, 0.7),
                      box("Chamber wall high", -1.35, 5.5, 0.3, 1.0), target("t1", -3.6, 4.1, 0.5, 1.2),
                      star("s1", 1.0, -2.0), star("s2", 0.5, 3.44), star("s3", -2.4, 4.21)]
              + direction_ball("d1", 2.5, 2.9, [75], 14)),
    # A push block and a hole in the left wall: off the right wall, strike the
    # block's right face and it slides straight into the hole.
    13: level(13, 1, [box("Hole lower lip", -3.9, 0.75, 0.8, 1.5), box("Hole upper lip", -3.9, 3.65, 0.8, 1.5),
                      ground("Hole", -3.85, 2.2, 0.95, 2.0), shade("Hole mouth", -4.0, 2.2, 1.0, 1.4),
                      push_block("p1", -1.2, 2.2),
                      star("s1", 2.0, -3.58), star("s2", 1.6, 0.14), star("s3", -2.3, 2.2)]),
    # A moving mirror slides to and fro and shuts the way to the block behind
    # the shelf: bank off the right wall while it is away.
    14: level(14, 1, [target("t1", -2.8, 5.0, 1.6, 0.5), box("Shelf", -3.3, 3.2, 2.0, 0.4),
                      moving(wall_block("m1", -1.5, 3.2, 1.6, 0.4), ["m1_end"], 1.0), waypoint("m1_end", 2.5, 3.2),
                      star("s1", 2.0, -3.43), star("s2", 1.5, 0.73), star("s3", -2.2, 4.0)]),
    # A turning block is the door of the chamber: the first ball strikes it
    # open, and the second, on the same line, flies past it to the block.
    15: level(15, 2, [box("Floor left", -3.4, 3.0, 1.8, 0.3), turning_block("g1", -1.5, 3.0, 2.0, 0.3, [0, 95.8]),
                      box("Floor right", -0.1, 3.0, 0.8, 0.3), box("Chamber wall", 0.45, 4.425, 0.3, 3.15),
                      target("t1", -1.05, 5.35),
                      star("s1", -0.23, -3.0), star("s2", -0.58, 0.5), star("s3", -0.95, 4.2)]),
}

# Angles (degrees, counter-clockwise, 0 = straight up) that solve each level,
# as tools/solver picks them (the centre of the widest range with every star).
HINTS = {9: -15.625, 10: -6.125, 11: -58.375, 12: -18.875, 13: -50.625, 14: -47.875, 15: 6.5}
