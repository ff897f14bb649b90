"""Levels 167-187, the opening of the third world: the second world's hand-overs
and cascades again, now behind gates of traps and off mirrors, each won by a
narrow band of aims."""
from builders import trap, wall_block  # noqa: F401 (the layouts below use them)
from levels_126_166 import cascade, chain

STARS = {
    167: [(2.07, 2.53), (-0.25, -1.02), (-1.7, -3.88)],
    168: [(-3.28, 5.37), (2.41, 3.24), (-1.39, -2.7)],
    169: [(-0.18, 3.83), (-1.34, -0.4), (0.17, -3.28)],
    170: [(1.18, 4.25), (-1.81, 0.84), (2.3, -0.17)],
    171: [(-3.18, 3.03), (1.8, -0.1), (-2.5, -3.07)],
    172: [(-0.36, 5.37), (-1.79, -1.83), (2.62, -6.43)],
    173: [(-0.61, 1.67), (3.2, 1.52), (2.76, -2.74)],
    174: [(-2.41, 4.2), (-2.76, -1.08), (1.31, -4.63)],
    175: [(0.21, 3.06), (2.52, 0.28), (-1.76, -1.73)],
    176: [(2.95, 3.05), (-0.53, 0.89), (-0.57, -2.29)],
    177: [(2.62, 2.32), (-2.58, 1.9), (-1.33, -3.73)],
    178: [(0.08, 4.01), (2.55, 0.68), (-1.37, -0.3)],
    179: [(1.58, 3.96), (-0.12, -0.4), (-1.54, -3.31)],
    180: [(-1.78, 4.58), (1.11, -1.43), (-3.69, -2.25)],
    181: [(0.8, 2.85), (1.35, 0.22), (0.1, -3.43)],
    182: [(-1.19, 4.3), (3.07, 1.71), (-0.93, -3.55)],
    183: [(-3.55, 3.39), (-2.04, -0.45), (1.32, -4.08)],
    184: [(2.59, 4.29), (-2.71, 4.25), (-0.96, -2.19)],
    185: [(0.0, 3.65), (2.84, 1.63), (-0.4, -0.62)],
    186: [(-2.1, 3.15), (2.47, 2.78), (-2.38, -1.16)],
    187: [(3.65, 3.06), (-1.74, 0.28), (0.2, -2.91)],
}

LEVELS = {
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    167: chain(167, (-2.9, -5.7), [(3.08, 3.43, 174.99), (2.69, -1.02, 57.96)], (-0.65, 1.07, -122.0, -122.0),
               screens=[(1.96, -1.63, 2.0, 0.3, -50.1), (-0.98, 0.07, 2.2, 0.3, -18.4)], extra=[trap("x1", 1.59, -0.85, 1.2, 0.3, rotation=146.8), trap("x2", -0.25, 0.36, 1.2, 0.3, rotation=146.8)], speed=11, stars=STARS.get(167, ()),
               left=[(-7.5, 2.4)], right=[(-7.5, 2.2)], roof=[(-4.7, 0.5)]),
    # A cascade of 3 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    168: cascade(168, (-2.7, -5.0), [(0.46, 0.71, -148.77), (2.2, -2.16, 35.7), (-1.4, 2.85, -177.95)], [(2.38, 4.18, 0.55, 0.45, -29.0), (3.44, -4.21, 0.55, 0.45, -148.8), (-2.57, 4.48, 0.55, 0.45, 35.7), (-1.26, -1.06, 0.55, 0.45, -177.9)],
                 screens=[(1.38, -2.64, 1.8, 0.3, -59.9), (2.5, -4.33, 1.8, 0.3, -82.7)], extra=[], speed=16, stars=STARS.get(168, ()),
                 left=[(-7.5, 2.6)], right=[(-7.5, 3.6)], roof=[(-0.5, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    169: chain(169, (1.7, -4.9), [(0.69, 4.48, 169.84), (0.12, 1.3, -79.62)], (2.96, 1.82, 100.4, 100.4),
               screens=[(0.35, 0.38, 2.0, 0.3, 14.3), (2.77, 0.79, 2.2, 0.3, -10.6)], extra=[wall_block("m1", -2.13, -1.94, 1.4, 0.25, rotation=104.3)], speed=12, stars=STARS.get(169, ()),
               left=[(-7.5, 2.0)], right=[(-7.5, 2.6)], roof=[(-4.7, 4.7)]),
    # A cascade of two extra balls, the second released by the ball of the first; the last ball
    # crosses the square its block circles, so it meets the block wherever it is on its round.
    170: cascade(170, (1.4, -6.1), [(1.52, 1.48, -160.75), (2.47, -1.24, 61.68)], [(1.58, 5.02, 0.55, 0.45, -0.9), (3.32, -3.66, 0.55, 0.45, -160.7), (-3.06, 1.74, "circling", 61.7)],
                 screens=[(2.73, -4.41, 1.8, 0.3, -38.2)], extra=[], speed=11, stars=STARS.get(170, ()),
                 left=[(-7.5, 3.3)], right=[(-7.5, 3.7)], roof=[(-0.5, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    171: chain(171, (-2.1, -5.3), [(-2.98, 4.74, -139.22), (0.79, 0.37, -133.32)], (2.9, -1.62, 46.7, 46.7),
               screens=[(0.36, -0.48, 2.0, 0.3, -27.0), (2.05, -2.24, 2.2, 0.3, -53.6)], extra=[trap("x1", -1.56, 0.57, 1.2, 0.3, rotation=-175.0), trap("x2", -3.65, 0.39, 1.2, 0.3, rotation=-175.0)], speed=15, stars=STARS.get(171, ()),
               left=[(-7.5, 1.9)], right=[(-7.5, 1.6)], roof=[(-4.7, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    172: cascade(172, (-2.8, -6.4), [(1.26, -0.51, 147.84), (-0.4, -3.15, 18.75)], [(3.24, 2.36, 0.55, 0.45, -34.6), (-1.44, -4.81, 0.55, 0.45, 147.9), (-2.09, 1.83, 0.55, 0.45, 18.8)],
                 screens=[], extra=[], speed=16, stars=STARS.get(172, ()),
                 left=[(-7.5, 2.7)], right=[(-7.5, 3.4)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    173: chain(173, (0.3, -5.8), [(2.63, 3.49, 122.46), (-1.63, 0.78, -95.65)], (1.3, 0.49, 84.3, 84.3),
               screens=[(-1.36, -0.13, 2.0, 0.3, 16.3), (1.14, -0.55, 2.2, 0.3, -9.0)], extra=[wall_block("m1", 3.52, -3.8, 1.4, 0.25, rotation=244.4)], speed=16, stars=STARS.get(173, ()),
               left=[(-7.5, 3.4)], right=[(-7.5, 3.2)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    174: cascade(174, (2.6, -6.4), [(-1.67, 2.02, 164.18), (-2.86, -2.18, -72.35)], [(-3.22, 5.07, 0.55, 0.45, 26.9), (-3.37, -3.97, 0.55, 0.45, 164.2), (3.05, -0.3, 0.55, 0.45, -72.3)],
                 screens=[(-2.49, -4.33, 1.8, 0.3, 67.9), (2.98, -1.25, 1.8, 0.3, -4.2)], extra=[], speed=14, stars=STARS.get(174, ()),
                 left=[(-7.5, 3.6)], right=[(-7.5, 3.1)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    175: chain(175, (-2.1, -6.0), [(1.5, 4.3, 165.01), (0.82, 1.76, -131.01)], (3.12, -0.24, 49.0, 49.0),
               screens=[(0.49, 0.87, 2.0, 0.3, -20.6), (2.41, -1.02, 2.2, 0.3, -42.2)], extra=[wall_block("m1", -0.86, 3.29, 1.4, 0.25, rotation=52.8)], speed=17, stars=STARS.get(175, ()),
               left=[(-7.5, 2.4)], right=[(-7.5, 3.0)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    176: cascade(176, (0.4, -4.6), [(1.66, 1.91, 167.12), (1.02, -0.89, 77.21)], [(2.1, 4.21, 0.55, 0.45, -10.9), (0.56, -2.91, 0.55, 0.45, 167.1), (-1.8, -0.25, 0.55, 0.45, 77.2)],
                 screens=[], extra=[], speed=15, stars=STARS.get(176, ()),
                 left=[(-7.5, 2.0)], right=[(-7.5, 2.5)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    177: chain(177, (-2.4, -6.1), [(3.26, 4.29, 118.35), (-0.65, 2.18, 98.1)], (-3.39, 1.79, -81.9, -81.9),
               screens=[(-0.85, 1.25, 2.0, 0.3, -11.9), (-3.26, 0.75, 2.2, 0.3, 7.2)], extra=[trap("x1", 2.48, 0.45, 1.2, 0.3, rotation=151.4), trap("x2", 0.46, 1.55, 1.2, 0.3, rotation=151.4)], speed=13, stars=STARS.get(177, ()),
               left=[(-7.5, 3.6)], right=[(-7.5, 2.7)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    178: cascade(178, (-2.1, -6.0), [(-0.34, 0.92, 152.54), (-2.05, -2.37, -52.8)], [(0.62, 4.68, 0.55, 0.45, -14.3), (-2.97, -4.15, 0.55, 0.45, 152.6), (2.97, 1.44, 0.55, 0.45, -52.8)],
                 screens=[], extra=[], speed=15, stars=STARS.get(178, ()),
                 left=[(-7.5, 3.9)], right=[(-7.5, 3.4)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    179: chain(179, (-2.1, -5.5), [(2.28, 4.7, -165.09), (3.02, 1.92, 69.55)], (-2.29, 3.9, -110.5, -110.5),
               screens=[(2.48, 1.14, 2.0, 0.3, -34.6), (-2.27, 2.85, 2.2, 0.3, 1.2)], extra=[trap("x1", 1.49, 0.2, 1.2, 0.3, rotation=156.8), trap("x2", -0.44, 1.03, 1.2, 0.3, rotation=156.8)], speed=15, stars=STARS.get(179, ()),
               left=[(-7.5, 2.2)], right=[(-7.5, 3.3)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    180: cascade(180, (2.2, -4.5), [(-1.4, 2.73, 158.96), (-2.5, -0.13, -107.37)], [(-2.57, 5.09, 0.55, 0.45, 26.4), (-3.65, -3.13, 0.55, 0.45, 159.0), (-0.39, -0.79, 0.55, 0.45, -107.4)],
                 screens=[(-2.73, -3.35, 1.8, 0.3, 76.8)], extra=[], speed=16, stars=STARS.get(180, ()),
                 left=[(-7.5, 1.9)], right=[(-7.5, 2.0)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror, through a gate of traps.
    181: chain(181, (-1.1, -5.4), [(-0.26, 3.79, 139.55), (-3.27, 0.26, -91.14)], (-0.25, 0.2, 88.9, 88.9),
               screens=[(-2.93, -0.63, 2.0, 0.3, 21.0), (-0.41, -0.84, 2.2, 0.3, -8.6)], extra=[trap("x1", 0.41, -1.0, 1.2, 0.3, rotation=174.8), trap("x2", -1.78, -0.8, 1.2, 0.3, rotation=174.8), wall_block("m3", 2.32, -0.52, 1.4, 0.25, rotation=267.9)], speed=14, stars=STARS.get(181, ()),
               left=[(-7.5, 3.2)], right=[(-7.5, 1.7)], roof=[(-0.5, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    182: cascade(182, (-0.5, -6.1), [(-0.76, 1.97, -176.91), (-0.52, -2.47, -37.05)], [(-0.86, 5.1, 0.55, 0.45, 1.8), (-0.34, -5.79, 0.55, 0.45, -176.9), (3.27, 2.55, 0.55, 0.45, -37.0)],
                 screens=[(-0.78, -6.63, 1.8, 0.3, -27.3)], extra=[], speed=17, stars=STARS.get(182, ()),
                 left=[(-7.5, 3.4)], right=[(-7.5, 2.5)], roof=[(-0.5, 4.7)]),
    # One direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    183: chain(183, (2.9, -5.6), [(-2.49, 4.2, -147.61)], (-1.05, 1.93, 32.4, 32.4),
               screens=[(-0.56, 1.0, 2.2, 0.3, 27.7)], extra=[wall_block("m1", 1.59, 1.45, 1.4, 0.25, rotation=-56.7)], speed=14, stars=STARS.get(183, ()),
               left=[(-7.5, 1.8)], right=[(-7.5, 1.9)], roof=[(-4.7, 4.7)]),
    # A cascade of two extra balls, the second released by the ball of the first; the last ball
    # crosses the square its block circles, so it meets the block wherever it is on its round.
    184: cascade(184, (-2.3, -5.6), [(0.81, 1.21, 51.69), (-1.62, 3.13, -145.03)], [(2.61, 5.15, 0.55, 0.45, -24.6), (-3.45, 4.57, 0.55, 0.45, 51.7), (2.71, -3.06, "circling", -145.0)],
                 screens=[(1.86, -3.49, 1.8, 0.3, -63.1)], extra=[], speed=13, stars=STARS.get(184, ()),
                 left=[(-7.5, 3.8)], right=[(-7.5, 1.8)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror, through a gate of traps.
    185: chain(185, (-2.1, -5.7), [(0.57, 4.49, -141.59), (3.44, 0.87, 71.1)], (-2.05, 2.75, -108.9, -108.9),
               screens=[(2.83, 0.14, 2.0, 0.3, -40.1), (-2.06, 1.7, 2.2, 0.3, -0.3)], extra=[trap("x1", 0.72, 0.73, 1.2, 0.3, rotation=165.3), trap("x2", -1.41, 1.29, 1.2, 0.3, rotation=165.3), wall_block("m3", 0.89, 0.26, 1.4, 0.25, rotation=258.8)], speed=16, stars=STARS.get(185, ()),
               left=[(-7.5, 3.5)], right=[(-7.5, 3.1)], roof=[(-4.7, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    186: cascade(186, (-2.4, -5.6), [(-1.56, 1.5, -67.66), (0.8, 2.47, 147.59)], [(-1.25, 4.11, 0.55, 0.45, -6.8), (3.42, 3.55, 0.55, 0.45, -67.6), (-1.27, -0.79, 0.55, 0.45, 147.6)],
                 screens=[], extra=[], speed=14, stars=STARS.get(186, ()),
                 left=[(-7.5, 3.8)], right=[(-7.5, 3.9)], roof=[(-0.5, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    187: cascade(187, (-0.1, -5.6), [(2.12, 2.09, 161.18), (0.89, -1.52, 74.68)], [(2.83, 4.54, 0.5, 0.45, -16.1), (0.03, -4.05, 0.5, 0.45, 161.2), (-2.87, -0.49, 0.5, 0.45, 74.7)],
                 screens=[], extra=[], speed=16, stars=STARS.get(187, ()),
                 left=[(-7.5, 1.9)], right=[(-7.5, 3.9)], roof=[(-0.5, 4.7)]),
}

HINTS = {167: -32.5, 168: -31.5, 169: 48.0, 170: 0.0, 171: 5.5, 172: -26.5, 173: -54.0, 174: 26.0, 175: -9.0, 176: -18.5, 177: -29.5, 178: -13.5, 179: 30.5, 180: 25.0, 181: -31.0, 182: 63.0, 183: 41.0, 184: -25.0, 185: -14.5, 186: -4.5, 187: 26.0}
