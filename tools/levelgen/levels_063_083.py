"""Levels 63-83, the end of the first world: traps and stars that move and
orbit, pick-ups on paths, doors and direction balls planned across several
balls, spinning gates; then the world's finale."""
from builders import (box, direction_ball, extra_ball, level, moving, open_arena, orbiting, pinned_block, push_block,
                      star, target, trap, turning_block, wall_block, wall_hole, waypoint)

LEVELS = {
    # A trap slides to and fro across the middle: the straight shot to the
    # block only gets through while it is away.
    63: level(63, 1, [target("t1", 1.3, 3.4, 1.1, 0.5, rotation=-10),
                      moving(trap("x1", -3.3, -0.6, 1.4, 0.35), ["w1"], 0.8), waypoint("w1", 3.3, -0.6),
                      star("s1", -1.3, -3.7), star("s2", 0.4, 0.0), star("s3", 1.8, 2.3)],
              speed=13, sling=(-2.2, -5.4), arena=open_arena(left=[(-4.5, -2.5), (1.5, 6.4)], right=[(0.5, 4.5)], roof=[(-1.0, 4.7)])),
    # A rest: bank off the left wall round a fixed trap to a wide block; the
    # trap that slides under the roof only takes the shots that climb too high.
    64: level(64, 1, [target("t1", 2.4, 2.2, 2.4, 0.5, rotation=35), trap("x1", 2.85, -1.2, 2.9, 0.4),
                      moving(trap("x2", -3.0, 5.0, 1.4, 0.35), ["w1"], 0.6), waypoint("w1", 3.0, 5.0),
                      star("s1", -0.21, -3.52), star("s2", -2.77, -0.55), star("s3", -0.17, 0.93)],
              speed=12, sling=(2.4, -5.0), arena=open_arena(left=[(-5.5, -3.0), (3.0, 6.4)], right=[(-6.5, -2.0), (4.0, 6.4)])),
    # A trap circles the block slowly: shoot while it is round the far side.
    65: level(65, 1, [target("t1", 0, 2.5, 1.8, 0.5, rotation=10),
                      *orbiting(trap("x1", 0, 0.9, 1.0, 0.35), (0, 2.5), speed_rotate=0.5),
                      star("s1", 1.23, -4.13), star("s2", 0.98, -1.13), star("s3", 0.0, 0.6)],
              speed=14, sling=(1.5, -5.6), arena=open_arena(left=[(-6.5, -0.5), (1.5, 6.4)], right=[(-6.5, -0.5), (1.5, 6.4)], roof=[(-2.0, 2.0)])),
    # A star slides along a short track across the way: bank off the right
    # wall while it is on the ball's line.
    66: level(66, 1, [target("t1", -2.8, 4.4, 1.4, 0.5, rotation=40), trap("x1", -2.0, 0.5, 2.6, 0.4),
                      star("s1", 1.28, -3.86), moving(star("s2", 3.5, -0.2), ["w2"], 0.4), waypoint("w2", 1.2, 0.25),
                      star("s3", 0.06, 1.98)],
              speed=14, sling=(-1.0, -5.8), arena=open_arena(left=[(-4.5, 2.5)], right=[(1.5, 6.4)], roof=[(-4.7, 2.0)])),
}

HINTS = {63: -24.5, 64: 61, 65: 10, 66: -50}
