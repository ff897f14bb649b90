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
    # A star circles a pin on the way up: bank off the roof past the screen
    # while it comes round to meet the ball.
    67: level(67, 1, [target("t1", 3.0, 0.5, 1.4, 0.5, rotation=30), box("Screen", 0.95, -2.6, 2.1, 0.35),
                      star("s1", -1.07, -2.1), *orbiting(star("s2", -0.3, 1.2), (-0.3, 0.45), speed_rotate=0.6),
                      star("s3", 1.37, 5.52)],
              speed=15, sling=(-2.0, -6.0),
              arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -1.2), (2.2, 6.4)], roof=[(-4.7, 0.2), (2.8, 4.7)])),
    # An extra ball rides to and fro on a short track: fly through it on the
    # way to the near block, and the ball it lets go takes the far one.
    68: level(68, 1, [target("t1", 2.8, 4.0, 1.4, 0.5, rotation=-14), target("t2", -3.0, 2.6, 1.6, 0.5, rotation=25),
                      moving(extra_ball("e1", 2.3, -0.4, 62.6, 3), ["w0", "w1", "w2"], 3), waypoint("w0", 2.3, -0.4),
                      waypoint("w1", 0.7, 0.43), waypoint("w2", 2.3, -0.4),
                      star("s1", 0.84, -3.01), star("s2", -0.74, 1.18), star("s3", 2.65, 3.39)],
              speed=14, sling=(0.5, -5.5),
              arena=open_arena(left=[(-6.5, 0.5), (4.0, 6.4)], right=[(-6.5, 2.8), (5.0, 6.4)], roof=[(-2.0, 1.6)])),
    # A door that turns on each hit and three balls down one line: the door's
    # three angles send them to the three blocks in turn.
    69: level(69, 3, [turning_block("d1", -0.5, 2.0, 2.4, 0.3, [50, -35, 20]),
                      target("t1", 2.8, 2.58, 2.0, 0.5, rotation=59), target("t2", -3.0, 1.1, 2.0, 0.5, rotation=-29),
                      target("t3", 2.06, -1.08, 2.0, 0.5, rotation=-5),
                      star("s1", -0.99, -3.49), star("s2", -0.31, -0.52), star("s3", 0.8, 1.77)],
              speed=14, sling=(-0.8, -6.0),
              arena=open_arena(left=[(-6.5, 0.0), (2.4, 6.4)], right=[(-6.5, -2.2), (-0.4, 1.6), (3.8, 6.4)],
                               roof=[(-4.7, 4.7)])),
    # A direction ball that turns after each catch, three balls: the same shot
    # into it, three ways out to three blocks.
    70: level(70, 3, [*direction_ball("d1", 0.5, 0.0, [50, -40, 100], 13, turning=True),
                      target("t1", -2.6, 2.6, 1.2, 0.5), target("t2", 2.8, 2.75, 1.2, 0.5),
                      target("t3", -3.3, -0.65, 1.2, 0.5, rotation=90),
                      star("s1", 0.86, -3.0), star("s2", 1.09, -0.87), star("s3", 1.79, 1.54)],
              speed=13, sling=(2.0, -5.8),
              arena=open_arena(left=[(-6.5, -1.6), (0.3, 1.8), (3.4, 6.4)], right=[(-6.5, 1.8), (3.6, 6.4)], roof=[(-4.7, 4.7)])),
    # A rest: a bar spins in the gap of a wall across the arena; shoot past
    # its end while it turns out of the way.
    71: level(71, 1, [box("Wall left", -3.25, 0.5, 2.1, 0.35), box("Wall right", 3.25, 0.5, 2.1, 0.35),
                      *orbiting(wall_block("g1", 0, 0.5, 1.6, 0.3, rotation=100), (0, 0.5), speed_rotate=0.3),
                      target("t1", 0.2, 4.0, 2.6, 0.5, rotation=13.5),
                      star("s1", 1.63, -3.4), star("s2", 1.36, 1.64), star("s3", 0.68, 3.03)],
              speed=14, sling=(2.4, -5.8),
              arena=open_arena(left=[(-6.5, 0.0), (1.0, 6.4)], right=[(-6.5, 0.0), (1.0, 6.4)], roof=[(-4.7, -1.2), (1.2, 4.7)])),
    # A direction ball slides along its own arrow: catch it on the way up and
    # its slow ball takes the block by the right wall.
    72: level(72, 1, [moving(direction_ball("d1", -2.69, 0.6, [-60], 5)[0], ["w0", "w1", "w2"], 5),
                      waypoint("w0", -2.69, 0.6), waypoint("w1", -1.31, 1.4), waypoint("w2", -2.69, 0.6),
                      target("t1", 2.8, 3.77, 1.4, 0.5, rotation=-30), box("Screen", 0.5, -0.7, 2.2, 0.35, rotation=-27),
                      star("s1", -2.3, -2.6), star("s2", -0.09, 2.1), star("s3", 2.45, 0.8)],
              speed=14, sling=(-2.0, -5.5),
              arena=open_arena(left=[(-6.5, -0.5), (2.0, 6.4)], right=[(-6.5, 2.6), (5.0, 6.4)], roof=[(-4.7, 1.5)])),
    # Four balls, one door with four angles: left, right, left, right again.
    74: level(74, 4, [turning_block("d1", 0.0, 1.6, 2.4, 0.3, [-50, 40, -25, 55]),
                      target("t1", -2.63, 1.99, 1.4, 0.5, rotation=-46), target("t2", 2.86, 0.09, 1.4, 0.5, rotation=-56),
                      target("t3", -2.56, -0.24, 1.4, 0.5, rotation=59), target("t4", 3.07, 1.55, 1.4, 0.5, rotation=39),
                      star("s1", 0.69, -3.13), star("s2", -1.37, 1.74), star("s3", 1.33, 1.06)],
              speed=15, sling=(1.6, -6.0),
              arena=open_arena(left=[(-6.5, -1.0), (4.0, 6.4)], right=[(-6.5, -0.6), (3.4, 6.4)], roof=[(-4.7, 4.7)])),
    # A direction ball with four arrows and four balls: the same shot each
    # time, a different block each time.
    76: level(76, 4, [*direction_ball("d1", -0.5, 2.5, [70, -70, 135, -135], 13, turning=True),
                      target("t1", -3.3, 3.5, 1.2, 0.5, rotation=-55), target("t2", 2.3, 3.5, 1.2, 0.5, rotation=55),
                      target("t3", -2.6, 0.4, 1.2, 0.5, rotation=67.5), target("t4", 1.6, 0.4, 1.2, 0.5, rotation=-52.5),
                      star("s1", 0.48, -2.66), star("s2", 0.29, 0.38), star("s3", -1.74, 1.26)],
              speed=13, sling=(1.5, -5.5),
              arena=open_arena(left=[(-6.5, 2.5), (4.5, 6.4)], right=[(-6.5, 2.5), (4.5, 6.4)], roof=[(-4.7, 4.7)])),
    # Two stars circle pins on the two legs of a bank off the left wall; a
    # trap across the arena spoils the straight way up.
    73: level(73, 1, [target("t1", 2.6, 4.3, 1.6, 0.5, rotation=-37), trap("x1", 2.6, -1.5, 3.4, 0.35),
                      star("s1", -0.05, -4.4),
                      *orbiting(star("s2", -2.48, -1.71), (-3.03, -1.71), speed_rotate=0.5),
                      *orbiting(star("s3", -0.19, 2.58), (0.36, 2.58), speed_rotate=0.7, clockwise=False)],
              speed=16, sling=(2.5, -6.0),
              arena=open_arena(left=[(-6.5, -3.0), (2.0, 6.4)], right=[(-6.5, 3.2), (5.2, 6.4)], roof=[(-4.7, 1.4)])),
    # Off the roof past a sliding trap to a block low on the left; a star
    # circles the place where the ball meets the roof.
    75: level(75, 1, [target("t1", -2.9, 0.5, 2.4, 0.5, rotation=-40), box("Screen", -2.45, -2.4, 1.1, 0.35, rotation=18),
                      moving(trap("x1", 2.6, -1.0, 0.8, 0.35), ["w1"], 0.6), waypoint("w1", -3.6, -1.0),
                      star("s1", -1.44, -3.63), *orbiting(star("s2", -1.45, 5.1), (-1.9, 5.1), speed_rotate=0.6),
                      star("s3", -1.77, 3.37)],
              speed=15, sling=(-1.0, -5.6),
              arena=open_arena(left=[(-6.5, -0.8), (1.8, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, -3.7), (0.2, 4.7)])),
    # The wall across the arena is a row of traps with a spinning bar in its
    # gap: shoot past the bar's end while it is turned along the way.
    77: level(77, 1, [trap("x1", -3.35, -0.2, 1.9, 0.35), trap("x2", 2.75, -0.2, 3.1, 0.35),
                      *orbiting(wall_block("g1", -0.6, -0.2, 2.4, 0.3, rotation=90), (-0.6, -0.2), speed_rotate=0.3),
                      target("t1", 2.26, 4.15, 1.8, 0.5, rotation=-20),
                      star("s1", -0.74, -3.08), star("s2", 0.52, -1.41), star("s3", 1.26, 2.04)],
              speed=15, sling=(-1.5, -6.0),
              arena=open_arena(left=[(-6.5, -1.0), (1.0, 6.4)], right=[(-6.5, -1.0), (1.0, 3.0)], roof=[(-4.7, 0.8)])),
    # A rest: one long shot through an extra ball to the block on the left;
    # the ball it lets go takes the one on the right, and a star slides
    # along the first ball's way.
    78: level(78, 1, [target("t1", -1.0, 3.5, 2.0, 0.5, rotation=25), target("t2", 3.2, 2.5, 1.6, 0.5, rotation=-19.6),
                      extra_ball("e1", 1.59, -2.0, -19.6, 12),
                      star("s1", 1.66, -2.87), moving(star("s2", 0.9, 0.2), ["w1"], 0.3), waypoint("w1", -0.3, 1.9),
                      star("s3", 2.43, 0.36)],
              speed=12, sling=(3.0, -5.0),
              arena=open_arena(left=[(-6.5, 6.4)], right=[(-3.0, 1.2), (4.0, 6.4)], roof=[(-4.7, -1.5), (1.5, 4.7)])),
    # A trap circles a direction ball: shoot into the ball while the trap is
    # away from both the way in and the way out to the block on the left.
    79: level(79, 1, [*direction_ball("d1", 1.0, 0.0, [60], 13), box("Screen", -3.0, -1.5, 2.0, 0.35),
                      *orbiting(trap("x1", 1.0, 1.3, 0.9, 0.35), (1.0, 0.0), speed_rotate=0.3),
                      target("t1", -2.9, 2.25, 1.6, 0.5, rotation=-60),
                      star("s1", -1.64, -2.78), star("s2", 0.1, -1.57), star("s3", -0.21, 0.7)],
              speed=13, sling=(-3.0, -5.5),
              arena=open_arena(left=[(-6.5, -2.6), (-0.6, 1.2), (3.6, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # The extra ball rides along its own arrow: the first ball takes it on
    # the way up to the block under the roof; the slow ball it lets go rolls
    # left into a direction ball that turns it up to the second block.
    80: level(80, 1, [moving(extra_ball("e1", 2.6, -1.0, 90, 3), ["w0", "w1", "w2"], 3), waypoint("w0", 2.6, -1.0),
                      waypoint("w1", 1.0, -1.0), waypoint("w2", 2.6, -1.0),
                      *direction_ball("d2", -2.8, -1.0, [-20], 12),
                      target("t1", 1.05, 4.5, 1.4, 0.5, rotation=30), target("t2", -1.5, 2.57, 1.4, 0.5, rotation=-85),
                      star("s1", 1.85, -3.37), star("s2", -0.37, -1.0), star("s3", 1.96, 0.18)],
              speed=14, sling=(2.5, -5.8),
              arena=open_arena(left=[(-6.5, -2.0), (0.5, 6.4)], right=[(-6.5, 1.0), (2.5, 6.4)], roof=[(-4.7, -0.2), (2.4, 4.7)])),
    # Three balls up to a door high in the middle: it turns to three angles
    # and sends them left, down-left and down-right to three blocks.
    81: level(81, 3, [turning_block("d1", 0.5, 3.0, 2.4, 0.3, [-60, -30, 20]),
                      target("t1", -2.54, 3.28, 1.4, 0.5, rotation=-47), target("t2", -1.7, 0.51, 1.4, 0.5, rotation=68),
                      target("t3", 2.85, 0.88, 1.4, 0.5, rotation=-62),
                      star("s1", -1.49, -3.03), star("s2", -0.11, -0.3), star("s3", -1.23, 2.94)],
              speed=15, sling=(-2.0, -6.0),
              arena=open_arena(left=[(-6.5, 2.8), (5.0, 6.4)], right=[(-6.5, 2.0), (4.0, 6.4)], roof=[(-4.7, 4.7)])),
    # A direction ball with three arrows, three balls, and a star circling a
    # pin on the way in: right, left, then down to the block below it.
    82: level(82, 3, [*direction_ball("d1", -1.0, 1.5, [-60, 60, 180], 13, turning=True),
                      target("t1", 1.6, 3.0, 1.2, 0.5, rotation=60), target("t2", -3.6, 3.0, 1.2, 0.5, rotation=-60),
                      target("t3", -1.0, -2.0, 1.2, 0.5, rotation=-75),
                      star("s1", 0.42, -2.92), *orbiting(star("s2", 1.0, -2.5), (0.5, -2.5), speed_rotate=0.4), star("s3", 0.01, 2.08)],
              speed=14, sling=(1.8, -5.6),
              arena=open_arena(left=[(-6.5, 2.2), (3.8, 6.4)], right=[(-6.5, 1.5), (4.5, 6.4)], roof=[(-4.7, 4.7)])),
    # The finale: off the right wall through the gap in a row of traps into a
    # direction ball with three arrows; three balls, three blocks, and a
    # star circling the place where the ball meets the wall.
    83: level(83, 3, [trap("x1", -2.15, 1.5, 4.3, 0.35), trap("x2", 3.25, 1.5, 2.1, 0.35),
                      *direction_ball("d1", -1.5, 3.5, [80, -80, 20], 14, turning=True),
                      target("t1", -3.6, 3.87, 1.2, 0.5, rotation=35), target("t2", 1.5, 4.0, 1.2, 0.5, rotation=45),
                      target("t3", -2.2, 5.4, 1.2, 0.5, rotation=-5),
                      star("s1", -0.44, -3.76), *orbiting(star("s2", 3.15, -0.86), (3.5, -0.86), speed_rotate=0.5),
                      star("s3", 1.23, 1.37)],
              speed=16, sling=(-2.5, -6.0),
              arena=open_arena(left=[(-6.5, 0.8), (3.0, 6.4)], right=[(1.4, 6.4)], roof=[(-1.0, 4.7)])),
}

HINTS = {63: -24.5, 64: 61, 65: 10, 66: -50, 67: -16, 68: -14, 69: -4, 70: 16, 71: 10, 72: -1, 73: 52,
         74: 13.5, 75: 4, 76: 13, 77: -20, 78: 23, 79: -34.5, 80: 6.5, 81: -14.5, 82: 21.5, 83: -51.5}
