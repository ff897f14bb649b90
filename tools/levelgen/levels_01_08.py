"""Levels 1-8: the slingshot, one bounce, two balls, mirrors, a push block,
a trap and a sliding block."""
from builders import block, box, level, moving, star, target, waypoint

LEVELS = {
    # A straight shot up at one block, with a star on the way.
    1: level(1, 1, [target("t1", 0, 2.5), star("s1", 0, 0)]),
    # The block hides behind a shelf: the shot must bounce off the right wall.
    2: level(2, 1, [target("t1", -2.6, 4.2), box("Shelf", -2.6, 2.6, 3.0, 0.4), star("s1", 2.8, 2.0)]),
    # Two blocks in a column and two balls: the first breaks the lower one,
    # the second flies through its place to the upper one.
    3: level(3, 2, [target("t1", 0, 1.0), target("t2", 0, 4.0)]),
    # A funnel of mirrors around a post, the block on top of the post.
    4: level(4, 1, [box("Mirror left", -3.0, 3.5, 2.4, 0.35, rotation=-30),
                    box("Mirror right", 3.0, 3.5, 2.4, 0.35, rotation=30),
                    box("Post", 0, 0.5, 0.5, 2.0), target("t1", 2.4, 5.3, 1.2, 0.4),
                    star("s1", -1.6, 1.6)]),
    # No targets: the first ball that leaves wins. A faster slingshot, a gate.
    5: level(5, 3, [box("Gate left", -2.4, 2.0, 3.4, 0.4), box("Gate right", 2.4, 2.0, 3.4, 0.4),
                    star("s1", 0, 3.5)], speed=20),
    # A push block to knock down into the exit past a ledge.
    6: level(6, 2, [block("p1", "BLOCK_PUSH", 1.2, 2.0, 0.9, 0.9, "block_push", "#2E9BFF", {"speedMove": 6}),
                    star("s1", -2.5, 3.0)]),
    # A trap guards the straight way to the block: go round it off a wall.
    7: level(7, 1, [block("x1", "BLOCK_TRAP", 0, 1.2, 1.6, 0.4, "trap", "#E0457B"),
                    target("t1", 0, 4.6), star("s1", 3.2, 3.0)]),
    # A block that slides to and fro across the top.
    8: level(8, 1, [moving(target("t1", -2.5, 4.5), ["w1"], 2.5), waypoint("w1", 2.5, 4.5)]),
}

# Angles (degrees, counter-clockwise, 0 = straight up) that solve each level;
# levels 6-8 were picked by tools/solver (kelvadi-solve --write-hints).
HINTS = {1: 0.0, 2: -38.0, 3: 0.0, 4: 43.5, 5: 0.0, 6: -43.5, 7: -32.75, 8: -81.0}
