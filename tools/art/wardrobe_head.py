"""The wardrobe worn on the head and face: hair, earrings, specs and bottoms (headpieces).

Each item is drawn in world coordinates on the pose of figure.py, one function per
category taking the item number (1-based)."""
import math
from svgkit import PAL, dark, light, mix, smooth, poly, limb, sym, mirror, heart_path, star_pts, fmt, lerp
import figure as F
from wardrobe_common import CX, ol, half_sym, _rose, _bow


# ================================================================== hair
HAIR_MASK = [(316, 196), (352, 190), (388, 196), (400, 220), (402, 245), (400, 256), (392, 274), (374, 290),
             (366, 298), (368, 352), (336, 352), (338, 298), (330, 290), (312, 274), (304, 256), (302, 245),
             (304, 220)]

HAIR_COLS = ['#7A4630', '#E7BE6A', '#2B2230', '#B2542E', '#4A2C22', '#D9A867', '#1F1A24', '#E58F72', '#5C3426']


def _hair_paint(d, col):
    g = d.lin([(0, light(col, 0.18)), (0.5, col), (1, dark(col, 0.18))], 0, 0, 0, 1)
    return g


def _mask(d):
    mid = d.uid('mk')
    d.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="768" height="1024">'
                  '<rect x="0" y="0" width="768" height="1024" fill="#fff"/>'
                  '<path d="%s" fill="#000"/></mask>' % (mid, smooth(HAIR_MASK, k=0.9)))
    return 'url(#%s)' % mid


def _strands(d, col, curves, w=1.2):
    for c in curves:
        d.path(smooth(c, closed=False), 'none', dark(col, 0.3), w, 'opacity="0.8"')


def _lights(d, col, curves, w=1.1):
    """Fine light strands: the sheen of single hairs over the mass."""
    for c in curves:
        d.path(smooth(c, closed=False), 'none', light(col, 0.45), w, 'opacity="0.7"')


def _shine(d, pts, w=3.2):
    """A soft broad sheen band with a crisp thin line in it."""
    p = smooth(pts, closed=False)
    d.path(p, 'none', '#FFFFFF', w * 2.6, 'opacity="0.22" filter="%s"' % d.blur(w * 0.6))
    d.path(p, 'none', '#FFFFFF', w * 0.7, 'opacity="0.45"')


def _hs(d, col, path, fill, line, face=False, rim=1.0):
    """A lock of hair: the flat shape, then (clipped to it) a soft darker rim
    that rounds it, a deeper shade where it meets the face, and the outline."""
    d.path(path, fill)
    cp = d.clip(path)
    d.group('clip-path="%s"' % cp)
    d.path(path, 'none', dark(col, 0.32), 9 * rim, 'opacity="0.55" filter="%s"' % d.blur(3.5 * rim))
    if face:
        d.path(smooth(HAIR_MASK, k=0.9), 'none', dark(col, 0.45), 10, 'opacity="0.6" filter="%s"' % d.blur(4))
        d.ellipse(352, 176, 44, 22, '#FFFFFF', extra='opacity="0.16" filter="%s"' % d.blur(9))
    d.end()
    d.path(path, 'none', line, 1.5)


def _curl(d, x, y, r, col):
    g = d.rad([(0, light(col, 0.3)), (0.55, col), (1, dark(col, 0.22))], cx=0.38, cy=0.32, r=0.75)
    d.circle(x, y, r, g, ol(col), 1.2)
    d.path('M%s,%s a%s,%s 0 1,1 %s,%s' % (fmt(x - r * 0.5), fmt(y), fmt(r * 0.5), fmt(r * 0.5), fmt(r * 0.6), fmt(r * 0.3)),
           'none', dark(col, 0.3), 1.1)
    d.path('M%s,%s a%s,%s 0 0,1 %s,%s' % (fmt(x - r * 0.62), fmt(y - r * 0.2), fmt(r * 0.7), fmt(r * 0.7), fmt(r * 0.75), fmt(-r * 0.45)),
           'none', '#FFFFFF', max(1.0, r * 0.12), 'opacity="0.35"')


def _plait(d, col, x, y, ang, L, W, line):
    """One plait of a braid: a leaf along angle ang (degrees), shaded."""
    a = math.radians(ang)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    p0 = (x - ux * L / 2, y - uy * L / 2)
    p1 = (x + ux * L / 2, y + uy * L / 2)
    pts = [p0, (x + nx * W / 2 - ux * L * 0.1, y + ny * W / 2 - uy * L * 0.1), p1,
           (x - nx * W / 2 + ux * L * 0.1, y - ny * W / 2 + uy * L * 0.1)]
    g = d.lin([(0, light(col, 0.25)), (0.55, col), (1, dark(col, 0.14))],
              x + nx * W / 2, y + ny * W / 2, x - nx * W / 2, y - ny * W / 2, units=True)
    d.shape(smooth(pts, k=1.1), g, line, 1.3)
    d.path('M%s,%s Q%s,%s %s,%s' % (fmt(p0[0] + ux * 3), fmt(p0[1] + uy * 3), fmt(x + nx * W * 0.22), fmt(y + ny * W * 0.22),
                                    fmt(p1[0] - ux * 3), fmt(p1[1] - uy * 3)), 'none', '#FFFFFF', 1.4, 'opacity="0.38"')


DOME = [(300, 240), (298, 200), (312, 170), (336, 156), (352, 153), (368, 156), (392, 170), (406, 200), (404, 240)]


def draw_hair(d, i):
    col = HAIR_COLS[i - 1]
    g = _hair_paint(d, col)
    line = ol(col)
    m = _mask(d)
    d.group('mask="%s"' % m)
    if i == 1:      # low chignon updo, side-swept fringe, tendrils
        mass = [(352, 152), (380, 156), (402, 176), (410, 210), (408, 250), (398, 268), (390, 240), (376, 212),
                (330, 212), (312, 240), (304, 268), (294, 250), (293, 210), (302, 176), (324, 156)]
        _hs(d, col, smooth(mass), g, line, face=True)
    elif i == 2:    # long waves, centre parting
        mass = [(352, 150), (384, 154), (408, 176), (416, 220), (420, 280), (428, 340), (434, 392), (420, 420),
                (398, 414), (392, 360), (386, 300), (376, 250), (352, 200), (328, 250), (318, 300), (312, 360),
                (306, 414), (284, 420), (270, 392), (276, 340), (284, 280), (288, 220), (296, 176), (320, 154)]
        _hs(d, col, smooth(mass), g, line, face=True)
    elif i == 3:    # long straight with blunt fringe
        mass = [(352, 150), (388, 154), (410, 178), (414, 230), (414, 330), (416, 430), (392, 432), (388, 330),
                (384, 240), (352, 200), (320, 240), (316, 330), (312, 432), (288, 430), (290, 330), (290, 230),
                (294, 178), (316, 154)]
        _hs(d, col, smooth(mass, k=0.8), g, line, face=True)
    elif i == 4:    # side braid
        mass = [(352, 151), (382, 155), (405, 176), (412, 214), (410, 262), (400, 300), (388, 262), (378, 222),
                (340, 206), (318, 236), (308, 270), (296, 250), (292, 210), (300, 176), (322, 155)]
        _hs(d, col, smooth(mass), g, line, face=True)
    elif i == 5:    # big curls
        for (x, y, r) in ((300, 200, 20), (296, 236, 18), (298, 270, 17), (404, 200, 20), (408, 236, 18), (406, 270, 17),
                          (312, 166, 20), (336, 150, 20), (368, 150, 20), (392, 166, 20), (352, 146, 18),
                          (304, 302, 15), (400, 302, 15)):
            _curl(d, x, y, r, col)
    elif i == 6:    # short wavy bob
        mass = [(352, 151), (386, 155), (408, 178), (414, 220), (418, 268), (420, 300), (404, 310), (394, 298),
                (386, 300), (378, 260), (360, 206), (330, 214), (320, 260), (316, 300), (308, 298), (298, 310),
                (284, 300), (288, 268), (290, 220), (296, 178), (318, 155)]
        _hs(d, col, smooth(mass), g, line, face=True)
    elif i == 7:    # top knot
        mass = [(352, 156), (380, 160), (400, 180), (406, 214), (404, 252), (396, 240), (384, 210), (352, 200),
                (320, 210), (308, 240), (300, 252), (298, 214), (304, 180), (324, 160)]
        _hs(d, col, smooth(mass), g, line, face=True)
    elif i == 8:    # half-up, long curls
        mass = [(352, 150), (384, 154), (406, 176), (414, 220), (418, 280), (424, 330), (428, 380), (410, 400),
                (396, 380), (390, 320), (384, 262), (376, 224), (352, 204), (328, 224), (320, 262), (314, 320),
                (308, 380), (294, 400), (276, 380), (280, 330), (286, 280), (290, 220), (298, 176), (320, 154)]
        _hs(d, col, smooth(mass), g, line, face=True)
    elif i == 9:    # crown braid
        mass = [(352, 156), (384, 160), (404, 182), (410, 220), (408, 262), (398, 250), (386, 216), (352, 204),
                (318, 216), (306, 250), (296, 262), (294, 220), (300, 182), (320, 160)]
        _hs(d, col, smooth(mass), g, line, face=True)
    d.end()
    # ------- front pieces (unmasked): fringes, locks, buns, braids
    if i == 1:
        _hs(d, col, smooth([(372, 160), (398, 176), (406, 204), (398, 222), (390, 204), (372, 186), (344, 184), (322, 196),
                        (310, 222), (304, 210), (310, 182), (334, 164)]), g, line)
        _hs(d, col, smooth([(322, 192), (352, 176), (384, 186), (366, 192), (340, 202), (318, 214), (308, 230), (304, 214)]), g, line)
        # chignon peeking out behind the right ear, with a little flower
        _curl(d, 410, 262, 11, col)
        _rose(d, 412, 246, 6, PAL['blush'])
        # tendrils
        d.path('M306,232 C298,252 312,262 302,286 C296,298 304,306 300,312', 'none', col, 3.2)
        d.path('M398,232 C406,252 392,262 402,286 C408,298 400,306 404,312', 'none', col, 3.2)
        _strands(d, col, [[(320, 190), (344, 178), (376, 176)], [(316, 204), (340, 190), (370, 184)]])
        _shine(d, [(322, 172), (346, 162), (372, 164)])
    elif i == 2:
        _hs(d, col, smooth([(352, 156), (338, 170), (318, 190), (306, 224), (302, 262), (296, 240), (298, 196), (318, 166)]), g, line)
        _hs(d, col, smooth([(352, 156), (366, 170), (386, 190), (398, 224), (402, 262), (408, 240), (406, 196), (386, 166)]), g, line)
        for side in (-1, 1):
            x0 = CX + side * 58
            d.shape(smooth([(x0, 250), (x0 + side * 12, 290), (x0 + side * 2, 330), (x0 + side * 16, 370),
                            (x0 + side * 6, 420), (x0 + side * -6, 390), (x0 + side * 4, 340), (x0 - side * 8, 300),
                            (x0 - side * 6, 262)]), g, line)
        _strands(d, col, [[(296, 300), (290, 350), (300, 400)], [(410, 300), (416, 350), (404, 400)],
                          [(352, 158), (330, 180), (314, 220)], [(352, 158), (374, 180), (390, 220)]])
        _shine(d, [(324, 176), (340, 164)]); _shine(d, [(366, 164), (382, 176)])
    elif i == 3:
        _hs(d, col, poly([(302, 182), (320, 164), (352, 158), (384, 164), (402, 182), (404, 214), (302, 214)]), g, line)
        d.path('M306,212 L398,212', 'none', line, 1.2)
        for x in range(314, 400, 12):
            d.path('M%d,200 L%d,212' % (x, x), 'none', dark(col, 0.35), 1.0)
        for side in (-1, 1):
            x0 = CX + side * 54
            _hs(d, col, poly([(x0, 214), (x0 + side * 10, 214), (x0 + side * 12, 320), (x0 + side * 4, 330), (x0 - side * 2, 270)]), g, line)
        _shine(d, [(318, 180), (352, 170), (386, 180)])
    elif i == 4:
        d.shape(smooth([(386, 164), (404, 188), (402, 214), (384, 200), (352, 196), (326, 206), (312, 226), (306, 210),
                        (316, 184), (344, 166)]), g, line)
        # braid over the right shoulder
        d.path('M400,250 Q410,330 418,412', 'none', line, 24)
        d.path('M400,250 Q410,330 418,412', 'none', dark(col, 0.12), 21)
        for k in range(14):
            t = k / 13.0
            x, y = 400 + 18 * t, 252 + 160 * t
            side = 1 if k % 2 else -1
            _plait(d, col, x + side * 4.5, y, 90 + 36 * side, 21, 13 - 2 * t, line)
        _hs(d, col, smooth([(420, 414), (430, 436), (422, 446), (412, 438)]), g, line)
        d.path('M414,412 q8,4 14,0', 'none', PAL['blush'], 4)
        _strands(d, col, [[(320, 200), (346, 184), (380, 176)]])
        _shine(d, [(330, 170), (356, 162), (380, 168)])
    elif i == 5:
        for (x, y, r) in ((318, 184, 13), (340, 178, 12), (364, 178, 12), (386, 184, 13), (304, 214, 12), (400, 214, 12)):
            _curl(d, x, y, r, col)
    elif i == 6:
        d.shape(smooth([(360, 160), (394, 176), (404, 206), (396, 218), (378, 198), (350, 196), (326, 206), (312, 224),
                        (304, 206), (318, 176)]), g, line)
        for side in (-1, 1):
            x0 = CX + side * 56
            d.shape(smooth([(x0 - side * 2, 222), (x0 + side * 10, 250), (x0 + side * 4, 290), (x0 + side * 14, 312),
                            (x0 - side * 6, 300), (x0 - side * 4, 260)]), g, line)
        _shine(d, [(322, 178), (346, 168), (372, 170)])
    elif i == 7:
        _curl(d, 352, 134, 24, col)
        _hs(d, col, smooth([(352, 160), (330, 172), (314, 196), (306, 226), (300, 212), (312, 172), (336, 158)]), g, line)
        _hs(d, col, smooth([(352, 160), (374, 172), (390, 196), (398, 226), (404, 212), (392, 172), (368, 158)]), g, line)
        d.path('M334,150 Q352,160 370,150', 'none', PAL['gold'], 3.5)
        _shine(d, [(340, 124), (350, 118)])
        _strands(d, col, [[(320, 180), (308, 212)], [(384, 180), (396, 212)]])
    elif i == 8:
        _hs(d, col, smooth([(352, 156), (328, 166), (310, 194), (304, 222), (320, 204), (340, 190)]), g, line)
        _hs(d, col, smooth([(352, 156), (376, 166), (394, 194), (400, 222), (384, 204), (364, 190)]), g, line)
        for side in (-1, 1):
            for k, (dx, y) in enumerate(((52, 250), (58, 290), (60, 330), (64, 370))):
                _curl(d, CX + side * dx, y, 13 - k, col)
        d.path('M328,170 Q352,180 376,170', 'none', PAL['blush'], 3)
        for x in (330, 352, 374):
            d.circle(x, 174 if x != 352 else 177, 3.2, PAL['ivory'], PAL['gold_d'], 0.8)
        _shine(d, [(330, 168), (348, 162)])
    elif i == 9:
        # side locks falling in front of the ears
        _hs(d, col, smooth([(304, 226), (298, 262), (306, 300), (300, 320), (312, 300), (306, 262), (312, 230)]), g, line, rim=0.5)
        _hs(d, col, smooth([(400, 226), (406, 262), (398, 300), (404, 320), (392, 300), (398, 262), (392, 230)]), g, line, rim=0.5)
        # the crown braid: a thick herringbone plait from ear to ear over the head
        arc = 'M300,240 A52,54 0 0,1 404,240'
        d.path(arc, 'none', line, 25)
        d.path(arc, 'none', dark(col, 0.12), 22)
        n = 15
        for k in range(n):
            t = k / (n - 1.0)
            a = math.radians(192 + 156 * t)
            x, y = CX + 52 * math.cos(a), 210 + 54 * math.sin(a)
            tang = math.degrees(a) + 90
            side = 1 if k % 2 else -1
            ox, oy = math.cos(a) * 4.5 * side, math.sin(a) * 4.5 * side
            _plait(d, col, x + ox, y + oy, tang + 34 * side, 20, 12.5, line)
        _lights(d, col, [[(322, 196), (340, 190), (364, 190), (382, 196)]])
        for x, y in ((312, 178), (392, 178), (352, 154)):
            d.circle(x, y, 3.5, PAL['white'], PAL['blush'], 1)
            d.circle(x - 1, y - 1, 1.1, '#FFFFFF')
    return d


# ================================================================== earrings
def _pair(d, fn):
    for (x, y), s in ((F.EAR_L, -1), (F.EAR_R, 1)):
        fn(x + 1 * s, y + 10, s)


def draw_earring(d, i):
    gold, gl = PAL['gold'], ol(PAL['gold'])
    def e(x, y, s):
        if i == 1:      # pearl drops
            d.circle(x, y, 2.2, gold, gl, 0.7)
            d.path('M%s,%s l0,7' % (fmt(x), fmt(y)), 'none', gold, 1.2)
            d.ellipse(x, y + 12, 4.2, 5.2, PAL['ivory'], '#CDB89A', 0.9)
            d.circle(x - 1.4, y + 10.5, 1.2, '#FFFFFF')
        elif i == 2:    # hoops
            d.circle(x, y + 9, 9, 'none', gl, 4.4); d.circle(x, y + 9, 9, 'none', gold, 3)
        elif i == 3:    # chandelier
            d.circle(x, y, 2.2, PAL['gold_l'], gl, 0.7)
            d.path(poly([(x - 8, y + 8), (x + 8, y + 8), (x, y + 2)]), 'none', gold, 1.3)
            for k in (-8, -4, 0, 4, 8):
                d.path('M%s,%s l0,%s' % (fmt(x + k), fmt(y + 8), fmt(10 - abs(k) * 0.6)), 'none', gold, 1)
                d.path(poly([(x + k, y + 17 - abs(k) * 0.6), (x + k + 2, y + 20 - abs(k) * 0.6), (x + k, y + 24 - abs(k) * 0.6),
                             (x + k - 2, y + 20 - abs(k) * 0.6)]), '#EAF2FF', '#8EA2C8', 0.6)
        elif i == 4:    # jhumka bells
            d.circle(x, y + 2, 3.4, gold, gl, 0.8)
            d.path('M%s,%s C%s,%s %s,%s %s,%s Z' % (fmt(x - 8), fmt(y + 18), fmt(x - 8), fmt(y + 4), fmt(x + 8), fmt(y + 4),
                                                  fmt(x + 8), fmt(y + 18)), gold, gl, 1)
            for k in range(-3, 4):
                d.circle(x + k * 2.4, y + 20, 1.3, PAL['ivory'], gl, 0.4)
            d.circle(x, y + 12, 2, '#C2364F')
        elif i == 5:    # heart drops
            d.path('M%s,%s l0,7' % (fmt(x), fmt(y)), 'none', gold, 1.2)
            d.path(heart_path(x, y + 12, 5.4), PAL['rose'], dark(PAL['rose'], 0.3), 1)
        elif i == 6:    # star stud with chain
            d.path(poly(star_pts(x, y, 4.5, 2)), PAL['gold_l'], gl, 0.8)
            d.path('M%s,%s q%s,10 0,20' % (fmt(x), fmt(y + 3), fmt(3 * s)), 'none', gold, 1)
            d.path(poly(star_pts(x, y + 24, 3.5, 1.5)), PAL['gold_l'], gl, 0.7)
        elif i == 7:    # tassels
            d.circle(x, y + 1, 2.6, PAL['lilac'], PAL['lilac_d'], 0.7)
            d.path(poly([(x - 2, y + 4), (x + 2, y + 4), (x + 5, y + 26), (x - 5, y + 26)]), PAL['lilac'], PAL['lilac_d'], 1)
            for k in (-3, 0, 3):
                d.path('M%s,%s l%s,20' % (fmt(x), fmt(y + 6), fmt(k * 0.7)), 'none', PAL['lilac_d'], 0.6)
        elif i == 8:    # flower studs
            for a in range(0, 360, 72):
                d.circle(x + 3.6 * math.cos(math.radians(a)), y + 2 + 3.6 * math.sin(math.radians(a)), 2.8, '#FFFFFF', PAL['pink'], 0.8)
            d.circle(x, y + 2, 2, PAL['gold'])
        else:           # long crystal drops
            d.path('M%s,%s l0,16' % (fmt(x), fmt(y)), 'none', '#B8C6E6', 1.2)
            for k, yy in enumerate((y + 4, y + 10, y + 16)):
                d.circle(x, yy, 1.6, '#FFFFFF', '#8EA2C8', 0.6)
            d.path(poly([(x, y + 18), (x + 4.5, y + 25), (x, y + 34), (x - 4.5, y + 25)]), '#DDE9FF', '#8EA2C8', 1)
    _pair(d, e)
    return d


# ================================================================== specs
def draw_specs(d, i):
    ey = F.EYE_Y + 0.5
    L, R = F.EYE_L, F.EYE_R
    gold, gl = PAL['gold'], ol(PAL['gold'])
    if i == 1:        # face gems: a little arc of crystals at each outer eye corner
        for x0, s in ((L, -1), (R, 1)):
            for k, (dx, dy, r) in enumerate(((17, 2, 2.2), (18, -5, 1.6), (15, 8, 1.5))):
                g = d.rad([(0, '#FFFFFF'), (1, PAL['blush'])], cx=0.35, cy=0.35, r=0.7)
                d.circle(x0 + s * dx, ey + dy, r, g, PAL['rose'], 0.5)
            d.path(poly(star_pts(x0 + s * 21, ey - 1, 2.6, 0.9, 4)), PAL['gold_l'], PAL['gold_d'], 0.4)
        return d
    if i == 7:        # lace masquerade mask
        pts = [(316, 236), (328, 226), (344, 230), (352, 236), (360, 230), (376, 226), (388, 236), (396, 228),
               (394, 244), (380, 254), (364, 250), (352, 244), (340, 250), (324, 254), (310, 244), (308, 228)]
        d.shape(smooth(pts, k=0.7), PAL['lilac'], PAL['plum'], 1.2, 'opacity="0.92" fill-rule="evenodd"')
        for x in (L, R):
            d.ellipse(x, ey, 10, 6.2, '#FFFFFF', PAL['plum'], 1.1, 'opacity="0.25"')
        for k in range(8):
            d.circle(314 + k * 11, 228 if k % 2 else 231, 1.2, '#FFFFFF')
        return d
    frame = {2: gold, 3: PAL['rose'], 4: PAL['ink'], 5: PAL['gold'], 6: gold, 8: PAL['lilac_d']}[i]
    lens = {2: ('#FFFFFF', 0.15), 3: (PAL['pink'], 0.65), 4: ('#FFFFFF', 0.1), 5: (PAL['peri'], 0.6),
            6: ('#6B4E62', 0.55), 8: (PAL['lilac'], 0.55)}[i]
    for x, s in ((L, 1), (R, -1)):
        if i == 2:
            p = None; d.circle(x, ey, 11, lens[0], frame, 1.6, 'fill-opacity="%s"' % lens[1])
        elif i == 3:
            d.path(heart_path(x, ey + 1, 11.5), lens[0], frame, 2.2, 'fill-opacity="%s"' % lens[1])
        elif i == 4:
            pts = [(x - 12 * s, ey - 7), (x + 2 * s, ey - 6), (x + 11 * s, ey - 4), (x + 9 * s, ey + 5), (x - 2 * s, ey + 8),
                   (x - 11 * s, ey + 3)]
            d.path(smooth(pts, k=0.7), lens[0], frame, 2.4, 'fill-opacity="%s"' % lens[1])
            d.circle(x - 12 * s, ey - 7, 1.6, PAL['gold_l'], gl, 0.6)
        elif i == 5:
            d.path(poly(star_pts(x, ey + 1, 15, 7.5)), lens[0], frame, 2.2, 'fill-opacity="%s"' % lens[1])
        elif i == 6:
            pts = [(x - 12 * s, ey - 6), (x + 11 * s, ey - 6), (x + 9 * s, ey + 6), (x, ey + 10), (x - 11 * s, ey + 3)]
            d.path(smooth(pts, k=0.6), lens[0], frame, 1.8, 'fill-opacity="%s"' % lens[1])
        elif i == 8:
            pts = [(x, ey), (x - 12 * s, ey - 9), (x - 14 * s, ey + 2), (x - 6 * s, ey + 9), (x + 6 * s, ey + 8),
                   (x + 10 * s, ey - 6)]
            d.path(smooth(pts, k=0.7), lens[0], frame, 2, 'fill-opacity="%s"' % lens[1])
    # bridge and temples
    bw = 2.4 if i != 2 else 1.6
    d.path('M%s,%s Q352,%s %s,%s' % (fmt(L + 10), fmt(ey - 2), fmt(ey - 6), fmt(R - 10), fmt(ey - 2)), 'none', frame, bw)
    d.path('M%s,%s L%s,%s M%s,%s L%s,%s' % (fmt(L - 11), fmt(ey - 3), fmt(305), fmt(ey - 5), fmt(R + 11), fmt(ey - 3),
                                            fmt(399), fmt(ey - 5)), 'none', frame, bw)
    if i in (3, 5, 6, 8):
        for x in (L, R):
            d.path('M%s,%s l5,-4' % (fmt(x - 4), fmt(ey - 1)), 'none', '#FFFFFF', 2, 'opacity="0.7"')
    return d


# ================================================================== bottoms (headpieces)
def draw_bottom(d, i):
    gold, gl = PAL['gold'], ol(PAL['gold'])
    cx, top = 349.06, 160.0
    if i == 1:     # pearl tiara
        pts = [(318, 178), (330, 158), (340, 164), (349, 144), (358, 164), (368, 158), (380, 178)]
        d.path(smooth(pts, closed=False), 'none', PAL['gold_l'], 3.2)
        d.path('M316,180 Q349,166 382,180', 'none', gold, 3.4)
        for x, y, r in ((330, 158, 3), (349, 144, 4.2), (368, 158, 3), (340, 168, 2.2), (358, 168, 2.2)):
            d.circle(x, y, r, PAL['ivory'], '#CDB89A', 0.8)
        d.path(poly([(349, 160), (353, 166), (349, 173), (345, 166)]), PAL['pink'], PAL['rose'], 0.8)
    elif i == 2:   # golden crown
        pts = [(322, 176), (318, 146), (334, 160), (349, 136), (364, 160), (380, 146), (376, 176)]
        d.shape(poly(pts), d.lin([(0, PAL['gold_l']), (1, gold)]), gl, 1.5)
        for x, y in ((318, 146), (349, 136), (380, 146)):
            d.circle(x, y, 3.6, PAL['rose'], gl, 0.8)
        d.path('M322,170 L376,170', 'none', gl, 1)
        for x in (334, 349, 364):
            d.circle(x, 173, 2, '#FFFFFF')
    elif i == 3:   # flower crown
        for k in range(9):
            t = k / 8.0
            a = math.radians(200 + 140 * t)
            x, y = cx + 50 * math.cos(a), 208 + 52 * math.sin(a)
            d.ellipse(x + 4, y + 5, 6, 3, '#8FC79A', ol('#8FC79A'), 0.8, 'transform="rotate(%d %s %s)"' % (int(200 + 140 * t), fmt(x), fmt(y)))
            _rose(d, x, y, 8 if k % 2 == 0 else 6, (PAL['pink'], PAL['white'], PAL['blush'], PAL['gold_l'])[k % 4])
    elif i == 4:   # short veil top with a comb
        d.shape(smooth([(306, 186), (320, 150), (349, 136), (378, 150), (392, 186), (372, 170), (349, 164), (326, 170)]),
                '#FFFFFF', '#D8C6D6', 1.2, 'opacity="0.6"')
        d.path('M322,170 Q349,160 376,170', 'none', PAL['gold_l'], 4)
        for x in (330, 342, 356, 368):
            d.circle(x, 165 + abs(x - 349) * 0.1, 2.6, PAL['white'], '#CDB89A', 0.7)
    elif i == 5:   # jewelled headband
        d.path('M302,198 Q349,146 396,198', 'none', PAL['lilac_d'], 5.5)
        d.path('M302,198 Q349,146 396,198', 'none', PAL['lilac'], 3)
        for k in range(7):
            t = k / 6.0
            x = 316 + 66 * t
            y = 184 - 22 * math.sin(math.pi * t)
            d.path(poly([(x, y - 4), (x + 3.5, y), (x, y + 4), (x - 3.5, y)]), '#FFFFFF', PAL['lilac_d'], 0.8)
    elif i == 6:   # maang tikka
        d.path('M349,150 L349,200', 'none', gold, 1.6)
        for y in (158, 170, 182):
            d.circle(349, y, 1.8, PAL['gold_l'], gl, 0.5)
        d.path(poly([(349, 198), (356, 206), (349, 216), (342, 206)]), gold, gl, 1)
        d.circle(349, 206, 2.6, '#C2364F')
        d.path('M349,152 Q330,156 316,170 M349,152 Q368,156 382,170', 'none', gold, 1.3)
    elif i == 7:   # feather fascinator on the side
        for k, a in enumerate((-60, -40, -20)):
            d.ellipse(386, 150, 6, 22, PAL['white'], '#D8C6D6', 1, 'transform="rotate(%d 392 170)"' % (a + 60))
        _rose(d, 380, 176, 9, PAL['pink'])
        d.circle(370, 180, 3, PAL['ivory'], '#CDB89A', 0.8)
    elif i == 8:   # hair vine of leaves and little flowers
        d.path('M300,196 Q330,160 349,158 Q370,158 398,196', 'none', '#7FB38A', 1.8)
        for k in range(11):
            t = k / 10.0
            x = 302 + 94 * t
            y = 194 - 38 * math.sin(math.pi * t)
            if k % 2:
                d.ellipse(x, y - 3, 5, 2.5, '#8FC79A', ol('#8FC79A'), 0.7, 'transform="rotate(%d %s %s)"' % (int(-40 + 80 * t), fmt(x), fmt(y)))
            else:
                for a in range(0, 360, 72):
                    d.circle(x + 2.6 * math.cos(math.radians(a)), y + 2.6 * math.sin(math.radians(a)), 2.2, '#FFFFFF', PAL['blush'], 0.5)
                d.circle(x, y, 1.4, PAL['gold'])
    elif i == 9:   # butterfly clips
        for x, y, s in ((318, 180, 1.0), (378, 176, 1.1), (350, 156, 0.8)):
            for sx in (-1, 1):
                d.ellipse(x + sx * 6 * s, y - 3 * s, 6 * s, 7 * s, PAL['lilac'], PAL['lilac_d'], 1)
                d.ellipse(x + sx * 5 * s, y + 5 * s, 4 * s, 4.5 * s, PAL['pink'], dark(PAL['pink'], 0.2), 1)
            d.ellipse(x, y + 1, 1.5, 6 * s, PAL['plum'])
    else:          # star tiara
        d.path('M316,180 Q349,164 382,180', 'none', PAL['gold_l'], 3.2)
        for x, y, r in ((326, 168, 6), (349, 150, 10), (372, 168, 6)):
            d.path(poly(star_pts(x, y, r, r * 0.45)), PAL['gold_l'], gl, 1.2)
        d.circle(349, 151, 2.6, '#FFFFFF')
    return d
