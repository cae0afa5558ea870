"""The wardrobe at her hands and feet: bags (held at the right hand), shoes and bracelets.

Each item is drawn in world coordinates on the pose of figure.py, one function per
category taking the item number (1-based)."""
import math
from svgkit import PAL, dark, light, mix, smooth, poly, limb, sym, mirror, heart_path, star_pts, fmt, lerp
import figure as F
from wardrobe_common import CX, ol, half_sym, _rose, _bow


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
