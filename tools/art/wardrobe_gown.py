"""The wardrobe worn on the body: dresses, necklaces, cots (shoulder wraps) and sox (veil trains).

Each item is drawn in world coordinates on the pose of figure.py, one function per
category taking the item number (1-based)."""
import math
from svgkit import PAL, dark, light, mix, smooth, poly, limb, sym, mirror, heart_path, star_pts, fmt, lerp
import figure as F
from wardrobe_common import CX, ol, half_sym, _rose, _bow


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
