"""Levels 213-250, the end of world 3: the planned shots of the levels
before in their hardest forms, to the finale. Each level's shot banks only
on plain patches of a rim that is otherwise traps or holes, so a miss ends
at once and the way is there to be read. From 221 on the last block sits
behind a gap between two traps."""
from builders import LEFT_FACE, RIGHT_FACE, ROOF_FACE, box  # noqa: F401 (the lines below name them)
from levels_188_212 import bank_shot, chain_shot, door_balls, door_shot, extra_shot, guard_shot, mirror_shot, relay_shot

PLANS = {
    # Off the right wall to the block; a post hides the straight line.
    213: lambda n, k: bank_shot(n, k, (-1.5, -5.8), -36.5, [RIGHT_FACE], 3.7, speed=11, style="hole", post=1.8,
                                last_star=0.36),
    # The door struck twice, by way of the right wall and back, to the block.
    214: lambda n, k: door_shot(n, k, (0.6, -3.7), 16.4, 5.6, -90, RIGHT_FACE, 28.1, [], 2.1, speed=11,
                                style="hole", last_star=0.36),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the roof and
    # the left wall to the block.
    215: lambda n, k: guard_shot(n, k, (2.3, -6.4), 22.1, 3.4, [ROOF_FACE, LEFT_FACE], 4.5, speed=16, style="hole",
                                 last_star=0.36),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the roof to the
    # block.
    216: lambda n, k: guard_shot(n, k, (2.4, -4.3), 17.8, 2.9, [ROOF_FACE], 4.4, speed=17, style="hole",
                                 last_star=0.36),
    # A shot that 2 frozen pins fold the ball to the block. A trap slides across the shot.
    217: lambda n, k: mirror_shot(n, k, (1.2, -5.1), 37.8, [(4.7, -20), (3.6, 20)], 2.8, speed=13, style="hole",
                                  post=0, last_star=0.36, cross=(1, 0.5, 3.0, 1.5)),
    # One ball, two blocks: the slanted first mirrors the ball off the left wall to the second.
    218: lambda n, k: chain_shot(n, k, (1.8, -4.3), 34.3, 4.8, 60.9, [LEFT_FACE], 2.9, speed=11, style="hole",
                                 last_star=0.36),
    # 2 balls, one angle, one turning door: each of its angles sends a ball to its own block.
    219: lambda n, k: door_balls(n, k, (1.0, -6.0), 13.7, 6.5, [(-90, [], 3.5), (75, [LEFT_FACE], 2.4)], speed=14,
                                 style="hole"),
    # Off the right wall and the left wall through a gap of traps into the direction ball, which fires the
    # ball at the block.
    220: lambda n, k: relay_shot(n, k, (2.0, -4.1), -57.1, [RIGHT_FACE, LEFT_FACE], 4.7, -161.5, [], 2.7, speed=18,
                                 style="hole", last_star=0.36),
    # The door struck twice, by way of the roof and back, to the block. The last block sits behind a gap
    # between two traps.
    221: lambda n, k: door_shot(n, k, (-2.3, -3.6), -24.2, 4.6, 0, ROOF_FACE, -110.8, [], 2.6, speed=16,
                                style="hole", last_star=0.45, gap_at=0.7),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the roof and
    # the right wall to the block. The last block sits behind a gap between two traps.
    222: lambda n, k: guard_shot(n, k, (-2.2, -4.8), -23.0, 3.4, [ROOF_FACE, RIGHT_FACE], 5.0, speed=13,
                                 style="hole", last_star=0.36, gap_at=0.7),
    # A shot that one frozen pin turns the ball to the block. The last block sits behind a gap between two traps.
    223: lambda n, k: mirror_shot(n, k, (2.5, -6.3), -12.3, [(3.7, 10)], 4.3, speed=18, style="hole", post=0,
                                  last_star=0.36, gap_at=0.7),
    # A shot that 2 frozen pins fold the ball to the block. The last block sits behind a gap between two traps.
    224: lambda n, k: mirror_shot(n, k, (1.6, -4.1), -3.5, [(3.0, 60), (3.1, -20)], 4.4, speed=16, style="hole",
                                  post=1.4, last_star=0.36, gap_at=0.7),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the left wall
    # and the right wall to the block. The last block sits behind a gap between two traps.
    225: lambda n, k: guard_shot(n, k, (0.3, -4.8), 59.9, 4.4, [LEFT_FACE, RIGHT_FACE], 2.6, speed=11, style="hole",
                                 last_star=0.36, gap_at=0.7),
    # Off the left wall and the roof to the block, the last leg through a gap between traps; a post hides the
    # straight line. A trap slides across the shot.
    226: lambda n, k: bank_shot(n, k, (0.2, -4.8), 38.6, [LEFT_FACE, ROOF_FACE], 3.1, speed=12, style="hole",
                                post=1.8, slit_at=(2, 0.5, 0.9), last_star=0.46, gap_at=0.7,
                                cross=(0, 0.6, 3.0, 1.3)),
    # One ball, two blocks: the slanted first mirrors the ball off the left wall to the second. The last block
    # sits behind a gap between two traps.
    227: lambda n, k: chain_shot(n, k, (-1.8, -4.3), 2.2, 6.8, 85.0, [LEFT_FACE], 3.7, speed=16, style="hole",
                                 last_star=0.36, gap_at=0.7),
    # The door struck twice, by way of the left wall and back, to the block. The last block sits behind a gap
    # between two traps.
    228: lambda n, k: door_shot(n, k, (0.4, -3.7), -1.6, 4.6, 90, LEFT_FACE, -42.4, [], 3.1, speed=14, style="hole",
                                last_star=0.36, gap_at=0.7),
    # Through the extra ball on the way off the right wall and the left wall to the first block; the extra
    # ball's ball takes the last star and the second block. The last block sits behind a gap between two
    # traps.
    229: lambda n, k: extra_shot(n, k, (2.2, -6.1), -51.2, [RIGHT_FACE, LEFT_FACE], 4.8, (0, 0.7), -8.6, [], 2.7,
                                 speed=14, style="hole", last_star=0.36, gap_at=0.7),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the left wall
    # and the right wall to the block. The last block sits behind a gap between two traps.
    230: lambda n, k: guard_shot(n, k, (-0.5, -6.3), 53.7, 3.4, [LEFT_FACE, RIGHT_FACE], 3.8, speed=17,
                                 style="hole", last_star=0.36, gap_at=0.7),
    # The door struck twice, by way of the left wall and back, to the block. The last block sits behind a gap
    # between two traps.
    231: lambda n, k: door_shot(n, k, (2.3, -4.4), 19.0, 6.0, 90, LEFT_FACE, 3.0, [], 3.4, speed=13, style="hole",
                                last_star=0.36, gap_at=0.7),
    # The door struck twice, by way of the right wall and back, to the block. The last block sits behind a gap
    # between two traps.
    232: lambda n, k: door_shot(n, k, (-1.9, -3.7), -18.5, 6.0, -90, RIGHT_FACE, 29.6, [], 2.8, speed=11,
                                style="hole", last_star=0.36, gap_at=0.7),
    # One ball, two blocks: the slanted first mirrors the ball off the right wall to the second. A trap slides
    # across the shot. The last block sits behind a gap between two traps.
    233: lambda n, k: chain_shot(n, k, (1.1, -4.3), -23.2, 6.9, -95.0, [RIGHT_FACE], 3.0, speed=17, style="hole",
                                 last_star=0.36, gap_at=0.7, cross=(1, 0.5, 3.0, 1.5)),
    # Off the right wall and the roof to the block, the last leg through a gap between traps.
    234: lambda n, k: bank_shot(n, k, (1.9, -5.7), -32.5, [RIGHT_FACE, ROOF_FACE], 3.8, speed=15, style="hole",
                                post=0, slit_at=(2, 0.5, 1.2), last_star=0.36, gap_at=0.7),
    # Off the left wall and the roof to the block; a post hides the straight line. The last block sits behind
    # a gap between two traps.
    235: lambda n, k: bank_shot(n, k, (-2.8, -4.4), 26.5, [LEFT_FACE, ROOF_FACE], 4.0, speed=12, style="hole",
                                post=1.4, last_star=0.36, gap_at=0.7),
    # Through the extra ball on the way off the left wall and the right wall to the first block; the extra
    # ball's ball takes the last star and the second block. The last block sits behind a gap between two
    # traps.
    236: lambda n, k: extra_shot(n, k, (0.4, -6.4), 57.9, [LEFT_FACE, RIGHT_FACE], 5.0, (0, 0.7), 8.5, [], 3.7,
                                 speed=11, style="hole", last_star=0.36, gap_at=0.7),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall
    # and the left wall to the block. The last block sits behind a gap between two traps.
    237: lambda n, k: guard_shot(n, k, (0.7, -5.8), -55.2, 3.4, [RIGHT_FACE, LEFT_FACE], 4.4, speed=11,
                                 style="hole", last_star=0.36, gap_at=0.7),
    # One ball, two blocks: the slanted first mirrors the ball off the left wall to the second. The last block
    # sits behind a gap between two traps.
    238: lambda n, k: chain_shot(n, k, (0.9, -4.4), -10.1, 5.4, 68.1, [LEFT_FACE], 3.8, speed=13, style="hole",
                                 last_star=0.36, gap_at=0.7),
    # One ball, two blocks: the slanted first mirrors the ball off the right wall to the second. A trap slides
    # across the shot. The last block sits behind a gap between two traps.
    239: lambda n, k: chain_shot(n, k, (-2.1, -5.6), -24.2, 5.5, -84.8, [RIGHT_FACE], 3.5, speed=17, style="hole",
                                 last_star=0.36, gap_at=0.7, cross=(1, 0.5, 3.0, 1.5)),
    # 3 balls, one angle, one turning door: each of its angles sends a ball to its own block.
    240: lambda n, k: door_balls(n, k, (-1.3, -5.7), 10.8, 6.2,
                                 [(-45, [], 2.8), (-90, [], 3.1), (-120, [RIGHT_FACE], 2.2)], speed=11,
                                 style="hole"),
    # The door struck twice, by way of the left wall and back, to the block. The last block sits behind a gap
    # between two traps.
    241: lambda n, k: door_shot(n, k, (-0.2, -5.6), -0.2, 4.6, 90, LEFT_FACE, -60.6, [], 2.7, speed=15,
                                style="hole", last_star=0.45, gap_at=0.7),
    # Through the extra ball on the way off the roof to the first block; the extra ball's ball takes the last
    # star and the second block. The last block sits behind a gap between two traps.
    242: lambda n, k: extra_shot(n, k, (1.9, -4.5), 18.6, [ROOF_FACE], 4.9, (0, 0.4), 87.1, [], 4.0, speed=17,
                                 style="hole", last_star=0.36, gap_at=0.7),
    # Off the left wall and the roof to the block; a post hides the straight line. The last block sits behind
    # a gap between two traps.
    243: lambda n, k: bank_shot(n, k, (-0.2, -4.1), 42.2, [LEFT_FACE, ROOF_FACE], 2.6, speed=14, style="hole",
                                post=1.8, last_star=0.36, gap_at=0.7),
    # One ball, two blocks: the slanted first mirrors the ball to the second. The last block sits behind a gap
    # between two traps.
    244: lambda n, k: chain_shot(n, k, (-0.9, -4.3), -2.8, 6.6, -81.5, [], 3.7, speed=15, style="hole",
                                 last_star=0.36, gap_at=0.7),
    # A shot that 2 frozen pins fold the ball to the block. The last block sits behind a gap between two traps.
    245: lambda n, k: mirror_shot(n, k, (0.2, -5.0), 33.6, [(3.7, 10), (3.6, -60)], 2.5, speed=12, style="hole",
                                  post=0, last_star=0.36, gap_at=0.7),
    # The door struck twice, by way of the left wall and back, then off the right wall, to the block. A trap
    # slides across the shot. The last block sits behind a gap between two traps.
    246: lambda n, k: door_shot(n, k, (0.2, -4.2), -18.5, 4.5, 90, LEFT_FACE, -39.9, [RIGHT_FACE], 3.2, speed=11,
                                style="hole", last_star=0.36, gap_at=0.7, cross=(1, 0.5, 4.0, 1.2)),
    # One ball, two blocks: the slanted first mirrors the ball off the right wall to the second. The last
    # block sits behind a gap between two traps.
    247: lambda n, k: chain_shot(n, k, (-3.0, -4.2), -31.3, 4.9, -117.4, [RIGHT_FACE], 2.7, speed=15, style="hole",
                                 last_star=0.36, gap_at=0.7),
    # The door struck twice, by way of the left wall and back, to the block. The last block sits behind a gap
    # between two traps.
    248: lambda n, k: door_shot(n, k, (1.9, -5.3), 21.3, 4.1, 90, LEFT_FACE, -66.4, [], 3.2, speed=13, style="hole",
                                last_star=0.36, gap_at=0.7),
    # Off the left wall and the roof to the block, the last leg through a gap between traps; a post hides the
    # straight line.
    249: lambda n, k: bank_shot(n, k, (-2.1, -3.8), 37.1, [LEFT_FACE, ROOF_FACE], 2.8, speed=14, style="hole",
                                post=1.4, slit_at=(2, 0.5, 1.1), last_star=0.36, gap_at=0.7),
    # The finale: the door struck twice by way of the right wall, then the roof, and down through a narrow
    # gap between traps to the block: the longest planned shot of the game.
    250: lambda n, k: door_shot(n, k, (2.4, -6.2), 8.0, 6.0, -90, RIGHT_FACE, 25.0, [ROOF_FACE], 4.0, speed=15,
                                style="trap", post=1.6, last_star=0.3, gap_at=0.7,
                                extra=[box("Screen", -1.1, 1.0, 1.2, 0.3, rotation=-60)]),
}

# The width of the piece that decides each level's window (the last block,
# or the gap in front of it), tuned to the level's place in the difficulty curve.
SIZES = {213: 0.5, 214: 0.6, 215: 0.6, 216: 0.6, 217: 0.5, 218: 0.5, 219: 0.5, 220: 1.5, 221: 1.22, 222: 1.22,
    223: 0.75, 224: 1.22, 225: 1.67, 226: 1.94, 227: 0.85, 228: 1.22, 229: 1.05, 230: 1.4, 231: 1.22, 232: 1.05,
    233: 0.9, 234: 1.22, 235: 0.95, 236: 1.2, 237: 1.22, 238: 0.9, 239: 1.94, 240: 0.5, 241: 0.85, 242: 1.5,
    243: 0.799, 244: 0.95, 245: 0.65, 246: 1.691, 247: 0.85, 248: 1.67, 249: 0.75, 250: 0.807}

LEVELS = {n: plan(n, SIZES[n]) for n, plan in PLANS.items()}
# Angles (degrees, counter-clockwise, 0 = straight up): the solver's pick, the middle of the widest
# three-star range.
HINTS = {213: -37.0, 214: 16.0, 215: 22.5, 216: 17.0, 217: 38.0, 218: 34.5, 219: 14.0, 220: -57.0, 221: -24.5,
    222: -23.0, 223: -12.5, 224: -3.5, 225: 60.5, 226: 39.0, 227: 2.0, 228: -2.0, 229: -51.5, 230: 54.0, 231: 18.5,
    232: -19.0, 233: -23.0, 234: -32.5, 235: 26.5, 236: 57.5, 237: -55.0, 238: -10.0, 239: -22.5, 240: 10.5,
    241: -0.5, 242: 18.5, 243: 42.0, 244: -3.0, 245: 33.5, 246: -18.0, 247: -31.5, 248: 21.5, 249: 37.0, 250: 8.0}
