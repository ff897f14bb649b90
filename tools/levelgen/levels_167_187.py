"""Levels 167-187, the opening of the third world: the second world's hand-overs
and cascades again, now behind gates of traps and off mirrors, each won by a
narrow band of aims."""
from builders import box, direction_ball, push_block, trap, wall_block  # noqa: F401 (the layouts below use them)
from levels_126_166 import cascade, chain, free, leg_rider, relay_plug

STARS = {
    167: [(0.97, 3.95), (2.22, -0.81), (-1.44, -3.51)],
    168: [(-3.71, 3.12), (1.35, 2.31), (-1.32, -1.86)],
    169: [(-0.18, 3.83), (-1.34, -0.4), (0.17, -3.28)],
    170: [(1.18, 4.25), (-1.81, 0.84), (2.3, -0.17)],
    171: [(1.64, 3.65), (-2.22, 2.97), (1.01, -2.02)],
    172: [(3.15, 3.52), (-1.86, 3.06), (0.65, -1.4)],
    173: [(-0.29, 1.22), (-3.28, -0.25), (-1.52, -4.1)],
    174: [(-0.56, 3.63), (3.11, -0.61), (-1.92, -1.74)],
    175: [(2.93, 4.27), (1.26, 0.56), (-0.04, -3.38)],
    176: [(-1.8, 2.8), (-1.8, 4.1), (2.12, -2.07)],
    177: [(-0.75, 2.59), (-3.18, -1.49), (1.61, -2.93)],
    178: [(-0.76, 4.01), (-0.72, -0.24), (2.48, -1.85)],
    179: [(-2.5, 4.79), (1.97, 1.48), (1.58, -4.16)],
    180: [(-1.78, 4.58), (1.11, -1.43), (-3.69, -2.25)],
    181: [(0.7, 4.43), (1.57, 0.45), (-0.24, -2.99)],
    182: [(-2.41, -1.34), (-0.65, -2.04), (0.51, -4.35)],
    183: [(-3.55, 3.39), (-2.04, -0.45), (1.32, -4.08)],
    184: [(2.96, 3.38), (-0.8, 0.48), (2.91, -1.86)],
    185: [(-2.69, 3.02), (0.27, 0.26), (0.03, -3.99)],
    186: [(-2.35, 3.8), (3.53, 2.27), (2.76, -3.78)],
    187: [(3.65, 3.06), (-1.74, 0.28), (0.2, -2.91)],
}

LEVELS = {
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    167: cascade(167, (2.4, -5.5), [(1.63, 2.56, 154.87), (-0.42, -1.81, -93.05)], [(1.41, 4.83, 0.55, 0.45, 5.5),
        (-1.75, -4.65, 0.55, 0.45, 154.9), (2.58, -1.97, 0.55, 0.45, -93.0)],
                 screens=[(-0.82, -4.84, 1.8, 0.3, 78.4)], extra=[], speed=12, stars=STARS.get(167, ()),
                 left=[(-7.5, 2.3)], right=[(-7.5, 1.9)], roof=[(-0.5, 4.7)]),
    # A cascade of 3 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    168: cascade(168, (-0.2, -4.2), [(2.68, 2.83, 156.89), (1.4, -0.17, 53.93), (-1.03, 1.6, -36.25)],
        [(3.48, 4.78, 0.55, 0.45, -22.3), (0.55, -2.16, 0.55, 0.45, 156.9), (-2.77, 2.87, 0.55, 0.45, 53.9),
        (1.06, 4.45, 0.55, 0.45, -36.2)],
                 screens=[], extra=[], speed=12, stars=STARS.get(168, ()),
                 left=[(-7.5, 3.7)], right=[(-7.5, 3.1)], roof=[(-4.7, 0.5)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    169: chain(169, (1.7, -4.9), [(0.69, 4.48, 169.84), (0.12, 1.3, -79.62)], (2.96, 1.82, 100.4, 100.4),
               screens=[(0.35, 0.38, 2.0, 0.3, 14.3),
                   (2.77, 0.79, 2.2, 0.3,
                   -10.6)], extra=[wall_block("m1", -2.13, -1.94, 1.4, 0.25, rotation=104.3)], speed=12, stars=STARS.get(169, ()),
               left=[(-7.5, 2.0)], right=[(-7.5, 2.6)], roof=[(-4.7, 4.7)]),
    # A cascade of two extra balls, the second released by the ball of the first; the last ball
    # crosses the square its block circles, so it meets the block wherever it is on its round.
    170: cascade(170, (1.4, -6.1), [(1.52, 1.48, -160.75), (2.47, -1.24, 61.68)], [(1.58, 5.02, 0.55, 0.45, -0.9),
        (3.32, -3.66, 0.55, 0.45, -160.7), (-3.06, 1.74, "circling", 61.7)],
                 screens=[(2.73, -4.41, 1.8, 0.3, -38.2)], extra=[], speed=11, stars=STARS.get(170, ()),
                 left=[(-7.5, 3.3)], right=[(-7.5, 3.7)], roof=[(-0.5, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    171: chain(171, (1.4, -4.9), [(1.27, 4.95, 124.84), (-1.23, 3.21, 114.91)], (-2.87, 2.45, -65.1, -65.1),
               screens=[(-0.94, 2.31, 2.0, 0.3, 18.0),
                   (-2.76, 1.36, 2.2, 0.3, 33.6)], extra=[trap("x1", 2.37, 1.4, 1.2, 0.3, rotation=-179.2),
                   trap("x2", 0.27, 1.37, 1.2, 0.3, rotation=-179.2)], speed=15, stars=STARS.get(171, ()),
               left=[(-7.5, 3.6)], right=[(-7.5, 1.7)], roof=[(-0.5, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    172: cascade(172, (-0.2, -3.9), [(2.25, 2.21, 153.25), (1.01, -0.25, 38.31)], [(3.26, 4.74, 0.55, 0.45, -21.8),
        (-0.05, -2.35, 0.55, 0.45, 153.2), (-2.19, 3.8, 0.55, 0.45, 38.3)],
                 screens=[], extra=[], speed=13, stars=STARS.get(172, ()),
                 left=[(-7.5, 2.7)], right=[(-7.5, 2.8)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off the left wall; through a gate of traps.
    173: chain(173, (-0.2, -6.2), [(-2.77, 2.95, -131.49), (0.43, 0.12, 80.96)], (-2.21, 0.54, -99.0, -99.0),
               screens=[(0.23, -0.81, 2.0, 0.3, -11.9),
                   (-2.01, -0.49, 2.2, 0.3, 11.0)], extra=[trap("x1", -1.48, -2.66, 1.2, 0.3, rotation=-153.6),
                   trap("x2", -3.36, -3.59, 1.2, 0.3, rotation=-153.6)], speed=11, stars=STARS.get(173, ()),
               left=[(-7.5, -0.9)], right=[(-7.5, 4.0)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    174: cascade(174, (-2.8, -4.5), [(-0.78, 2.23, -130.33), (2.0, -0.13, 101.08)],
        [(-0.14, 4.36, 0.55, 0.45, -16.7), (3.49, -1.4, 0.55, 0.45, -130.4), (-2.34, -0.98, 0.55, 0.45, 101.1)],
                 screens=[(2.64, -1.82, 1.8, 0.3, -63.8)], extra=[], speed=12, stars=STARS.get(174, ()),
                 left=[(-7.5, 2.9)], right=[(-7.5, 2.7)], roof=[(-4.7, 0.5)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    175: cascade(175, (1.9, -4.7), [(0.88, 1.65, -170.88), (1.32, -1.09, 95.15)], [(0.37, 4.81, 0.55, 0.45, 9.1),
        (1.75, -3.76, 0.55, 0.45, -170.9), (-2.12, -1.4, 0.55, 0.45, 95.2)],
                 screens=[], extra=[], speed=17, stars=STARS.get(175, ()),
                 left=[(-7.5, 1.9)], right=[(-7.5, 3.6)], roof=[(-4.7, 0.5)]),
    # A sliding block after a hand-over, behind a gate of traps: the right direction ball
    # passes the ball to the left one, which sends it up into the block, and the block
    # slides up through the stars and out through the roof.
    176: free(176, (-1.8, -5.1), [*direction_ball("d1", 2.8, -0.5, [90], 14),
        *direction_ball("d2", -1.8, -0.5, [0], 14),
                                  push_block("p1", -1.8, 1.3), box("Screen", -1.8, -1.4, 1.6, 0.3),
                                  trap("x1", 1.1, -3.79, 1.2, 0.3, rotation=-42.2),
                                  trap("x2", -0.3, -2.51, 1.2, 0.3, rotation=-42.2)],
              stars=STARS.get(176, ()), left=[(-7.5, 4.4)], right=[(-7.5, -2.0)], roof=[(-2.7, -0.9)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    177: cascade(177, (2.0, -5.5), [(0.14, 1.35, 135.12), (-2.22, -1.02, -91.12)], [(-0.55, 3.89, 0.55, 0.45, 15.2),
        (-3.52, -2.32, 0.55, 0.45, 135.1), (1.37, -1.09, 0.55, 0.45, -91.1)],
                 screens=[(-2.7, -2.79, 1.8, 0.3, 60.1)], extra=[], speed=11, stars=STARS.get(177, ()),
                 left=[(-7.5, 3.2)], right=[(-7.5, 2.8)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    178: cascade(178, (-1.1, -4.2), [(-0.64, 2.56, -148.48), (1.5, -0.93, 67.79)], [(-0.49, 4.8, 0.55, 0.45, -3.9),
        (2.6, -2.72, 0.55, 0.45, -148.5), (-1.39, 0.25, 0.55, 0.45, 67.8)],
                 screens=[(0.91, -1.67, 1.8, 0.3, -38.5),
                     (1.72, -3.07, 1.8, 0.3, -68.2)], extra=[], speed=17, stars=STARS.get(178, ()),
                 left=[(-7.5, 3.5)], right=[(-7.5, 1.6)], roof=[(-0.5, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    179: cascade(179, (-0.7, -6.2), [(1.34, 0.45, 165.37), (0.63, -2.27, -94.32)], [(2.43, 4.02, 0.55, 0.45, -17.0),
        (0.08, -4.4, 0.55, 0.45, 165.4), (3.41, -2.48, 0.55, 0.45, -94.3)],
                 screens=[], extra=[], speed=15, stars=STARS.get(179, ()),
                 left=[(-7.5, 3.4)], right=[(-7.5, 1.8)], roof=[(-4.7, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    180: cascade(180, (2.2, -4.5), [(-1.4, 2.73, 158.96), (-2.5, -0.13, -107.37)], [(-2.57, 5.09, 0.55, 0.45, 26.4),
        (-3.65, -3.13, 0.55, 0.45, 159.0), (-0.39, -0.79, 0.55, 0.45, -107.4)],
                 screens=[(-2.73, -3.35, 1.8, 0.3, 76.8)], extra=[], speed=16, stars=STARS.get(180, ()),
                 left=[(-7.5, 1.9)], right=[(-7.5, 2.0)], roof=[(-4.7, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    181: cascade(181, (-2.7, -3.9), [(0.91, 1.3, 143.04), (-0.7, -0.84, -118.67)], [(3.07, 4.41, 0.55, 0.45, -34.8),
        (-2.49, -3.22, 0.55, 0.45, 143.1), (2.19, -2.42, 0.55, 0.45, -118.7)],
                 screens=[], extra=[], speed=16, stars=STARS.get(181, ()),
                 left=[(-7.5, 3.2)], right=[(-7.5, 2.5)], roof=[(-0.5, 4.7)]),
    # Through the gate of traps into the direction ball whose arrow runs up the long leg
    # of the target's L: the ball meets the target wherever it is on that leg.
    182: leg_rider(182, (2.5, -6.0), (-3.0, 0.0), -40, extra=[trap("x1", 0.43, -2.37, 1.2, 0.3, rotation=42.5),
                                                               trap("x2", -0.93, -3.63, 1.2, 0.3, rotation=42.5),
                                                               box("Screen", 0.04, 2.15, 4.4, 0.3, rotation=50)],
                   speed=15, stars=STARS.get(182,
                       ()), left=[(-7.5, -1.0)], right=[(-7.5, 2.0)], roof=[(-4.7, 4.7)]),
    # Off a mirror into the direction ball, which sends the ball back down into the block in its
    # nook.
    183: chain(183, (2.9, -5.6), [(-2.49, 4.2, -147.61)], (-1.05, 1.93, 32.4, 32.4),
               screens=[(-0.56, 1.0, 2.2, 0.3, 27.7)], extra=[wall_block("m1", 1.59, 1.45, 1.4, 0.25, rotation=-56.7)], speed=14, stars=STARS.get(183, ()),
               left=[(-7.5, 1.8)], right=[(-7.5, 1.9)], roof=[(-4.7, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    184: cascade(184, (2.7, -4.3), [(2.08, 2.34, -173.51), (2.41, -0.56, 86.34)], [(1.88, 4.46, 0.55, 0.45, 5.3),
        (2.65, -2.71, 0.55, 0.45, -173.6), (-1.97, -0.28, 0.55, 0.45, 86.3)],
                 screens=[], extra=[], speed=15, stars=STARS.get(184, ()),
                 left=[(-7.5, 2.4)], right=[(-7.5, 3.7)], roof=[(-4.7, 0.5)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    185: cascade(185, (0.4, -6.4), [(-1.07, -0.14, -162.01), (-0.18, -2.88, -8.23)],
        [(-1.77, 2.83, 0.55, 0.45, 13.2), (0.59, -5.26, 0.55, 0.45, -162.0), (0.89, 4.52, 0.55, 0.45, -8.2)],
                 screens=[], extra=[], speed=17, stars=STARS.get(185, ()),
                 left=[(-7.5, 3.0)], right=[(-7.5, 1.7)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # The hand-over that opens the way behind a gate of traps: the first ball knocks the
    # block into the pit off the line, the second flies on past its place to the nook.
    186: relay_plug(186, (2.6, -6.0), (3.3, 3.6), (-3.3, 3.6), -150, plug_at=1.6, reach=3.6, side=-1,
                    extra=[trap("x1", 2.01, -1.0, 1.2, 0.3), trap("x2", 3.71, -1.0, 0.8, 0.3),
                           box("Screen", -3.9, 2.5, 1.2, 0.3)],
                    speed=16, stars=STARS.get(186,
                        ()), left=[(-7.5, 2.0)], right=[(-7.5, -2.0)], roof=[(-4.7, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    187: cascade(187, (-0.1, -5.6), [(2.12, 2.09, 161.18), (0.89, -1.52, 74.68)], [(2.83, 4.54, 0.5, 0.45, -16.1),
        (0.03, -4.05, 0.5, 0.45, 161.2), (-2.87, -0.49, 0.5, 0.45, 74.7)],
                 screens=[], extra=[], speed=16, stars=STARS.get(187, ()),
                 left=[(-7.5, 1.9)], right=[(-7.5, 3.9)], roof=[(-0.5, 4.7)]),
}

HINTS = {167: 6.5, 168: 18.0, 169: 48.5, 170: 0.0, 171: 0.5, 172: -25.5, 173: 35.5, 174: -18.0, 175: 47.5, 176: -48.5, 177: 16.5, 178: -4.5, 179: -45.0, 180: 25.0, 181: -69.5, 182: 43.0, 183: 41.0, 184: 46.0, 185: 17.0, 186: -4.5, 187: 26.0}
