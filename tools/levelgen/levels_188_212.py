"""Levels 188-212, world 3: shots planned to a few tenths of a degree. The
rim is traps and holes but for the patches the planned shot banks on, so a
miss leaves at once; two or three ideas of the earlier levels meet in each.

New here: a turning door that one ball strikes twice. The door sends the
ball square at a wall, and by the time it comes straight back the door has
turned, and sends it on somewhere else (188 alone; later with more)."""
from builders import (LEFT_FACE, RIGHT_FACE, ROOF_FACE, PlannedShot, box, direction_ball, direction_of, door_twice,
                      end_target, extra_ball, level, pinned_block, screen, shot_rim, sliding_trap, star, stars_on,
                      target, trap_gap, turning_block)

def on(shot, leg, fraction, offset=0.0):
    return shot.at(leg, fraction, offset)[0]


# ------------------------------------------------------------- families

def auto_stars(shot, places=None, last=0.25):
    """Stars a little off the planned path: one early, one midway, one late
    `last` units off it (far enough, the late one asks for one side of the
    window)."""
    legs = len(shot.points) - 1
    places = places or [(0, 0.55, 0.3), (legs // 2, 0.45, -0.3), (legs - 1, 0.6, last)]
    return stars_on(shot, places)


def finish(shot, k, gap_at, oid="t1", tilt=0):
    """The last block: `k` wide, or, with `gap_at` (a fraction of the last
    leg), a fixed block behind a gap of traps `k` wide."""
    if gap_at is None:
        return [end_target(shot, oid, k, tilt=tilt)]
    return [end_target(shot, oid, 0.8, tilt=tilt), *trap_gap(shot, len(shot.points) - 2, gap_at, k, oid="q")]


def bank_shot(n, k, sling, angle, faces, length, speed=14, style="trap", skip=(), stars=None, slit_at=None,
              post=1.6, tilt=0, extra=(), last_star=0.25, gap_at=None, cross=None):
    """A block `length` on after banking off `faces`, `k` wide; a post on the
    straight line to it, optionally a gap of traps (leg, fraction, width)."""
    s = PlannedShot(sling, angle)
    for f in faces:
        s.bounce(f)
    s.fly(length)
    objs = [*finish(s, k, gap_at, tilt=tilt), *auto_stars(s, stars, last_star), *sliding_trap(s, cross)]
    if post:
        objs.append(screen(sling, s.end, post, "Post"))
    if slit_at:
        objs += trap_gap(s, *slit_at)
    return level(n, 1, objs + list(extra), speed=speed, sling=sling, arena=shot_rim(s, style, skip=skip))


def door_shot(n, k, sling, angle, length, out_heading, back_face, final_heading, faces=(), final=3.0, speed=14,
              style="hole", skip=(), stars=None, slit_at=None, post=0, tilt=0, last_star=0.25, gap_at=None, extra=(), cross=None):
    """The door one ball strikes twice, then on off `faces` to a block."""
    s = PlannedShot(sling, angle)
    door = door_twice(s, "d1", length, out_heading, back_face, final_heading)
    for f in faces:
        s.bounce(f)
    s.fly(final)
    objs = [door, *finish(s, k, gap_at, tilt=tilt), *auto_stars(s, stars, last_star), *extra, *sliding_trap(s, cross)]
    if slit_at:
        objs += trap_gap(s, *slit_at)
    if post:
        objs.append(screen(sling, s.end, post, "Post"))
    return level(n, 1, objs, speed=speed, sling=sling, arena=shot_rim(s, style, skip=skip))


def guard_shot(n, k, sling, angle, guard, faces, length, speed=14, style="hole", skip=(), stars=None, post=0,
               guard_width=1.0, last_star=0.25, gap_at=None, cross=None):
    """Two balls, one angle: the first breaks the guard `guard` units along
    the shot; the second flies on through its place off `faces` to the
    block; the last star is the second ball's alone."""
    s = PlannedShot(sling, angle).fly(guard)
    (gx, gy), gh = s.at(0, 1.0)
    for f in faces:
        s.bounce(f)
    s.fly(length)
    dx, dy = direction_of(gh)
    objs = [target("g1", gx + dx * 0.4, gy + dy * 0.4, guard_width, 0.4, rotation=gh),
            *finish(s, k, gap_at, tilt=15), *auto_stars(s, stars, last_star), *sliding_trap(s, cross)]
    if post:
        objs.append(screen(sling, s.end, post, "Post"))
    return level(n, 2, objs, speed=speed, sling=sling, arena=shot_rim(s, style, skip=skip))


def mirror_shot(n, k, sling, angle, mirrors, length, faces_after=(), speed=14, style="trap", skip=(), stars=None,
                walls=(), post=0, frozen_pins=True, last_star=0.25, gap_at=None, cross=None):
    """Folded by frozen mirrors: each (distance, heading) turns the shot."""
    s = PlannedShot(sling, angle)
    objs = []
    for i, (dist, heading) in enumerate(mirrors):
        m = s.mirror(f"m{i + 1}", dist, heading)
        if frozen_pins:
            m = pinned_block(f"m{i + 1}", *m["position"], 1.4, 0.3, (0.0, 0.0), frozen=True, rotation=m["rotation"])
        objs.append(m)
    for f in faces_after:
        s.bounce(f)
    s.fly(length)
    objs += [*finish(s, k, gap_at), *auto_stars(s, stars, last_star), *walls, *sliding_trap(s, cross)]
    if post:
        objs.append(screen(sling, s.end, post, "Post"))
    return level(n, 1, objs, speed=speed, sling=sling, arena=shot_rim(s, style, skip=skip))


def door_balls(n, k, sling, angle, dist, routes, speed=14, style="hole", skip=(), star_places=None):
    """Two or three balls, one angle, one turning door: the door's angles
    send each ball its own way; `routes` are (heading, faces, length)."""
    balls, angles, objs, shots = len(routes), [], [], []
    centre = PlannedShot(sling, angle).fly(dist).end   # on the shot's line, so every angle meets it near its middle
    for i, (heading, faces, length) in enumerate(routes):
        s = PlannedShot(sling, angle)
        angles.append(s.mirror_at(centre, heading))
        for f in faces:
            s.bounce(f)
        s.fly(length)
        objs.append(end_target(s, f"t{i + 1}", k if i == balls - 1 else 0.9, tilt=20 if i % 2 else -20))
        shots.append(s)
    places = star_places or [(0, 0, 0.45, 0.3), (1, 1, 0.5, -0.3), (balls - 1, len(shots[-1].points) - 2, 0.6, 0.25)]
    objs += [star(f"s{j + 1}", *on(shots[b], leg, f, o)) for j, (b, leg, f, o) in enumerate(places)]
    objs.insert(0, turning_block("d1", *centre, 1.6, 0.3, angles))
    return level(n, balls, objs, speed=speed, sling=sling,
                 arena=shot_rim(shots[-1], style, skip=skip))


def extra_shot(n, k, sling, angle, faces, length, at, heading, extra_faces, extra_length, speed=14, style="trap",
               skip=(), gap_at=None, last_star=0.25):
    """The ball banks off `faces` to the first block (`k` wide, or behind a
    gap of traps `k` wide with `gap_at`) and flies through an extra ball on
    leg `at` (leg, fraction) on its way; the extra ball's ball goes to
    `heading`, off `extra_faces`, to the second block. The last star is on
    the extra ball's way alone."""
    s = PlannedShot(sling, angle)
    for f in faces:
        s.bounce(f)
    s.fly(length)
    (ex, ey), _ = s.at(*at)
    e = PlannedShot((ex, ey), heading)
    for f in extra_faces:
        e.bounce(f)
    e.fly(extra_length)
    objs = [*finish(s, k, gap_at, "t1", tilt=15), extra_ball("e1", ex, ey, heading, speed), end_target(e, "t2", 0.9),
            star("s1", *on(s, 0, 0.5, 0.3)), star("s2", *on(s, len(s.points) - 2, 0.6, -0.3)),
            star("s3", *on(e, len(e.points) - 2, 0.5, last_star))]
    return level(n, 1, objs, speed=speed, sling=sling, arena=shot_rim(s, style, skip=skip))


def relay_shot(n, k, sling, angle, faces, length, heading, relay_faces, final, speed=14, style="trap", skip=(),
               last_star=0.25, post=1.4):
    """Off `faces` through a gap of traps `k` wide into a direction ball,
    which fires the ball to `heading`, off `relay_faces`, at the block: the
    aim is all in the way in, the way out is the direction ball's."""
    s = PlannedShot(sling, angle)
    for f in faces:
        s.bounce(f)
    s.fly(length)
    dx, dy = s.end
    r = PlannedShot((dx, dy), heading)
    for f in relay_faces:
        r.bounce(f)
    r.fly(final)
    last = len(s.points) - 2
    objs = [*direction_ball("d1", dx, dy, [heading], speed), end_target(r, "t1", 0.9, tilt=10),
            *trap_gap(s, last, 0.55, k), star("s1", *on(s, 0, 0.45, 0.3)), star("s2", *on(s, last, 0.25, last_star)),
            star("s3", *on(r, len(r.points) - 2, 0.5, 0.3))]
    if post:
        objs.append(screen(sling, (dx, dy), post, "Post"))
    return level(n, 1, objs, speed=speed, sling=sling, arena=shot_rim(s, style, skip=skip))


def chain_shot(n, k, sling, angle, first, heading, faces, length, speed=14, style="trap", skip=(), stars=None,
               slit_at=None, post=0, last_star=0.25, gap_at=None, cross=None):
    """One ball, two blocks: the slanted first block `first` units on
    mirrors the ball to `heading`, off `faces` to the second."""
    s = PlannedShot(sling, angle)
    t1 = s.mirror("t1", first, heading, size=1.0, thickness=0.45, make=target)
    for f in faces:
        s.bounce(f)
    s.fly(length)
    objs = [t1, *finish(s, k, gap_at, "t2"), *auto_stars(s, stars, last_star), *sliding_trap(s, cross)]
    if slit_at:
        objs += trap_gap(s, *slit_at)
    if post:
        objs.append(screen(sling, s.end, post, "Post"))
    return level(n, 1, objs, speed=speed, sling=sling, arena=shot_rim(s, style, skip=skip))


# ------------------------------------------------------------- the levels

def l188(n, k):
    # The door alone: up into it, it sends the ball square at the right
    # wall, and turned meanwhile, on up to the block under the roof.
    s = PlannedShot((-1.2, -5.4), -4.0)
    door = door_twice(s, "d1", 6.8, -90, RIGHT_FACE, 20)
    s.fly(3.2)
    return level(n, 1, [door, end_target(s, "t1", k), *stars_on(s, [(0, 0.5, 0.3), (1, 0.5, 0.25), (3, 0.6, -0.3)])],
                 speed=13, sling=(-1.2, -5.4), arena=shot_rim(s, "hole"))


def l189(n, k):
    # Off the right wall through a gap between two traps to the block by the
    # left wall; a star sits just past the gap, the others beside the shot.
    sl = (-2.4, -5.8)
    s = PlannedShot(sl, -52).bounce(RIGHT_FACE).fly(7.4)
    return level(n, 1, [end_target(s, "t1", 0.9), *trap_gap(s, 1, 0.55, k),
                        *stars_on(s, [(0, 0.35, -0.3), (1, 0.68, 0.25), (1, 0.9, -0.3)]),
                        screen(sl, s.end, 2.0)],
                 speed=15, sling=sl, arena=shot_rim(s, "trap", skip=("roof",)))


def l190(n, k):
    # Up to the roof and off the left wall down to a block low on the left,
    # a post in the way of the straight shot.
    sl = (1.6, -4.6)
    s = PlannedShot(sl, 18).bounce(ROOF_FACE).bounce(LEFT_FACE).fly(3.0)
    return level(n, 1, [end_target(s, "t1", k, 0.4), screen(sl, s.end, 1.4, "Post"),
                        *stars_on(s, [(0, 0.7, 0.25), (1, 0.45, 0.3), (2, 0.6, -0.25)])],
                 speed=12, sling=sl, arena=shot_rim(s, "hole"))


def l191(n, k):
    # The ball off the left wall breaks the block under the roof; on its way
    # it flies through an extra ball whose ball alone takes the star and the
    # block through the gap on the right.
    sl = (0.8, -5.9)
    s = PlannedShot(sl, 38).bounce(LEFT_FACE).fly(5.4)
    (ex, ey), _ = s.at(1, 0.3)
    e = PlannedShot((ex, ey), -100).fly(5.4)
    return level(n, 1, [end_target(s, "t1", k), end_target(e, "t2", 0.9),
                        extra_ball("e1", ex, ey, -100, 13), *trap_gap(e, 0, 0.6, 1.0),
                        *stars_on(s, [(0, 0.5, 0.3), (1, 0.75, -0.25)]), star("s3", *on(e, 0, 0.82, 0.2))],
                 speed=14, sling=sl, arena=shot_rim(s, "trap"))


def l192(n, k):
    # Two balls, one angle: the first breaks the guard on the shot and comes
    # straight back; the second flies on through its place, off the right
    # wall, to the block up on the left (the stars past the guard are the
    # second ball's).
    sl = (-1.0, -4.0)
    s = PlannedShot(sl, -45).fly(4.0)
    (gx, gy), gh = s.at(0, 1.0)
    s.bounce(RIGHT_FACE).fly(5.0)
    return level(n, 2, [target("g1", gx + direction_of(gh)[0] * 0.4, gy + direction_of(gh)[1] * 0.4, 1.0, 0.4, rotation=gh), end_target(s, "t1", k),
                        *stars_on(s, [(0, 0.4, 0.25), (1, 0.25, -0.2), (2, 0.5, 0.3)])],
                 speed=16, sling=sl, arena=shot_rim(s, "hole", skip=("roof",)))


def l193(n, k):
    # Two frozen mirrors fold the shot like a periscope: up past the bar,
    # across, and up again into the chamber under the roof.
    sl = (2.5, -5.5)
    s = PlannedShot(sl, 6)
    m1 = s.mirror("m1", 4.6, 90)
    m2 = s.mirror("m2", 4.4, 5)
    s.fly(3.6)
    return level(n, 1, [m1, m2, end_target(s, "t1", k), box("Bar", 0.0, 0.9, 3.4, 0.3),
                        box("Chamber right", -0.3, 4.3, 0.3, 2.4), box("Chamber left", -3.1, 3.7, 0.3, 2.6),
                        *stars_on(s, [(0, 0.6, -0.3), (1, 0.5, 0.25), (2, 0.5, 0.2)])],
                 speed=14, sling=sl, arena=shot_rim(s, "trap", skip=("left",)))


def l194(n, k):
    # The door again, this time the ball's return leg must thread a gap
    # between two traps on the way to the block by the right wall.
    sl = (1.4, -5.6)
    s = PlannedShot(sl, 10)
    door = door_twice(s, "d1", 5.8, 90, LEFT_FACE, -30)
    s.fly(4.6)
    return level(n, 1, [door, end_target(s, "t1", k), *trap_gap(s, 3, 0.55, 1.1),
                        *stars_on(s, [(0, 0.4, -0.25), (1, 0.6, 0.25), (3, 0.85, 0.42)])],
                 speed=15, sling=sl, arena=shot_rim(s, "hole"))


def l195(n, k):
    # A rest: off the right wall through a gap of traps into the direction
    # ball, which fires the ball left under the roof at the block by the left
    # wall.
    sl = (-1.8, -5.0)
    s = PlannedShot(sl, -40).bounce(RIGHT_FACE).fly(4.5)
    (dx, dy), _ = s.at(1, 1.0)
    t = PlannedShot((dx, dy), 95).fly(5.0)
    return level(n, 1, [*direction_ball("d1", dx, dy, [95], 13), end_target(t, "t1", 0.8, 0.5),
                        screen(sl, (dx, dy), 1.8), screen(sl, t.end, 1.4, "Post"), *trap_gap(s, 1, 0.45, k),
                        *stars_on(s, [(0, 0.55, 0.25), (1, 0.5, -0.3)]), star("s3", *on(t, 0, 0.5, 0.25))],
                 speed=13, sling=sl, arena=shot_rim(s, "trap"))


def l196(n, k):
    # Two balls meet one turning door: its first angle sends the first ball
    # to the block on the left wall, its second the next ball off the right
    # wall to the block in the middle.
    sl = (0.0, -5.0)
    s1 = PlannedShot(sl, 4)
    d_first = s1.mirror("d1", 6.0, 70)
    s1.fly(3.2)
    s2 = PlannedShot(sl, 4)
    second = s2.mirror_at(d_first["position"], -105)
    s2.bounce(RIGHT_FACE).fly(2.6)
    door = turning_block("d1", *d_first["position"], 1.6, 0.3, [d_first["rotation"], second])
    return level(n, 2, [door, end_target(s1, "t1", 0.9, tilt=25), end_target(s2, "t2", k, tilt=-20),
                        *stars_on(s1, [(0, 0.5, 0.3), (1, 0.6, -0.25)]), star("s3", *on(s2, 1, 0.5, 0.3))],
                 speed=14, sling=sl, arena=shot_rim(s2, "hole"))


def l197(n, k):
    # One ball, two blocks: the slanted first block mirrors the ball off the
    # left wall to the second, low on the right behind a gap.
    sl = (2.2, -5.4)
    s = PlannedShot(sl, 20)
    t1 = s.mirror("t1", 7.2, 120, size=1.0, thickness=0.45, make=target)
    s.bounce(LEFT_FACE).fly(4.4)
    return level(n, 1, [t1, end_target(s, "t2", k), *trap_gap(s, 2, 0.5, 1.1),
                        *stars_on(s, [(0, 0.45, 0.3), (1, 0.5, -0.3), (2, 0.25, 0.42)])],
                 speed=16, sling=sl, arena=shot_rim(s, "trap", skip=("roof",)))


def l198(n, k):
    # Through the extra ball on the way up, off the roof to the block low on
    # the right; the extra ball's ball banks off the right wall to the second.
    sl = (-2.6, -5.6)
    s = PlannedShot(sl, -16).bounce(ROOF_FACE).fly(7.0)
    (ex, ey), _ = s.at(0, 0.35)
    e = PlannedShot((ex, ey), -55).bounce(RIGHT_FACE).fly(3.0)
    return level(n, 1, [end_target(s, "t1", k, tilt=20), extra_ball("e1", ex, ey, -55, 12), end_target(e, "t2", 0.9),
                        star("s1", *on(s, 0, 0.75, 0.25)), star("s2", *on(e, 0, 0.5, 0.3)), star("s3", *on(e, 1, 0.7, -0.2)),
                        screen(sl, s.end, 1.4)],
                 speed=12, sling=sl, arena=shot_rim(s, "trap", skip=("right",)))


def l199(n, k):
    # A chain of two direction balls: off the left wall into the first, which
    # sends the ball across to the second, which fires it down at the block
    # sunk between two traps.
    sl = (1.2, -4.4)
    s = PlannedShot(sl, 35).bounce(LEFT_FACE).fly(3.0)
    (ax, ay), _ = s.at(1, 1.0)
    a = PlannedShot((ax, ay), -95).fly(5.0)
    (bx, by), _ = a.at(0, 1.0)
    b = PlannedShot((bx, by), 185).fly(3.4)
    return level(n, 1, [*direction_ball("d1", ax, ay, [-95], 13), *direction_ball("d2", bx, by, [185], 13),
                        end_target(b, "t1", 0.9), *trap_gap(b, 0, 0.6, 1.2), *trap_gap(s, 1, 0.4, k, oid="h"), screen(sl, (ax, ay), 2.0),
                        screen(sl, (bx, by), 1.6, "Post"),
                        *stars_on(s, [(0, 0.6, 0.3), (1, 0.5, -0.3)]), star("s3", *on(a, 0, 0.5, 0.25))],
                 speed=14, sling=sl, arena=shot_rim(s, "hole"))


def l200(n, k):
    # The door struck twice by way of the roof: it sends the ball square up
    # at the roof; on the way back down the turned door sends it off the
    # right wall to the block high in the middle.
    sl = (-0.6, -5.2)
    s = PlannedShot(sl, 42)
    door = door_twice(s, "d1", 4.4, 0, ROOF_FACE, -60)
    s.bounce(RIGHT_FACE).fly(4.0)
    return level(n, 1, [door, end_target(s, "t1", k),
                        *stars_on(s, [(0, 0.5, 0.3), (1, 0.5, 0.3), (4, 0.5, -0.25)])],
                 speed=14, sling=sl, arena=shot_rim(s, "trap"))


LINES = {
    # Off the left wall and the roof, down through a gap between traps.
    201: lambda n, k: bank_shot(n, k, (2.6, -6.0), 35, [LEFT_FACE, ROOF_FACE], 4.0, speed=16, style="hole",
                                slit_at=(2, 0.5, 1.0)),
    # A rest: two balls, the first breaks the guard, the second banks off the left wall.
    202: lambda n, k: guard_shot(n, k, (1.5, -5.5), 40, 4.0, [LEFT_FACE], 5.0, speed=13, style="trap"),
    # Two frozen pins fold the shot right and up into the block.
    203: lambda n, k: mirror_shot(n, k, (-2.8, -5.0), -5, [(5.5, -90), (5.0, 10)], 3.0, post=1.6, style="hole",
                                  skip=("roof",)),
    # The door struck twice sends the ball off the right wall up to the block.
    204: lambda n, k: door_shot(n, k, (-2.0, -6.0), -2, 5.6, 90, LEFT_FACE, -55, [RIGHT_FACE], 2.0, speed=15,
                                style="trap"),
    # The slanted block on the right mirrors the ball off the left wall back to the second.
    205: lambda n, k: chain_shot(n, k, (0.5, -5.8), -25, 6.0, 75, [LEFT_FACE], 4.0, speed=13, style="hole"),
    # Two balls, a turning door: left to the first block, then right and back to the second.
    206: lambda n, k: door_balls(n, k, (-1.0, -5.5), 8, 6.0, [(80, [], 2.0), (-85, [RIGHT_FACE], 3.0)], speed=14),
    # Up-left to a frozen pin, up-right to a second that turns the ball across to the block.
    207: lambda n, k: mirror_shot(n, k, (0.8, -6.4), 33.6, [(4.8, -10), (5.3, -75)], 2.9, speed=18, style="hole",
                                  post=1.4, last_star=0.36),
    # Two balls: the guard first, then the roof and the left wall.
    208: lambda n, k: guard_shot(n, k, (2.8, -6.2), 25, 3.5, [ROOF_FACE, LEFT_FACE], 3.0, speed=15, style="trap"),
    # A rest: one frozen pin turns the ball left to the block.
    209: lambda n, k: mirror_shot(n, k, (-1.5, -4.2), -30, [(6.0, 95)], 4.5, style="hole", post=1.4),
    # The door struck twice, by way of the left wall and back, to the block.
    210: lambda n, k: door_shot(n, k, (-1.0, -6.1), -22.6, 4.1, 90, LEFT_FACE, -27.3, [], 2.0, speed=12,
                                style="hole", last_star=0.36),
    # The first block, high in the middle, mirrors the ball right, off the wall to the second.
    211: lambda n, k: chain_shot(n, k, (-2.5, -6.2), -15, 7.0, -100, [RIGHT_FACE], 4.0, speed=15, style="trap"),
    # Three balls, one turning door with three angles: up-left, up-right, down-right.
    212: lambda n, k: door_balls(n, k, (0.8, -5.8), 0, 6.0, [(60, [], 3.0), (-60, [], 3.0), (-125, [], 3.0)],
                                 speed=14, style="trap", star_places=[(0, 0, 0.45, 0.3), (1, 1, 0.5, -0.3), (2, 1, 0.6, 0.52)]),
}
for _n, _line in LINES.items():
    globals()[f"l{_n}"] = _line

PLANS = {n: globals()[f"l{n}"] for n in range(188, 213) if f"l{n}" in globals()}
SIZES = {188: 1.5, 189: 1.802, 190: 0.9, 191: 0.579, 192: 0.1, 193: 0.9, 194: 0.9, 195: 1.94, 196: 0.526,
    197: 0.515, 198: 2.6, 199: 1.23, 200: 0.9, 201: 0.9, 202: 0.659, 203: 0.456, 204: 0.9, 205: 0.9, 206: 0.9,
    207: 0.5, 208: 0.9, 209: 0.51, 210: 0.65, 211: 0.383, 212: 0.9}

LEVELS = {n: plan(n, SIZES[n]) for n, plan in PLANS.items()}
HINTS = {188: -3.5, 189: -52.0, 190: 17.5, 191: 38.5, 192: -45.0, 193: 5.5, 194: 9.5, 195: -40.0, 196: 3.5,
    197: 20.0, 198: -13.0, 199: 35.5, 200: 41.5, 201: 35.0, 202: 39.0, 203: -5.0, 204: -1.5, 205: -24.5, 206: 9.5,
    207: 34.0, 208: 25.5, 209: -30.0, 210: -23.0, 211: -15.0, 212: 0.0}
