"""Levels 84-125, the first half of the second world: the moving, orbiting
and turning pieces of the first world's end in new rooms, a step easier
than its finale at first."""
from builders import (box, direction_ball, extra_ball, level, moving, open_arena, orbiting, star, target, trap,
                      turning_block, wall_block, waypoint)

LEVELS = {
    # Bank off the left wall under a fixed trap; a second trap slides
    # across the way back up to the block.
    84: level(84, 1, [target("t1", 2.6, 3.5, 2.6, 0.5, rotation=-37), trap("x1", 2.4, -1.0, 2.5, 0.35),
                      moving(trap("x2", -3.0, 2.0, 1.0, 0.35), ["w1"], 0.5), waypoint("w1", 3.0, 2.0),
                      star("s1", -0.58, -4.63), star("s2", -3.01, -0.78), star("s3", -0.04, 1.08)],
              speed=13, sling=(2.0, -6.2),
              arena=open_arena(left=[(-6.5, -4.0), (2.4, 6.4)], right=[(-6.5, 2.4), (4.8, 6.4)], roof=[(-4.7, 1.6)])),
}

HINTS = {84: 54}
