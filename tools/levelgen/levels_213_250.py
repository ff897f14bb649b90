"""Levels 213-250, the end of world 3: the planned shots of the levels
before in their hardest forms, to the finale. Each level's shot banks only
on plain patches of a rim that is otherwise traps or holes, so a miss ends
at once and the way is there to be read."""
from builders import LEFT_FACE, RIGHT_FACE, ROOF_FACE  # noqa: F401 (the lines below name them)
from levels_188_212 import bank_shot, chain_shot, door_balls, door_shot, guard_shot, mirror_shot

PLANS = {
    # Off the right wall and the roof to the block; a post hides the straight line.
    213: lambda n, k: bank_shot(n, k, (1.5, -5.6), -18.7, [RIGHT_FACE, ROOF_FACE], 2.9, speed=12, style="hole", post=1.8),
    # The door struck twice, by way of the right wall and back, to the block.
    214: lambda n, k: door_shot(n, k, (2.3, -4.8), 13.4, 4.8, -90, RIGHT_FACE, 42.6, [], 2.1, speed=14, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the roof to the block.
    215: lambda n, k: guard_shot(n, k, (-1.5, -4.3), -19.8, 4.4, [ROOF_FACE], 2.6, speed=16, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall to the block.
    216: lambda n, k: guard_shot(n, k, (-0.2, -3.9), -58.9, 3.8, [RIGHT_FACE], 5.0, speed=11, style="hole"),
    # A shot that 2 frozen pins fold the ball to the block.
    217: lambda n, k: mirror_shot(n, k, (0.5, -5.6), -23.9, [(4.8, -10), (3.7, 90)], 3.9, speed=12, style="hole", post=1.4),
    # One ball, two blocks: the slanted first mirrors the ball off the left wall to the second.
    218: lambda n, k: chain_shot(n, k, (-2.0, -6.2), 11.0, 5.6, 110.1, [LEFT_FACE], 4.5, speed=16, style="hole"),
    # 2 balls, one angle, one turning door: each of its angles sends a ball to its own block.
    219: lambda n, k: door_balls(n, k, (-0.4, -4.0), -10.5, 5.0, [(90, [LEFT_FACE], 2.8), (-75, [RIGHT_FACE], 2.9)], speed=12, style="hole"),
    # Off the right wall and the roof to the block; a post hides the straight line.
    220: lambda n, k: bank_shot(n, k, (2.1, -4.2), -24.6, [RIGHT_FACE, ROOF_FACE], 4.1, speed=11, style="hole", post=1.4),
    # The door struck twice, by way of the roof and back, then off the right wall, to the block.
    221: lambda n, k: door_shot(n, k, (2.0, -5.6), 3.0, 4.4, 0, ROOF_FACE, -65.3, [RIGHT_FACE], 3.4, speed=14, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall to the block.
    222: lambda n, k: guard_shot(n, k, (-2.9, -3.8), -49.4, 3.0, [RIGHT_FACE], 4.3, speed=17, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the roof and the right wall to the block.
    223: lambda n, k: guard_shot(n, k, (0.6, -6.2), -10.6, 3.8, [ROOF_FACE, RIGHT_FACE], 4.9, speed=11, style="hole"),
    # A shot that one frozen pin turns the ball to the block.
    224: lambda n, k: mirror_shot(n, k, (0.5, -4.2), 35.0, [(3.8, -20)], 4.3, speed=18, style="hole", post=1.4),
    # One ball, two blocks: the slanted first mirrors the ball to the second.
    225: lambda n, k: chain_shot(n, k, (1.9, -6.2), -9.5, 6.9, 63.4, [], 3.4, speed=18, style="hole"),
    # 2 balls, one angle, one turning door: each of its angles sends a ball to its own block.
    226: lambda n, k: door_balls(n, k, (1.6, -4.1), -6.9, 6.5, [(60, [], 2.5), (120, [LEFT_FACE], 3.4)], speed=16, style="hole"),
    # Off the left wall to the block; a post hides the straight line.
    227: lambda n, k: bank_shot(n, k, (1.1, -4.2), 64.7, [LEFT_FACE], 4.4, speed=17, style="hole", post=1.8),
    # The door struck twice, by way of the right wall and back, to the block.
    228: lambda n, k: door_shot(n, k, (1.1, -6.3), 1.0, 4.4, -90, RIGHT_FACE, 27.6, [], 2.0, speed=12, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall to the block.
    229: lambda n, k: guard_shot(n, k, (-0.4, -6.1), -33.3, 4.0, [RIGHT_FACE], 4.5, speed=15, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall to the block.
    230: lambda n, k: guard_shot(n, k, (-1.2, -5.9), -42.9, 3.7, [RIGHT_FACE], 2.8, speed=14, style="hole"),
    # A shot that one frozen pin turns the ball to the block.
    231: lambda n, k: mirror_shot(n, k, (0.6, -5.9), 38.3, [(5.4, -90)], 4.0, speed=18, style="hole", post=1.4),
    # One ball, two blocks: the slanted first mirrors the ball off the right wall to the second.
    232: lambda n, k: chain_shot(n, k, (-1.7, -3.9), 7.1, 5.7, -74.3, [RIGHT_FACE], 3.2, speed=16, style="hole"),
    # 2 balls, one angle, one turning door: each of its angles sends a ball to its own block.
    233: lambda n, k: door_balls(n, k, (-0.4, -6.2), -1.0, 5.7, [(-90, [], 2.5), (45, [LEFT_FACE], 2.8)], speed=18, style="hole"),
    # Off the left wall to the block, the last leg through a gap between traps; a post hides the straight line.
    234: lambda n, k: bank_shot(n, k, (0.2, -4.6), 54.1, [LEFT_FACE], 2.8, speed=14, style="hole", post=1.8, slit_at=(1, 0.5, 0.9)),
    # The door struck twice, by way of the left wall and back, then off the right wall, to the block.
    235: lambda n, k: door_shot(n, k, (1.3, -4.4), 22.7, 5.5, 90, LEFT_FACE, -63.0, [RIGHT_FACE], 3.4, speed=14, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall and the left wall to the block.
    236: lambda n, k: guard_shot(n, k, (0.9, -5.0), -57.9, 3.2, [RIGHT_FACE, LEFT_FACE], 2.6, speed=18, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall to the block.
    237: lambda n, k: guard_shot(n, k, (-2.6, -6.2), -36.6, 3.8, [RIGHT_FACE], 2.7, speed=16, style="hole"),
    # A shot that one frozen pin turns the ball to the block.
    238: lambda n, k: mirror_shot(n, k, (-0.3, -5.6), 30.2, [(4.3, -60)], 3.4, speed=18, style="hole", post=1.4),
    # One ball, two blocks: the slanted first mirrors the ball off the left wall to the second.
    239: lambda n, k: chain_shot(n, k, (-0.2, -4.0), -30.2, 6.4, 75.8, [LEFT_FACE], 3.5, speed=11, style="hole"),
    # 2 balls, one angle, one turning door: each of its angles sends a ball to its own block.
    240: lambda n, k: door_balls(n, k, (0.2, -5.0), -5.2, 6.5, [(120, [], 2.3), (-90, [], 2.4)], speed=15, style="hole"),
    # Off the right wall to the block; a post hides the straight line.
    241: lambda n, k: bank_shot(n, k, (-1.8, -6.3), -47.1, [RIGHT_FACE], 4.5, speed=16, style="hole", post=1.8),
    # The door struck twice, by way of the left wall and back, to the block.
    242: lambda n, k: door_shot(n, k, (2.1, -4.2), 17.3, 4.3, 90, LEFT_FACE, 2.2, [], 3.2, speed=14, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the roof and the right wall to the block.
    243: lambda n, k: guard_shot(n, k, (-1.9, -6.1), -23.5, 3.3, [ROOF_FACE, RIGHT_FACE], 4.9, speed=15, style="hole"),
    # Two balls, one angle: the first breaks the guard, the second flies through its place off the right wall to the block.
    244: lambda n, k: guard_shot(n, k, (0.1, -5.9), -48.9, 3.5, [RIGHT_FACE], 3.4, speed=14, style="hole"),
    # A shot that one frozen pin turns the ball to the block.
    245: lambda n, k: mirror_shot(n, k, (0.3, -5.0), -23.6, [(3.0, 60)], 4.2, speed=18, style="hole", post=1.4),
    # One ball, two blocks: the slanted first mirrors the ball to the second.
    246: lambda n, k: chain_shot(n, k, (2.8, -3.9), 10.9, 5.5, 92.3, [], 2.7, speed=12, style="hole"),
    # 2 balls, one angle, one turning door: each of its angles sends a ball to its own block.
    247: lambda n, k: door_balls(n, k, (-2.6, -4.1), -1.6, 6.8, [(-120, [], 3.4), (-45, [], 3.1)], speed=15, style="hole"),
    # Off the right wall to the block; a post hides the straight line.
    248: lambda n, k: bank_shot(n, k, (1.1, -6.1), -50.4, [RIGHT_FACE], 4.9, speed=16, style="hole", post=1.4),
    # The door struck twice, by way of the right wall and back, to the block.
    249: lambda n, k: door_shot(n, k, (-1.1, -5.1), 1.2, 5.2, -90, RIGHT_FACE, 28.6, [], 2.8, speed=11, style="hole"),
    # The door struck twice, by way of the roof and back, then off the left wall, to the block.
    250: lambda n, k: door_shot(n, k, (0.5, -4.7), -9.8, 6.0, 0, ROOF_FACE, 66.6, [LEFT_FACE], 2.6, speed=17, style="hole"),
}

# The width of the piece that decides each level's window (the last block,
# mostly), tuned to the level's place in the difficulty curve.
SIZES = {213: 0.9, 214: 0.9, 215: 0.25, 216: 0.342, 217: 0.1, 218: 0.25, 219: 0.316, 220: 0.379, 221: 0.9,
    222: 0.292, 223: 0.695, 224: 0.1, 225: 0.1, 226: 0.9, 227: 0.25, 228: 0.25, 229: 0.25, 230: 0.343, 231: 0.1,
    232: 0.357, 233: 0.25, 234: 0.25, 235: 0.9, 236: 0.1, 237: 0.537, 238: 0.1, 239: 0.387, 240: 0.1, 241: 0.113,
    242: 0.361, 243: 0.1, 244: 0.1, 245: 0.1, 246: 0.1, 247: 0.32, 248: 0.1, 249: 0.304, 250: 0.186}

LEVELS = {n: plan(n, SIZES[n]) for n, plan in PLANS.items()}
# Angles (degrees, counter-clockwise, 0 = straight up): the solver's pick, the middle of the widest
# three-star range.
HINTS = {213: -19.0, 214: 13.0, 215: -20.0, 216: -59.0, 217: -24.0, 218: 11.0, 219: -11.0, 220: -24.5, 221: 2.5,
    222: -50.0, 223: -10.5, 224: 35.0, 225: -9.5, 226: -6.5, 227: 64.5, 228: 1.0, 229: -33.5, 230: -43.5,
    231: 38.0, 232: 7.0, 233: 0.0, 234: 54.5, 235: 23.0, 236: -58.0, 237: -37.0, 238: 30.0, 239: -30.0, 240: -5.0,
    241: -47.0, 242: 17.0, 243: -23.5, 244: -49.0, 245: -24.0, 246: 11.0, 247: -3.5, 248: -50.5, 249: 1.0,
    250: -10.0}
