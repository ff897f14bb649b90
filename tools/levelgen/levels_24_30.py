"""Levels 24-30, the end of the first world: the ideas of the earlier levels
in harder combinations."""
from builders import (box, direction_ball, extra_ball, level, moving, orbiting, pit, push_block, star, target, trap,
                      wall_block, waypoint)

SPEED = 14  # the slingshot's launch speed; pick-ups carry it


LEVELS = {
    # Three wall bounces climb to a block tucked in the top-left corner; posts spoil the shorter ways.
    24: level(24, 1, [target("t1", -3.7, 5.1, 0.5, 1.2, rotation=-20), box("Shelf", -3.15, 3.6, 2.3, 0.35),
                      box("Upper post", 0, 2.3, 1.0, 1.4), box("Lower post", 0, -0.6, 1.0, 1.0),
                      star("s1", -2.0, -1.43), star("s2", 2.3, 1.7), star("s3", -1.9, 4.58)]),
    # Bounce off the right wall into the direction ball, which shoots flat along the shelf and
    # shoves the push block into the pit.
    25: level(25, 2, [push_block("p1", -1.0, 3.6), box("Shelf", -1.65, 2.9, 5.3, 0.35),
                      pit("Pit", -3.65, 3.6, 1.3, 1.0), box("Screen", 1.5, -0.5, 1.6, 0.4),
                      *direction_ball("d1", 2.8, 3.6, [90], SPEED),
                      star("s1", 3.0, -0.31), star("s2", 1.0, 3.6), star("s3", -2.2, 3.6)]),
    # Two balls down a tube off the right wall break its two blocks; the extra ball at its mouth
    # takes the third, low on the left.
    26: level(26, 2, [extra_ball("e1", 2.3, 0.84, 120, SPEED),
                      box("Tube upper", -0.05, 4.44, 4.2, 0.3, rotation=-45),
                      box("Tube lower", -0.89, 2.88, 5.63, 0.3, rotation=-45),
                      target("t1", 0.3, 2.88, rotation=45), target("t2", -1.6, 4.8, rotation=45),
                      target("t3", -3.8, -2.4, 0.5, 1.2),
                      star("s1", 2.0, -3.16), star("s2", -0.65, 3.84), star("s3", -0.8, -0.95)]),
    # Two bars circle a tilted block: time the shot through the gap, the block throws the ball
    # out past the stars.
    27: level(27, 2, [target("t1", 0, 2.6, 1.2, 0.45, rotation=20),
                      *orbiting(wall_block("o1", 0.85, 4.07, 0.35, 1.8, rotation=60), (0, 2.6)),
                      *orbiting(wall_block("o2", -0.85, 1.13, 0.35, 1.8, rotation=240), (0, 2.6)),
                      star("s1", 0, -1.0), star("s2", 2.3, -0.55), star("s3", 2.6, -4.5)]),
    # Off the right wall and the roof, drop on the push block so it falls into the pit below it
    # (a ball from below falls into the pit first).
    28: level(28, 2, [push_block("p1", -2.5, 2.5), pit("Pit", -2.5, 0.6, 1.8, 0.8),
                      box("Shelf", -3.15, 4.6, 2.3, 0.35),
                      star("s1", 2.5, -2.0), star("s2", 2.0, 3.0), star("s3", -1.2, 4.8)]),
    # Off the right wall into the direction ball, timed so its ball slips past the riding bar
    # (which drops it into the trap) to the block by the left wall.
    29: level(29, 2, [target("t1", -3.7, 2.85, 0.5, 1.2, rotation=30), trap("x1", -1.3, 1.5, 4.6, 0.4),
                      *direction_ball("d1", 2.6, 4.6, [105], SPEED), box("Screen", 1.95, 3.3, 2.1, 0.35),
                      moving(wall_block("m1", 0, 2.6, 1.2, 0.3, rotation=45), ["w1"], 0.87), waypoint("w1", 0, 5.2),
                      star("s1", 1.83, -2.0), star("s2", 1.3, 4.25), star("s3", -1.8, 3.42)]),
    # The finale: three wall bounces to a block under the roof, through an extra ball whose ball
    # shoves the push block into the pit by the right wall.
    30: level(30, 2, [target("t1", 3.95, 5.2, 0.5, 1.2), box("Shelf", 3.35, 4.0, 1.9, 0.35),
                      extra_ball("e1", -1.44, 1.4, -90, SPEED), push_block("p1", 2.6, 1.4),
                      pit("Pit", 3.8, 1.4, 1.0, 1.2),
                      star("s1", -1.3, -2.65), star("s2", 1.0, 0.45), star("s3", 0.5, 4.02)]),
}

# Angles (degrees, counter-clockwise, 0 = straight up): the solver's pick for each level,
# the middle of its widest winning range that collects all three stars.
HINTS = {24: -70.25, 25: -32.0, 26: -44.25, 27: -0.125, 28: -37.5, 29: -26.375, 30: 68.75}
