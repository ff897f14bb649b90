"""Levels 1-8: the slingshot, one bounce, two balls, mirrors, a push block,
a trap and a sliding block. Each holds three stars on its clean path."""
from builders import box, level, moving, pit, push_block, star, target, trap, waypoint

LEVELS = {
    # A straight shot up at one wide block, three stars on the way: the drag.
    1: level(1, 1, [target("t1", 0, 2.0, 1.8, 0.6), star("s1", 0, -3.0), star("s2", 0, -1.5), star("s3", 0, 0)]),
    # The block hides behind a shelf: one bounce off the right wall reaches it.
    2: level(2, 1, [target("t1", -2.5, 4.2, 1.6, 0.5), box("Shelf", -2.6, 2.6, 3.0, 0.4),
                    star("s1", 1.8, -3.5), star("s2", 2.6, 0.0), star("s3", 0.8, 1.75)]),
    # Two blocks in a column and two balls: the first breaks the lower one,
    # the second flies through its place (and the last star) to the upper one.
    3: level(3, 2, [target("t1", 0, 0.3), target("t2", 0, 3.2),
                    star("s1", 0, -3.0), star("s2", 0, -1.4), star("s3", 0, 1.75)]),
    # A funnel of mirrors around a post, the block above the post: past the
    # post to the roof, down onto a mirror, and up into the block.
    4: level(4, 1, [box("Mirror left", -3.0, 3.5, 2.4, 0.35, rotation=-30),
                    box("Mirror right", 3.0, 3.5, 2.4, 0.35, rotation=30),
                    box("Post", 0, 0.5, 0.5, 2.0), target("t1", 0, 5.45, 1.0, 0.5),
                    star("s1", -1.0, 1.0), star("s2", -1.8, 5.1), star("s3", -1.3, 4.1)]),
    # No targets: the first ball that leaves wins, and the stars wait in and
    # beyond the gate. A faster slingshot.
    5: level(5, 3, [box("Gate left", -2.4, 2.0, 3.4, 0.4), box("Gate right", 2.4, 2.0, 3.4, 0.4),
                    star("s1", 0, 2.0), star("s2", 0, 3.6), star("s3", 0, 5.1)], speed=20),
    # A push block to knock into an exit: struck from below it rises through
    # the last star into the pit under the roof (a block only slows down off
    # the roof: it never comes back down to the floor's exit).
    6: level(6, 2, [push_block("p1", 1.2, 2.0), pit("Pit", 1.2, 5.3, 2.0, 0.9),
                    star("s1", 0.4, -2.2), star("s2", 1.2, 4.1), star("s3", 1.3, -1.0)]),
    # A trap guards the straight way to the block: go round it off a wall.
    7: level(7, 1, [trap("x1", 0, 1.2), target("t1", 0, 4.6),
                    star("s1", 2.0, -2.9), star("s2", 2.8, 1.0), star("s3", 1.2, 2.8)]),
    # A block that slides to and fro across the top: a straight shot, timed.
    8: level(8, 1, [moving(target("t1", -1.4, 4.5), ["w1", "w2"], 2.5), waypoint("w1", 2.5, 4.5),
                    waypoint("w2", -2.5, 4.5), star("s1", 0, -3.0), star("s2", 0, -1.2), star("s3", 0, 0.6)]),
}

# Angles (degrees, counter-clockwise, 0 = straight up) that solve each level,
# as tools/solver picks them (the centre of the widest range with every star).
HINTS = {1: 0.0, 2: -45.875, 3: 0.0, 4: 9.375, 5: 0.0, 6: -10.0, 7: -41.0, 8: 0.25}
