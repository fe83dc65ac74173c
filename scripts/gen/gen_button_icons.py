#!/usr/bin/env python3
"""Draws the button icons and writes them as constant byte arrays in JUCE's
path stream format ('n', then m/l/q/b/c elements with little-endian float32
coordinates, then 'e' and two zero bytes).

Every icon is built from filled contours: solid ones wind one way, holes the
other, so the non-zero rule punches the holes. Each icon is drawn in roughly
its design box and then mapped exactly onto it; the script refuses an icon
whose drawing is more than 3 % out of the box's proportions.

usage: gen_button_icons.py OUTPUT_CPP
"""
import math
import struct
import sys

KAPPA = 0.5522847498


class Contour:
    def __init__(self, start):
        self.start = start
        self.segs = []  # ('l', p) | ('q', c, p) | ('b', c1, c2, p)

    def line(self, p):
        self.segs.append(('l', p))
        return self

    def quad(self, c, p):
        self.segs.append(('q', c, p))
        return self

    def cubic(self, c1, c2, p):
        self.segs.append(('b', c1, c2, p))
        return self

    def end_point(self):
        return self.segs[-1][-1] if self.segs else self.start

    def reversed(self):
        pts = [self.start] + [s[-1] for s in self.segs]
        r = Contour(pts[-1])
        for i in range(len(self.segs) - 1, -1, -1):
            s = self.segs[i]
            target = pts[i]
            if s[0] == 'l':
                r.line(target)
            elif s[0] == 'q':
                r.quad(s[1], target)
            else:
                r.cubic(s[2], s[1], target)
        return r

    def sample(self):
        out = [self.start]
        cur = self.start
        for s in self.segs:
            if s[0] == 'l':
                out.append(s[1])
            else:
                ctrl = [cur] + list(s[1:])
                for k in range(1, 9):
                    out.append(bezier(ctrl, k / 8.0))
            cur = s[-1]
        return out

    def area(self):
        pts = self.sample()
        return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                         for i in range(len(pts)))

    def points(self):
        yield self.start
        for s in self.segs:
            for p in s[1:]:
                yield p

    def mapped(self, f):
        r = Contour(f(self.start))
        for s in self.segs:
            r.segs.append((s[0],) + tuple(f(p) for p in s[1:]))
        return r


def bezier(ctrl, t):
    while len(ctrl) > 1:
        ctrl = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in zip(ctrl, ctrl[1:])]
    return ctrl[0]


# ---- primitives (y grows downwards; angles in degrees, clockwise on screen)

def pt(cx, cy, r, a):
    return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))


def arc_segments(c, cx, cy, r, a0, a1):
    """Appends an arc from angle a0 to a1 (the contour is at a0) as cubics, split at every
    multiple of 90 degrees so that no control point lies outside the circle's extent."""
    lo, hi = min(a0, a1), max(a0, a1)
    cuts = [lo] + [k * 90.0 for k in range(int(math.floor(lo / 90.0)) + 1, int(math.ceil(hi / 90.0)))] + [hi]
    cuts = [a for i, a in enumerate(cuts) if i == 0 or a - cuts[i - 1] > 1e-9]
    if a1 < a0:
        cuts.reverse()
    for s, e in zip(cuts, cuts[1:]):
        k = 4.0 / 3.0 * math.tan(math.radians(e - s) / 4.0) * r
        p0, p3 = pt(cx, cy, r, s), pt(cx, cy, r, e)
        ts = (-math.sin(math.radians(s)), math.cos(math.radians(s)))
        te = (-math.sin(math.radians(e)), math.cos(math.radians(e)))
        c.cubic((p0[0] + k * ts[0], p0[1] + k * ts[1]), (p3[0] - k * te[0], p3[1] - k * te[1]), p3)
    return c


def circle(cx, cy, r):
    c = Contour(pt(cx, cy, r, 0))
    return arc_segments(c, cx, cy, r, 0, 360)


def poly(points):
    c = Contour(points[0])
    for p in points[1:]:
        c.line(p)
    return c


def rect(x, y, w, h):
    return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c = Contour((x + r, y))
    c.line((x + w - r, y))
    arc_segments(c, x + w - r, y + r, r, -90, 0)
    c.line((x + w, y + h - r))
    arc_segments(c, x + w - r, y + h - r, r, 0, 90)
    c.line((x + r, y + h))
    arc_segments(c, x + r, y + h - r, r, 90, 180)
    c.line((x, y + r))
    arc_segments(c, x + r, y + r, r, 180, 270)
    return c


def rounded_poly(points, r):
    """Polygon whose corners are cut back by r and joined by a quadratic through the corner."""
    n = len(points)

    def toward(a, b, d):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        return (a[0] + (b[0] - a[0]) * d / L, a[1] + (b[1] - a[1]) * d / L)

    c = None
    for i in range(n):
        prev, cur, nxt = points[i - 1], points[i], points[(i + 1) % n]
        a, b = toward(cur, prev, r), toward(cur, nxt, r)
        if c is None:
            c = Contour(a)
        else:
            c.line(a)
        c.quad(cur, b)
    c.line(c.start)
    return c


def band(cx, cy, r_out, r_in, a0, a1, round_caps=False):
    """Ring segment from a0 to a1 (a1 > a0)."""
    c = Contour(pt(cx, cy, r_out, a0))
    arc_segments(c, cx, cy, r_out, a0, a1)
    mid = (r_out + r_in) / 2
    half = (r_out - r_in) / 2
    if round_caps:
        e = pt(cx, cy, mid, a1)
        arc_segments(c, e[0], e[1], half, a1, a1 + 180)
    else:
        c.line(pt(cx, cy, r_in, a1))
    arc_segments(c, cx, cy, r_in, a1, a0)
    if round_caps:
        s = pt(cx, cy, mid, a0)
        arc_segments(c, s[0], s[1], half, a0 + 180, a0 + 360)
    else:
        c.line(c.start)
    return c


def ring(cx, cy, r_out, r_in):
    return [solid(circle(cx, cy, r_out)), hole(circle(cx, cy, r_in))]


def thick_line(p1, p2, width):
    dx, dy = p2[0] - p1[0], p2[1] - p1[1]
    L = math.hypot(dx, dy)
    nx, ny = -dy / L * width / 2, dx / L * width / 2
    return poly([(p1[0] + nx, p1[1] + ny), (p2[0] + nx, p2[1] + ny), (p2[0] - nx, p2[1] - ny), (p1[0] - nx, p1[1] - ny)])


def capsule(p1, p2, width):
    a = math.degrees(math.atan2(p2[1] - p1[1], p2[0] - p1[0]))
    r = width / 2
    c = Contour(pt(p1[0], p1[1], r, a - 90))
    c.line(pt(p2[0], p2[1], r, a - 90))
    arc_segments(c, p2[0], p2[1], r, a - 90, a + 90)
    c.line(pt(p1[0], p1[1], r, a + 90))
    arc_segments(c, p1[0], p1[1], r, a + 90, a + 270)
    return c


def stroke(points, width):
    """Open polyline with round caps and joins."""
    return [solid(capsule(a, b, width)) for a, b in zip(points, points[1:])]


def pie(cx, cy, r, a0, a1):
    c = Contour((cx, cy))
    c.line(pt(cx, cy, r, a0))
    arc_segments(c, cx, cy, r, a0, a1)
    c.line((cx, cy))
    return c


def solid(c):
    return c if c.area() > 0 else c.reversed()


def hole(c):
    return c if c.area() < 0 else c.reversed()


def mirror_x(contours, axis):
    return [c.mapped(lambda p: (axis - p[0], p[1])).reversed() for c in contours]


# ---- the icons: name -> (design box (x0, y0, x1, y1), contours)

def keyboard_keys(x0, y0, x1, y1, white=4, black_depth=0.6, gap=12):
    shapes = []
    key_w = (x1 - x0) / white
    for k in range(1, white):
        x = x0 + k * key_w
        shapes.append(solid(rect(x - gap / 2, y0, gap, y1 - y0)))
        shapes.append(solid(rect(x - key_w * 0.25, y0, key_w * 0.5, (y1 - y0) * black_depth)))
    return shapes


def icons():
    out = {}

    # power symbol: ring open at the top, bar standing in the gap
    out['iconPower'] = ((12.6, 0, 499.4, 512),
                        [solid(band(256, 268.6, 243.4, 191.4, -50, 230, round_caps=True)),
                         solid(capsule((256, 26), (256, 236), 52))])

    # padlocks: body with keyhole, shackle closed / raised and swung right
    body_closed = [solid(rrect(0, 400, 700, 450, 70)), hole(capsule((350, 570), (350, 690), 76))]
    out['iconLockClosed'] = ((0, 0, 700, 850),
                             [solid(band(350, 270, 270, 180, 180, 360)),
                              solid(rect(80, 269, 90, 160)), solid(rect(530, 269, 90, 160))] + body_closed)
    body_open = [solid(rrect(0, 450, 700, 450, 70)), hole(capsule((350, 620), (350, 740), 76))]
    out['iconLockOpen'] = ((0, 0, 700, 900),
                           [solid(band(530, 170, 170, 90, 180, 360)),
                            solid(rect(610, 169, 90, 310)), solid(rect(360, 169, 80, 150))] + body_open)

    # bold cross in a ring
    arm = 245
    out['iconCloseCircle'] = ((0, 0, 1200, 1200),
                              ring(600, 600, 600, 490) +
                              [solid(thick_line((600 - arm, 600 - arm), (600 + arm, 600 + arm), 130)),
                               solid(thick_line((600 + arm, 600 - arm), (600 - arm, 600 + arm), 130))])

    # two arrow heads pointing inward along the rising diagonal, tails to the corners
    out['iconCollapse'] = ((2, 2, 22, 22),
                           [solid(poly([(13, 11), (13, 4.5), (19.5, 11)])),
                            solid(thick_line((15.5, 8.5), (21.3, 2.7), 2.0)),
                            solid(poly([(11, 13), (11, 19.5), (4.5, 13)])),
                            solid(thick_line((8.5, 15.5), (2.7, 21.3), 2.0))])

    # one diagonal double-headed arrow
    out['iconExpand'] = ((3, 3, 21, 21),
                         [solid(thick_line((7.5, 16.5), (16.5, 7.5), 2.2)),
                          solid(poly([(21, 3), (21, 10.5), (13.5, 3)])),
                          solid(poly([(3, 21), (3, 13.5), (10.5, 21)]))])

    # bold angular chevrons
    right = [solid(poly([(92.1, 66), (158.1, 0), (419.9, 256), (158.1, 512), (92.1, 446), (287.9, 256)]))]
    out['iconChevronRight'] = ((92.1, 0, 419.9, 512), right)
    out['iconChevronLeft'] = ((92.1, 0, 419.9, 512), mirror_x(right, 512))

    # round chevrons
    round_right = stroke([(2.0, 2.0), (7.9, 7.0), (2.0, 12.0)], 4.0)
    out['iconRoundChevronRight'] = ((0, 0, 9.9, 14.0), round_right)
    out['iconRoundChevronLeft'] = ((0, 0, 9.8, 14.0), mirror_x(round_right, 9.9))

    # solid triangles with slightly rounded corners
    out['iconTriangleRight'] = ((0, 0, 576, 1024), [solid(rounded_poly([(0, 0), (576, 512), (0, 1024)], 60))])
    out['iconTriangleDown'] = ((0, 0, 1024, 576), [solid(rounded_poly([(0, 0), (1024, 0), (512, 576)], 60))])

    # four arrows from a central cross
    c, L, w, head, depth = 896, 1792, 150, 230, 330
    out['iconMoveArrows'] = ((0, 0, 1792, 1792),
                             [solid(rect(depth - 5, c - w / 2, L - 2 * depth + 10, w)),
                              solid(rect(c - w / 2, depth - 5, w, L - 2 * depth + 10)),
                              solid(poly([(L, c), (L - depth, c - head), (L - depth, c + head)])),
                              solid(poly([(0, c), (depth, c + head), (depth, c - head)])),
                              solid(poly([(c, 0), (c + head, depth), (c - head, depth)])),
                              solid(poly([(c, L), (c - head, L - depth), (c + head, L - depth)]))])

    # three bars with round ends
    out['iconMenuBars'] = ((0, 0, 700, 500),
                           [solid(capsule((50, y), (650, y), 100)) for y in (50, 250, 450)])

    # dotted grid (frame and centre lines) with a solid bottom bar
    dots = []
    for i in range(10):
        t = i * 4.0
        dots += [solid(rect(t, 0, 2, 2)), solid(rect(0, t, 2, 2)), solid(rect(36, t, 2, 2)),
                 solid(rect(18, t, 2, 2)), solid(rect(t, 18, 2, 2))]
    out['iconBottomBar'] = ((0, 0, 38, 38), dots + [solid(rect(0, 34, 38, 4))])

    # keyboard in a rounded frame with two dots in its top band
    out['iconStepRecord'] = ((0, 25.4, 512, 486.6),
                             [solid(rrect(0, 25.4, 512, 461.2, 56)),
                              hole(circle(112, 100, 24)), hole(circle(186, 100, 24)),
                              hole(rrect(36, 170, 440, 280.6, 16))] + keyboard_keys(36, 170, 476, 450.6))

    # arrows arching over and pointing down; redo mirrors undo
    undo = [solid(band(4.4, 3.9, 3.6, 2.1, 180, 360)),
            solid(poly([(-0.35, 3.8), (3.95, 3.8), (1.8, 6.55)]))]
    out['iconUndo'] = ((0, 0, 8, 6), undo)
    out['iconRedo'] = ((0, 0, 8, 6), mirror_x(undo, 8.05))

    # level line with end dots and an up-down-up spike
    out['iconPulse'] = ((0, 2, 24, 22),
                        [solid(circle(2.4, 12, 2.4)), solid(circle(21.6, 12, 2.4))] +
                        stroke([(4, 12), (8.3, 12), (10.4, 3.0), (13.6, 21.0), (15.7, 12), (20, 12)], 1.8))

    # photo camera outline with a round lens
    out['iconCamera'] = ((0, 52.6, 512, 459.4),
                         [solid(rrect(0, 120, 512, 339.4, 50)),
                          solid(rounded_poly([(150, 52.6), (362, 52.6), (400, 150), (112, 150)], 20)),
                          hole(rrect(32, 152, 448, 275.4, 26))] +
                         ring(256, 290, 112, 78) + [solid(circle(420, 195, 18))])

    # stopwatch: ring around a disc missing its upper-left quarter, bar on top, square at upper right
    sq = 2.4
    out['iconStopwatch'] = ((2, 0, 22, 24),
                            ring(12, 14, 10, 8.2) +
                            [solid(pie(12, 14, 6.2, -90, 180)),
                             solid(rect(9, 0, 6, 2.2)), solid(rect(11, 2, 2, 2.5)),
                             solid(poly([(19.2, 2.6), (19.2 + sq, 2.6 + sq), (19.2, 2.6 + 2 * sq),
                                         (19.2 - sq, 2.6 + sq)]))])

    # keyboard in a rounded frame
    out['iconKeyboard'] = ((0, 48.9, 512, 463.1),
                           [solid(rrect(0, 48.9, 512, 414.2, 56)), hole(rrect(34, 82.9, 444, 346.2, 18))] +
                           keyboard_keys(34, 82.9, 478, 429.1))

    # die showing five
    pips = [(146, 146), (366, 146), (256, 256), (146, 366), (366, 366)]
    out['iconDie'] = ((36, 36, 476, 476),
                      [solid(rrect(36, 36, 440, 440, 70))] + [hole(circle(x, y, 40)) for x, y in pips])

    # eraser tilted to the left over a base line
    def rot(p, ang=-48, ox=258, oy=236):
        a = math.radians(ang)
        x, y = p[0] - ox, p[1] - oy
        return (ox + x * math.cos(a) - y * math.sin(a), oy + x * math.sin(a) + y * math.cos(a))

    outer = poly([rot(p) for p in [(70, 148), (446, 148), (446, 328), (70, 328)]])
    inner = poly([rot(p) for p in [(200, 176), (418, 176), (418, 300), (200, 300)]])
    out['iconEraser'] = ((-4.7, 27.3, 516.7, 480),
                         [solid(outer), hole(inner), solid(rect(-4.7, 448, 521.4, 32))])

    # television: screen, two antenna strokes, two dots at the right
    out['iconMonitor'] = ((0, 21.4, 512, 490.2),
                          [solid(rrect(0, 150, 512, 340.2, 44)), hole(rrect(32, 182, 356, 276.2, 22)),
                           hole(circle(448, 250, 20)), hole(circle(448, 320, 20)),
                           solid(thick_line((256, 160), (160, 21.4), 26)),
                           solid(thick_line((256, 160), (352, 21.4), 26))])

    # metronome: trapezoid body, pendulum rod leaning left
    out['iconMetronome'] = ((13.9, 0, 50, 64),
                            [solid(poly([(25.5, 0), (38.4, 0), (50, 64), (13.9, 64)])),
                             hole(poly([(27.8, 4), (36.1, 4), (43.5, 46), (20.4, 46)])),
                             solid(thick_line((32.0, 52.0), (19.5, 10.0), 2.6)),
                             solid(rect(22.5, 24.5, 6, 4.5))])

    # circle crossed by a diagonal stroke
    out['iconPhase'] = ((0, 0, 277, 275),
                        ring(138.5, 137.5, 137.5, 115) +
                        [solid(thick_line(pt(138.5, 137.5, 128, 135), pt(138.5, 137.5, 128, -45), 24))])

    # bold multiplication cross with a superscript 2
    two_mid = pt(54, 8.2, 6.2, 20)
    out['iconSquared'] = ((0.25, 0, 61.7, 52),
                          [solid(thick_line((4, 15.5), (38, 49.5), 9)),
                           solid(thick_line((38, 15.5), (4, 49.5), 9)),
                           solid(band(54, 8.2, 7.7, 4.7, 190, 380)),
                           solid(thick_line(two_mid, (47.6, 21.4), 3.0)),
                           solid(rect(46.2, 20.0, 15.5, 3.3))])

    # fuel pump with hose and nozzle
    out['iconFuelPump'] = ((29.7, -0.8, 270.6, 299.5),
                           [solid(rrect(29.7, -0.8, 152, 300.3, 18)), hole(rrect(56, 28, 100, 82, 8)),
                            solid(rect(238, 22, 32.6, 20))] +
                           stroke([(176, 64), (222, 64), (258, 110), (258, 236), (238, 258), (212, 236),
                                   (212, 190), (176, 190)], 18))

    # plug, halves joined: the two bodies meet in the middle
    out['iconPlugConnected'] = ((0, 169.7, 512, 342.3),
                                [solid(rect(0, 244, 126, 24)), solid(rect(386, 244, 126, 24)),
                                 solid(rrect(118, 188, 148, 136, 18)), solid(rrect(256, 169.7, 138, 172.6, 18))])

    # plug, halves apart
    out['iconPlugApart'] = ((0, 99.6, 512, 257.7),
                            [solid(rect(0, 166.65, 106, 24)), solid(rect(406, 166.65, 106, 24)),
                             solid(rrect(98, 114, 118, 129.3, 16)), solid(rrect(296, 99.6, 118, 158.1, 16)),
                             solid(rect(212, 142, 48, 17)), solid(rect(212, 198, 48, 17))])
    # exclamation mark: a bar narrowing downwards above a round dot
    out['iconExclamation'] = ((201.1, 0, 310.9, 512),
                              [solid(rounded_poly([(201.1, 0), (310.9, 0), (279, 352), (233, 352)], 14)),
                               solid(circle(256, 457.1, 54.9))])

    # curved arrow: a three-quarter arc ending in an arrow head
    tip_a = 300
    head_c = pt(15.5, 17.4, 11.5, tip_a)
    tangent = tip_a + 90
    out['iconCurvedArrow'] = ((0, 0, 34.8, 32.9),
                              [solid(band(15.5, 17.4, 15.5, 8.5, 20, tip_a)),
                               solid(poly([pt(head_c[0], head_c[1], 9.5, tip_a), pt(head_c[0], head_c[1], 9.5, tip_a + 180),
                                           pt(head_c[0], head_c[1], 16.5, tangent)]))])

    # check mark: a short stroke falling to the lower right joined to a long one rising to the upper right
    out['iconCheckMark'] = ((0, 35.5, 512, 476.5), stroke([(40, 250), (190, 420), (470, 65)], 80))

    # information disc with an italic i cut out of it
    out['iconInfo'] = ((0, 0, 924, 923),
                       [solid(circle(462, 461.5, 462)), hole(circle(505, 250, 64)),
                        hole(rounded_poly([(430, 380), (565, 380), (492, 740), (357, 740)], 18))])

    # the multi-slider row chevrons, at the coordinates the row labels use
    out['iconHexaChevronRight'] = ((92.08, 0, 419.92, 512),
                                   [solid(poly([(163.92, 0), (92.08, 71.82), (276.26, 256), (92.08, 440.18),
                                                (163.92, 512), (419.92, 256)]))])
    out['iconHexaChevronLeft'] = ((92.08, 0, 419.92, 512),
                                  [solid(poly([(419.92, 71.82), (348.08, 0), (92.08, 256.01), (348.08, 512),
                                               (419.92, 440.18), (235.74, 256.01)]))])

    # two horizontal bars with round corners
    out['iconTwoBars'] = ((0, 0, 16, 11), [solid(rrect(0, 0, 16, 4, 2)), solid(rrect(0, 7, 16, 4, 2))])

    # question mark: a hook over a round dot
    out['iconQuestionMark'] = ((101.6, 0, 410.3, 512),
                               [solid(band(255.95, 154.35, 154.35, 92.35, 180, 415, round_caps=False)),
                                solid(rect(197.8, 262, 62, 98.3)),
                                solid(poly([pt(255.95, 154.35, 154.35, 415), pt(255.95, 154.35, 92.35, 415),
                                            (259.8, 262), (197.8, 275)])),
                                solid(circle(228.8, 459.2, 52.8))])

    # four arrows, one in each quarter, pointing to the centre
    def inward(flip_x, flip_y):
        f = lambda p: (40.5 - p[0] if flip_x else p[0], 40.5 - p[1] if flip_y else p[1])
        shapes = [thick_line((2.2, 2.2), (13.5, 13.5), 4.2), poly([(18.0, 18.0), (8.4, 18.0), (18.0, 8.4)])]
        return [solid(c.mapped(f)) for c in shapes]

    out['iconInwardArrows'] = ((0, 0, 40.5, 40.5),
                               inward(False, False) + inward(True, False) + inward(False, True) + inward(True, True))
    return out


ORDER = ['iconPower', 'iconLockClosed', 'iconLockOpen', 'iconCloseCircle', 'iconCollapse', 'iconExpand',
         'iconChevronLeft', 'iconChevronRight', 'iconRoundChevronLeft', 'iconRoundChevronRight',
         'iconTriangleRight', 'iconTriangleDown', 'iconMoveArrows', 'iconMenuBars', 'iconBottomBar',
         'iconStepRecord', 'iconUndo', 'iconRedo', 'iconPulse', 'iconCamera', 'iconStopwatch', 'iconKeyboard',
         'iconDie', 'iconEraser', 'iconMonitor', 'iconMetronome', 'iconPhase', 'iconSquared', 'iconFuelPump',
         'iconPlugConnected', 'iconPlugApart', 'iconExclamation', 'iconCurvedArrow', 'iconCheckMark', 'iconInfo',
         'iconHexaChevronRight', 'iconHexaChevronLeft', 'iconTwoBars', 'iconQuestionMark', 'iconInwardArrows']


def fit_to_box(name, box, contours):
    xs = [p[0] for c in contours for p in c.points()]
    ys = [p[1] for c in contours for p in c.points()]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    bx0, by0, bx1, by1 = box
    drawn = (x1 - x0) / (y1 - y0)
    wanted = (bx1 - bx0) / (by1 - by0)
    if abs(drawn / wanted - 1) > 0.03:
        sys.exit(f"{name}: drawn {drawn:.3f} wide per unit of height, box wants {wanted:.3f}")
    sx, sy = (bx1 - bx0) / (x1 - x0), (by1 - by0) / (y1 - y0)
    return [c.mapped(lambda p: (bx0 + (p[0] - x0) * sx, by0 + (p[1] - y0) * sy)) for c in contours]


def encode(contours):
    out = bytearray(b'n')
    f = lambda *v: b''.join(struct.pack('<f', x) for x in v)
    for c in contours:
        out += b'm' + f(*c.start)
        for s in c.segs:
            out += s[0].encode() + f(*[v for p in s[1:] for v in p])
        out += b'c'
    out += b'e\x00\x00'
    return bytes(out)


def main():
    drawn = icons()
    assert sorted(drawn) == sorted(ORDER), set(ORDER) ^ set(drawn)
    with open(sys.argv[1], 'w', encoding='utf-8') as f:
        f.write("// Generated by scripts/gen/gen_button_icons.py. Do not edit by hand.\n\n")
        f.write('#include "gui/theme/ButtonIcons.h"\n\nnamespace ButtonIcons\n{\nnamespace\n{\n')
        for name in ORDER:
            box, contours = drawn[name]
            data = encode(fit_to_box(name, box, contours))
            f.write(f"const unsigned char {name}Data[] = {{\n")
            for i in range(0, len(data), 20):
                f.write("    " + ", ".join(str(b) for b in data[i:i + 20]) + ",\n")
            f.write("};\n\n")
        f.write("} // namespace\n\n")
        for name in ORDER:
            f.write(f'const IconData {name} {{ "{name}", {name}Data, sizeof ({name}Data) }};\n')
        f.write("\nconst std::array<const IconData*, numIcons>& allIcons()\n{\n")
        f.write("    static const std::array<const IconData*, numIcons> icons {\n")
        for name in ORDER:
            f.write(f"        &{name},\n")
        f.write("    };\n    return icons;\n}\n} // namespace ButtonIcons\n")


if __name__ == '__main__':
    main()
