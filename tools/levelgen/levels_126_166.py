"""Levels 126-166, the second half of the second world: balls handed from
one direction ball to the next, extra balls whose balls fly through more
extra balls, push blocks knocked into each other, and targets riding
L-shaped and square rounds, each alone first and then with the older ideas.
Level 166 is the world's finale."""
from builders import (box, direction_ball, extra_ball, level, moving, open_arena, pit, push_block, star, target,
                      trap, turning_block, wall_block, waypoint)

# Misses leave: every arena has side exits beside the slingshot (a flat shot
# ends there at its first wall instead of zig-zagging up the room).


def room(sling_y, left=None, right=None, roof=(), low=2.2):
    """Side walls with exits from below the slingshot to `low` above it (or
    the given gaps), a roof with `roof` gaps, and the open floor."""
    left = [(sling_y - 1.5, sling_y + low)] if left is None else left
    right = [(sling_y - 1.5, sling_y + low)] if right is None else right
    return open_arena(left=left, right=right, roof=roof)


def stage(number, balls, objects, stars, sling, speed=14, **gaps):
    """A level in its room, with its three stars."""
    return level(number, balls, objects + [star(f"s{i + 1}", x, y) for i, (x, y) in enumerate(stars)],
                 speed=speed, sling=sling, arena=room(sling[1], **gaps))


def pocket(name, x, y, opening=0, width=1.5, depth=1.3, t=0.3):
    """Three walls round a target's nook, open towards `opening` (degrees,
    0 = up) so only a ball coming from there reaches inside."""
    import math
    a = math.radians(opening)
    ux, uy = -math.sin(a), math.cos(a)     # out of the opening
    px, py = uy, -ux                       # across it
    back = (x - ux * (depth / 2 + t / 2), y - uy * (depth / 2 + t / 2))
    parts = [box(f"{name} back", back[0], back[1], width + 2 * t, t, rotation=opening)]
    for s in (-1, 1):
        cx = x + px * s * (width / 2 + t / 2)
        cy = y + py * s * (width / 2 + t / 2)
        parts.append(box(f"{name} side {s:+d}", cx, cy, t, depth, rotation=opening))
    return parts


# ------------------------------------------------------------------ families

def chain(number, sling, balls_at, target_at, screens=(), extra=(), speed=14, balls=1, stars=(), **gaps):
    """Direction balls hand the ball on, one to the next, to a target no
    straight shot reaches. `balls_at`: (x, y, arrow angle) per direction ball."""
    objs = []
    for i, (x, y, ang) in enumerate(balls_at):
        objs += direction_ball(f"d{i + 1}", x, y, [ang], speed)
    tx, ty, trot, opening = target_at
    # Block and nook stand a little askew to the ball coming in, so that it
    # leaves the nook aside instead of falling back into the direction ball
    # that sent it (which would send it in again and again).
    objs.append(target("t1", tx, ty, 1.0, 0.45, rotation=trot + 15))
    objs += pocket("Nook", tx, ty, opening + 10)
    objs += [box(f"Screen {i + 1}", *s) for i, s in enumerate(screens)]
    objs += list(extra)
    return stage(number, balls, objs, stars, sling, speed, **gaps)


def cascade(number, sling, extras, targets, screens=(), extra=(), speed=14, balls=1, stars=(), **gaps):
    """An extra ball whose ball flies through another extra ball: every
    ball of the cascade has a target of its own. `extras`: (x, y, angle)."""
    objs = [extra_ball(f"e{i + 1}", x, y, ang, speed) for i, (x, y, ang) in enumerate(extras)]
    for i, t in enumerate(targets):
        # a target given as (x, y, "circling", rotation) rides a small square
        objs += circling(f"t{i + 1}", t[0], t[1], t[3]) if t[2] == "circling" else [target(f"t{i + 1}", *t)]
    objs += [box(f"Screen {i + 1}", *s) for i, s in enumerate(screens)]
    objs += list(extra)
    return stage(number, balls, objs, stars, sling, speed, **gaps)


def aim(p, q):
    """The arrow angle (0 = up, counter-clockwise) pointing from p to q."""
    import math
    return round(math.degrees(math.atan2(-(q[0] - p[0]), q[1] - p[1])), 2)


def riding(oid, start, corners, speed, w=0.8, h=0.8, rotation=0):
    """A target riding a round through `corners` and back to `start`."""
    wps = [waypoint(f"{oid}w{i + 1}", x, y) for i, (x, y) in enumerate(corners)]
    return [moving(target(oid, start[0], start[1], w, h, rotation=rotation), [w["id"] for w in wps], speed)] + wps


def circling(oid, x, y, rotation=0, side=0.8, speed=0.8):
    """A target wider than the square it circles (turned with it): a ball
    crossing the middle of the square always meets it."""
    import math
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    corner = lambda u, v: (round(x + u * c - v * s, 2), round(y + u * s + v * c, 2))
    h = side / 2
    return riding(oid, corner(-h, -h), [corner(h, -h), corner(h, h), corner(-h, h)], speed, w=side + 0.6, h=0.5,
                  rotation=rotation)


def along(start, angle, k, side=0.0):
    """The point `k` units from `start` along a shot at `angle`, moved `side`
    units to its right."""
    import math
    a = math.radians(angle)
    ux, uy = -math.sin(a), math.cos(a)
    return (round(start[0] + ux * k + uy * side, 2), round(start[1] + uy * k - ux * side, 2))


def plugged_tube(number, sling, angle, plug_at, length, side=1, speed=14, extra=(), stars=(), **gaps):
    """A block that opens the way for the next ball: a push block plugs the
    mouth of a tube with the target at its end. The first ball knocks it
    sideways into the pit beside the mouth; the second, shot the same way,
    flies up the empty tube."""
    plug = along(sling, angle, plug_at)
    end = along(sling, angle, plug_at + length)
    mid = plug_at + 0.6 + length / 2
    objs = [push_block("p1", plug[0], plug[1], rotation=angle),
            pit("Pit", *along(sling, angle, plug_at, side * 1.25), 1.0, 1.0),
            box("Tube left", *along(sling, angle, mid, -0.72), 0.3, length - 0.4, rotation=angle),
            box("Tube right", *along(sling, angle, mid, 0.72), 0.3, length - 0.4, rotation=angle),
            box("Tube end", *along(sling, angle, plug_at + length + 0.75), 1.74, 0.3, rotation=angle),
            target("t1", end[0], end[1], 1.0, 0.45, rotation=angle)]
    return stage(number, 2, objs + list(extra), stars, sling, speed, **gaps)


def leg_rider(number, sling, launcher, angle, leg=(1.5, 5.5), short=1.4, turn=1, speed=14, extra=(), stars=(),
              **gaps):
    """A target riding an L whose long leg lies along the direction ball's
    arrow: the ball the direction ball sends meets it wherever it is on that
    leg, which is most of its round."""
    start, corner = along(launcher, angle, leg[0]), along(launcher, angle, leg[1])
    end = along(launcher, angle, leg[1], turn * short)
    objs = [*direction_ball("d1", launcher[0], launcher[1], [angle], speed),
            *riding("t1", start, [corner, end, corner, start], 1.6, w=0.7, h=0.7, rotation=angle)]
    return stage(number, 1, objs + list(extra), stars, sling, speed, **gaps)


def relay_plug(number, sling, feeder, launcher, angle, plug_at=1.6, reach=4.2, side=-1, speed=14, extra=(),
               stars=(), **gaps):
    """A hand-over that opens the way: the feeder direction ball passes the ball
    to the launcher, whose line grazes the push block; the first ball knocks
    it aside into the pit off the line, the second flies on past its place to
    the target."""
    off = side * 0.3
    plug = along(launcher, angle, plug_at, off)
    objs = [*direction_ball("d1", feeder[0], feeder[1], [aim(feeder, launcher)], speed),
            *direction_ball("d2", launcher[0], launcher[1], [angle], speed),
            push_block("p1", plug[0], plug[1], rotation=angle),
            pit("Pit", *along(launcher, angle, plug_at + 0.8, side * 1.5), 1.0, 1.0),
            target("t1", *along(launcher, angle, plug_at + reach), 1.0, 0.45, rotation=angle + 20)]
    objs += pocket("Nook", *along(launcher, angle, plug_at + reach), opening=angle + 180)
    return stage(number, 2, objs + list(extra), stars, sling, speed, **gaps)


def free(number, sling, objs, speed=14, balls=1, stars=(), **gaps):
    return stage(number, balls, list(objs), stars, sling, speed, **gaps)


STARS = {
    126: [(2.25, 2.06), (-2.7, -0.01), (-1.33, -3.32)],
    127: [(1.37, 3.55), (-1.71, -0.33), (1.0, -4.11)],
    128: [(-3.21, 3.21), (3.13, 2.88), (-0.58, -2.58)],
    129: [(1.75, -3.3), (1.0, 2.5), (-3.75, 2.5)],
    130: [(-1.82, -4.0), (-2.9, -2.6), (-2.05, -1.2)],
    131: [(-0.32, 3.27), (2.84, -1.4), (-1.8, -1.95)],
    132: [(-1.72, -3.3), (-0.21, 1.44), (-1.0, -1.21)],
    133: [(-1.1, 2.0), (-2.7, 2.0), (2.45, -2.5)],
    134: [(0.92, 1.57), (0.28, -1.26), (-1.5, -3.6)],
    135: [(-3.47, 2.69), (1.5, 1.27), (-1.82, -2.37)],
    136: [(0.55, 2.49), (-2.44, 0.24), (-1.69, -2.99)],
    137: [(-3.0, -0.6), (-3.0, -1.9), (2.55, 0.4)],
    138: [(3.52, 1.84), (-1.75, 1.69), (2.07, -4.01)],
    139: [(0.93, 2.86), (-1.62, -1.46), (2.44, -2.5)],
    140: [(-2.02, 1.49), (2.32, -0.94), (-0.87, -1.57)],
    141: [(0.86, 0.74), (-2.25, -1.42), (1.53, -3.96)],
    142: [(2.72, 4.01), (-2.1, -0.4), (2.28, -1.64)],
    143: [(3.02, 2.56), (-1.25, -0.55), (2.97, -2.06)],
    144: [(2.26, 3.65), (-1.89, 3.75), (1.39, -2.07)],
    145: [(0.6, 2.5), (2.4, 0.3), (1.1, -2.96)],
    146: [(-0.47, 0.56), (1.11, 0.48), (0.45, -2.97)],
    147: [(-2.41, 3.0), (2.34, 2.22), (-0.17, -1.78)],
    148: [(-3.47, 2.23), (1.78, -0.53), (-2.36, -2.28)],
    149: [(-3.1, 3.0), (0.9, 1.2), (0.06, -1.39)],
    150: [(0.51, 4.01), (2.4, -1.46), (-3.16, -1.59)],
    151: [(3.21, 1.47), (-0.62, -0.71), (0.91, -4.58)],
    152: [(2.83, 3.24), (-1.27, 0.73), (2.94, -2.17)],
    153: [(-2.7, 2.35), (2.82, -0.17), (-1.25, -4.63)],
    154: [(2.46, 1.9), (-1.7, 1.04), (-1.21, -2.99)],
    155: [(-1.48, -0.28), (1.62, -1.78), (-1.93, -4.63)],
    156: [(2.04, 3.78), (-1.68, 3.39), (-0.32, -0.46)],
    157: [(-2.16, 2.34), (-2.72, 0.14), (-0.53, -1.18)],
    158: [(0.81, 3.3), (-1.86, -2.01), (2.91, -4.12)],
    159: [(1.97, -1.27), (1.41, -2.76), (-1.05, -4.84)],
    160: [(-2.23, 3.5), (1.5, 3.33), (-0.46, -1.56)],
    161: [(3.37, 3.39), (-0.06, 1.18), (1.27, -3.61)],
    162: [(1.91, 2.54), (-2.23, 1.97), (0.54, -2.25)],
    163: [(-3.72, 0.27), (2.27, -1.02), (-1.07, -2.49)],
    164: [(3.31, 3.49), (-1.44, 3.03), (0.54, -1.86)],
    165: [(3.14, 3.91), (-1.3, 1.51), (2.39, -2.18)],
    166: [(-3.57, 2.67), (2.05, 0.96), (-3.1, -4.04)],
}

LEVELS = {
    # A first hand-over: the ball that enters the left direction ball is passed
    # across to the right one, which sends it up into the nook.
    126: chain(126, (-1.0, -5.5), [(-2.6, 1.0, -90), (2.6, 1.0, 0)], (2.6, 4.6, 0, 180),
               screens=[(2.35, 0.2, 3.9, 0.3)], stars=STARS.get(126, ()),
               left=[(-7.5, 6.4)], right=[(-7.5, 2.6)], roof=[(-4.7, 1.3)]),
    # Three hand-overs zig-zag up the room to a nook in the right wall; screens hide
    # every ball but the first from the slingshot.
    127: chain(127, (2.2, -6.0), [(-2.8, 0.5, aim((-2.8, 0.5), (2.8, 2.0))),
        (2.8, 2.0, aim((2.8, 2.0), (-2.2, 3.9))),
                                  (-2.2, 3.9, -90)], (3.13, 3.9, 90, 90),
               screens=[(2.95, 1.2, 2.7, 0.3), (-2.2, 3.0, 1.6, 0.3)], speed=15, stars=STARS.get(127, ()),
               left=[(-7.5, 3.7)], right=[(-7.5, 0.8)], roof=[(-4.7, 4.7)]),
    # The first cascade: the ball breaks the block behind the extra ball, the extra
    # ball's ball flies through a second one and breaks the block on the right wall, and
    # that one's ball takes the last block low in the room.
    128: cascade(128, (0.0, -5.5), [(-1.2, -1.0, aim((-1.2, -1.0), (2.5, 1.5))),
        (2.5, 1.5, aim((2.5, 1.5), (0.9, -3.0)))],
                 [(-2.7, 4.6, 0.8, 0.45), (3.95, 2.7, 0.45, 1.2), (0.9, -3.0, 1.2, 0.45)],
                 stars=STARS.get(128, ()), left=[(-7.5, 3.6)], right=[(-7.5, 1.8)], roof=[(-4.7, 4.7)]),
    # Billiards: the direction ball sends the ball down the lane into the near block,
    # which knocks the far one out through the left wall and springs back out through
    # the right.
    129: free(129, (0.6, -6.0), [push_block("p1", -1.0, 2.5, bounciness=1.0),
        push_block("p2", -2.9, 2.5, bounciness=0.8),
                                 *direction_ball("d1", 2.4, 2.5, [90], 14)],
              stars=STARS.get(129, ()), left=[(-7.5, -2.0), (1.8, 3.2)], right=[(-7.5, -2.0), (1.8, 3.2)],
              roof=[(-4.7, 4.7)]),
    # The first target on an L: it climbs the long leg and steps along the short one,
    # so a shot straight up its long leg meets it wherever it is most of the time.
    130: free(130, (-1.65, -5.6), riding("t1", (-2.2, -0.5), [(-2.66, 3.7), (-1.16, 3.7), (-2.66, 3.7),
        (-2.2, -0.5)], 1.2, w=0.6, h=0.7)
              + [box("Ledge", 0.6, 1.6, 2.6, 0.3, rotation=20)],
              stars=STARS.get(130, ()), left=[(-7.5, -1.0)], right=[(-7.5, 3.0)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    131: chain(131, (2.6, -4.3), [(-1.24, 3.7, -162.79), (-0.15, 0.18, 142.18)], (-2.3, -2.59, -37.8, -37.8),
               screens=[(0.35, -0.63, 2.0, 0.3, 31.5),
                   (-1.31, -2.94, 2.2, 0.3,
                   70.8)], extra=[wall_block("m1", 2.91, 0.26, 1.4, 0.25, rotation=-66.8)], speed=12, stars=STARS.get(131, ()),
               left=[(-7.5, 3.8)], right=[(-7.5, 3.0)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # The first block that opens the way: it plugs the mouth of the tube; the first
    # ball knocks it into the pit beside it and the second flies up the tube.
    132: plugged_tube(132, (-2.5, -5.8), -24.0, 5.6, 3.4, stars=STARS.get(132, ()),
                      left=[(-7.5, 1.0)], right=[(-7.5, -1.0)], roof=[(-4.7, 4.7)]),
    # A rest, and the first block that collects stars: the direction ball sends the
    # ball flat into its side, and it slides along the row of stars out through the
    # left wall.
    133: free(133, (1.2, -6.0), [push_block("p1", 0.6, 2.0), *direction_ball("d1", 3.0, 2.0, [90], 14)],
              stars=STARS.get(133, ()), left=[(-7.5, 0.0), (1.2, 2.8)], right=[(-7.5, 3.0)], roof=[(2.0, 4.7)]),
    # A target circling a small square: wider than its round, so a shot through the
    # middle of the square always meets it.
    134: free(134, (-2.2, -5.7), riding("t1", (1.1, 2.6), [(1.9, 2.6), (1.9, 3.4), (1.1, 3.4)], 0.8, w=1.4, h=0.5)
              + [box("Post", -0.6, 0.4, 0.4, 2.2), box("Ledge", 3.2, -0.4, 2.0, 0.3, rotation=-25)],
              stars=STARS.get(134, ()), left=[(-7.5, 2.0)], right=[(-7.5, 0.8)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off the left wall.
    135: chain(135, (0.2, -4.5), [(-2.15, 3.87, -138.65), (0.2, 1.2, -102.65)], (2.65, 0.65, 77.3, 77.3),
               screens=[(0.2, 0.25, 2.0, 0.3, 0.0),
                   (2.2, -0.3, 2.2, 0.3, -25.4)], extra=[], speed=16, stars=STARS.get(135, ()),
               left=[(-7.5, 0.1)], right=[(-7.5, 4.0)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    136: chain(136, (-1.5, -5.4), [(1.4, 3.05, 175.45), (1.15, -0.09, 84.82)], (-3.22, 0.31, -95.2, -95.2),
               screens=[(0.73, -0.94, 2.0, 0.3, -26.5),
                   (-3.23, -0.65, 2.2, 0.3,
                   20.0)], extra=[wall_block("m1", -2.56, -1.74, 1.4, 0.25, rotation=78.3)], speed=14, stars=STARS.get(136, ()),
               left=[(-7.5, 3.7)], right=[(-7.5, 3.3)], roof=[(-4.7, 4.7)]),
    # A hand-over and a sliding block together: the top direction ball passes the ball
    # across, the other drops it on the block, and the block slides down through the
    # stars into the pit.
    137: free(137, (2.4, -6.0), [*direction_ball("d1", 3.2, 3.8, [90], 14),
        *direction_ball("d2", -3.0, 3.8, [180], 14),
                                 push_block("p1", -3.0, 1.0), pit("Pit", -3.0, -3.3, 1.4, 1.0),
                                 box("Shelf", -0.4, 2.4, 4.2, 0.3)],
              stars=STARS.get(137, ()), left=[(-7.5, -4.0)], right=[(-7.5, 2.0)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    138: chain(138, (1.4, -6.1), [(3.37, 2.85, 105.9), (0.14, 1.93, 103.19)], (-2.96, 1.2, -76.8, -76.8),
               screens=[(0.29, 0.99, 2.0, 0.3, 8.9),
                   (-2.66, 0.26, 2.2, 0.3, 32.6)], extra=[trap("x1", 3.49, -2.19, 1.2, 0.3, rotation=167.6),
                   trap("x2", 1.14, -1.68, 1.2, 0.3, rotation=167.6)], speed=14, stars=STARS.get(138, ()),
               left=[(-7.5, 2.7)], right=[(-7.5, 1.7)], roof=[(-0.5, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    139: cascade(139, (-3.0, -4.5), [(0.44, 1.36, 176.58), (0.26, -1.65, -111.36)], [(1.63, 3.39, 0.8, 0.45, -30.4),
        (0.1, -4.32, 0.8, 0.45, 176.6), (3.2, -2.8, 0.8, 0.45, -111.4)],
                 screens=[(-0.85, -4.38, 1.8, 0.3, -86.7)], extra=[], speed=15, stars=STARS.get(139, ()),
                 left=[(-7.5, 2.6)], right=[(-7.5, 2.6)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook.
    140: chain(140, (-0.9, -3.8), [(-1.85, 2.84, -131.28), (1.43, -0.04, -135.47)], (2.87, -1.5, 44.5, 44.5),
               screens=[(0.93, -0.85, 2.0, 0.3, -31.8),
                   (2.28, -2.31, 2.2, 0.3, -65.0)], extra=[], speed=15, stars=STARS.get(140, ()),
               left=[(-7.5, 2.8)], right=[(-7.5, 3.5)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook.
    141: chain(141, (2.3, -6.1), [(0.04, 2.27, 157.27), (-1.07, -0.38, 131.31)], (-2.84, -1.94, -48.7, -48.7),
               screens=[(-0.59, -1.2, 2.0, 0.3, 30.5),
                   (-2.43, -2.93, 2.2, 0.3, 56.1)], extra=[], speed=12, stars=STARS.get(141, ()),
               left=[(-7.5, 3.3)], right=[(-7.5, 3.3)], roof=[(-0.5, 4.7)]),
    # A cascade of three extra balls; the first one's ball flies through the second and across the
    # square a block circles, wide enough to be met wherever it is on its round.
    142: cascade(142, (2.3, -5.8), [(2.8, 0.39, 95.12), (-0.88, 0.06, 6.14), (-1.21, 3.13, -162.31)],
        [(3.15, 4.77, 0.8, 0.45, -4.6), (-2.92, -0.12, "circling", 95.1), (-1.41, 5.0, 0.8, 0.45, 6.1),
        (0.41, -1.95, 0.8, 0.45, -162.3)],
                 screens=[(0.83, -2.8, 1.8, 0.3, 26.1)], extra=[], speed=11, stars=STARS.get(142, ()),
                 left=[(-7.5, 3.9)], right=[(-7.5, 2.2)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off the right wall.
    143: chain(143, (1.1, -4.7), [(1.81, 3.84, 164.99), (0.81, 0.11, 113.07)], (-1.89, -1.04, -66.9, -66.9),
               screens=[(0.87, -0.84, 2.0, 0.3, 3.5),
                   (-1.23, -1.85, 2.2, 0.3, 39.2)], extra=[], speed=11, stars=STARS.get(143, ()),
               left=[(-7.5, 4.0)], right=[(-7.5, -1.1)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    144: chain(144, (1.4, -5.4), [(1.97, 4.63, 95.47), (-0.64, 4.38, 116.49)], (-2.86, 3.27, -63.5, -63.5),
               screens=[(-0.45, 3.45, 2.0, 0.3, 11.8),
                   (-3.1, 1.98, 2.2, 0.3, 31.4)], extra=[trap("x1", 2.81, -0.94, 1.2, 0.3, rotation=176.7),
                   trap("x2", 0.51, -0.81, 1.2, 0.3, rotation=176.7)], speed=16, stars=STARS.get(144, ()),
               left=[(-7.5, 1.6)], right=[(-7.5, 2.2)], roof=[(-4.7, 4.7)]),
    # Billiards after a hand-over: the low direction ball sends the ball up into the one
    # at the end of the lane, and that one sends it into the near block, which knocks the
    # far one out through the left wall and springs back out through the right.
    145: free(145, (-1.8, -5.1), [push_block("p1", -1.0, 2.5, bounciness=1.0),
        push_block("p2", -2.9, 2.5, bounciness=0.8),
                                  *direction_ball("d1", 2.4, -2.5, [0], 14), *direction_ball("d2", 2.4, 2.5, [90],
                                      14),
                                  box("Screen", 1.3, 1.4, 1.3, 0.3), trap("x1", -0.36, -3.17, 1.2, 0.3,
                                      rotation=124.3),
                                  trap("x2", 0.76, -4.83, 1.2, 0.3, rotation=124.3)],
              stars=STARS.get(145, ()), left=[(-7.5, -2.0), (1.8, 3.2)], right=[(-7.5, -2.0), (1.8, 3.2)],
              roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    146: chain(146, (0.8, -5.2), [(-0.74, 1.65, -122.43), (1.92, -0.04, 100.03)], (-1.7, -0.68, -80.0, -80.0),
               screens=[(1.72, -0.97, 2.0, 0.3, -12.2),
                   (-1.19, -1.6, 2.2, 0.3,
                   28.9)], extra=[wall_block("m1", -3.47, -2.91, 1.4, 0.25, rotation=105.4)], speed=17, stars=STARS.get(146, ()),
               left=[(-7.5, 2.0)], right=[(-7.5, 2.4)], roof=[(-0.5, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    147: cascade(147, (-1.5, -4.3), [(1.17, 0.96, 55.43), (-1.21, 2.6, -174.01)], [(2.27, 3.13, 0.8, 0.45, -26.9),
        (-2.86, 3.73, 0.8, 0.45, 55.5), (-0.91, -0.26, 0.8, 0.45, -174.0)],
                 screens=[], extra=[], speed=13, stars=STARS.get(147, ()),
                 left=[(-7.5, 3.2)], right=[(-7.5, 3.9)], roof=[(-4.7, 0.5)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    148: chain(148, (-1.7, -4.4), [(-3.2, 3.25, -136.48), (-0.93, 0.86, -120.84)], (2.37, -1.11, 59.2, 59.2),
               screens=[(-1.07, -0.08, 2.0, 0.3, -8.3),
                   (1.55, -1.77, 2.2, 0.3, -51.0)], extra=[trap("x1", -1.29, -0.53, 1.2, 0.3, rotation=-168.9),
                   trap("x2", -3.54, -0.97, 1.2, 0.3, rotation=-168.9)], speed=16, stars=STARS.get(148, ()),
               left=[(-7.5, 3.8)], right=[(-7.5, 3.0)], roof=[(-0.5, 4.7)]),
    # A hand-over that opens the way: the first ball, passed on by the two direction
    # balls, knocks the block into the pit; the second, passed on the same way, flies
    # past its place into the nook.
    149: relay_plug(149, (2.0, -5.5), (-3.4, 4.0), (-2.6, 1.2), -90, plug_at=1.6, reach=3.6, side=-1,
                    extra=[box("Screen", -3.1, 0.4, 2.4, 0.3)],
                    stars=STARS.get(149, ()), left=[(-7.5, 3.0)], right=[(-7.5, 0.0)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror, through a gate of traps.
    150: chain(150, (2.8, -3.7), [(-0.15, 4.8, 150.74), (-2.66, 0.32, 170.6)], (-3.17, -2.76, -14.7, -14.7),
               screens=[(-1.89, -0.24, 2.0, 0.3, 53.6),
                   (-2.43, -2.92, 2.2, 0.3, 81.5)], extra=[trap("x1", 1.94, 2.29, 1.2, 0.3, rotation=-160.9),
                   trap("x2", -0.23, 1.54, 1.2, 0.3, rotation=-160.9), wall_block("m3", -0.43, -0.01, 1.4, 0.25,
                   rotation=108.9)], speed=11, stars=STARS.get(150, ()),
               left=[(-7.5, 2.4)], right=[(-7.5, 2.2)], roof=[(-4.7, 0.5)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off the right wall.
    151: chain(151, (-0.2, -6.1), [(2.3, 1.96, 156.61), (0.92, -1.23, 78.45)], (-1.87, -0.66, -101.5, -101.5),
               screens=[(0.6, -2.13, 2.0, 0.3, -19.5),
                   (-1.67, -1.69, 2.2, 0.3, 11.1)], extra=[], speed=17, stars=STARS.get(151, ()),
               left=[(-7.5, 4.0)], right=[(-7.5, -1.4)], roof=[(-0.5, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    152: chain(152, (2.9, -5.5), [(2.45, 4.18, 145.98), (0.54, 1.35, 114.86)], (-1.92, 0.21, -65.1, -65.1),
               screens=[(0.85, 0.45, 2.0, 0.3, 19.0),
                   (-1.24, -0.59, 2.2, 0.3, 40.2)], extra=[trap("x1", 3.7, -0.47, 1.2, 0.3, rotation=-177.3),
                   trap("x2", 1.52, -0.58, 1.2, 0.3, rotation=-177.3)], speed=13, stars=STARS.get(152, ()),
               left=[(-7.5, 1.7)], right=[(-7.5, 3.0)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 3 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    153: cascade(153, (2.1, -6.3), [(-1.48, 0.73, -175.37), (-1.17, -3.1, -57.76), (1.05, -1.7, -0.0)],
        [(-2.91, 3.54, 0.8, 0.45, 27.0), (-0.93, -6.09, 0.8, 0.45, -175.4), (3.67, -0.05, 0.8, 0.45, -57.8),
        (1.05, 3.74, 0.8, 0.45, -0.0)],
                 screens=[(0.02, -6.16, 1.8, 0.3, 86.0)], extra=[], speed=13, stars=STARS.get(153, ()),
                 left=[(-7.5, 3.6)], right=[(-7.5, 3.2)], roof=[(-4.7, 0.5)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook.
    154: chain(154, (-1.7, -5.6), [(-1.28, 2.35, -91.1), (1.32, 2.3, -126.07)], (2.93, 1.13, 53.9, 53.9),
               screens=[(0.98, 1.41, 2.0, 0.3, -20.9),
                   (2.86, -0.12, 2.2, 0.3, -39.7)], extra=[], speed=16, stars=STARS.get(154, ()),
               left=[(-7.5, 2.8)], right=[(-7.5, 2.6)], roof=[(-0.5, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror.
    155: chain(155, (0.8, -5.8), [(-0.63, 0.8, -163.42), (0.15, -1.82, -88.48)], (2.41, -1.76, 91.5, 91.5),
               screens=[(0.3, -2.76, 2.0, 0.3, 9.3),
                   (2.02, -2.74, 2.2, 0.3,
                   -21.7)], extra=[wall_block("m1", -3.01, -3.84, 1.4, 0.25, rotation=107.8)], speed=16, stars=STARS.get(155, ()),
               left=[(-7.5, 3.2)], right=[(-7.5, 2.9)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of two extra balls, the second released by the ball of the first; the last ball
    # crosses the square its block circles, so it meets the block wherever it is on its round.
    156: cascade(156, (-0.1, -3.9), [(-0.94, 1.17, -43.75), (0.85, 3.04, -166.76)], [(-1.51, 4.59, 0.6, 0.45, 9.4),
        (2.36, 4.61, 0.6, 0.45, -43.8), (1.69, -0.53, "circling", -166.8)],
                 screens=[(1.24, -1.37, 1.8, 0.3, -28.0)], extra=[], speed=12, stars=STARS.get(156, ()),
                 left=[(-7.5, 2.1)], right=[(-7.5, 1.6)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    157: chain(157, (1.9, -4.3), [(-3.58, 1.61, -75.33), (0.01, 2.55, -92.84)], (2.23, 2.44, 87.2, 87.2),
               screens=[(0.26, 1.63, 2.0, 0.3, 15.4),
                   (2.18, 1.39, 2.2, 0.3, -2.8)], extra=[trap("x1", -0.77, 0.2, 1.2, 0.3, rotation=-137.2),
                   trap("x2", -2.39, -1.29, 1.2, 0.3, rotation=-137.2)], speed=16, stars=STARS.get(157, ()),
               left=[(-7.5, 2.0)], right=[(-7.5, 2.6)], roof=[(-4.7, 4.7)]),
    # A cascade of 3 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    158: cascade(158, (-1.6, -5.4), [(-0.18, 0.74, -144.08), (2.5, -2.96, 73.19), (-0.71, -1.99, 12.62)],
        [(0.61, 4.16, 0.6, 0.45, -13.0), (3.66, -4.57, 0.6, 0.45, -144.1), (-3.23, -1.23, 0.6, 0.45, 73.2),
        (-1.76, 2.7, 0.6, 0.45, 12.6)],
                 screens=[], extra=[], speed=17, stars=STARS.get(158, ()),
                 left=[(-7.5, 3.3)], right=[(-7.5, 3.7)], roof=[(-4.7, 4.7)]),
    # An L and a direction ball together: the direction ball's arrow runs up the long leg
    # of the target's round, so the ball it sends meets the target wherever it is on that
    # leg; traps narrow the way to it.
    159: leg_rider(159, (-2.8, -5.8), (3.0, -1.0), 30, extra=[trap("x1", -0.57, -2.59, 1.2, 0.3, rotation=-50.4),
                                                              trap("x2", 0.77, -4.21, 1.2, 0.3, rotation=-50.4)],
                   stars=STARS.get(159, ()), left=[(-7.5, 2.0)], right=[(-7.5, 1.0)], roof=[(-4.7, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; through a gate of
    # traps.
    160: chain(160, (0.0, -5.5), [(-2.15, 4.85, -121.52), (0.28, 3.36, -107.97)], (2.9, 2.51, 42.0, 52.0),
               screens=[(0.25, 2.41, 2.0, 0.3, -1.8),
                   (2.54, 1.52, 2.2, 0.3, -19.9)], extra=[trap("x1", -0.1, 0.37, 1.2, 0.3, rotation=-168.3),
                   trap("x2", -2.25, -0.08, 1.2, 0.3, rotation=-168.3)], speed=16, stars=STARS.get(160, ()),
               left=[(-7.5, 3.7)], right=[(-7.5, 3.0)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    161: cascade(161, (2.3, -6.0), [(0.67, -0.56, -31.9), (2.55, 2.46, 151.91)], [(-0.39, 2.99, 0.8, 0.45, 16.7),
        (3.61, 4.17, 0.8, 0.45, -31.9), (-0.3, -2.88, 0.8, 0.45, 151.9)],
                 screens=[], extra=[], speed=16, stars=STARS.get(161, ()),
                 left=[(-7.5, 3.4)], right=[(-7.5, 2.6)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off a mirror, through a gate of traps.
    162: chain(162, (-0.7, -5.3), [(1.71, 3.58, 129.62), (-0.44, 1.8, 84.51)], (-3.05, 2.05, -125.5, -115.5),
               screens=[(-0.47, 0.85, 2.0, 0.3, -2.1),
                   (-2.91, 1.08, 2.2, 0.3, 19.1)], extra=[trap("x1", 1.61, -0.98, 1.2, 0.3, rotation=164.8),
                   trap("x2", -0.51, -0.4, 1.2, 0.3, rotation=164.8), wall_block("m3", 2.99, -0.67, 1.4, 0.25,
                   rotation=259.1)], speed=17, stars=STARS.get(162, ()),
               left=[(-7.5, 2.7)], right=[(-7.5, 3.3)], roof=[(-4.7, 0.5)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off the left wall.
    163: chain(163, (1.8, -4.9), [(-1.85, 1.26, -140.48), (0.27, -1.31, -87.27)], (3.09, -1.18, 92.7, 92.7),
               screens=[(0.64, -2.18, 2.0, 0.3, 23.1),
                   (3.0, -2.12, 2.2, 0.3, -23.4)], extra=[], speed=16, stars=STARS.get(163, ()),
               left=[(-7.5, -1.6)], right=[(-7.5, 4.0)], roof=[(-0.5, 4.7)]),
    # Two direction balls hand the ball on, one to the next, to the block in its nook; the first is reached
    # off the right wall.
    164: chain(164, (-1.8, -3.7), [(1.6, 4.71, 124.73), (-2.05, 2.18, -89.78)], (0.61, 2.19, 90.2, 90.2),
               screens=[(-2.01, 1.23, 2.0, 0.3, 2.4),
                   (0.21, 1.22, 2.2, 0.3, -22.3)], extra=[], speed=15, stars=STARS.get(164, ()),
               left=[(-7.5, 4.0)], right=[(-7.5, 1.0)], roof=[(-4.7, -1.0), (1.0, 4.7)]),
    # A cascade of 2 extra balls, each released by the ball of the one before, each ball breaking a block of
    # its own.
    165: cascade(165, (2.2, -5.1), [(2.7, 2.69, 109.13), (-0.01, 1.75, 166.25)], [(2.83, 4.73, 0.6, 0.45, -3.7),
        (-2.0, 1.06, 0.6, 0.45, 109.1), (-1.15, -2.91, 0.6, 0.45, 166.2)],
                 screens=[(-1.46, 0.28, 1.8, 0.3, 34.3),
                     (-0.35, -3.43, 1.8, 0.3, 56.8)], extra=[], speed=14, stars=STARS.get(165, ()),
                 left=[(-7.5, 3.1)], right=[(-7.5, 3.5)], roof=[(-0.5, 4.7)]),
    # The world's finale: through the narrow gate of traps into the hand-over that opens
    # the way, twice: the first ball knocks the block into the pit, the second flies on
    # past its place to the nook.
    166: relay_plug(166, (-2.6, -5.6), (-3.3, 4.0), (3.4, 4.0), 150, plug_at=1.6, reach=3.6, side=1,
                    extra=[trap("x1", -3.85, -0.8, 1.0, 0.3), trap("x2", -1.9, -0.8, 1.6, 0.3),
                           box("Screen", 3.9, 2.9, 1.2, 0.3)],
                    speed=15, stars=STARS.get(166,
                        ()), left=[(-7.5, -2.0)], right=[(-7.5, 2.5)], roof=[(-4.7, 4.7)]),
}

HINTS = {126: 15.0, 127: 36.0, 128: 16.0, 129: -31.0, 130: 6.5, 131: -0.5, 132: -21.5, 133: -14.0, 134: -25.5, 135: 35.5, 136: 11.5, 137: -4.0, 138: -14.0, 139: -30.0, 140: 9.5, 141: 13.5, 142: -3.5, 143: -31.0, 144: -4.5, 145: -59.5, 146: 8.5, 147: -29.5, 148: 13.5, 149: 27.5, 150: 18.0, 151: -37.0, 152: 2.0, 153: 28.0, 154: -2.0, 155: 58.5, 156: 10.5, 157: 43.5, 158: -14.5, 159: -50.0, 160: 11.5, 161: 17.0, 162: -17.0, 163: 53.0, 164: -44.5, 165: -4.5, 166: 5.0}
