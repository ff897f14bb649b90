"""Levels 1-30, the first half of the first world: the slingshot, wall
banks, mirrors and each kind of object alone, then in pairs. The arenas
are open: gaps low in the side walls, in the roof and between traps let
a missed shot leave at once instead of zig-zagging for seconds."""
from builders import (box, bumper, direction_ball, extra_ball, ground, level, moving, open_arena, orbiting,
                      pinned_block, pit, push_block, shade, star, target, trap, turning_block, wall_block,
                      wall_hole, waypoint, wedge)

SPEED = 14  # the slingshot's usual launch speed; pick-ups carry it

LOW = (-6.8, -3.4)          # a gap low in a side wall: flat shots leave through it
HIGH = (3.0, 6.4)           # and high: shots that climb a wall leave
OPEN = open_arena(left=[LOW, HIGH], right=[LOW, HIGH])

LEVELS = {
    # The drag: one wide block straight ahead, three stars on the way.
    1: level(1, 1, [target("t1", 0, 2.4, 3.6, 0.6), star("s1", 0, -2.8), star("s2", 0, -0.8), star("s3", 0, 1.2)],
             arena=open_arena(left=[(-6.8, 1.0)], right=[(-6.8, 1.0)], roof=[(-4.7, 4.7)])),
    # A screen hides the block from the slingshot: one bank off the left wall goes round it.
    2: level(2, 1, [box("Screen", 1.4, 0.0, 5.8, 0.4), target("t1", 1.0, 3.8, 3.4, 0.5),
                    star("s1", -1.6, -3.65), star("s2", -3.5, -0.65), star("s3", -0.6, 2.4)],
             arena=OPEN),
    # Two blocks in a line and two balls: the first breaks the near block, the second flies
    # through its place (past the star it was hiding) to the far one.
    3: level(3, 2, [target("t1", -0.2, -0.37, 3.2, 0.5, rotation=-15), target("t2", 0.96, 3.98, 3.2, 0.5, rotation=-15),
                    star("s1", -0.85, -2.8), star("s2", 0.38, 1.8), star("s3", 0.75, 3.2)],
             sling=(-1.5, -5.2), arena=open_arena(left=[(-6.8, 0.0)], right=[(-6.8, 6.4)], roof=[(-4.7, -1.0)])),
    # A plain mirror: the slanted bar turns a straight shot left to the block on the wall.
    4: level(4, 1, [box("Mirror", 1.5, 2.0, 2.4, 0.3, rotation=-45), target("t1", -3.9, 2.0, 0.5, 2.4),
                    box("Ledge", -3.2, 0.6, 2.2, 0.3),
                    star("s1", 1.5, -2.0), star("s2", -0.5, 2.0), star("s3", -2.6, 2.0)],
             sling=(1.5, -5.2), arena=open_arena(left=[LOW], right=[(-6.8, 6.4)], roof=[(-1.0, 4.7)])),
    # A gate of two walls with one gap, the block beyond it: a faster slingshot off to the left
    # threads the gap.
    5: level(5, 1, [box("Gate left", -3.0, 1.0, 2.6, 0.4), box("Gate right", 2.55, 1.0, 3.5, 0.4),
                    target("t1", 0.5, 4.6, 3.6, 0.5),
                    star("s1", -1.2, -2.6), star("s2", -0.5, 1.0), star("s3", 0.6, 3.5)],
             speed=17, sling=(-2.0, -5.6), arena=open_arena(left=[(-6.8, -1.5)], right=[(-6.8, -1.0)], roof=[(-4.7, -2.0)])),
    # A push block to knock into an exit: struck from below it rises into the pit above it,
    # taking the star between them on its way.
    6: level(6, 2, [push_block("p1", 0.6, 0.3, size=1.4), pit("Pit", 0.6, 2.3, 3.2, 1.2),
                    star("s1", 0.1, -3.4), star("s2", 0.35, -1.6), star("s3", 0.6, 1.55)],
             arena=open_arena(left=[(-6.8, 0.5), HIGH], right=[(-6.8, 0.5), HIGH])),
    # A trap guards the straight way to the block: go round it off the left wall.
    7: level(7, 1, [trap("x1", 0, 1.2, 2.4, 0.4), target("t1", -0.2, 4.6, 3.4, 0.5),
                    star("s1", -2.0, -2.9), star("s2", -2.8, 1.0), star("s3", -1.2, 2.8)],
             arena=open_arena(left=[LOW, (4.0, 6.4)], right=[(-6.8, 6.4)])),
    # A block that slides to and fro across the top: a slanted shot, timed.
    8: level(8, 1, [moving(target("t1", 0, 4.5, 2.8, 0.5), ["w1"], 1.2), waypoint("w1", -1.2, 4.5),
                    star("s1", 1.6, -3.2), star("s2", 1.0, -0.2), star("s3", 0.4, 2.6)],
             sling=(2.0, -5.4), arena=open_arena(left=[(-6.8, 3.5)], right=[(-6.8, 2.0)])),
    # One ball, two blocks: a breaking block still mirrors the ball, so the slanted first block
    # turns the shot across to the second.
    9: level(9, 1, [target("t1", 2.2, 1.5, 2.8, 0.5, rotation=-64), target("t2", -3.6, 3.5, 0.5, 3.2),
                    star("s1", 0.85, -2.2), star("s2", 0.4, 1.85), star("s3", -1.7, 2.7)],
             arena=open_arena(left=[LOW, HIGH], right=[(-6.8, -1.0), HIGH])),
    # The extra ball: fly through it on the way to one block; the ball it releases takes its
    # arrow to the other.
    10: level(10, 1, [extra_ball("e1", 0.25, -2.8, 100, SPEED), target("t1", 1.0, 4.6, 3.0, 0.5),
                      target("t2", -3.7, -3.1, 0.5, 1.2), box("Shelf", -3.1, -3.9, 2.4, 0.3),
                      star("s1", 0.55, 0.2), star("s2", 0.85, 3.0), star("s3", -1.9, -3.1)],
              arena=open_arena(left=[(-6.8, -4.05), (0.2, 6.4)], right=[(-6.8, 6.4)])),
    # Two trap posts stand before a long block: find the lane between them (a slower ball).
    11: level(11, 1, [trap("x1", -1.6, 1.0, 1.4, 0.45, rotation=90), trap("x2", 1.4, 2.2, 1.4, 0.45, rotation=90),
                      target("t1", 0.0, 4.6, 6.0, 0.5),
                      star("s1", -1.17, -3.0), star("s2", -0.58, 0.5), star("s3", -0.17, 3.0)],
              speed=12, sling=(-1.6, -5.6), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 6.4)],
                                                            roof=[(-4.7, 4.7)])),
    # The direction ball: hit it, and it sends the ball through the window of the walled
    # chamber to the block inside.
    12: level(12, 1, [box("Chamber floor", -2.75, -0.9, 3.1, 0.3), box("Chamber wall low", -1.35, -0.6, 0.3, 0.6),
                      box("Chamber wall high", -1.35, 2.2, 0.3, 1.6), box("Chamber roof", -2.75, 3.0, 3.1, 0.3),
                      target("t1", -3.7, 1.0, 0.5, 1.6),
                      star("s1", 1.3, -3.1), star("s2", 0, -0.63), star("s3", -2.4, 0.76),
                      *direction_ball("d1", 1.5, -1.5, [60], SPEED)],
              arena=open_arena(left=[LOW, (0.0, 2.0), HIGH], right=[(-6.8, 6.4)])),
    # A crate in a gap of the left wall: strike it anywhere on its lower right and it leaves.
    13: level(13, 1, [push_block("p1", -3.2, 1.6, size=1.8),
                      star("s1", 0.85, -3.6), star("s2", -0.5, -1.7), star("s3", -1.55, -0.3)],
              sling=(2.2, -5.4), arena=open_arena(left=[(0.4, 2.8)], right=[(-6.8, 6.4)], roof=[(-4.7, 4.7)])),
    # Traps line the left wall above and below its block: a miss there dies at once.
    14: level(14, 1, [trap("x1", -4.1, -3.0, 3.4, 0.4, rotation=90), trap("x2", -4.1, 4.0, 4, 0.4, rotation=90),
                      target("t1", -3.95, 0.5, 0.5, 3.2),
                      star("s1", 1.3, -4.15), star("s2", -0.7, -2.0), star("s3", -2.3, -0.35)],
              sling=(2.6, -5.6), arena=open_arena(left=[(-6.8, -4.7)], right=[(-6.8, 6.4)])),
    # A turning block is the door of the chamber: the first ball strikes it open, and the
    # second, on the same line, flies past it to the block.
    15: level(15, 2, [box("Floor left", -2.5, 1.0, 1.0, 0.3), turning_block("g1", 0, 1.0, 4.0, 0.2, [0, 90]),
                      box("Floor right", 2.5, 1.0, 1.0, 0.3), box("Chamber left", -3.15, 3.4, 0.3, 5.0),
                      box("Chamber right", 3.15, 3.4, 0.3, 5.0), target("t1", 0, 3.8, 5.4, 0.5),
                      star("s1", 0.45, -2.6), star("s2", 0.95, 1.8), star("s3", 1.2, 3.0)],
              arena=open_arena(left=[(-6.8, -1.0), (1.0, 6.4)], right=[(-6.8, -1.0), (1.0, 6.4)])),
    # Two frozen pins: bars bolted still, fixed mirrors that hand the ball across and up.
    16: level(16, 1, [pinned_block("m1", 2.5, -1.0, 2.8, 0.3, (0, 0), frozen=True, rotation=-45),
                      pinned_block("m2", -2.5, -1.0, 3.4, 0.3, (0, 0), frozen=True, rotation=-45),
                      target("t1", -2.6, 4.2, 2.6, 0.5), box("Screen", -0.9, 2.6, 0.3, 3.4),
                      star("s1", 2.5, -3.0), star("s2", 0, -1.0), star("s3", -2.5, 2.0)],
              sling=(2.5, -5.4), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 6.4)])),
    # A wedge: its steep face throws a straight shot up and right, over the shelf to the block.
    17: level(17, 1, [wedge("Wedge", -1.5, 0.6, [(0.15, -1.65), (1.5, 1.65), (-1.35, 1.65)]),
                      box("Shelf", 3.2, 2.0, 2.2, 0.3), target("t1", 3.95, 3.9, 0.5, 3.2),
                      star("s1", -1.05, -2.6), star("s2", 0.6, 1.6), star("s3", 2.6, 3.6)],
              sling=(-1.0, -5.4), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 1.8)], roof=[(-4.7, 1.0)])),
    # Two bars circle the block slowly: shoot while the way between them is open (it is at the
    # start, and again every ten seconds).
    18: level(18, 1, [target("t1", 0, 2.5, 2.0, 0.5),
                      *orbiting(wall_block("g1", -1.55, 2.5, 0.3, 2.0), (0, 2.5), speed_rotate=0.5),
                      *orbiting(wall_block("g2", 1.55, 2.5, 0.3, 2.0), (0, 2.5), speed_rotate=0.5),
                      star("s1", 0.35, -3.0), star("s2", -0.3, -0.5), star("s3", 0.1, 1.0)],
              arena=open_arena(left=[(-6.8, 0.0), HIGH], right=[(-6.8, 0.0), HIGH], roof=[(-4.7, -1.0), (1.0, 4.7)])),
    # A star off the path: it waits in the narrow gap between two traps; the long block beyond is
    # easy to reach round them, but only the shot through the gap takes every star.
    19: level(19, 1, [trap("x1", -0.9, 2.5, 0.7, 0.4), trap("x2", 0.6, 2.5, 0.7, 0.4),
                      target("t1", -0.3, 4.6, 6.2, 0.5),
                      star("s1", 0.75, -2.2), star("s2", -0.15, 2.5), star("s3", -0.42, 3.75)],
              sling=(1.4, -5.5), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 6.4)])),
    # One ball, two blocks: through the extra ball to the long block under the roof; the ball it
    # lets go takes the one behind the post by the right wall.
    20: level(20, 1, [extra_ball("e1", 0.6, -1.5, -115, SPEED), target("t1", -0.6, 4.4, 2.8, 0.5),
                      target("t2", 3.95, -2.7, 0.5, 1.2), box("Post", 3.0, -3.95, 0.3, 2.1),
                      star("s1", 1.1, -3.6), star("s2", 0.05, 1.2), star("s3", 2.2, -2.25)],
              sling=(1.5, -5.4), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, -5.0), (-1.5, 6.4)])),
    # A turning direction ball and two balls: it sends the first ball left and, turned, the
    # second right; its faint arrows show the turn to come.
    21: level(21, 2, [*direction_ball("d1", 0, -1.2, [40, -40], SPEED, turning=True),
                      target("t1", -3.0, 2.4, 1.6, 0.5, rotation=20), target("t2", 3.0, 2.4, 1.6, 0.5, rotation=-20),
                      star("s1", -0.55, -3.5), star("s2", -1.5, 0.6), star("s3", 1.5, 0.6)],
              sling=(-1.2, -5.4), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 6.4)], roof=[(-1.5, 1.5)])),
    # A hinged bar over a wide gap in the floor, a push block by a hole: strike the bar from below
    # anywhere and it swings up and round, through two stars, and sweeps the block in (a
    # springier block: the bar only turns at 3 units/s).
    22: level(22, 1, [pinned_block("b1", -0.2, 0.9, 2.6, 0.3, (-1.3, 0), speed_rotate=3),
                      box("Floor left", -3.15, -1.9, 2.3, 0.3), box("Floor right", 2.95, -1.9, 2.7, 0.3),
                      push_block("p1", -1.0, 3.0, rotation=45, bounciness=0.9), *wall_hole("Hole", -1, 3.5, 2.0),
                      star("s1", -0.2, -3.4), star("s2", 0.6, 2.2), star("s3", -2.7, 3.4)],
              arena=open_arena(left=[LOW, (4.0, 6.4)], right=[LOW, (3.0, 6.4)])),
    # A wide block slides to and fro above a row of traps with one gap: the shot through the gap
    # meets it wherever it is; the stars reward the exact line.
    23: level(23, 1, [trap("x1", -3.35, 2.0, 1.9, 0.4), trap("x2", 2.4, 2.0, 3.8, 0.4),
                      moving(target("t1", -1.6, 4.8, 3.0, 0.5), ["w1"], 0.8), waypoint("w1", 0.0, 4.8),
                      star("s1", -0.35, -2.3), star("s2", -0.85, 2.0), star("s3", -1.15, 3.7)],
              arena=open_arena(left=[LOW, (3.0, 6.4)], right=[LOW, (3.0, 6.4)])),
    # A small room: inner walls close the slingshot in, and the only way out is the window in its
    # roof, over to the right.
    24: level(24, 1, [box("Room left", -2.35, -4.25, 0.3, 6.5), box("Room right", 2.35, -4.25, 0.3, 6.5),
                      box("Room roof", -1.1, -0.85, 2.8, 0.3),
                      target("t1", 2.6, 4.5, 3.0, 0.5),
                      star("s1", 0.55, -2.6), star("s2", 1.15, 0.2), star("s3", 2.0, 2.9)],
              sling=(0, -5.0), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 1.0)])),
    # The direction ball sends the ball on one line, whatever the aim that reached it: up the
    # diagonal into the push block, which it knocks into the pit.
    25: level(25, 2, [*direction_ball("d1", 1.5, -1.0, [45], SPEED), push_block("p1", -0.9, 1.4),
                      box("Guard", -1.0, 0.45, 1.0, 0.3),
                      pit("Pit", -2.7, 3.2, 1.6, 1.6),
                      star("s1", 0.75, -3.1), star("s2", 0.3, 0.2), star("s3", -1.75, 2.25)],
              arena=open_arena(left=[(-6.8, 1.5), (4.4, 6.4)], right=[(-6.8, 6.4)])),
    # An inner wall splits the arena, a window through it: a faster slingshot set high on the
    # left fires through the window at the tall block beyond.
    26: level(26, 1, [box("Inner wall low", -0.5, -5.0, 0.3, 5.0), box("Inner wall high", -0.5, 3.25, 0.3, 5.5),
                      target("t1", 3.6, 1.8, 0.5, 3.4),
                      star("s1", -1.7, -2.5), star("s2", -0.5, -1.3), star("s3", 1.5, 0.7)],
              speed=18, sling=(-2.8, -3.6), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, -0.4), (4.0, 6.4)])),
    # Two bars circle a tilted block: time the shot through the gap, the block throws the ball
    # out past the stars.
    27: level(27, 2, [target("t1", 0, 2.6, 1.2, 0.45, rotation=20),
                      *orbiting(wall_block("o1", 0.85, 4.07, 0.35, 1.8, rotation=60), (0, 2.6)),
                      *orbiting(wall_block("o2", -0.85, 1.13, 0.35, 1.8, rotation=240), (0, 2.6)),
                      star("s1", 0, -1.0), star("s2", 2.3, -0.55), star("s3", 2.6, -4.5)],
              arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, -5.2), (-1.5, 6.4)], roof=[(-4.7, 4.7)])),
    # A crate under a gap in the roof: knock it up and out from the slingshot far below.
    28: level(28, 2, [push_block("p1", -1.4, 4.8, size=2.0),
                      star("s1", 1.5, -2.9), star("s2", 0.5, 0.2), star("s3", -1.3, 6.2)],
              sling=(2.4, -5.4), arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 6.4)], roof=[(-3.0, 0.2)])),
    # A rest: a trap post in the middle and a long block beyond it; pass the post on either side
    # (the stars wait on the left).
    29: level(29, 1, [trap("x1", 0, 2.0, 1.2, 0.5, rotation=90), target("t1", 0, 4.8, 5.6, 0.5),
                      star("s1", -0.3, -2.4), star("s2", -0.7, 1.3), star("s3", -1.0, 3.6)],
              arena=open_arena(left=[(-6.8, 6.4)], right=[(-6.8, 6.4)], roof=[(-4.7, 4.7)])),
    # The half's last level puts three lessons together: out of the slingshot's small room of
    # traps, off a mirror and across to the block between the traps on the left wall.
    30: level(30, 1, [trap("r1", 0.0, -4.25, 6.5, 0.3, rotation=90), trap("r2", 3.0, -4.25, 6.5, 0.3, rotation=90),
                      box("Room roof left", 0.3, -0.85, 0.6, 0.3), box("Room roof right", 2.75, -0.85, 0.8, 0.3),
                      box("Mirror", 1.5, 2.5, 2.6, 0.3, rotation=-45),
                      trap("x1", -4.1, -0.6, 3, 0.4, rotation=90), trap("x2", -4.1, 5.0, 2.4, 0.4, rotation=90),
                      target("t1", -3.95, 2.5, 0.5, 2.6),
                      star("s1", 1.5, -2.6), star("s2", 1.5, 0.8), star("s3", -1.5, 2.5)],
              sling=(1.5, -5.0), arena=open_arena(left=[(-6.8, -2.1)], right=[(-6.8, 6.4)], roof=[(-2.5, 4.7)])),
}

# Angles (degrees, counter-clockwise, 0 = straight up): the solver's pick for each level, the
# middle of its widest winning range that collects all three stars.
HINTS = {
    1: 0.0,
    2: 45.0,
    3: -15.0,
    4: 2.5,
    5: -14.5,
    6: -5.5,
    7: 41.0,
    8: 11.0,
    9: -16.0,
    10: -6.0,
    11: -9.0,
    12: -25.0,
    13: 36.0,
    14: 43.0,
    15: -10.5,
    16: 4.5,
    17: -3.0,
    18: 0.5,
    19: 11.0,
    20: 10.5,
    21: -16.0,
    22: 1.0,
    23: 7.0,
    24: -13.5,
    25: -20.0,
    26: -45.5,
    27: -0.5,
    28: 19.0,
    29: 7.0,
    30: 2.5,
}
