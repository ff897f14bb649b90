"""Levels 31-62, the middle of the first world: round bumpers, roof banks and
stars off the path come in alone, then the pieces of the first thirty
levels meet in pairs and threes. Every arena is open somewhere, so a miss
leaves instead of zig-zagging on."""
from builders import (box, bumper, direction_ball, extra_ball, level, moving, open_arena, orbiting, pinned_block,
                      pit, push_block, star, target, trap, turning_block, wall_block, waypoint, wedge)

SPEED = 14  # the slingshot's usual launch speed; pick-ups carry it

ALL = (-6.8, 6.4)           # a side left open from the floor to the roof
LOW = (-6.8, -3.4)          # a gap low in a side wall: flat shots leave through it
ROOF = (-4.7, 4.7)          # the whole roof open


def arena(left=(), right=(), roof=()):
    """The open arena of these levels (builders.open_arena)."""
    return open_arena(left=list(left), right=list(right), roof=list(roof))


def post_and_bar(n, sling, post, bar, stars, speed=SPEED, posts=1, balls=1):
    """A trap post (or two) between the slingshot and a long block: pass on
    either side; the stars mark one of the ways."""
    (px, py), (bx, by, bw) = post, bar
    traps = [trap(f"x{i + 1}", px + i * 2.6, py, 1.2, 0.45, rotation=90) for i in range(posts)]
    return level(n, balls, [*traps, target("t1", bx, by, bw, 0.5), *stars], speed=speed, sling=sling,
                 arena=arena([ALL], [ALL], [ROOF]))


def _along(a, b, fractions):
    """Points at `fractions` of the way from a to b."""
    return [(round(a[0] + (b[0] - a[0]) * f, 2), round(a[1] + (b[1] - a[1]) * f, 2)) for f in fractions]


def _stars(points):
    return [star(f"s{i + 1}", x, y) for i, (x, y) in enumerate(points)]


def gate_shot(n, sling, gate_y, gap, target_x, target_w, speed=SPEED, trap_gate=False, extra=(), balls=1,
              target_y=4.6, left=(ALL,), right=(ALL,), roof=((-4.7, -2.6), (2.6, 4.7)), slide=None, aim_x=None):
    """A wall across the arena with one gap (or a row of traps with one gap),
    the block beyond (sliding along a track when `slide` is given): thread
    the gap. The stars lie on the line through the
    gap's middle (or `aim_x`), the last one just short of the block."""
    x0, x1 = gap
    piece = (lambda name, a, b: trap(name, (a + b) / 2, gate_y, b - a, 0.4)) if trap_gate else \
        (lambda name, a, b: box(name, (a + b) / 2, gate_y, b - a, 0.4))
    block = target("t1", target_x, target_y, target_w, 0.5)
    if slide:  # (the far end of its track, its speed)
        block = moving(block, ["w1"], slide[1])
        extra = [waypoint("w1", slide[0], target_y), *extra]
    objects = [piece("Gate left", -4.3, x0), piece("Gate right", x1, 4.3), block, *extra]
    mid = ((x0 + x1) / 2 if aim_x is None else aim_x, gate_y)
    far = (sling[0] + (mid[0] - sling[0]) * (target_y - 0.6 - sling[1]) / (mid[1] - sling[1]), target_y - 0.6)
    points = _along(sling, mid, [0.45]) + [mid] + _along(mid, far, [0.75])
    return level(n, balls, objects + _stars(points), speed=speed, sling=sling,
                 arena=arena(left, right, roof))


def window_shot(n, sling, wall_x, window, goal_x, goal_size, speed=SPEED, extra=(), balls=1,
                left=(ALL,), right=(ALL,), roof=(ROOF,)):
    """An inner wall from floor to roof with one window, and the block on
    the line from the slingshot through the window's middle, where it
    reaches `goal_x` (no block when `goal_size` is None: `extra` holds what
    to hit there): shoot through the window. The stars lie on that line."""
    y0, y1 = window
    mid = (wall_x, (y0 + y1) / 2)
    goal = (goal_x, round(mid[1] + (goal_x - wall_x) * (mid[1] - sling[1]) / (wall_x - sling[0]), 2))
    objects = [box("Inner wall low", wall_x, (-7.5 + y0) / 2, 0.3, y0 + 7.5),
               box("Inner wall high", wall_x, (y1 + 6.0) / 2, 0.3, 6.0 - y1),
               *([target("t1", goal[0], goal[1], goal_size[0], goal_size[1])] if goal_size else []), *extra]
    points = _along(sling, mid, [0.5]) + [mid] + _along(mid, goal, [0.6])
    return level(n, balls, objects + _stars(points), speed=speed, sling=sling, arena=arena(left, right, roof))


def crate_out(n, sling, crate, size, side, gap, extra=(), speed=SPEED, balls=1, aim=None, roof=(ROOF,)):
    """A crate beside a gap in a side wall (`side` -1 left, 1 right): strike
    it from the slingshot's side and it leaves. The stars lie on the line
    to the point aimed at (the crate's centre unless `aim` is given)."""
    aim = aim or crate
    objects = [push_block("p1", crate[0], crate[1], size=size), *extra]
    points = _along(sling, aim, [0.3, 0.55, 0.78])
    gaps = [LOW, gap] if gap[0] > LOW[1] + 0.5 else [gap]  # flat misses leave low on that side too
    walls = (gaps, [ALL]) if side < 0 else ([ALL], gaps)
    return level(n, balls, objects + _stars(points), speed=speed, sling=sling, arena=arena(*walls, roof))


LEVELS = {
    # A round bumper alone: the tall block on the left wall is in plain sight, but the stars
    # lie on the way that glances off the bumper's flank.
    31: level(31, 1, [bumper("Bumper", 1.0, -2.0, 1.8), target("t1", -3.95, -2.0, 0.5, 2.8),
                      star("s1", 0.0, -4.0), star("s2", -1.5, -3.0), star("s3", -3.0, -2.9)],
              sling=(1.2, -6.0), arena=arena([ALL], [ALL], [ROOF])),
    # The roof as a mirror: the block sits on a pedestal, hidden from below; shoot up at the
    # roof and the ball comes down onto it.
    32: level(32, 1, [box("Pedestal", 1.8, 1.6, 2.0, 0.4), target("t1", 1.8, 2.1, 2.0, 0.5),
                      star("s1", -0.58, -0.43), star("s2", -0.08, 2.17), star("s3", 0.92, 4.3)],
              sling=(-1.2, -3.0), arena=arena([ALL], [ALL])),
    # A slanted gate with one gap, the slingshot low on the right and a slow ball: thread the
    # gap up and to the left.
    33: level(33, 1, [box("Gate left", -2.6, 1.4, 3.6, 0.35, rotation=15), box("Gate right", 2.8, 2.4, 3.0, 0.35,
                                                                           rotation=15),
                      target("t1", -1.0, 5.0, 3.0, 0.5),
                      star("s1", 1.6, -2.2), star("s2", 0.2, 1.9), star("s3", -0.6, 4.0)],
              speed=11, sling=(2.6, -5.8), arena=arena([ALL], [LOW], [(-4.7, -2.6)])),
    # The direction ball sends the shot right along one line, whatever reached it: into the
    # crate, which leaves by the open right side (a post hides the crate from below).
    34: crate_out(34, (-0.6, -5.6), (2.6, 0.4), 1.3, 1, ALL,
                  extra=[*direction_ball("d1", -0.6, 0.0, [-80], SPEED), box("Post", 1.4, -1.4, 0.3, 2.4)],
                  aim=(-0.6, 0.0)),
    # A wedge turns the shot left, over the trap that guards the straight way to the block on
    # the left wall.
    35: level(35, 1, [trap("x1", -1.6, -2.2, 2.4, 0.4), wedge("Wedge", 1.8, 0.6, [(1.2, -1.2), (1.2, 1.2), (-1.2, 1.2)]),
                      target("t1", -3.95, 1.0, 0.5, 2.8),
                      star("s1", 1.4, -2.6), star("s2", -0.4, 1.0), star("s3", -2.6, 1.0)],
              sling=(1.4, -5.6), arena=arena([LOW], [ALL], [ROOF])),
    # A rest: a trap post and a long block, a slow ball from the left.
    36: post_and_bar(36, (-1.8, -5.4), (-1.0, 1.4), (0.0, 4.6, 6.4),
                     [star("s1", -1.2, -2.6), star("s2", -0.25, 1.4), star("s3", 0.25, 3.0)], speed=10),
    # Stars for the second ball: the first breaks the shield, the second flies through its
    # place, past the star it hid, to the block beyond.
    37: level(37, 2, [target("t1", 0.8, -0.6, 2.4, 0.5, rotation=20), star("s2", 1.25, 0.6),
                      target("t2", 2.0, 4.4, 2.6, 0.5, rotation=20),
                      star("s1", 0.3, -2.6), star("s3", 1.7, 2.6)],
              sling=(-0.2, -5.0), arena=arena([ALL], [(-6.8, 6.4)], [ROOF])),
    # Two frozen pins hand the ball across and up to the block under the roof, beside a gap.
    38: level(38, 1, [pinned_block("m1", -2.2, -2.4, 2.8, 0.3, (0, 0), frozen=True, rotation=45),
                      pinned_block("m2", 2.4, -2.4, 3.2, 0.3, (0, 0), frozen=True, rotation=45),
                      box("Screen", 0.8, 2.2, 0.3, 3.4), target("t1", 2.5, 4.4, 2.8, 0.5),
                      star("s1", -2.2, -4.3), star("s2", 0.1, -2.4), star("s3", 2.4, 1.6)],
              sling=(-2.2, -6.2), arena=arena([ALL], [ALL], [(-4.7, 1.0)])),
    # A row of traps with one gap, the slingshot on the left and a bumper beside the gap's way
    # that throws the near misses away.
    39: gate_shot(39, (-2.2, -5.6), 1.2, (-1.2, 0.8), 0.8, 3.4, trap_gate=True,
                  extra=[bumper("Bumper", 2.6, -2.0, 0.7)]),
    # One shot, two blocks on both sides: the extra ball on the way sends its ball left while
    # the shot goes on right; the slingshot sits high on the left.
    40: level(40, 1, [extra_ball("e1", -1.0, -0.8, 80, SPEED), target("t1", 1.4, 4.4, 2.6, 0.5, rotation=-20),
                      target("t2", -3.95, -0.1, 0.5, 2.4),
                      star("s1", -1.5, -2.0), star("s2", -2.6, -0.5), star("s3", 0.4, 2.2)],
              sling=(-2.2, -3.6), arena=arena([(-6.8, -2.0), (2.0, 6.4)], [ALL], [ROOF])),
    # A block slides to and fro above a gate with one gap: the shot through the gap meets it
    # wherever it is.
    41: gate_shot(41, (2.4, -5.4), 1.6, (0.2, 2.4), 0.6, 2.8, slide=(-0.8, 0.7)),
    # A window low in an inner wall, the slingshot low on the left and the block on the right
    # wall.
    42: window_shot(42, (-3.0, -5.0), 0.0, (-3.0, 0.0), 3.95, (0.5, 3.6)),
    # A rest: a wide gate, a wide block, a fast ball.
    43: level(43, 1, [box("Gate left", -3.1, 0.6, 2.4, 0.35), box("Gate right", 2.7, 0.6, 3.2, 0.35),
                      target("t1", -0.2, 4.4, 3.6, 0.5),
                      star("s1", -0.1, -2.8), star("s2", -0.2, 0.6), star("s3", -0.3, 3.0)],
              speed=17, sling=(0.2, -6.0), arena=arena([ALL], [ALL], [ROOF])),
    # A crate by a gap in the left wall and a bumper below it that turns away the shots from
    # under the crate.
    44: crate_out(44, (2.4, -5.2), (-3.3, 1.2), 1.6, -1, (0.0, 2.6),
                  extra=[bumper("Bumper", -1.6, -2.6, 0.7)]),
    # A window in an inner wall on the right, a bumper beside it that turns the near misses
    # away, and the block on the left wall.
    45: window_shot(45, (3.0, -5.0), 0.8, (-3.6, -1.0), -3.95, (0.5, 3.6),
                    extra=[bumper("Bumper", -0.6, -4.4, 0.6)]),
    # A wedge turns a straight shot right, along to the crate by the gap in the right wall (a
    # post hides the crate from below).
    46: level(46, 1, [wedge("Wedge", -1.6, 0.4, [(-1.2, -1.2), (1.2, 1.2), (-1.2, 1.2)]),
                      push_block("p1", 3.3, 0.7, size=1.8), box("Post", 2.0, -1.6, 0.3, 2.0),
                      star("s1", -1.6, -3.0), star("s2", 0.4, 0.4), star("s3", 1.7, 0.4)],
              sling=(-1.6, -5.6), arena=arena([ALL], [(-6.8, 1.8)], [ROOF])),
    # A hinged bar sweeps the star beside it and knocks the crate off into the pit.
    47: level(47, 1, [pinned_block("b1", 0.6, 0.4, 2.6, 0.3, (1.3, 0), speed_rotate=3),
                      push_block("p1", 0.8, 2.6, rotation=45, bounciness=0.9), pit("Pit", 3.3, 2.6, 1.6, 2.0),
                      box("Floor left", -2.5, -1.8, 3.6, 0.3), box("Floor right", 2.8, -1.8, 3.0, 0.3),
                      star("s1", 0.6, -3.4), star("s2", -0.8, 1.4), star("s3", 2.3, 2.7)],
              arena=arena([ALL], [LOW], [ROOF])),
    # A turning door fills the gate's gap: the first ball strikes it open, the second flies
    # past it on the same line.
    48: gate_shot(48, (1.8, -5.6), 1.0, (-1.2, 1.6), -0.6, 3.4, balls=2, aim_x=0.95,
                  extra=[turning_block("g1", 0.2, 1.0, 2.7, 0.2, [0, 90])]),
    # The roof again, now lined with traps but for one plain stretch: bank off that stretch
    # down onto the block on its pedestal.
    49: level(49, 1, [trap("x1", -3.05, 5.75, 2.5, 0.3), trap("x2", 2.25, 5.75, 4.1, 0.3),
                      box("Pedestal", -1.8, 1.6, 2.0, 0.4), target("t1", -1.8, 2.1, 2.0, 0.5),
                      star("s1", 0.62, 0.52), star("s2", -0.35, 4.04), star("s3", -1.32, 4.08)],
              sling=(1.6, -3.0), arena=arena([ALL], [ALL])),
    # A rest: a big crate by a wide gap in the left wall, the slingshot on the right.
    50: level(50, 1, [push_block("p1", -3.0, 0.6, size=2.4), box("Sill", -3.3, -0.9, 2.0, 0.3),
                      star("s1", 1.2, -3.2), star("s2", -0.4, -1.6), star("s3", -1.7, -0.6)],
              sling=(2.8, -5.2), arena=arena([(-0.7, 2.4)], [ALL], [ROOF])),
    # Two round bumpers stand before a long block: pass between them, or be thrown away.
    51: level(51, 1, [bumper("Bumper 1", -1.6, 0.8, 0.8), bumper("Bumper 2", 1.4, 0.8, 0.8),
                      target("t1", 0.0, 4.6, 6.4, 0.5),
                      star("s1", -0.7, -2.4), star("s2", -0.15, 0.8), star("s3", 0.2, 3.0)],
              sling=(-1.0, -5.8), arena=arena([ALL], [ALL], [ROOF])),
    # A crate in a gap high in the right wall; a trap below the gap catches the low shots.
    52: crate_out(52, (-2.0, -5.6), (3.2, 2.6), 2.0, 1, (1.3, 4.1),
                  extra=[trap("x1", 3.3, 0.4, 2.0, 0.3)]),
    # A fast ball through a low window in an inner wall near the right wall, to the block on the
    # right wall.
    53: window_shot(53, (-1.8, -5.4), 1.6, (-3.0, -0.6), 3.95, (0.5, 3.4), speed=17),
    # A block slides to and fro behind a gap between two traps; the star waits in the gap.
    54: level(54, 1, [trap("x1", -2.8, 1.6, 3.0, 0.4), trap("x2", 2.4, 1.6, 3.8, 0.4),
                      moving(target("t1", -1.2, 4.6, 2.6, 0.5), ["w1"], 0.7), waypoint("w1", 0.6, 4.6),
                      star("s1", -0.4, -2.2), star("s2", -0.55, 1.6), star("s3", -0.6, 3.4)],
              sling=(-0.2, -5.4), arena=arena([LOW, (3.0, 6.4)], [LOW, (3.0, 6.4)])),
    # A crate in a gap low in the left wall, a trap roof over it that catches the high shots.
    55: crate_out(55, (2.2, -5.0), (-3.5, -1.0), 1.0, -1, (-1.7, -0.3),
                  extra=[trap("x1", -3.5, 0.4, 1.6, 0.3)]),
    # A turning direction ball and three balls: left, up and right, a block each way.
    56: level(56, 3, [*direction_ball("d1", 0.4, -1.0, [45, 0, -45], SPEED, turning=True),
                      target("t1", -3.0, 2.4, 2.0, 0.5, rotation=45), target("t2", 0.4, 4.6, 2.0, 0.5),
                      target("t3", 3.6, 2.4, 2.0, 0.5, rotation=-45),
                      star("s1", 0.1, -3.4), star("s2", -1.4, 1.0), star("s3", 0.4, 2.4)],
              sling=(0.0, -5.8), arena=arena([ALL], [ALL], [ROOF])),
    # A rest: a wide window in an inner wall on the left, the block behind it.
    57: window_shot(57, (1.6, -5.6), -1.8, (-2.0, 3.4), -3.95, (0.5, 4.4)),
    # Two bumpers: off the first, onto the second, up to the block.
    58: level(58, 1, [bumper("Bumper 1", 1.4, -2.4, 0.8), bumper("Bumper 2", -1.8, 0.4, 0.8),
                      target("t1", 0.4, 4.6, 4.4, 0.5), box("Screen", 2.0, 2.0, 2.8, 0.3),
                      star("s1", 1.0, -4.2), star("s2", -0.4, -1.0), star("s3", -0.4, 2.8)],
              sling=(0.8, -6.0), arena=arena([ALL], [ALL], [ROOF])),
    # Two trap posts before a long block: pass between or beside them.
    59: post_and_bar(59, (0.6, -5.6), (-1.4, 1.0), (-0.2, 4.6, 6.6),
                     [star("s1", 0.1, -2.8), star("s2", -0.55, 1.0), star("s3", -0.95, 3.0)], posts=2),
    # A crate in the left wall's gap and two trap posts guarding the straight way to it.
    60: crate_out(60, (2.4, -5.6), (-3.3, -0.4), 1.4, -1, (-1.4, 0.8),
                  extra=[trap("x1", -1.2, -3.6, 1.6, 0.3, rotation=90), trap("x2", 0.2, 1.2, 1.6, 0.3, rotation=90)]),
    # A gate of traps with a gap in the middle and the block behind a trap post beyond it.
    61: gate_shot(61, (-0.4, -5.6), 0.6, (-1.1, 1.1), -1.2, 3.4, trap_gate=True,
                  extra=[trap("x3", 0.6, 3.0, 1.2, 0.3, rotation=90)]),
    # The last of these: two banks, right wall then left, up to the wide block above the
    # ledge; a trap on the left wall spoils the single bank off it.
    62: level(62, 1, [target("t1", 0.9, 4.9, 4.4, 0.5, rotation=-30), box("Ledge", 1.2, 3.2, 3.8, 0.3),
                      trap("x1", -4.1, -0.6, 2.0, 0.4, rotation=-90),
                      star("s1", 2.0, -3.97), star("s2", 0, -0.16), star("s3", -2.0, 3.65)],
              arena=open_arena(left=[LOW, (4.0, 6.4)], right=[(-6.8, -4.2), (1.0, 6.4)], roof=[(3.2, 4.7)])),
}

HINTS = {
    31: 30.0,
    32: -13.5,
    33: 17.5,
    34: 0.0,
    35: 1.5,
    36: -14.5,
    37: -14.0,
    38: -5.0,
    39: -16.0,
    40: -24.5,
    41: 8.5,
    42: -40.5,
    43: 3.0,
    44: 42.0,
    45: 39.0,
    46: -2.0,
    47: -5.5,
    48: 7.5,
    49: 15.0,
    50: 41.5,
    51: -7.5,
    52: -31.0,
    53: -44.5,
    54: 2.0,
    55: 55.0,
    56: -5.0,
    57: 29.0,
    58: 9.0,
    59: 8.5,
    60: 45.0,
    61: -2.5,
    62: -58.5,
}
