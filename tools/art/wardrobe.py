"""Wardrobe layers: hair, dresses, necklaces, earrings, specs, bags, shoes,
cots (shoulder wraps), bottoms (headpieces), sox (veil trains) and bracelets.

Every item is drawn in world coordinates on the pose of figure.py, one
function per category taking the item number (1-based)."""
import math
from svgkit import PAL, dark, light, mix, smooth, poly, limb, sym, mirror, heart_path, star_pts, fmt, lerp
import figure as F

CX = F.CX
OUT = 0.28   # outline darkness


def ol(c, t=OUT):
    return dark(c, t)


def half_sym(half, bottom=None):
    """Left half outline (top-centre ... bottom) mirrored about CX."""
    pts = list(half)
    if bottom:
        pts += bottom
    pts += [(2 * CX - x, y) for x, y in reversed(half)]
    return pts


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


# ================================================================== dresses
TORSO_L = [(305, 390), (307, 402), (316, 418), (325, 440)]


def _bodice(d, neck, fill, line, trim):
    if neck == 'sweetheart':
        half = [(352, 398), (342, 385), (328, 382), (305, 390), (307, 402), (316, 418), (325, 441)]
    elif neck == 'straight':
        half = [(352, 386), (305, 386), (307, 402), (316, 418), (325, 441)]
    elif neck == 'off':
        half = [(352, 382), (320, 366), (288, 360), (284, 376), (305, 392), (307, 404), (316, 418), (325, 441)]
    elif neck == 'vneck':
        half = [(352, 414), (330, 372), (322, 342), (314, 346), (305, 390), (307, 402), (316, 418), (325, 441)]
    elif neck == 'halter':
        half = [(352, 396), (346, 332), (338, 334), (316, 380), (305, 392), (307, 402), (316, 418), (325, 441)]
    elif neck == 'square':
        half = [(352, 380), (326, 380), (322, 344), (314, 346), (305, 390), (307, 402), (316, 418), (325, 441)]
    else:   # one shoulder (left)
        pts = [(300, 346), (318, 340), (340, 360), (372, 378), (399, 390), (395, 404), (386, 418), (379, 441),
               (352, 444), (325, 441), (316, 418), (307, 402), (303, 380)]
        d.shape(smooth(pts, k=0.7), fill, line, 1.4)
        return
    pts = half + [(352, 446)] + [(2 * CX - x, y) for x, y in reversed(half)]
    if neck in ('straight', 'square'):
        d.shape(poly(pts), fill, line, 1.4)
    else:
        d.shape(smooth(pts, k=0.55), fill, line, 1.4)
    if neck == 'off':
        for side in (-1, 1):
            sl = [(CX + side * 64, 358), (CX + side * 76, 366), (CX + side * 74, 386), (CX + side * 60, 384), (CX + side * 52, 372)]
            d.shape(smooth(sl), fill, line, 1.3)


SKIRTS = {
    'ball': [(325, 440), (306, 468), (284, 518), (264, 600), (240, 700), (216, 800), (200, 880), (198, 900)],
    'aline': [(325, 440), (314, 490), (298, 580), (280, 700), (258, 820), (246, 902)],
    'mermaid': [(325, 440), (312, 480), (309, 540), (313, 640), (316, 740), (306, 790), (278, 860), (246, 904)],
    'column': [(325, 440), (313, 490), (311, 600), (312, 760), (310, 904)],
    'tea': [(325, 440), (302, 500), (278, 600), (264, 690), (262, 720)],
    'tutu': [(325, 440), (298, 470), (272, 540), (262, 600), (250, 660), (252, 690)],
    'empire': [(330, 414), (316, 480), (300, 600), (280, 740), (264, 850), (256, 902)],
}


def _skirt_pts(kind):
    half = SKIRTS[kind]
    hem_y = half[-1][1]
    bottom = [(300, hem_y + 4), (352, hem_y + 6)]
    pts = half + [(half[-1][0] + 30, hem_y + 4)] + [(352, hem_y + 6)]
    pts += [(2 * CX - x, y) for x, y in reversed(pts[:-1])]
    return pts, hem_y


def _hem(d, kind, col, style, hem_y, x0):
    w = 2 * (CX - x0)
    if style == 'scallop':
        n = int(w // 22)
        for k in range(n):
            x = x0 + (k + 0.5) * w / n
            d.circle(x, hem_y + 3 - 3 * abs(k - n / 2) / n * 2, w / n / 2, col, ol(col, 0.2), 1.1)
    elif style == 'ruffle':
        n = int(w // 16)
        pts = []
        for k in range(n + 1):
            x = x0 + k * w / n
            pts.append((x, hem_y + (5 if k % 2 else -2)))
        d.path(smooth(pts, closed=False), 'none', col, 7)
    elif style == 'band':
        d.path('M%s,%s Q352,%s %s,%s' % (fmt(x0 + 4), fmt(hem_y - 6), fmt(hem_y + 2), fmt(2 * CX - x0 - 4), fmt(hem_y - 6)),
               'none', col, 9)


def _dots(d, clip, col, step=18, r=2.2, y0=440, y1=930):
    d.group('clip-path="%s"' % clip)
    for yy in range(int(y0), int(y1), step):
        off = (yy // step) % 2 * step / 2
        for xx in range(180, 530, step):
            d.circle(xx + off, yy, r, col, extra='opacity="0.8"')
    d.end()


DRESSES = [
    # neck, skirt, fill, trim, hem style, extras
    ('sweetheart', 'ball', PAL['ivory'], PAL['gold'], 'scallop', ('sash', 'lace')),
    ('off', 'aline', '#FAD3DF', '#F3A6C0', 'ruffle', ('flowers',)),
    ('halter', 'mermaid', '#E6D6F6', PAL['lilac_d'], 'band', ('sparkle',)),
    ('saree', None, '#D8405E', PAL['gold'], None, ()),
    ('vneck', 'column', '#FFFDF8', PAL['gold'], 'band', ('pearlbelt',)),
    ('sweetheart', 'tea', '#F7B3C9', PAL['white'], 'scallop', ('dots', 'bow')),
    ('lehenga', None, '#F2C46A', '#C2364F', None, ()),
    ('one', 'mermaid', '#FFFFFF', PAL['blush'], 'ruffle', ('wrap',)),
    ('straight', 'ball', '#FCE2EA', PAL['pink'], 'tiers', ('tiers',)),
    ('square', 'tutu', '#D9C1F2', PAL['white'], 'ruffle', ('tulle', 'dots')),
    ('off', 'mermaid', '#F6E5C8', PAL['gold_d'], 'scallop', ('lace',)),
    ('vneck', 'empire', '#F3EEFB', '#E9A1BC', 'band', ('flowerbelt', 'chiffon')),
]


def draw_dress(d, i):
    neck, skirt, fill, trim, hem, extras = DRESSES[i - 1]
    if neck == 'saree':
        return _saree(d, fill, trim)
    if neck == 'lehenga':
        return _lehenga(d, fill, trim)
    line = ol(fill, 0.22)
    pts, hem_y = _skirt_pts(skirt)
    x0 = SKIRTS[skirt][-1][0]
    g = d.lin([(0, light(fill, 0.5)), (0.55, fill), (1, dark(fill, 0.08))], 0, 0, 1, 0)
    if 'tiers' in extras:
        # three stacked tiers, each a little wider
        for k, (ty, sc) in enumerate(((902, 1.0), (745, 0.82), (590, 0.62))):
            half = [(325, 440), (352 - 160 * sc, ty - 10), (352 - 162 * sc, ty)]
            tier = [(352 - 40 - 20 * k, 440 + 0), (352 - 140 * sc, ty - 12), (352 - 150 * sc, ty), (352, ty + 8),
                    (352 + 150 * sc, ty), (352 + 140 * sc, ty - 12), (352 + 40 + 20 * k, 440)]
            d.shape(smooth(tier, k=0.6), mix(fill, trim, 0.12 * k), line, 1.4)
            _hem(d, skirt, light(trim, 0.3), 'ruffle', ty, 352 - 146 * sc)
    else:
        d.shape(smooth(pts, k=0.7), g, line, 1.5)
    clip = d.clip(smooth(pts, k=0.7))
    if 'tulle' in extras:
        d.group('clip-path="%s"' % clip)
        for k in range(7):
            x = 240 + k * 38
            d.path('M352,448 Q%s,560 %s,700' % (fmt(352 + (x - 352) * 0.5), fmt(x)), 'none', '#FFFFFF', 2, 'opacity="0.6"')
        d.end()
    if 'dots' in extras:
        _dots(d, clip, trim, 16, 2.0)
    if 'lace' in extras:
        d.group('clip-path="%s"' % clip)
        for yy in range(hem_y - 140, hem_y, 26):
            for xx in range(180, 530, 26):
                d.path(poly(star_pts(xx + (yy // 26 % 2) * 13, yy, 5, 2, 6)), 'none', dark(fill, 0.16), 1)
        d.end()
    if 'sparkle' in extras:
        d.group('clip-path="%s"' % clip)
        for k in range(40):
            x = 260 + (k * 53) % 190
            y = 520 + (k * 97) % 400
            d.path(poly(star_pts(x, y, 3.5, 1.2, 4)), '#FFFFFF', extra='opacity="0.9"')
        d.end()
    if 'chiffon' in extras or 'wrap' in extras:
        d.group('clip-path="%s"' % clip)
        for k in range(5):
            d.path('M%s,440 Q%s,700 %s,930' % (fmt(330 + k * 11), fmt(300 + k * 14), fmt(260 + k * 46)), 'none',
                   dark(fill, 0.08), 1.4)
        d.end()
    if hem and hem != 'tiers':
        _hem(d, skirt, trim if hem != 'scallop' else light(fill, 0.2), hem, hem_y, x0)
    # bodice
    bg = d.lin([(0, light(fill, 0.4)), (1, fill)], 0, 0, 0, 1)
    _bodice(d, neck if neck != 'one' else 'one', bg, line, trim)
    if neck == 'sweetheart' or neck == 'straight':
        d.path('M318,404 Q352,412 386,404', 'none', dark(fill, 0.1), 1)
    if 'sash' in extras:
        d.shape(smooth([(323, 430), (352, 436), (381, 430), (380, 446), (352, 452), (324, 446)]), trim, ol(trim), 1.2)
        d.shape(smooth([(376, 440), (396, 430), (400, 446), (386, 452)]), trim, ol(trim), 1.1)
        d.circle(378, 441, 4, light(trim, 0.4), ol(trim), 1)
    if 'pearlbelt' in extras:
        for k in range(9):
            d.circle(328 + k * 6, 440 + abs(k - 4) * -0.6, 2.6, PAL['ivory'], '#CDB89A', 0.8)
    if 'flowerbelt' in extras:
        for k, x in enumerate((334, 352, 370)):
            _rose(d, x, 414, 6 if x == 352 else 4.5, PAL['pink'] if x == 352 else PAL['blush'])
    if 'bow' in extras:
        _bow(d, 352, 440, 16, trim)
    if 'flowers' in extras:
        for x, y in ((300, 372), (404, 372), (352, 386)):
            _rose(d, x, y, 5, PAL['pink'])
    return d


def _rose(d, x, y, r, col):
    d.circle(x, y, r, col, ol(col), 1)
    d.path('M%s,%s a%s,%s 0 1,1 %s,%s' % (fmt(x - r * 0.5), fmt(y), fmt(r * 0.55), fmt(r * 0.55), fmt(r * 0.7), fmt(r * 0.2)),
           'none', dark(col, 0.3), 1)


def _bow(d, x, y, s, col):
    d.shape(smooth([(x, y), (x - s, y - s * 0.6), (x - s * 1.1, y + s * 0.5)]), col, ol(col), 1.2)
    d.shape(smooth([(x, y), (x + s, y - s * 0.6), (x + s * 1.1, y + s * 0.5)]), col, ol(col), 1.2)
    d.shape(poly([(x - 2, y), (x - s * 0.6, y + s * 1.4), (x - s * 0.2, y + s * 1.2), (x, y + 2)]), col, ol(col), 1.1)
    d.shape(poly([(x + 2, y), (x + s * 0.6, y + s * 1.4), (x + s * 0.2, y + s * 1.2), (x, y + 2)]), col, ol(col), 1.1)
    d.circle(x, y, s * 0.3, light(col, 0.2), ol(col), 1.1)


def _saree(d, fill, trim):
    line = ol(fill)
    # blouse
    _bodice(d, 'square', light(trim, 0.1), ol(trim), trim)
    # skirt of the saree with pleats
    sk = [(326, 436), (316, 500), (306, 600), (300, 720), (292, 830), (286, 900), (352, 906), (418, 900),
          (412, 840), (404, 720), (398, 600), (388, 500), (378, 436)]
    d.shape(smooth(sk, k=0.6), fill, line, 1.5)
    for k in range(6):
        x = 340 + k * 8
        d.path('M%s,600 L%s,902' % (fmt(x), fmt(x - 20 + k * 8)), 'none', dark(fill, 0.18), 1.2)
    d.path('M288,890 Q352,902 416,890', 'none', trim, 9)
    # pallu across the body over the left shoulder
    pallu = [(300, 344), (322, 338), (344, 380), (372, 414), (396, 440), (404, 470), (380, 474), (350, 450),
             (318, 410), (300, 380)]
    d.shape(smooth(pallu, k=0.7), fill, line, 1.4)
    d.path(smooth([(300, 344), (300, 380), (318, 410), (350, 450), (380, 474)], closed=False), 'none', trim, 5)
    # hanging end behind the left arm
    d.shape(smooth([(296, 348), (286, 420), (280, 500), (296, 560), (312, 500), (312, 420)]), dark(fill, 0.08), line, 1.3)
    d.path('M284,548 Q296,566 310,548', 'none', trim, 5)
    for x, y in ((330, 700), (370, 760), (320, 820), (380, 640), (350, 860)):
        d.path(poly(star_pts(x, y, 4, 1.6, 6)), trim)
    return d


def _lehenga(d, fill, trim):
    line = ol(fill)
    # flared skirt
    sk = [(326, 440), (300, 500), (270, 620), (244, 760), (224, 896), (352, 908), (480, 896), (460, 760),
          (434, 620), (404, 500), (378, 440)]
    g = d.lin([(0, light(fill, 0.3)), (1, fill)], 0, 0, 0, 1)
    d.shape(smooth(sk, k=0.6), g, line, 1.5)
    for yy, w in ((560, 4), (700, 5), (880, 12)):
        d.path('M200,%d Q352,%d 504,%d' % (yy, yy + 14, yy), 'none', trim, w,
               'clip-path="%s"' % d.clip(smooth(sk, k=0.6)))
    for k in range(12):
        x = 250 + k * 18
        d.path(poly(star_pts(x, 800 + (k % 2) * 20, 5, 2, 8)), trim)
    # choli
    _bodice(d, 'vneck', trim, ol(trim), fill)
    d.path('M322,418 Q352,430 382,418', 'none', PAL['gold'], 3)
    # dupatta veil on the shoulder
    dup = [(404, 344), (420, 360), (436, 420), (440, 500), (428, 560), (414, 500), (410, 420), (396, 370)]
    d.shape(smooth(dup), light(trim, 0.35), ol(trim), 1.2, 'opacity="0.85"')
    d.path(smooth([(420, 360), (436, 420), (440, 500), (428, 560)], closed=False), 'none', PAL['gold'], 3)
    return d


# ================================================================== necklaces (pictures 04..10)
NECK_C = (352.0, 340.0)


def _neck_arc(t, depth=20, w=22):
    """Point on the collar curve, t in [0,1] from the left side of the neck."""
    a = math.pi * (1 - t)
    return (CX + w * math.cos(a), 334 + depth * math.sin(a) * (1 if True else 0))


def _chain(d, depth, w, col, sw=1.4):
    pts = [(CX - 12, 322), (CX - w, 332)] + [(CX + w * math.cos(math.pi * (1 - t / 10.0)), 330 + depth * math.sin(math.pi * t / 10.0))
                             for t in range(1, 10)] + [(CX + w, 332), (CX + 12, 322)]
    d.path(smooth(pts, closed=False), 'none', col, sw)
    return pts


def draw_necklace(d, pic):
    k = pic - 3    # item 1..7
    gold, gl = PAL['gold'], ol(PAL['gold'])
    if k == 1:     # pearl strand with a drop
        for t in range(17):
            a = math.pi * (1 - t / 16.0)
            d.circle(CX + 23 * math.cos(a), 332 + 26 * math.sin(a), 2.7, PAL['ivory'], '#CDB89A', 0.8)
        d.path(poly([(CX - 3, 360), (CX, 356), (CX + 3, 360), (CX, 371)]), PAL['blush'], PAL['rose'], 0.9)
        d.circle(CX, 372, 4, PAL['ivory'], '#CDB89A', 0.9)
    elif k == 2:   # gold choker with drops
        d.path('M328,336 Q352,352 376,336', 'none', gold, 5)
        d.path('M328,336 Q352,352 376,336', 'none', gl, 0.8)
        for t in range(-3, 4):
            x = CX + t * 7
            y = 344 - abs(t) * 1.3
            d.path('M%s,%s l0,%s' % (fmt(x), fmt(y), fmt(8 - abs(t))), 'none', gold, 1.2)
            d.circle(x, y + 9 - abs(t), 2.2, PAL['rose'], gl, 0.7)
    elif k == 3:   # heart pendant on a fine chain
        _chain(d, 34, 24, gold, 1.2)
        d.path(heart_path(CX, 368, 7), PAL['rose'], gl, 1.2)
        d.path(heart_path(CX, 367, 3), light(PAL['rose'], 0.5))
    elif k == 4:   # three rows of pearls
        for row, (dep, w, r) in enumerate(((18, 20, 2.2), (28, 24, 2.5), (40, 28, 2.8))):
            n = 12 + row * 3
            for t in range(n + 1):
                a = math.pi * (1 - t / float(n))
                d.circle(CX + w * math.cos(a), 330 + dep * math.sin(a), r, PAL['ivory'], '#CDB89A', 0.7)
    elif k == 5:   # diamond collar
        pts = [(326, 332), (352, 348), (378, 332), (380, 340), (352, 362), (324, 340)]
        d.shape(smooth(pts, k=0.6), '#EAF2FF', '#9FB2D6', 1.1)
        for t in range(-3, 4):
            x = CX + t * 7
            d.path(poly([(x, 349 - abs(t) * 2 + 3), (x + 3, 353 - abs(t) * 2 + 3), (x, 358 - abs(t) * 2 + 3),
                         (x - 3, 353 - abs(t) * 2 + 3)]), '#FFFFFF', '#8EA2C8', 0.8)
        d.path(poly([(CX, 362), (CX + 5, 368), (CX, 378), (CX - 5, 368)]), '#DDE9FF', '#8EA2C8', 1)
    elif k == 6:   # kundan bib
        pts = [(324, 334), (352, 350), (380, 334), (388, 346), (372, 370), (352, 384), (332, 370), (316, 346)]
        d.shape(smooth(pts, k=0.6), gold, gl, 1.3)
        for x, y, c in ((352, 366, '#C2364F'), (338, 356, '#2E9C6E'), (366, 356, '#2E9C6E'), (326, 346, '#C2364F'),
                        (378, 346, '#C2364F')):
            d.circle(x, y, 4 if x == 352 else 3, c, gl, 0.8)
        for t in range(9):
            a = math.pi * (0.15 + 0.7 * t / 8.0)
            d.circle(CX + 30 * math.cos(a), 356 + 30 * math.sin(a), 1.8, PAL['ivory'], gl, 0.5)
    else:          # star pendant and beads
        _chain(d, 30, 24, PAL['lilac_d'], 1.3)
        for t in range(1, 10, 2):
            a = math.pi * (1 - t / 10.0)
            d.circle(CX + 24 * math.cos(a), 330 + 30 * math.sin(a), 2.4, PAL['lilac'], PAL['lilac_d'], 0.7)
        d.path(poly(star_pts(CX, 368, 9, 4)), PAL['gold_l'], gl, 1.2)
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


# ================================================================== bags (held at the right hand)
def draw_bag(d, i):
    hx, hy = 434.9, 445.1     # window centre = the hand
    gold, gl = PAL['gold'], ol(PAL['gold'])
    if i in (1, 6, 9):        # bouquets
        cols = {1: (PAL['blush'], PAL['pink'], PAL['white']), 6: ('#F4A3C4', '#F7D36B', '#FFFFFF'),
                9: ('#FFFFFF', '#F3E7FF', PAL['lilac'])}[i]
        if i == 9:   # cascading lilies
            for k in range(4):
                d.shape(smooth([(hx - 6 + k * 2, hy + 6 + k * 8), (hx - 16, hy + 22 + k * 8), (hx + 10, hy + 22 + k * 8)]),
                        '#8FC79A', ol('#8FC79A'), 1)
        d.shape(poly([(hx - 8, hy - 2), (hx + 8, hy - 2), (hx + 3, hy + 30), (hx - 3, hy + 30)]), '#8FC79A', ol('#8FC79A'), 1.2)
        d.path('M%s,%s l16,0' % (fmt(hx - 8), fmt(hy + 8)), 'none', cols[1] if i != 9 else PAL['lilac_d'], 6)
        _bow(d, hx, hy + 9, 7, PAL['white'] if i != 6 else PAL['lilac'])
        for a in range(0, 360, 40):
            d.ellipse(hx + 26 * math.cos(math.radians(a)), hy - 20 + 20 * math.sin(math.radians(a)), 9, 5,
                      '#8FC79A', ol('#8FC79A'), 1, 'transform="rotate(%d %s %s)"' % (a, fmt(hx + 26 * math.cos(math.radians(a))),
                                                                                   fmt(hy - 20 + 20 * math.sin(math.radians(a)))))
        spots = [(0, -22, 11), (-15, -14, 10), (15, -14, 10), (-10, -34, 10), (10, -34, 10), (-20, -28, 8), (20, -28, 8), (0, -44, 8)]
        for k, (dx, dy, r) in enumerate(spots):
            c = cols[k % 3]
            if i == 6:
                x, y = hx + dx, hy + dy
                d.shape('M%s,%s Q%s,%s %s,%s L%s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z' % (
                    fmt(x - r * 0.8), fmt(y - r * 0.3), fmt(x - r * 0.8), fmt(y + r), fmt(x), fmt(y + r), fmt(x + r * 0.8), fmt(y + r * 0.2),
                    fmt(x + r * 0.8), fmt(y - r), fmt(x + r * 0.3), fmt(y - r * 0.4), fmt(x), fmt(y - r), fmt(x - r * 0.8), fmt(y - r * 0.9),
                    fmt(x - r * 0.8), fmt(y - r * 0.3)), c, ol(c, 0.25), 1)
            elif i == 9:
                x, y = hx + dx, hy + dy
                d.path(poly(star_pts(x, y, r, r * 0.45, 6)), c, ol(c, 0.25), 1)
                d.circle(x, y, 2, PAL['gold'])
            else:
                _rose(d, hx + dx, hy + dy, r, c)
        return d
    if i == 2:    # pearl clutch
        body = [(hx - 28, hy - 12), (hx + 28, hy - 12), (hx + 30, hy + 18), (hx - 30, hy + 18)]
        d.shape(smooth(body, k=0.3), PAL['ivory'], '#CDB89A', 1.4)
        d.shape(smooth([(hx - 28, hy - 12), (hx + 28, hy - 12), (hx, hy + 8)], k=0.2), light(PAL['ivory'], 0.3), '#CDB89A', 1.2)
        for k in range(-5, 6):
            d.circle(hx + k * 5, hy - 12, 2.2, PAL['white'], '#CDB89A', 0.6)
        d.circle(hx, hy + 6, 3, gold, gl, 0.8)
    elif i == 3:  # heart purse on a chain
        d.path('M%s,%s Q%s,%s %s,%s' % (fmt(hx - 12), fmt(hy + 6), fmt(hx), fmt(hy - 30), fmt(hx + 12), fmt(hy + 6)), 'none', gold, 1.6)
        d.path(heart_path(hx, hy + 18, 20), PAL['rose'], dark(PAL['rose'], 0.3), 1.5)
        d.path(heart_path(hx - 6, hy + 13, 5), light(PAL['rose'], 0.5), extra='opacity="0.6"')
    elif i == 4:  # potli drawstring pouch
        d.shape(smooth([(hx - 12, hy), (hx + 12, hy), (hx + 26, hy + 26), (hx + 16, hy + 46), (hx - 16, hy + 46),
                        (hx - 26, hy + 26)]), '#C2364F', ol('#C2364F'), 1.4)
        d.shape(smooth([(hx - 14, hy - 12), (hx, hy - 4), (hx + 14, hy - 12), (hx + 8, hy + 4), (hx - 8, hy + 4)]), '#C2364F', ol('#C2364F'), 1.2)
        d.path('M%s,%s Q%s,%s %s,%s' % (fmt(hx - 22), fmt(hy + 30), fmt(hx), fmt(hy + 38), fmt(hx + 22), fmt(hy + 30)), 'none', gold, 3)
        d.path('M%s,%s l0,16 M%s,%s l0,12' % (fmt(hx - 4), fmt(hy + 3), fmt(hx + 4), fmt(hy + 3)), 'none', gold, 1.4)
        d.circle(hx - 4, hy + 20, 2.5, gold); d.circle(hx + 4, hy + 16, 2.5, gold)
        for k in range(-2, 3):
            d.circle(hx + k * 7, hy + 22, 1.6, PAL['gold_l'])
    elif i == 5:  # shell minaudiere
        pts = [(hx - 26, hy + 20), (hx - 22, hy - 2), (hx, hy - 14), (hx + 22, hy - 2), (hx + 26, hy + 20)]
        d.shape(smooth(pts + [(hx, hy + 24)], k=0.6), PAL['gold_l'], gl, 1.4)
        for k in range(-3, 4):
            d.path('M%s,%s L%s,%s' % (fmt(hx), fmt(hy + 22), fmt(hx + k * 8), fmt(hy - 8 + abs(k) * 3)), 'none', gl, 1)
        d.circle(hx, hy + 20, 3, PAL['white'], gl, 0.8)
    elif i == 7:  # flower basket
        d.path('M%s,%s Q%s,%s %s,%s' % (fmt(hx - 22), fmt(hy + 4), fmt(hx), fmt(hy - 36), fmt(hx + 22), fmt(hy + 4)), 'none', '#C79A5E', 3.5)
        for dx, c in ((-14, PAL['pink']), (0, PAL['white']), (14, PAL['lilac']), (-7, PAL['gold_l']), (7, PAL['blush'])):
            _rose(d, hx + dx, hy + 2 - (6 if abs(dx) < 10 else 0), 7, c)
        d.shape(poly([(hx - 26, hy + 4), (hx + 26, hy + 4), (hx + 18, hy + 34), (hx - 18, hy + 34)]), '#E3B978', ol('#E3B978'), 1.4)
        for k in range(3):
            d.path('M%s,%s L%s,%s' % (fmt(hx - 24), fmt(hy + 12 + k * 8), fmt(hx + 24), fmt(hy + 12 + k * 8)), 'none', ol('#E3B978', 0.15), 1)
    elif i == 8:  # top-handle box bag
        d.path('M%s,%s Q%s,%s %s,%s' % (fmt(hx - 12), fmt(hy + 4), fmt(hx), fmt(hy - 22), fmt(hx + 12), fmt(hy + 4)), 'none', PAL['lilac_d'], 4)
        d.shape(poly([(hx - 26, hy + 2), (hx + 26, hy + 2), (hx + 28, hy + 40), (hx - 28, hy + 40)]), PAL['lilac'], PAL['lilac_d'], 1.5)
        d.path('M%s,%s L%s,%s' % (fmt(hx - 26), fmt(hy + 14), fmt(hx + 26), fmt(hy + 14)), 'none', PAL['lilac_d'], 1.2)
        d.path(poly([(hx - 4, hy + 12), (hx + 4, hy + 12), (hx + 4, hy + 20), (hx - 4, hy + 20)]), gold, gl, 1)
    elif i == 10:  # star purse
        d.path('M%s,%s Q%s,%s %s,%s' % (fmt(hx - 8), fmt(hy + 6), fmt(hx), fmt(hy - 18), fmt(hx + 8), fmt(hy + 6)), 'none', gold, 1.6)
        d.shape(smooth(star_pts(hx, hy + 22, 26, 13), k=0.25), PAL['gold_l'], gl, 1.4)
        d.circle(hx, hy + 22, 4, PAL['white'], gl, 0.8)
    return d


# ================================================================== shoes
def draw_shoes(d, i):
    cols = {1: PAL['ivory'], 2: PAL['gold'], 3: PAL['blush'], 4: '#DCEBFF', 5: PAL['lilac'], 6: '#C2364F',
            7: '#FFFFFF', 8: PAL['pink'], 9: '#F6C7D3', 10: '#FFFFFF'}
    c = cols[i]
    line = ol(c, 0.32 if i != 4 else 0.38)
    for foot in (F.FOOT_R, F.FOOT_L):
        xs = [p[0] for p in foot]; ys = [p[1] for p in foot]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        cx = (x0 + x1) / 2
        h = y1 - y0
        g = d.lin([(0, light(c, 0.5)), (0.6, c), (1, dark(c, 0.06))], 0, 0, 0, 1)
        if i == 7:   # lace-up ankle boots
            # The shaft starts where every other shoe's opening does, under a long gown's hem:
            # the shoes layer lies over the dress, so a shaft drawn higher covered the hem.
            cuff = y0 + h * 0.36
            boot = [(x0 - 1, cuff), (x1 + 1, cuff), (x1 + 3, cuff + 10), (x1 + 3, y1 - 12), (cx + 3, y1 + 2),
                    (x0 - 2, y1 - 6), (x0 - 3, cuff + 10)]
            d.shape(smooth(boot, k=0.6), g, line, 1.4)
            for k in range(2):
                d.path('M%s,%s l%s,3 M%s,%s l%s,3' % (fmt(cx - 5), fmt(cuff + 5 + k * 7), fmt(10), fmt(cx + 5),
                                                      fmt(cuff + 5 + k * 7), fmt(-10)), 'none', PAL['pink'], 1.3)
            d.path('M%s,%s Q%s,%s %s,%s' % (fmt(x0 - 2), fmt(y1 - 5), fmt(cx), fmt(y1 + 6), fmt(x1 + 3), fmt(y1 - 10)), 'none', line, 2.4)
            continue
        top = y0 + h * (0.36 if i not in (2, 6) else 0.55)
        if i == 5:   # platform sole
            d.shape(smooth([(x0 - 4, y1 - 16), (x1 + 4, y1 - 18), (x1 + 5, y1 - 2), (cx, y1 + 7), (x0 - 5, y1 - 1)], k=0.6),
                    PAL['lilac_d'], ol(PAL['lilac_d']), 1.2)
        if i in (1, 2, 4, 8, 9):   # slim heel seen at the outer side
            hx = x0 - 1 if foot is F.FOOT_L else x1 + 1
            d.path('M%s,%s L%s,%s' % (fmt(hx), fmt(y0 + h * 0.15), fmt(hx + (-3 if foot is F.FOOT_L else 3)), fmt(y0 + h * 0.62)),
                   'none', line, 3.2)
        mid_y = top + (y1 - top) * 0.55
        toe = [(x1 + 3.5, mid_y), (foot[4][0] + 3, y1 + 2.5), (foot[5][0] - 1, foot[5][1] + 2.5), (x0 - 3.5, top + (y1 - top) * 0.5)]
        # the sole peeking out under the toe
        d.path(smooth([(x1 + 4, mid_y - 4)] + [(x, y + 2.6) for x, y in toe] + [(x0 - 4, top + (y1 - top) * 0.45)], closed=False),
               'none', dark(c, 0.42) if i != 4 else '#9FB6D8', 4.2)
        # a sweetheart vamp: the shoe's opening dips at the front, showing the instep
        shoe = [(x0 - 1.5, top - 1), (x0 + (x1 - x0) * 0.22, top + 4), (cx, top + 6.5), (x1 - (x1 - x0) * 0.22, top + 4),
                (x1 + 1.5, top - 1)] + toe
        d.shape(smooth(shoe, k=0.7), g, line, 1.5, 'opacity="0.88"' if i == 4 else '')
        # lining along the opening, the toe's sheen and a soft shade on the outer side
        d.path(smooth([(x0, top + 0.5), (x0 + (x1 - x0) * 0.22, top + 5.6), (cx, top + 8.1), (x1 - (x1 - x0) * 0.22, top + 5.6),
                       (x1, top + 0.5)], closed=False), 'none', light(c, 0.55) if i not in (1, 7, 10) else '#EADBC8', 1.3)
        cpx = d.clip(smooth(shoe, k=0.7))
        d.group('clip-path="%s"' % cpx)
        d.path(smooth(toe, closed=False), 'none', dark(c, 0.2), 6, 'opacity="0.45" filter="%s"' % d.blur(2))
        d.end()
        d.path('M%s,%s Q%s,%s %s,%s' % (fmt(x1 - 2), fmt(mid_y - 4), fmt(x1), fmt(y1 - 6), fmt(cx + 3), fmt(y1 - 2)),
               'none', '#FFFFFF', 1.8, 'opacity="0.6"')
        top += 5     # the decorations sit on the vamp, below a long gown's hem
        if i in (2, 8):   # ankle strap
            d.path('M%s,%s Q%s,%s %s,%s' % (fmt(x0 - 1), fmt(y0 + 7), fmt(cx), fmt(y0 + 11), fmt(x1 + 1), fmt(y0 + 7)), 'none', dark(c, 0.1), 3)
        if i == 2:        # criss-cross straps
            d.path('M%s,%s L%s,%s M%s,%s L%s,%s' % (fmt(x0), fmt(top - 10), fmt(x1), fmt(top - 1), fmt(x1), fmt(top - 10),
                                                    fmt(x0), fmt(top - 1)), 'none', dark(c, 0.05), 2.4)
        if i == 3:        # ballet ribbons up the ankle
            d.path('M%s,%s l7,-24 M%s,%s l-7,-24' % (fmt(x0 + 1), fmt(top + 2), fmt(x1 - 1), fmt(top + 2)), 'none', PAL['pink'], 1.8)
            _bow(d, cx, top + 2, 4, PAL['pink'])
        if i == 1:        # pearl bow
            _bow(d, cx, top + 3, 4.5, PAL['white'])
            d.circle(cx, top + 3, 1.8, PAL['ivory'], '#CDB89A', 0.6)
        if i == 4:        # glass slipper glint
            d.path(poly(star_pts(cx + 2, top + 8, 4.5, 1.4, 4)), '#FFFFFF')
            d.path('M%s,%s q3,8 1,14' % (fmt(x0 + 2), fmt(top + 4)), 'none', '#FFFFFF', 1.8, 'opacity="0.8"')
        if i == 6:        # embroidered jutti
            for dx, dy in ((0, 6), (-4, 11), (4, 11)):
                d.circle(cx + dx, top + dy, 1.8, PAL['gold'])
            d.path('M%s,%s q5,3 2,8' % (fmt(foot[4][0] + 1), fmt(y1 - 1)), 'none', PAL['gold'], 1.6)
        if i == 9:
            _rose(d, cx, top + 4, 5, PAL['rose'])
        if i == 10:       # jewelled sneakers
            d.path('M%s,%s L%s,%s' % (fmt(x0 - 3), fmt(y1 - 7), fmt(x1 + 3), fmt(y1 - 9)), 'none', PAL['pink'], 3.4)
            for k in range(3):
                d.path('M%s,%s l%s,0' % (fmt(cx - 4), fmt(top + 4 + k * 4.5), fmt(8)), 'none', PAL['lilac_d'], 1.3)
            d.circle(cx + 3, y1 - 12, 1.6, PAL['gold'])
        if i == 8:
            d.circle(x1, y0 + 7, 1.8, PAL['gold'])
        if i == 5:
            d.path(poly(star_pts(cx, top + 8, 4, 1.8)), PAL['white'])
    return d


# ================================================================== cots (shoulder wraps, over the dress)
def _sleeve(center, widths, extra=3):
    return smooth(limb(center, [w + extra for w in widths]))


def draw_cot(d, i):
    AL, AR = F.ARM_L, F.ARM_R
    if i == 1:        # lace bolero
        c = '#FFFFFF'
        for arm, w in ((AL, F.ARM_L_W), (AR, F.ARM_R_W)):
            d.shape(_sleeve(arm[:3], w[:3], 5), c, '#D8C6C6', 1.2, 'opacity="0.8"')
        body = [(300, 342), (322, 336), (338, 340), (330, 370), (318, 392), (306, 394), (296, 370)]
        for pts in (body, [(2 * CX - x, y) for x, y in body]):
            d.shape(smooth(pts, k=0.7), c, '#D8C6C6', 1.2, 'opacity="0.85"')
        for k in range(14):
            x = 290 + (k * 37) % 126
            y = 350 + (k * 23) % 60
            if abs(x - CX) > 22:
                d.path(poly(star_pts(x, y, 3.5, 1.5, 6)), 'none', '#E4CFCF', 0.9)
    elif i == 2:      # faux fur stole
        c = '#FFFDF8'
        for k in range(13):
            t = k / 12.0
            x = 286 + 132 * t
            y = 350 + 18 * math.sin(math.pi * t) * (-1) + (14 if 0.3 < t < 0.7 else 0)
            if abs(x - CX) < 18:
                continue
            d.circle(x, y, 13, c, '#E2D5C6', 1.2)
    elif i == 3:      # sheer cape from the shoulders
        cape = [(310, 338), (290, 350), (272, 420), (262, 446), (442, 446), (432, 420), (414, 350), (394, 338)]
        d.shape(smooth(cape, k=0.6), '#FFFFFF', '#D8C6D6', 1.2, 'opacity="0.45"')
        d.path('M310,338 Q352,350 394,338', 'none', PAL['gold'], 3)
        d.circle(CX, 346, 4, PAL['gold_l'], PAL['gold_d'], 1)
    elif i == 4:      # dupatta draped over the left shoulder
        dr = [(296, 344), (320, 336), (334, 350), (322, 420), (314, 446), (278, 446), (284, 400)]
        d.shape(smooth(dr, k=0.7), '#F6A6BF', ol('#F6A6BF'), 1.2, 'opacity="0.9"')
        d.path(smooth([(334, 350), (322, 420), (314, 446)], closed=False), 'none', PAL['gold'], 4)
        for y in range(360, 446, 18):
            d.path(poly(star_pts(302, y, 3, 1.2, 6)), PAL['gold'])
    elif i == 5:      # puff-sleeve cropped jacket
        c = PAL['pink']
        for arm in (AL, AR):
            p = lerp(arm[0], arm[1], 0.4)
            d.ellipse(p[0], p[1], 18, 22, c, ol(c), 1.4)
            d.path('M%s,%s q0,14 0,28' % (fmt(p[0]), fmt(p[1] - 14)), 'none', dark(c, 0.15), 1)
        body = [(306, 340), (330, 334), (338, 342), (332, 380), (312, 396), (304, 370)]
        for pts in (body, [(2 * CX - x, y) for x, y in body]):
            d.shape(smooth(pts, k=0.7), c, ol(c), 1.3)
        d.circle(332, 384, 2.4, PAL['gold']); d.circle(372, 384, 2.4, PAL['gold'])
    elif i == 6:      # pearl shoulder chains
        for row in range(3):
            pts = []
            for k in range(22):
                t = k / 21.0
                x = 288 + 128 * t
                y = 352 + row * 12 + 40 * math.sin(math.pi * t) * (0.5 + 0.3 * row)
                if abs(x - CX) > 10 or row == 2:
                    d.circle(x, y, 2.6, PAL['ivory'], '#CDB89A', 0.7)
        for x in (292, 412):
            d.circle(x, 350, 5, PAL['gold_l'], PAL['gold_d'], 1)
    elif i == 7:      # flower garland over one shoulder
        path = [(404, 344), (380, 380), (352, 410), (326, 432), (306, 446)]
        for k in range(14):
            p = lerp(path[min(3, k // 4)], path[min(4, k // 4 + 1)], (k % 4) / 4.0)
            cc = (PAL['pink'], PAL['white'], PAL['gold_l'])[k % 3]
            d.ellipse(p[0] + 6, p[1] - 4, 6, 3, '#8FC79A', ol('#8FC79A'), 0.8)
            _rose(d, p[0], p[1], 7, cc)
    elif i == 8:      # feather shrug
        c = PAL['lilac_l']
        for k in range(24):
            t = k / 23.0
            x = 284 + 140 * t
            if abs(x - CX) < 20:
                continue
            base = 348 + (8 if abs(x - CX) < 45 else 0)
            d.ellipse(x, base + 6, 5, 18, c, PAL['lilac'], 1, 'transform="rotate(%d %s %s)"' % (int((x - CX) * 0.6), fmt(x), fmt(base)))
    else:             # capelet with a bow at the neck
        c = PAL['lilac']
        cape = [(334, 332), (300, 344), (284, 372), (290, 396), (320, 388), (340, 370), (364, 370), (384, 388), (414, 396),
                (420, 372), (404, 344), (370, 332)]
        d.shape(smooth(cape, k=0.7), c, ol(c), 1.4)
        for x in (300, 318, 386, 404):
            d.path('M%s,360 L%s,392' % (fmt(x), fmt(x - 2)), 'none', dark(c, 0.12), 1)
        _bow(d, CX, 338, 10, PAL['pink'])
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


# ================================================================== sox (veil train behind the bride)
def draw_sox(d, i):
    # The veil leaves the back of the head (hidden behind hair/head) and falls to the
    # floor on the bride's right side of the picture (screen left), pooling there.
    c = {1: '#FFFFFF', 2: '#FFFDF6', 3: '#FFFFFF', 4: '#FFF8FB', 5: '#FFFFFF', 6: '#F4EEFF'}[i]
    edge = {1: '#E8D9E4', 2: PAL['gold'], 3: PAL['pink'], 4: PAL['blush'], 5: '#E3D3E6', 6: PAL['lilac_d']}[i]
    shapes = {
        1: [(336, 246), (300, 300), (262, 420), (210, 580), (150, 760), (96, 900), (70, 966), (180, 978), (300, 978), (338, 960)],
        2: [(336, 246), (306, 300), (284, 440), (262, 600), (238, 760), (214, 900), (200, 976), (338, 978)],
        3: [(336, 246), (290, 290), (230, 360), (180, 460), (168, 560), (200, 660), (176, 780), (110, 880), (62, 958),
            (160, 978), (338, 978)],
        4: [(336, 246), (292, 310), (236, 450), (160, 620), (90, 800), (46, 956), (170, 978), (338, 978)],
        5: [(336, 246), (300, 300), (270, 400), (236, 500), (216, 620), (196, 760), (176, 880), (150, 970), (338, 978)],
        6: [(336, 246), (296, 280), (240, 330), (170, 380), (120, 460), (120, 600), (140, 760), (120, 900), (110, 970), (338, 978)],
    }
    base = shapes[i]
    pts = base + [(338, 700), (338, 420), (338, 290)]
    # everything right of x 340 is behind the bride anyway; keep the picture inside its window
    d.group('clip-path="%s"' % d.clip('M0,0 H340 V1024 H0 Z'))
    vg = d.lin([(0, c, 0.9), (0.6, light(PAL['lilac_l'], 0.3), 0.85), (1, PAL['lilac_l'], 0.9)], 0, 0, 1, 1)
    d.path(smooth(pts, k=0.8), vg, mix(edge, PAL['lilac_d'], 0.5), 1.6, 'stroke-opacity="0.75"')
    clip = d.clip(smooth(pts, k=0.8))
    # folds
    d.group('clip-path="%s" opacity="0.6"' % clip)
    for k in range(5):
        d.path('M%s,240 Q%s,600 %s,990' % (fmt(326 - k * 4), fmt(260 - k * 30), fmt(300 - k * 50)), 'none', '#D9C8E6', 1.6)
    d.end()
    outer = base[1:-2]
    if i == 1:     # scalloped lace edge
        for k in range(len(outer) - 1):
            for t in (0.0, 0.33, 0.66):
                p = lerp(outer[k], outer[k + 1], t)
                d.circle(p[0], p[1], 4.5, '#FFFFFF', mix(edge, PAL['lilac_d'], 0.4), 1.2)
    elif i == 2:   # satin ribbon edge
        d.path(smooth(base[:-1], closed=False, k=0.8), 'none', PAL['gold_l'], 4, 'opacity="0.9"')
    elif i == 3:   # polka dots
        d.group('clip-path="%s"' % clip)
        for y in range(260, 1000, 28):
            for x in range(40, 340, 28):
                d.circle(x + (y // 28 % 2) * 14, y, 3, PAL['pink'], extra='opacity="0.7"')
        d.end()
    elif i == 4:   # scattered flowers, petal edge
        d.group('clip-path="%s"' % clip)
        for k in range(18):
            x = 70 + (k * 71) % 250
            y = 330 + (k * 137) % 640
            _rose(d, x, y, 6, PAL['blush'])
        d.end()
    elif i == 5:   # tiers of ruffles
        for yy in (520, 720, 900):
            d.path('M%s,%s Q260,%s 330,%s' % (fmt(300 - (yy - 240) * 0.22), fmt(yy), fmt(yy + 20), fmt(yy)), 'none', '#E3D3E6', 6, 'opacity="0.8"')
    else:          # stars
        d.group('clip-path="%s"' % clip)
        for k in range(26):
            x = 110 + (k * 53) % 220
            y = 300 + (k * 89) % 680
            d.path(poly(star_pts(x, y, 6, 2.6)), PAL['gold_l'], extra='opacity="0.95"')
        d.end()
    d.end()
    return d


# ================================================================== bracelets (on the left wrist)
def draw_bracelet(d, i):
    x, y = F.WRIST_L
    rot = 'transform="rotate(-17 %s %s)"' % (fmt(x), fmt(y))
    gold, gl = PAL['gold'], ol(PAL['gold'])
    d.group(rot)
    if i == 1:      # pearl strand
        for k in range(-4, 5):
            d.circle(x + k * 2.4, y + abs(k) * -0.35, 2.1, PAL['ivory'], '#CDB89A', 0.6)
    elif i == 2:    # stack of thin gold bangles
        for dy in (-4, 0, 4):
            d.ellipse(x, y + dy, 10, 2.6, 'none', gold, 1.6)
    elif i == 3:    # charm bracelet with a heart
        d.ellipse(x, y, 9.5, 2.8, 'none', gold, 1.3)
        d.path(heart_path(x - 2, y + 6, 3.4), PAL['rose'], gl, 0.6)
        d.circle(x + 5, y + 4, 1.6, PAL['lilac'])
    elif i == 4:    # wrist corsage
        d.ellipse(x, y + 2, 9, 2.6, 'none', PAL['white'], 2)
        for dx, dy, c in ((-6, -2, PAL['blush']), (5, -3, PAL['white']), (0, -6, PAL['pink'])):
            _rose(d, x + dx, y + dy, 5.2, c)
        d.ellipse(x - 12, y - 2, 5, 2.4, '#8FC79A', ol('#8FC79A'), 0.7)
        d.ellipse(x + 12, y - 3, 5, 2.4, '#8FC79A', ol('#8FC79A'), 0.7)
    elif i == 5:    # wide kundan kada
        d.path('M%s,%s h20 v8 h-20 Z' % (fmt(x - 10), fmt(y - 4)), gold, gl, 1)
        for dx, c in ((-6, '#C2364F'), (0, '#2E9C6E'), (6, '#C2364F')):
            d.circle(x + dx, y, 2, c)
    elif i == 6:    # satin ribbon bow
        d.ellipse(x, y, 9.5, 2.6, 'none', PAL['lilac'], 3)
        _bow(d, x + 2, y - 1, 6, PAL['lilac'])
    elif i == 7:    # crystal tennis bracelet
        d.ellipse(x, y, 9.5, 2.6, 'none', '#9FB2D6', 1.2)
        for k in range(-3, 4):
            d.path(poly([(x + k * 3, y - 2.6), (x + k * 3 + 1.6, y), (x + k * 3, y + 2.6), (x + k * 3 - 1.6, y)]), '#FFFFFF', '#8EA2C8', 0.5)
    else:           # beaded friendship bracelet
        for k in range(-4, 5):
            d.circle(x + k * 2.4, y, 2, (PAL['pink'], PAL['lilac'], PAL['gold_l'])[k % 3], dark(PAL['lilac'], 0.2), 0.5)
        d.path(poly(star_pts(x + 1, y + 6, 3.2, 1.3)), PAL['gold'], gl, 0.5)
    d.end()
    return d
