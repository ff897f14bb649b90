"""Levels 84-125, the first half of the second world: the moving, orbiting
and turning pieces of the first world's end in new rooms, a step easier
than its finale at first."""
from builders import (box, bumper, direction_ball, extra_ball, level, moving, open_arena, orbiting, pinned_block, pit,
                      push_block, star, target, trap, turning_block, wall_block, wall_hole, waypoint, wedge)

LEVELS = {
    # Bank off the left wall under a fixed trap; a second trap slides
    # across the way back up to the block.
    84: level(84, 1, [target("t1", 2.6, 3.5, 2.6, 0.5, rotation=-37), trap("x1", 2.4, -1.0, 2.5, 0.35),
                      moving(trap("x2", -3.6, 2.0, 1.0, 0.35), ["w1"], 0.3), waypoint("w1", 3.6, 2.0),
                      star("s1", -0.58, -4.63), star("s2", -3.01, -0.78), star("s3", -0.04, 1.08)],
              speed=13, sling=(2.0, -6.2),
              arena=open_arena(left=[(-6.5, -4.0), (2.4, 6.4)], right=[(-6.5, -0.2), (4.8, 6.4)], roof=[(-4.7, 1.6)])),
    # A frozen pin turns the ball up to the block on the left; two stars
    # slide along the ball's two legs.
    85: level(85, 1, [pinned_block("m1", 1.5, 0.5, 2.6, 0.3, (0.6, 0), frozen=True, rotation=-77),
                      target("t1", -2.2, 2.1, 2.8, 0.5, rotation=25), trap("x1", -2.6, -0.5, 2.4, 0.35),
                      moving(star("s1", -1.25, -4.21), ["w1"], 0.4), waypoint("w1", -0.97, -2.43),
                      moving(star("s2", 0.53, 0.94), ["w2"], 0.4), waypoint("w2", -1.27, 1.1), star("s3", 0.33, -0.67)],
              speed=14, sling=(-2.8, -5.8),
              arena=open_arena(left=[(-6.5, 2.5), (5.0, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, -3.5), (-1.0, 4.7)])),
    # Two traps circle the block on one pin: shoot in between them.
    86: level(86, 1, [target("t1", 0.5, 2.5, 1.6, 0.5, rotation=-13),
                      *orbiting(trap("x1", -1.0, 2.5, 0.35, 0.9), (0.5, 2.5), speed_rotate=0.35),
                      *orbiting(trap("x2", 2.0, 2.5, 0.35, 0.9), (0.5, 2.5), speed_rotate=0.35),
                      star("s1", -1.11, -3.01), star("s2", 0.16, -0.23), star("s3", 0.23, 1.36)],
              speed=15, sling=(-1.5, -6.0),
              arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -1.0), (1.0, 6.4)], roof=[(-4.7, 4.7)])),
    # A door with three angles and three balls high on the left: up the left
    # wall, down to the right, down to the left.
    87: level(87, 3, [turning_block("d1", -1.0, 2.5, 2.8, 0.3, [-40, 30, -15]),
                      target("t1", -2.82, 0.73, 1.9, 0.5, rotation=-24.25),
                      target("t2", -3.35, 2.51, 1.9, 0.5, rotation=-54.25), target("t3", 1.12, -0.52, 1.8, 0.5, rotation=5.75),
                      star("s1", 0.32, -3.79), star("s2", 0.28, -1.67), star("s3", -2.65, 2.61)],
              speed=14, sling=(1.5, -5.8),
              arena=open_arena(left=[(-6.5, -2.0), (1.0, 6.4)], right=[(-6.5, -3.0), (-1.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A direction ball turns the ball left across the arena; a trap slides up
    # and down across its way to the block.
    88: level(88, 1, [*direction_ball("d1", 2.5, -1.0, [80], 14), target("t1", -3.0, -0.1, 1.6, 0.5, rotation=60),
                      box("Screen", -1.3, -3.0, 1.6, 0.35, rotation=30),
                      moving(trap("x1", 0.0, 2.0, 0.35, 1.0), ["w1"], 0.6), waypoint("w1", 0.0, -3.0),
                      star("s1", 1.15, -3.03), star("s2", -0.03, -0.3), star("s3", -1.55, -0.29)],
              speed=14, sling=(0.5, -6.0),
              arena=open_arena(left=[(-6.5, -1.6), (1.4, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # Off the roof to the block low on the left; on the way up the ball
    # takes an extra ball riding along its arrow, whose slow ball climbs to
    # the block on the right.
    89: level(89, 1, [target("t1", -3.0, 1.0, 2.2, 0.5, rotation=-30), box("Screen", -1.9, -2.65, 1.4, 0.35, rotation=30),
                      moving(extra_ball("e1", -0.9, -1.7, -45, 3), ["w0", "w1", "w2"], 3), waypoint("w0", -0.9, -1.7),
                      waypoint("w1", 0.5, -0.3), waypoint("w2", -0.9, -1.7),
                      target("t2", 3.35, 2.55, 1.6, 0.5, rotation=-22.5),
                      star("s1", 0.01, -3.15), star("s2", 1.73, 0.93), star("s3", -2.38, 3.5)],
              speed=15, sling=(1.0, -6.0),
              arena=open_arena(left=[(-6.5, -1.5), (2.5, 6.4)], right=[(-6.5, 1.0), (4.0, 6.4)],
                               roof=[(-4.7, -3.2), (0.5, 4.7)])),
    # A bar spins in the gap of a wall; past it, a push block waits under a
    # pit by the roof: knock it up into the pit.
    90: level(90, 1, [box("Wall left", -3.25, 1.0, 2.1, 0.35), box("Wall right", 2.75, 1.0, 3.1, 0.35),
                      *orbiting(wall_block("g1", -0.4, 1.0, 1.4, 0.3, rotation=90), (-0.4, 1.0), speed_rotate=0.3),
                      push_block("p1", -1.0, 3.5, size=1.5), pit("Pit", -1.0, 5.3, 2.6, 0.8),
                      star("s1", -1.97, -2.59), star("s2", -1.1, -0.17), star("s3", -1.12, 2.35)],
              speed=14, sling=(-2.0, -5.6),
              arena=open_arena(left=[(-6.5, 0.5), (1.5, 6.4)], right=[(-6.5, 0.5), (1.5, 6.4)], roof=[(0.8, 4.7)])),
    # A direction ball with three arrows and three balls: down-left,
    # down-right, then straight up.
    91: level(91, 3, [*direction_ball("d1", 1.0, 2.0, [120, -120, 0], 13, turning=True),
                      target("t1", -1.6, 0.5, 1.4, 0.5, rotation=60), target("t2", 3.6, 0.5, 1.4, 0.5, rotation=-60),
                      target("t3", 1.0, 4.8, 1.4, 0.5, rotation=-15),
                      star("s1", -0.87, -2.85), star("s2", 0.62, -0.18), star("s3", 1.0, 3.41)],
              speed=14, sling=(-1.5, -5.8),
              arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -0.5), (1.8, 6.4)], roof=[(-4.7, 0.2), (1.8, 4.7)])),
    # A spinning bar in the gap of a wall, a star circling a pin beyond it:
    # the long shot to the block on the left goes past the bar's end.
    92: level(92, 1, [box("Wall left", -3.2, 1.5, 2.2, 0.35), box("Wall right", 2.95, 1.5, 2.7, 0.35),
                      *orbiting(wall_block("g1", 0.3, 1.5, 1.6, 0.3, rotation=90), (0.3, 1.5), speed_rotate=0.35,
                                clockwise=False),
                      target("t1", -1.9, 4.3, 2.4, 0.5, rotation=23),
                      star("s1", 1.04, -3.36), star("s2", 0.61, -0.83), *orbiting(star("s3", -1.0, 3.2), (-1.5, 3.2), speed_rotate=0.5)],
              speed=15, sling=(2.5, -6.0),
              arena=open_arena(left=[(-6.5, 1.0), (2.0, 6.4)], right=[(-6.5, 1.0), (2.0, 6.4)], roof=[(-0.5, 4.7)])),
    # Four balls into a direction ball with four arrows: left, up to the
    # right, down to the right, then straight down.
    93: level(93, 4, [*direction_ball("d1", 1.5, 2.0, [90, -30, -150, 180], 15, turning=True),
                      target("t1", -1.6, 2.0, 1.2, 0.5, rotation=50), target("t2", 3.0, 4.6, 1.2, 0.5, rotation=-15),
                      target("t3", 3.0, -0.6, 1.2, 0.5, rotation=45), target("t4", 1.5, -1.5, 1.2, 0.5, rotation=22.5),
                      star("s1", -0.79, -2.16), star("s2", 1.03, 0.3), star("s3", 2.63, 3.96)],
              speed=16, sling=(-1.8, -5.0),
              arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -2.0), (1.0, 3.4), (5.4, 6.4)], roof=[(-4.7, 4.7)])),
    # Off the right wall to the block high on the left; a trap circles a pin
    # beside the first leg, and another covers the straight way up.
    94: level(94, 1, [target("t1", -2.6, 4.6, 2.6, 0.5, rotation=-50), trap("x1", -2.8, 0.0, 2.4, 0.35),
                      *orbiting(trap("x2", -0.23, -2.93, 0.35, 0.9), (0.97, -2.93), speed_rotate=0.4),
                      star("s1", -0.8, -3.94), star("s2", 1.86, 1.54), star("s3", -0.7, 3.13)],
              speed=14, sling=(-3.0, -6.0),
              arena=open_arena(left=[(-6.5, 2.6)], right=[(-6.5, -2.2), (1.2, 6.4)], roof=[(-1.4, 4.7)])),
    # Three balls up to a door: it turns them up to the left, down to the
    # left and to the right, to three blocks that send them out.
    95: level(95, 3, [turning_block("d1", 0.8, 1.5, 3.2, 0.3, [-50, -20, 50]),
                      target("t1", -1.54, 1.66, 2.0, 0.5, rotation=23.25), target("t2", -0.93, -0.46, 1.8, 0.5, rotation=-26.75),
                      target("t3", 3.52, 1.07, 1.4, 0.5, rotation=48.25),
                      star("s1", 1.75, -3.37), star("s2", 1.7, -0.8), *orbiting(star("s3", 2.6, -3.2), (2.1, -3.2), speed_rotate=0.5)],
              speed=14, sling=(2.53, -5.03),
              arena=open_arena(left=[(-6.5, -2.5), (2.8, 6.4)], right=[(-6.5, -1.0), (1.6, 6.4)], roof=[(-4.7, 4.7)])),
    # Off the roof to a block low on the left, over a trap that guards the
    # floor beneath it; a star rides along the way up.
    96: level(96, 1, [target("t1", -2.8, -1.0, 2.6, 0.5, rotation=-20), box("Screen", -0.5, -3.25, 1.4, 0.35, rotation=48),
                      trap("x1", -2.4, -3.0, 2.6, 0.35, rotation=-20),
                      star("s1", 0.91, -2.69), moving(star("s2", 0.14, 1.26), ["w2"], 0.5), waypoint("w2", -0.39, 3.19), star("s3", -1.72, 3.6)],
              speed=15, sling=(2.0, -5.5),
              arena=open_arena(left=[(-6.5, -2.6), (0.4, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, -2.2), (0.2, 4.7)])),
    # A direction ball turns the ball right to a block that a trap circles:
    # shoot while the trap is round the far side.
    97: level(97, 1, [*direction_ball("d1", -1.0, -1.5, [-70], 14), target("t1", 2.4, -0.27, 1.4, 0.5, rotation=-35), box("Screen", 0.2, -2.8, 1.6, 0.35, rotation=-41.5),
                      *orbiting(trap("x1", 2.4, 1.03, 0.9, 0.35), (2.4, -0.27), speed_rotate=0.4),
                      star("s1", -1.96, -3.34), star("s2", -0.9, -2.12), star("s3", 0.36, -1.01)],
              speed=14, sling=(-2.5, -5.8),
              arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -2.0), (1.6, 6.4)], roof=[(-4.7, 4.7)])),
    # A rest: a straight shot up to a wide block that throws the ball down
    # to a second one by the left wall; a star slides along the way between.
    98: level(98, 1, [target("t1", -1.25, 0.0, 2.2, 0.5, rotation=-20), target("t2", -3.0, -1.5, 1.8, 0.5, rotation=-24.3),
                      star("s1", -1.17, -3.17), moving(star("s2", -1.95, -0.6), ["w2"], 0.4), waypoint("w2", -2.35, -0.95),
                      star("s3", -2.26, 2.16)],
              speed=13, sling=(-0.5, -5.6),
              arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A bar spins in the gap of a wall; past it the ball flies through an
    # extra ball to the block under the roof, and the extra ball's ball goes
    # right to the other.
    99: level(99, 1, [box("Wall left", -3.5, 0.0, 1.6, 0.35), box("Wall right", 1.2, 0.0, 2.0, 0.35),
                      *orbiting(wall_block("g1", -1.5, 0.0, 1.6, 0.3, rotation=90), (-1.5, 0.0), speed_rotate=0.35),
                      extra_ball("e1", -1.01, 2.5, -80, 15), target("t1", -1.54, 5.0, 1.8, 0.5, rotation=6),
                      target("t2", 2.93, 3.2, 1.6, 0.5, rotation=-40),
                      star("s1", -0.12, -3.13), star("s2", -0.47, 1.4), star("s3", 0.76, 2.81)],
              speed=15, sling=(0.8, -6.0),
              arena=open_arena(left=[(-6.5, -0.6), (0.6, 6.4)], right=[(-6.5, 1.8), (4.4, 6.4)], roof=[(-0.4, 4.7)])),
    # Two traps slide across the long way up, at two heights and two
    # speeds: the shot to the far block goes while both are away.
    102: level(102, 1, [target("t1", -1.5, 4.5, 1.8, 0.5, rotation=23.6),
                        moving(trap("x1", -4.0, -1.5, 0.8, 0.35), ["w1"], 0.8), waypoint("w1", 4.0, -1.5),
                        moving(trap("x2", 4.0, 2.0, 0.8, 0.35), ["w2"], 0.6), waypoint("w2", -4.0, 2.0),
                        star("s1", 1.52, -3.17), star("s2", 0.87, -0.18), star("s3", -0.79, 2.37)],
               speed=14, sling=(3.0, -5.8),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, -3.0), (0.5, 4.7)])),
    # Two frozen pins pass the ball round: right, back up to the left, then
    # up to the right to the block.
    100: level(100, 1, [pinned_block("m1", 2.2, -2.0, 2.4, 0.3, (0.6, 0), frozen=True, rotation=83.4),
                        pinned_block("m2", -1.08, 1.16, 3.0, 0.3, (0.6, 0), frozen=True, rotation=85),
                        target("t1", 1.7, 3.34, 2.8, 0.5, rotation=-25), trap("x1", -0.6, -0.8, 1.0, 0.35, rotation=-25),
                        star("s1", -0.41, -3.3), star("s2", 1.0, -0.85), star("s3", 0.32, 2.01)],
               speed=15, sling=(-2.5, -5.5),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # Off the left wall into a door that turns three ways for three balls:
    # back to the left, down, and away to the right.
    101: level(101, 3, [turning_block("d1", -1.0, 3.0, 2.6, 0.3, [-70, -30, 10]),
                        target("t1", -3.48, 2.86, 1.6, 0.5, rotation=-61.5), target("t2", -1.95, -0.17, 1.6, 0.5, rotation=-56.5),
                        target("t3", 1.27, 1.39, 1.6, 0.5, rotation=33.5),
                        star("s1", 0.1, -4.18), star("s2", -1.69, -1.7), star("s3", -3.01, 1.15)],
               speed=15, sling=(2.5, -6.0),
               arena=open_arena(left=[(-6.5, -2.6), (4.6, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A block slides up and down by the right wall: bank off the left wall
    # to meet it; a star circles a pin on the way across.
    103: level(103, 1, [moving(target("t1", 3.6, 0.0, 0.5, 1.6, rotation=-20), ["w1"], 0.5), waypoint("w1", 3.6, 4.0),
                        box("Screen", 1.6, -2.6, 2.0, 0.35, rotation=-37),
                        star("s1", -1.39, -2.08), star("s2", 2.3, 1.34), *orbiting(star("s3", 0.53, -0.65), (0.03, -0.65), speed_rotate=0.5)],
               speed=14, sling=(-1.0, -6.0),
               arena=open_arena(left=[(-6.5, -5.0), (1.0, 6.4)], right=[(-6.5, -0.8), (4.8, 6.4)], roof=[(-4.7, 4.7)])),
    # Three balls into a direction ball with three arrows; a star slides
    # across the way in, so any of the three may take it.
    104: level(104, 3, [*direction_ball("d1", -1.5, 1.0, [-80, 100, 10], 14, turning=True),
                        target("t1", 1.7, 1.56, 1.4, 0.5, rotation=-40), target("t2", -3.6, 0.63, 1.4, 0.5, rotation=-40),
                        target("t3", -2.0, 4.0, 1.4, 0.5, rotation=-10),
                        star("s1", 0.36, -3.27), moving(star("s2", 0.47, -1.84), ["w2"], 0.4), waypoint("w2", -1.05, -0.86),
                        star("s3", -0.62, -0.17)],
               speed=14, sling=(2.0, -5.8),
               arena=open_arena(left=[(-6.5, -1.0), (2.2, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A rest: off the right wall round a screen to a wide block on the left,
    # a star riding along the way back.
    105: level(105, 1, [target("t1", -2.8, 1.5, 2.6, 0.5, rotation=30), box("Screen", -1.6, -2.0, 1.6, 0.35, rotation=19.5),
                        star("s1", 1.96, -3.26), star("s2", -0.73, 0.68), moving(star("s3", 1.75, -1.08), ["w3"], 0.5), waypoint("w3", 0.0, -0.1)],
               speed=12, sling=(-0.5, -5.0),
               arena=open_arena(left=[(-6.5, -1.0), (3.4, 6.4)], right=[(-6.5, -4.2), (1.0, 6.4)], roof=[(-4.7, 4.7)])),
    # Past the end of a spinning bar in a wall, then under a short trap that
    # slides across, to the block by the roof.
    106: level(106, 1, [box("Wall left", -2.55, -1.0, 3.5, 0.35), box("Wall right", 3.3, -1.0, 2.0, 0.35),
                        *orbiting(wall_block("g1", 1.0, -1.0, 1.6, 0.3, rotation=90), (1.0, -1.0), speed_rotate=0.3),
                        moving(trap("x1", -3.5, 2.5, 0.6, 0.35), ["w1"], 0.6), waypoint("w1", 1.5, 2.5),
                        target("t1", -0.69, 4.8, 1.6, 0.5, rotation=7),
                        star("s1", -0.05, -3.06), star("s2", -0.03, 0.97), star("s3", -0.66, 2.91)],
               speed=14, sling=(0.6, -6.0),
               arena=open_arena(left=[(-6.5, -1.5), (0.0, 6.4)], right=[(-6.5, -1.5), (0.0, 6.4)], roof=[(-4.7, -2.0), (0.6, 4.7)])),
    # A direction ball slides along its arrow by the left wall: catch it on
    # the way up and its slow ball runs right between two traps to the block.
    107: level(107, 1, [moving(direction_ball("d1", -3.6, 0.2, [-90], 5)[0], ["w0", "w1", "w2"], 5),
                        waypoint("w0", -3.6, 0.2), waypoint("w1", -2.0, 0.2), waypoint("w2", -3.6, 0.2),
                        trap("x1", 0.5, 0.95, 3.0, 0.35), trap("x2", 0.5, -0.55, 3.0, 0.35),
                        target("t1", 3.6, 0.2, 1.4, 0.5, rotation=55), box("Screen", 0.3, -3.0, 1.8, 0.35, rotation=-46),
                        star("s1", -2.99, -2.97), star("s2", -0.54, 0.2), star("s3", -2.01, -1.55)],
               speed=14, sling=(-2.8, -6.0),
               arena=open_arena(left=[(-6.5, -1.0), (1.5, 6.4)], right=[(-6.5, -1.0), (1.6, 6.4)], roof=[(-4.7, 4.7)])),
    # Past a spinning bar into a direction ball that turns the ball back
    # right across the arena to the block.
    108: level(108, 1, [box("Wall left", -2.55, -1.5, 3.5, 0.35), box("Wall right", 3.5, -1.5, 1.6, 0.35),
                        *orbiting(wall_block("g1", 1.6, -1.5, 1.6, 0.3, rotation=125), (1.6, -1.5), speed_rotate=0.3),
                        *direction_ball("d1", -1.15, 1.5, [-100], 14), target("t1", 3.2, 0.73, 1.4, 0.5, rotation=40),
                        box("Ledge", 3.15, -0.3, 2.3, 0.35),
                        star("s1", 0.87, -2.73), star("s2", 0.66, -1.13), star("s3", 1.14, 1.1)],
               speed=14, sling=(2.6, -5.2),
               arena=open_arena(left=[(-6.5, -2.0), (0.0, 6.4)], right=[(-6.5, -2.0), (2.0, 6.4)], roof=[(-4.7, 4.7)])),
    # Straight up through an extra ball to the block under the roof; the
    # ball it lets go runs right to a block that a trap circles.
    109: level(109, 1, [target("t1", -2.6, 4.2, 1.6, 0.5, rotation=-17), extra_ball("e1", -2.3, -1.0, -75, 15),
                        target("t2", 2.53, 0.29, 1.4, 0.5, rotation=-37.5),
                        *orbiting(trap("x1", 2.53, 1.49, 0.8, 0.35), (2.53, 0.29), speed_rotate=0.4),
                        star("s1", -2.59, -3.04), star("s2", -2.38, 1.0), star("s3", 0.11, -0.35)],
               speed=15, sling=(-2.0, -6.0),
               arena=open_arena(left=[(-6.5, 2.4), (5.0, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, -3.6), (-1.6, 4.7)])),
    # A door with three angles high on the right and three balls; a star
    # slides across the way in, for any of them to take.
    110: level(110, 3, [turning_block("d1", 1.5, 2.5, 2.6, 0.3, [-40, 40, 15]),
                        target("t1", -1.29, 0.8, 1.6, 0.5, rotation=-31.8), target("t2", 3.55, 2.14, 1.4, 0.5, rotation=-41.8),
                        target("t3", 3.0, 0.57, 1.4, 0.5, rotation=23.2),
                        star("s1", -0.44, -3.04), moving(star("s2", 0.63, -2.07), ["w2"], 0.4), waypoint("w2", 0.19, -0.33), star("s3", 1.26, 0.63)],
               speed=15, sling=(-1.0, -6.0),
               arena=open_arena(left=[(-6.5, -2.0), (1.2, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # Off the left wall and then the right to a block by the left of the
    # roof; a trap covers the straight way, a star rides the middle leg.
    111: level(111, 1, [target("t1", -1.5, 4.5, 2.4, 0.5, rotation=33), trap("x1", -0.64, 1.5, 1.4, 0.35, rotation=16),
                        star("s1", -1.28, -4.84), moving(star("s2", -1.78, -1.72), ["w2"], 0.5), waypoint("w2", 0.86, -0.29), star("s3", 2.08, 2.59)],
               speed=15, sling=(1.5, -6.0),
               arena=open_arena(left=[(-6.5, -4.6), (-1.0, 6.4)], right=[(-6.5, -0.6), (3.4, 6.4)], roof=[(-4.7, -2.8), (0.0, 4.7)])),
    # A rest: a straight shot to a wide block in the middle, a star sliding
    # across the way.
    112: level(112, 1, [target("t1", -0.5, 1.5, 2.6, 0.5, rotation=-20),
                        star("s1", 0.63, -3.18), moving(star("s2", 0, 0), ["w2"], 0.4), waypoint("w2", 0.5, 0.5), star("s3", 0.17, 0.35)],
               speed=12, sling=(1.5, -5.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # Two traps circle a direction ball that turns the ball left to the
    # block: shoot while both are clear of the ways in and out.
    113: level(113, 1, [*direction_ball("d1", 0.5, 1.0, [75], 14), target("t1", -3.0, 1.94, 1.4, 0.5, rotation=37.5),
                        box("Screen", -0.3, -2.0, 1.6, 0.35, rotation=35),
                        *orbiting(trap("x1", 1.49, 1.99, 0.35, 0.6, rotation=45), (0.5, 1.0), speed_rotate=0.3),
                        *orbiting(trap("x2", -0.49, 0.01, 0.35, 0.6, rotation=45), (0.5, 1.0), speed_rotate=0.3),
                        star("s1", 1.37, -3.01), star("s2", 1.38, -0.92), star("s3", -1.35, 1.49)],
               speed=14, sling=(2.5, -5.8),
               arena=open_arena(left=[(-6.5, 0.4), (3.4, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # Past the end of a spinning bar in a wall, then on to the block under
    # the roof; a star circles a pin on the way.
    115: level(115, 1, [box("Wall left", -3.15, 2.0, 2.3, 0.35), box("Wall right", 2.75, 2.0, 3.1, 0.35),
                        *orbiting(wall_block("g1", -1.0, 2.0, 1.6, 0.3, rotation=90), (-1.0, 2.0), speed_rotate=0.3),
                        target("t1", 1.27, 5.0, 2.2, 0.5, rotation=-22),
                        star("s1", -2.15, -2.61), *orbiting(star("s2", -0.9, -1.0), (-1.4, -1.0), speed_rotate=0.5), star("s3", 0.76, 3.77)],
               speed=15, sling=(-3.0, -5.5),
               arena=open_arena(left=[(-6.5, 1.5), (2.5, 6.4)], right=[(-6.5, 1.5), (2.5, 6.4)], roof=[(-4.7, 0.4), (2.2, 4.7)])),
    # Four balls into a direction ball with four arrows: right, left, then
    # down to the right and down to the left.
    116: level(116, 4, [*direction_ball("d1", -1.0, 3.0, [-90, 90, -150, 150], 15, turning=True),
                        target("t1", 2.0, 3.0, 1.2, 0.5, rotation=-55), target("t2", -3.6, 3.0, 1.2, 0.5, rotation=55),
                        target("t3", 0.75, -0.03, 1.2, 0.5, rotation=15), target("t4", -2.75, -0.03, 1.2, 0.5, rotation=-15),
                        star("s1", 0.06, -3.14), star("s2", 0.21, -1.05), star("s3", 0.78, 3.0)],
               speed=16, sling=(1.0, -6.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A frozen pin by the left wall sends the ball up to the right; a trap
    # slides up and down across that way.
    114: level(114, 1, [pinned_block("m1", -3.0, 0.0, 2.0, 0.3, (0.7, 0), frozen=True, rotation=74.2),
                        target("t1", 2.18, 3.6, 1.6, 0.5, rotation=-25),
                        moving(trap("x1", 0.6, -1.0, 0.35, 0.8), ["w1"], 0.6), waypoint("w1", 0.6, 5.0),
                        star("s1", -2.23, -3.25), star("s2", -0.85, 0.66), star("s3", 0.87, 2.5)],
               speed=14, sling=(-1.0, -6.0),
               arena=open_arena(left=[(-6.5, -1.4), (1.6, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # Off the left wall to the block by the roof, past a trap sliding across
    # the way up; a star circles a pin on the first leg.
    117: level(117, 1, [target("t1", 1.9, 4.5, 2.4, 0.5, rotation=-37), trap("x1", 2.3, -1.0, 2.0, 0.35),
                        moving(trap("x2", 2.8, 2.5, 0.8, 0.35), ["w2"], 0.6), waypoint("w2", -3.5, 2.5),
                        star("s1", 1.39, -4.65), *orbiting(star("s2", 0.32, -3.07), (-0.18, -3.07), speed_rotate=0.5), star("s3", -1.67, 1.79)],
               speed=15, sling=(3.0, -5.5),
               arena=open_arena(left=[(-6.5, -2.6), (2.4, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 0.4), (3.4, 4.7)])),
    # Two frozen pins send the ball up to the right and back across to the
    # block on the left; a trap covers the straight way, a star rides along
    # the middle leg.
    118: level(118, 1, [pinned_block("m1", -1.0, -2.0, 2.0, 0.3, (0.7, 0), frozen=True, rotation=95.6),
                        pinned_block("m2", 2.4, 2.75, 2.0, 0.3, (0.7, 0), frozen=True, rotation=-65),
                        target("t1", -1.54, 3.44, 1.6, 0.5, rotation=40), trap("x1", -0.71, 1.5, 1.2, 0.35, rotation=23),
                        star("s1", 0.63, -4.32), moving(star("s2", 0.4, -0.72), ["w2"], 0.4), waypoint("w2", 1.4, 1.01), star("s3", 0.01, 2.76)],
               speed=14, sling=(2.5, -6.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A rest: a straight shot to a wide block, past a star circling a pin.
    119: level(119, 1, [target("t1", 1.0, 1.0, 2.2, 0.5, rotation=-10),
                        star("s1", -1.85, -3.29), *orbiting(star("s2", 0.37, -0.86), (-0.08, -0.86), speed_rotate=0.4), star("s3", -0.73, -2.56)],
               speed=12, sling=(-2.5, -5.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -0.4), (2.6, 6.4)], roof=[(-4.7, 4.7)])),
    # Up through an extra ball to the block under the roof; its ball runs
    # right into a direction ball that sends it up to the second block.
    120: level(120, 1, [target("t1", -0.8, 4.8, 1.6, 0.5, rotation=12), extra_ball("e1", -0.37, -1.0, -90, 14),
                        *direction_ball("d2", 3.0, -1.0, [0], 14), target("t2", 3.0, 3.5, 1.4, 0.5, rotation=-15),
                        star("s1", -0.52, -3.03), star("s2", 1.63, -1.0), star("s3", -0.29, 2.0)],
               speed=15, sling=(0.0, -6.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -2.4), (0.4, 6.4)], roof=[(-4.7, -2.0), (0.6, 4.7)])),
    # Three balls up a channel between two traps into a door with three
    # angles: left, right, and down to the right.
    121: level(121, 3, [trap("x1", -1.9, -1.0, 0.35, 3.0), trap("x2", 0.6, -1.0, 0.35, 3.0),
                        turning_block("d1", 0.5, 3.2, 2.6, 0.3, [-45, 30, 10]),
                        target("t1", -2.5, 2.02, 1.6, 0.5, rotation=-37.4), target("t2", 2.79, 2.08, 1.4, 0.5, rotation=37.6),
                        target("t3", 2.13, 0.38, 1.4, 0.5, rotation=17.6),
                        star("s1", -1.71, -2.97), star("s2", -0.14, 0.95), star("s3", -0.45, 2.58)],
               speed=15, sling=(-2.0, -6.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A steep block throws the ball back to the left wall, and the wall sends
    # it up to a block that a trap circles.
    122: level(122, 1, [target("t2", 0.5, -2.0, 1.4, 0.5, rotation=-76), target("t1", 0.5, 3.3, 1.4, 0.5, rotation=-30),
                        *orbiting(trap("x1", 0.5, 4.5, 0.8, 0.35), (0.5, 3.3), speed_rotate=0.35),
                        star("s1", -0.66, -3.3), star("s2", -1.77, -1.07), star("s3", -1.52, 1.42)],
               speed=15, sling=(-2.0, -6.0),
               arena=open_arena(left=[(-6.5, -1.4), (2.4, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A direction ball sends the ball across the arena to a block that
    # slides up and down by the right wall.
    123: level(123, 1, [*direction_ball("d1", -2.5, 0.5, [-80], 14), box("Screen", 1.1, -3.0, 2.4, 0.35, rotation=-30),
                        moving(target("t1", 3.6, 0.4, 0.5, 1.6, rotation=-30), ["w1"], 0.5), waypoint("w1", 3.6, 3.6),
                        star("s1", -1.67, -3.22), star("s2", -1.83, -0.65), star("s3", 0.65, 1.06)],
               speed=14, sling=(-0.5, -6.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -2.6), (4.6, 6.4)], roof=[(-4.7, 4.7)])),
    # A direction ball rides along its arrow on the right: catch it on the
    # way up, and its slow ball runs up to the left past a sliding star.
    124: level(124, 1, [moving(direction_ball("d1", 3.2, -0.69, [30], 5)[0], ["w0", "w1", "w2"], 5),
                        waypoint("w0", 3.2, -0.69), waypoint("w1", 2.4, 0.69), waypoint("w2", 3.2, -0.69),
                        target("t1", 0.8, 3.46, 1.4, 0.5, rotation=15), box("Screen", 1.7, -2.0, 0.8, 0.35, rotation=12),
                        star("s1", 2.19, -3.02), moving(star("s2", 1.9, 1.56), ["w3"], 0.4), waypoint("w3", 1.3, 2.6),
                        star("s3", 1.03, 0.53)],
               speed=14, sling=(2.8, -6.0),
               arena=open_arena(left=[(-6.5, 6.4)], right=[(-6.5, -2.0), (1.4, 6.4)], roof=[(-4.7, 4.7)])),
    # Three balls through the gap in a row of traps into a direction ball
    # with three arrows: up to the left, down to the right, then down.
    125: level(125, 3, [trap("x1", -3.0, -2.0, 2.6, 0.35), trap("x2", 1.1, -2.0, 2.8, 0.35),
                        *direction_ball("d1", 0.5, 2.0, [70, -110, -160], 15, turning=True),
                        target("t1", -2.3, 3.0, 1.4, 0.5, rotation=35), target("t2", 3.3, 1.0, 1.4, 0.5, rotation=35),
                        target("t3", 1.5, -0.8, 1.4, 0.5, rotation=10),
                        star("s1", -1.73, -3.09), *orbiting(star("s2", 0.44, 0.5), (-0.06, 0.5), speed_rotate=0.5), star("s3", -0.29, -0.96)],
               speed=15, sling=(-2.5, -6.0),
               arena=open_arena(left=[(-6.5, 2.0), (4.2, 6.4)], right=[(-6.5, 6.4)], roof=[(-4.7, 4.7)])),
}

HINTS = {84: 54, 85: -34, 86: -14, 87: 20.5, 88: -19, 89: 15, 90: -7, 91: -18.5, 92: 22, 93: -25.5, 94: -52,
         95: 14, 96: 16, 97: -20.5, 98: 9, 99: 10.5, 100: -50, 101: 45.5, 102: 23.5, 103: 53.5, 104: 26,
         105: -59.5, 106: 7, 107: -5, 108: 28.5, 109: 4.5, 110: -18, 111: 61.5, 112: 13.5, 113: 15.5,
         114: 19, 115: -22, 116: 12, 117: 52, 118: 41, 119: -32, 120: 3.5, 121: -13.5, 122: -31.5, 123: 16,
         124: 4, 125: -21.5}
