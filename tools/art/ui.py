"""Buttons, icons, panel, backdrops, the title and the dressed brides of the
title and selection screens."""
import math
from svgkit import (Doc, PAL, dark, light, mix, smooth, poly, star_pts, heart_path, fmt, window, Y, scale_about)
import figure as F
import wardrobe as W
from picture import Asset

TITLE_FONT = 'Dancing Script'
UI_FONT = 'Comfortaa'

BUTTON_COLS = {
    'pink': ('#F6A5C2', '#E2578A', '#B23A67'),
    'lilac': ('#D8BDF3', '#A57FDB', '#7453AE'),
    'gold': ('#FBE0A2', '#E9AE45', '#B57F22'),
    'rose': ('#F9B7CB', '#EA6E98', '#BE456F'),
}


# ------------------------------------------------------------------ candy button
def candy(d, cx, cy, r, colour, wide=0):
    """Round (or pill, wide>0) candy button with rim, gloss and soft shadow."""
    top, mid, rim = BUTTON_COLS[colour]
    sh = d.blur(3)
    x0, x1 = cx - wide / 2, cx + wide / 2

    def pill(rr, dy=0):
        if wide <= 0:
            return 'M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z' % (
                fmt(cx - rr), fmt(cy + dy), fmt(rr), fmt(rr), fmt(2 * rr), fmt(rr), fmt(rr), fmt(-2 * rr))
        return 'M%s,%s H%s A%s,%s 0 0,1 %s,%s H%s A%s,%s 0 0,1 %s,%s Z' % (
            fmt(x0), fmt(cy + dy - rr), fmt(x1), fmt(rr), fmt(rr), fmt(x1), fmt(cy + dy + rr), fmt(x0),
            fmt(rr), fmt(rr), fmt(x0), fmt(cy + dy - rr))
    d.path(pill(r, 4), dark(rim, 0.35), extra='opacity="0.35" filter="%s"' % sh)
    d.path(pill(r), d.lin([(0, mid), (1, rim)]))
    d.path(pill(r - 4.5, -1), d.lin([(0, light(top, 0.3)), (0.55, top), (1, mid)]))
    d.path(pill(r), 'none', light(top, 0.6), 1.2, 'opacity="0.7"')
    # gloss
    gw = (wide / 2 + r * 0.62)
    d.ellipse(cx, cy - r * 0.48, gw, r * 0.28, '#FFFFFF', extra='opacity="0.42"')
    d.circle(cx + (wide / 2 + r) * 0.62, cy - r * 0.1, r * 0.07, '#FFFFFF', extra='opacity="0.5"')


def glyph(d, cx, cy, r, draw, colour):
    """White glyph drawn in a 100x100 box, centred on the button, with a soft shade."""
    s = r / 50.0
    rim = BUTTON_COLS[colour][2]
    for pass_, fill, dy in (('shade', dark(rim, 0.15), 2.2), ('main', '#FFFFFF', 0)):
        d.group('transform="translate(%s %s) scale(%s)"%s' % (
            fmt(cx - 50 * s), fmt(cy - 50 * s + dy), fmt(s), ' opacity="0.45"' if pass_ == 'shade' else ''))
        draw(d, fill, rim if pass_ == 'main' else fill)
        d.end()


def button_svg(name, size, colour, draw, wide=0, label=None, k=1.0):
    """A button drawn for the squeeze k: k times as tall as the base drawing about its centre,
    so that on screen it is the base button, k times its size, and a round one is round."""
    w, h = size
    d = Doc(name)
    r = h / 2 - 7
    candy(d, w / 2, h / 2 - 2, r, colour, wide)
    gx = w / 2 - (wide * 0.62 if label else 0)
    glyph(d, gx, h / 2 - 2, r * (0.8 if label else (1.25 if wide else 0.95)), draw, colour)
    if label:
        rim = BUTTON_COLS[colour][2]
        for dy, fill, op in ((2.5, dark(rim, 0.15), 0.45), (0, '#FFFFFF', 1)):
            d.text(w / 2 + r * 0.42, h / 2 + 12 + dy, label, 38, fill, UI_FONT, 'bold',
                   extra='letter-spacing="1" opacity="%s"' % op)
    return squeezed_svg(d, w, h, k, name)


def squeezed_svg(d, w, h, k, name):
    """The picture made k times as tall about its centre: after the layout's sideways
    squeeze by k it shows as the base drawing at k times its size."""
    if k != 1.0:
        d.transform_all(scale_about(w / 2.0, h / 2.0, 1, k))
    return d.svg((0, 0, w, h), w, h, name)


# ------------------------------------------------------------------ glyphs (100x100 box)
def g_play(d, f, a):
    d.path(smooth([(38, 28), (76, 50), (38, 72)], k=0.25), f, f, 6)


def g_more(d, f, a):
    for x, y in ((36, 36), (64, 36), (36, 64), (64, 64)):
        d.path('M%d,%d h12 a4,4 0 0 1 4,4 v12 a4,4 0 0 1 -4,4 h-12 a4,4 0 0 1 -4,-4 v-12 a4,4 0 0 1 4,-4 Z' % (x - 6, y - 10), f)


def g_star(d, f, a):
    d.path(smooth(star_pts(50, 53, 30, 13), k=0.18), f, f, 3)


def g_home(d, f, a):
    d.path(poly([(50, 24), (80, 50), (72, 50), (72, 76), (28, 76), (28, 50), (20, 50)]), f, f, 5)
    d.path('M44,76 v-14 a6,6 0 0 1 12,0 v14 Z', a)


def g_next(d, f, a):
    d.path(poly([(24, 42), (54, 42), (54, 28), (80, 50), (54, 72), (54, 58), (24, 58)]), f, f, 5)


def g_note(d, f, a):
    d.ellipse(36, 70, 11, 8, f, extra='transform="rotate(-20 36 70)"')
    d.ellipse(68, 62, 11, 8, f, extra='transform="rotate(-20 68 62)"')
    d.path('M45,68 V30 L77,22 V60', 'none', f, 6)
    d.path('M45,36 L77,28', 'none', f, 9)


def g_music_on(d, f, a):
    g_note(d, f, a)


def g_music_off(d, f, a):
    g_note(d, f, a)
    d.path('M22,22 L80,80', 'none', a, 11)
    d.path('M22,22 L80,80', 'none', f, 6)


def g_refresh(d, f, a):
    d.path('M72,40 A24,24 0 1,0 74,58', 'none', f, 9)
    d.path(poly([(62, 30), (84, 28), (78, 50)]), f, f, 4)


def g_check(d, f, a):
    d.path('M26,52 L43,69 L76,32', 'none', f, 12)


def g_camera(d, f, a):
    d.path('M24,38 h12 l6,-8 h16 l6,8 h12 a4,4 0 0 1 4,4 v28 a4,4 0 0 1 -4,4 h-52 a4,4 0 0 1 -4,-4 v-28 a4,4 0 0 1 4,-4 Z', f)
    d.circle(50, 55, 13, a)
    d.circle(50, 55, 8, f)
    d.circle(70, 44, 2.5, a)


def g_share(d, f, a):
    d.path('M34,50 L66,32 M34,50 L66,68', 'none', f, 6)
    for x, y in ((34, 50), (66, 32), (66, 68)):
        d.circle(x, y, 10, f)


def g_down(d, f, a):
    d.path('M24,36 L50,62 L76,36', 'none', f, 15)


def g_up(d, f, a):
    d.path('M24,64 L50,38 L76,64', 'none', f, 15)


# category icons
def g_hair(d, f, a):
    d.path(smooth([(50, 18), (72, 26), (80, 50), (78, 80), (64, 82), (66, 52), (58, 38), (42, 38), (34, 52), (36, 82),
                   (22, 80), (20, 50), (28, 26)]), f)
    d.ellipse(50, 52, 13, 16, a, extra='opacity="0.35"')
    d.circle(50, 16, 8, f)


def g_dress(d, f, a):
    d.path(smooth([(42, 20), (58, 20), (60, 36), (56, 44), (78, 80), (50, 84), (22, 80), (44, 44), (40, 36)], k=0.5), f)
    d.path('M44,44 Q50,48 56,44', 'none', a, 3)


def g_cot(d, f, a):
    d.path(smooth([(36, 24), (50, 30), (64, 24), (82, 36), (84, 62), (72, 64), (70, 50), (66, 76), (56, 76), (50, 44),
                   (44, 76), (34, 76), (30, 50), (28, 64), (16, 62), (18, 36)], k=0.5), f)


def g_necklace(d, f, a):
    d.path('M26,24 Q50,70 74,24', 'none', f, 5)
    for t in range(1, 8):
        tt = t / 8.0
        x = 26 + 48 * tt
        y = 24 + 46 * 4 * tt * (1 - tt) * 0.5 * 2 * 0.5
        d.circle(x, 24 + (70 - 24) * (1 - (2 * tt - 1) ** 2) * 0.5, 4, f)
    d.path(heart_path(50, 66, 11), f)
    d.path(heart_path(50, 65, 5), a, extra='opacity="0.5"')


def g_bracelet(d, f, a):
    d.ellipse(50, 54, 28, 17, 'none', f, 9)
    for x, y in ((22, 54), (36, 40), (50, 37), (64, 40), (78, 54)):
        d.circle(x, y, 5.5, f)
    d.path(poly([(50, 64), (58, 72), (50, 82), (42, 72)]), f)


def g_bag(d, f, a):
    d.path('M36,42 Q36,20 50,20 Q64,20 64,42', 'none', f, 6)
    d.path(smooth([(24, 42), (76, 42), (80, 76), (20, 76)], k=0.2), f)
    d.circle(50, 56, 5, a, extra='opacity="0.6"')


def g_earring(d, f, a):
    for x in (34, 66):
        d.circle(x, 24, 5, f)
        d.path('M%d,28 v10' % x, 'none', f, 3)
        d.path(poly([(x, 38), (x + 11, 56), (x, 78), (x - 11, 56)]), f)
        d.path(poly([(x, 46), (x + 5, 56), (x, 68), (x - 5, 56)]), a, extra='opacity="0.45"')


def g_specs(d, f, a):
    for x in (32, 68):
        d.circle(x, 54, 15, 'none', f, 7)
    d.path('M45,50 Q50,44 55,50', 'none', f, 6)
    d.path('M17,50 L10,40 M83,50 L90,40', 'none', f, 6)


def g_bottom(d, f, a):
    d.path(poly([(20, 68), (18, 34), (34, 50), (50, 24), (66, 50), (82, 34), (80, 68)]), f, f, 5)
    d.path('M20,76 h60', 'none', f, 7)
    for x, y in ((18, 32), (50, 22), (82, 32)):
        d.circle(x, y, 6, f)
    d.circle(50, 58, 5, a, extra='opacity="0.55"')


def g_sox(d, f, a):
    d.path(smooth([(54, 16), (70, 26), (76, 52), (86, 84), (40, 86), (20, 80), (34, 54), (40, 26)], k=0.6), f,
           extra='opacity="0.95"')
    d.path('M44,30 Q40,60 32,80 M58,30 Q60,60 62,82', 'none', a, 3, 'opacity="0.4"')
    d.path('M40,22 Q54,12 68,22', 'none', a, 5, 'opacity="0.5"')


def g_shoes(d, f, a):
    d.path(smooth([(22, 40), (30, 38), (44, 60), (74, 64), (84, 72), (80, 78), (40, 78), (34, 64), (30, 80), (24, 80),
                   (26, 60)], k=0.5), f)
    d.circle(66, 62, 5, a, extra='opacity="0.5"')


# ------------------------------------------------------------------ panel, arrows
def _rounded_left(x, y0, y1, right, r, k):
    """Outline of a box whose left corners are round after the squeeze by k: arcs 1/k as
    wide as tall. Its right side runs off the picture (the panel is flush with the screen)."""
    rx = r / k
    return 'M%s,%s H%s V%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z' % (
        fmt(x + rx), fmt(y0), fmt(right), fmt(y1), fmt(x + rx), fmt(rx), fmt(r), fmt(x), fmt(y1 - r),
        fmt(y0 + r), fmt(rx), fmt(r), fmt(x + rx), fmt(y0))


def panel_svg(name, k=1.0):
    w, h = 162, 880
    d = Doc(name)
    sh = d.blur(5)
    body = _rounded_left(6, 6, h - 6, w + 20, 38, k)
    d.path(body, '#9B6A8C', extra='opacity="0.25" filter="%s" transform="translate(0 4)"' % sh)
    d.path(body, d.lin([(0, '#FFF9F2'), (0.5, '#FDEFF3'), (1, '#F7E3F0')], 0, 0, 1, 0))
    d.path(body, 'none', PAL['gold'], 5)
    inner = _rounded_left(20, 18, h - 18, w + 20, 28, k)
    d.path(inner, 'none', PAL['lilac'], 2, 'stroke-dasharray="6 6"')
    for yy in (78, h - 78):
        pass
    for row in range(6):
        yy = 164 + row * 120
        d.path('M40,%d h100' % yy, 'none', PAL['blush'], 1.5, 'opacity="0.0"')
    for hy in (24, h - 20):
        d.group('transform="%s"' % scale_about(86, hy, 1 / k, 1))
        d.path(heart_path(86, hy, 7), PAL['pink'])
        d.end()
    return d.svg((0, 0, w, h), w, h, name)


# ------------------------------------------------------------------ backdrops
def _bokeh(d, n, seed, cols, area, rmin=10, rmax=40, op=0.25):
    x0, y0, x1, y1 = area
    for k in range(n):
        x = x0 + (seed * 97 + k * 173) % (x1 - x0)
        y = y0 + (seed * 31 + k * 271) % (y1 - y0)
        r = rmin + (k * 37) % (rmax - rmin)
        d.circle(x, y, r, cols[k % len(cols)], extra='opacity="%s"' % fmt(op * (0.5 + (k % 3) / 3.0)))


def _rose(d, x, y, r, col):
    d.circle(x, y, r, col, dark(col, 0.22), 1.2)
    d.path('M%s,%s a%s,%s 0 1,1 %s,%s' % (fmt(x - r * 0.5), fmt(y), fmt(r * 0.55), fmt(r * 0.55), fmt(r * 0.7), fmt(r * 0.2)),
           'none', dark(col, 0.28), 1.4)
    d.path('M%s,%s a%s,%s 0 1,0 %s,%s' % (fmt(x - r * 0.75), fmt(y - r * 0.1), fmt(r * 0.8), fmt(r * 0.8), fmt(r * 1.4), fmt(-r * 0.2)),
           'none', dark(col, 0.18), 1.2)


def _leaf(d, x, y, l, ang, col='#9ACB9F'):
    d.ellipse(x, y, l, l * 0.42, col, dark(col, 0.25), 1, 'transform="rotate(%d %s %s)"' % (ang, fmt(x), fmt(y)))


def _garland(d, pts, size=14, dense=1.0):
    cols = (PAL['pink'], PAL['white'], PAL['blush'], PAL['gold_l'], PAL['lilac'])
    n = len(pts)
    for k, (x, y) in enumerate(pts):
        _leaf(d, x + 10, y + 6, size * 0.8, (k * 53) % 180)
        _leaf(d, x - 10, y - 4, size * 0.7, (k * 97) % 180)
    for k, (x, y) in enumerate(pts):
        _rose(d, x, y, size * (0.8 + 0.3 * ((k * 7) % 3) / 2), cols[k % len(cols)])


def _arc_pts(cx, cy, rx, ry, a0, a1, n):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / (n - 1)))) for k in range(n)]


class Stage:
    """A backdrop drawn for the screen of squeeze k. It is laid out in screen points, a world
    W = 768 k wide (where design x lands at x k), then stretched by 1/k into the 768 x 1024
    picture, which the layout squeezes back: round things come out round, and what frames a
    sprite (the mirror behind the bride) stands where that sprite is shown."""

    def __init__(self, k):
        self.k = k
        self.W = 768 * k

    def x(self, design_x):
        return design_x * self.k

    def begin(self, d):
        if self.k != 1.0:
            d.group('transform="scale(%s 1)"' % ('%.6f' % (1 / self.k)).rstrip('0'))

    def end(self, d):
        if self.k != 1.0:
            d.end()


def title_bg(name, k=1.0):
    d = Doc(name)
    st = Stage(k)
    W, X = st.W, st.x
    st.begin(d)
    d.add('<rect width="%s" height="1024" fill="%s"/>' % (fmt(W), d.lin([(0, '#F3E4FA'), (0.45, '#FBE3EC'), (1, '#FFF3E6')])))
    sun = X(384)
    # sun rays
    d.group('opacity="0.35"')
    for n in range(18):
        a0 = math.radians(n * 20)
        a1 = math.radians(n * 20 + 9)
        d.path(poly([(sun, 330), (sun + 1200 * math.cos(a0), 330 + 1200 * math.sin(a0)),
                     (sun + 1200 * math.cos(a1), 330 + 1200 * math.sin(a1))]), '#FFFFFF')
    d.end()
    d.circle(sun, 330, 260 * k ** 0.5, d.rad([(0, '#FFFFFF', 0.8), (1, '#FFFFFF', 0)]))
    _bokeh(d, int(round(26 * k)), 3, ('#FFFFFF', PAL['blush'], PAL['lilac_l'], PAL['gold_l']), (0, 0, W, 1024), 8, 46, 0.5)
    # fairy lights
    for row, (y0, sag) in enumerate(((40, 60), (70, 50))):
        pts = [(x, y0 + sag * math.sin(math.pi * x / W)) for x in _steps(0, W, 24)]
        d.path(smooth(pts, closed=False), 'none', '#B592C9', 1.6)
        for n, (x, y) in enumerate(pts[1::2]):
            c = (PAL['gold_l'], '#FFFFFF', PAL['pink'])[n % 3]
            d.circle(x, y + 7, 9, d.rad([(0, c, 0.9), (1, c, 0)]))
            d.circle(x, y + 6, 3.6, c, dark(c, 0.2), 0.8)
    # floral arch framing the title
    arch_rx = 330 * k
    roses = max(10, int(round(22 * (0.4 + 0.6 * k))))
    d.path(smooth(_arc_pts(sun, 560, arch_rx, 420, 180, 360, 24), closed=False), 'none', '#C9A57A', 10)
    _garland(d, _arc_pts(sun, 560, arch_rx, 420, 184, 356, roses), 17)
    for x in (sun - arch_rx, sun + arch_rx):
        d.path('M%s,560 V1024' % fmt(x), 'none', '#E9D5BF', 26)
        d.path('M%s,560 V1024' % fmt(x), 'none', '#FFF6EA', 16)
        _garland(d, [(x + (8 if n % 2 else -8), 600 + n * 46) for n in range(9)], 13)
    # ground: soft carpet and petals
    d.path('M0,880 Q%s,830 %s,880 V1024 H0 Z' % (fmt(sun), fmt(W)), d.lin([(0, '#F6C9D8'), (1, '#EFA9C1')]))
    d.path('M%s,1024 L%s,850 H%s L%s,1024 Z' % (fmt(X(230)), fmt(X(320)), fmt(X(448)), fmt(X(538))), '#FFFFFF',
           extra='opacity="0.45"')
    for n in range(int(round(26 * k))):
        x = (n * 137) % W
        y = 880 + (n * 53) % 140
        d.ellipse(x, y, 6, 3.4, PAL['pink'] if n % 2 else '#FFFFFF',
                  extra='opacity="0.8" transform="rotate(%d %s %s)"' % (n * 40, fmt(x), fmt(y)))
    for n in range(9):
        x = X(80 + (n * 251) % 620)
        y = 140 + (n * 181) % 520
        d.path(heart_path(x, y, 8 + n % 3 * 3), '#FFFFFF', extra='opacity="0.6"')
    st.end(d)
    return d.svg((0, 0, 768, 1024), 768, 1024, name)


def _steps(x0, x1, step):
    """x0, x0 + step, ... up to x1, and x1 itself: a row that spans the whole width."""
    out, x = [], x0
    while x < x1 - step * 0.25:
        out.append(x)
        x += step
    return out + [x1]


def select_bg(name, k=1.0):
    d = Doc(name)
    st = Stage(k)
    W, X = st.W, st.x
    st.begin(d)
    d.add('<rect width="%s" height="1024" fill="%s"/>' % (fmt(W), d.lin([(0, '#C9A9E6'), (0.6, '#E9CFEF'), (1, '#F7DCE6')])))
    # back wall panels
    for n in range(6):
        x = X(64 + n * 128)
        d.path('M%s,150 h%s v700 h%s Z' % (fmt(x - 48 * k), fmt(96 * k), fmt(-96 * k)), '#FFFFFF', extra='opacity="0.10"')
    # spotlights, one on each of the carousel's places
    for x0, x1 in ((384, 384), (160, 130), (608, 640)):
        x0, x1 = X(x0), X(x1)
        d.path(poly([(x0 - 30 * k, 0), (x0 + 30 * k, 0), (x1 + 190 * k, 980), (x1 - 190 * k, 980)]),
               d.lin([(0, '#FFFFFF', 0.5), (1, '#FFFFFF', 0.02)]))
    # stage
    d.path('M0,860 Q%s,820 %s,860 V1024 H0 Z' % (fmt(W / 2), fmt(W)), d.lin([(0, '#F3B9CF'), (1, '#D98AAE')]))
    d.path('M0,860 Q%s,820 %s,860' % (fmt(W / 2), fmt(W)), 'none', PAL['gold'], 6)
    for x, w in ((384, 170), (130, 120), (640, 120)):
        d.ellipse(X(x), 975, w * k, 22 * k, '#FFFFFF', extra='opacity="0.35"')
    # curtains
    for side in (-1, 1):
        x_edge = 0 if side < 0 else W
        pts = [(x_edge, 0), (x_edge - side * 200 * k, 0), (x_edge - side * 150 * k, 300), (x_edge - side * 90 * k, 520),
               (x_edge - side * 110 * k, 600), (x_edge - side * 150 * k, 1024), (x_edge, 1024)]
        d.shape(smooth(pts, k=0.5), d.lin([(0, '#E56C9A'), (0.5, '#F49BBC'), (1, '#D1507F')], 0, 0, 1, 0), '#B23A67', 2)
        for n in range(4):
            xx = x_edge - side * (40 + n * 38) * k
            d.path('M%s,0 Q%s,300 %s,520 Q%s,800 %s,1024' % (
                fmt(xx), fmt(xx + side * 12 * k), fmt(x_edge - side * (25 + n * 18) * k),
                fmt(x_edge - side * (30 + n * 28) * k), fmt(x_edge - side * (30 + n * 33) * k)),
                'none', '#C44777', 3, 'opacity="0.55"')
        # tie-back
        d.path('M%s,540 Q%s,560 %s,530' % (fmt(x_edge), fmt(x_edge - side * 60 * k), fmt(x_edge - side * 110 * k)),
               'none', PAL['gold'], 9)
        d.circle(x_edge - side * 104 * k, 534, 9, PAL['gold_l'], PAL['gold_d'], 1.5)
    # valance with swags and gold fringe: as many swags as fit at about the base's width
    swags = max(2, int(round(4 * k)))
    sw = W / swags
    for n in range(swags):
        x = n * sw
        d.shape('M%s,0 H%s V60 Q%s,150 %s,60 Z' % (fmt(x), fmt(x + sw), fmt(x + sw / 2), fmt(x)), '#D45A88', '#A9345F', 2)
        d.path('M%s,62 Q%s,152 %s,62' % (fmt(x + 4), fmt(x + sw / 2), fmt(x + sw - 4)), 'none', PAL['gold'], 5)
    d.add('<rect x="0" y="0" width="%s" height="26" fill="%s"/>' % (fmt(W), PAL['gold']))
    _bokeh(d, int(round(20 * k)), 7, ('#FFFFFF', PAL['gold_l']), (X(120), 120, X(650), 800), 4, 14, 0.6)
    st.end(d)
    return d.svg((0, 0, 768, 1024), 768, 1024, name)


def studio_bg(name, k=1.0):
    d = Doc(name)
    st = Stage(k)
    W, X = st.W, st.x
    st.begin(d)
    # wall with soft stripes
    d.add('<rect width="%s" height="1024" fill="%s"/>' % (fmt(W), d.lin([(0, '#FBE6EE'), (1, '#F5DCE8')])))
    for x in _steps(0, W, 48)[:-1]:
        d.add('<rect x="%s" y="0" width="24" height="860" fill="#FFFFFF" opacity="0.28"/>' % fmt(x))
    for x in _steps(24, W, 96)[:-1]:
        for y in range(60, 820, 110):
            d.path(heart_path(x + 12, y + (int(x) // 96 % 2) * 55, 5), PAL['blush'], extra='opacity="0.55"')
    # crown moulding and wainscot
    d.add('<rect x="0" y="0" width="%s" height="18" fill="%s"/>' % (fmt(W), d.lin([(0, '#FFFDF8'), (1, '#F7E6EC')])))
    for x in _steps(4, W, 16)[:-1]:  # dentils, so the moulding reads as carved and not as a gap
        d.add('<rect x="%s" y="9" width="9" height="7" rx="1.5" fill="#F3D9E3" stroke="#E8C3D2" stroke-width="0.8"/>' % fmt(x))
    d.add('<rect x="0" y="4" width="%s" height="2" fill="#EFD2DE"/>' % fmt(W))
    d.add('<rect x="0" y="18" width="%s" height="6" fill="%s"/>' % (fmt(W), PAL['gold_l']))
    d.add('<rect x="0" y="24" width="%s" height="3" fill="#C9A0B4" opacity="0.25"/>' % fmt(W))
    d.add('<rect x="0" y="690" width="%s" height="180" fill="#FFF6F2"/>' % fmt(W))
    d.add('<rect x="0" y="690" width="%s" height="8" fill="%s"/>' % (fmt(W), PAL['gold_l']))
    for x in _steps(20, W - 110, 150)[:-1] if W > 130 else []:
        d.path('M%s,716 h110 v130 h-110 Z' % fmt(x), 'none', '#F1D4DF', 3)
    # floor
    d.path('M0,860 H%s V1024 H0 Z' % fmt(W), d.lin([(0, '#EBC9B8'), (1, '#DDB3A2')]))
    vanish = X(384)
    for n in range(-5, 15):
        x = vanish - 584 + n * 120
        if not -220 <= x <= W + 120:
            continue
        d.path('M%d,860 L%d,1024' % (vanish + (x - vanish) * 0.6, x), 'none', '#D6A795', 2, 'opacity="0.6"')
    d.add('<rect x="0" y="856" width="%s" height="8" fill="#FFFFFF" opacity="0.8"/>' % fmt(W))
    # mirror behind the bride: she is shown k times as wide here, and so is the mirror
    mx, my, rx, ry = X(344), 480, 214 * k, 340
    d.ellipse(mx, my + 10, rx + 22, ry + 22, '#9E6A7E', extra='opacity="0.18" filter="%s"' % d.blur(8))
    d.ellipse(mx, my, rx + 22, ry + 22, d.lin([(0, PAL['gold_l']), (0.5, PAL['gold']), (1, PAL['gold_d'])]), PAL['gold_d'], 2)
    d.ellipse(mx, my, rx + 8, ry + 8, '#FFF6E4', PAL['gold_d'], 1.5)
    d.ellipse(mx, my, rx, ry, d.lin([(0, '#EEF1FB'), (0.5, '#F4E8F6'), (1, '#E7D7EE')]))
    d.group('clip-path="%s"' % d.clip('M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z' % (
        fmt(mx - rx), fmt(my), fmt(rx), fmt(ry), fmt(2 * rx), fmt(rx), fmt(ry), fmt(-2 * rx))))
    for x, w in ((210, 60), (300, 24), (470, 40)):
        x = mx + (x - 344) * k
        d.path(poly([(x, my - ry), (x + w * k, my - ry), (x + w * k - 260 * k, my + ry), (x - 260 * k, my + ry)]), '#FFFFFF',
               extra='opacity="0.35"')
    d.end()
    # bows and roses on the frame, as many as fit round it
    beads = 12 if k == 1.0 else max(8, int(round(12 * (0.4 + 0.6 * k))))
    for n in range(beads):
        a = 360.0 * n / beads
        x = mx + (rx + 15) * math.cos(math.radians(a))
        y = my + (ry + 15) * math.sin(math.radians(a))
        d.circle(x, y, 4.5, '#FFFFFF', PAL['gold_d'], 1)
    _garland(d, _arc_pts(mx, my, rx + 14, ry + 14, 232, 308, 9 if k == 1.0 else max(5, int(round(9 * k)))), 13)
    # bunting across the top of the wall
    pts = [(x, 40 + 26 * math.sin(math.pi * x / W)) for x in _steps(0, W, 32)]
    d.path(smooth(pts, closed=False), 'none', PAL['gold_d'], 1.6)
    for n, (x, y) in enumerate(pts[:-1]):
        c = (PAL['pink'], PAL['lilac'], PAL['gold_l'], '#FFFFFF')[n % 4]
        d.shape(poly([(x + 3, y + 1), (x + 29, y + 2), (x + 16, y + 30)]), c, dark(c, 0.2), 1.2)
    # rug under the bride
    d.ellipse(X(350), 962, 230 * k, 46, d.rad([(0, '#FCE7EF'), (1, '#F2BDD0')]), '#E99AB8', 3)
    d.ellipse(X(350), 962, 230 * k - 30, 36, 'none', '#FFFFFF', 2, 'stroke-dasharray="8 6" opacity="0.8"')
    # the right side stays quiet: the panel stands there while dressing, and the finish
    # layout's camera and share buttons must not sit on a stray shape
    st.end(d)
    return d.svg((0, 0, 768, 1024), 768, 1024, name)


# ------------------------------------------------------------------ title text
def title_svg(name, k=1.0):
    w, h = 640, 300
    d = Doc(name)
    sh = d.blur(4)
    # ribbon
    rib = 'M40,190 L110,176 L530,176 L600,190 L575,222 L600,254 L520,240 L120,240 L40,254 L65,222 Z'
    d.path(rib, '#9B5A7E', extra='opacity="0.3" filter="%s" transform="translate(0 5)"' % sh)
    d.shape('M40,200 L120,196 L120,250 L40,254 L66,226 Z', '#C44777', '#9B2F5A', 2)
    d.shape('M600,200 L520,196 L520,250 L600,254 L574,226 Z', '#C44777', '#9B2F5A', 2)
    d.shape('M96,176 Q320,160 544,176 L544,236 Q320,220 96,236 Z', d.lin([(0, '#F58DB3'), (1, '#DE5E8C')]), '#B23A67', 2.5)
    d.path('M104,184 Q320,168 536,184', 'none', '#FFFFFF', 2, 'stroke-dasharray="5 5" opacity="0.7"')
    d.text(320, 218, 'Dress Up', 40, '#FFFFFF', UI_FONT, 'bold',
           extra='letter-spacing="2" stroke="#9B2F5A" stroke-width="1.2" paint-order="stroke"')
    # big "Bride"
    for dy, fill, stroke, sw in ((6, '#9B5A7E', '#9B5A7E', 16), (0, '#FFFFFF', '#FFFFFF', 16),
                                 (0, d.lin([(0, '#F47FAA'), (1, '#C8386C')]), PAL['gold'], 4)):
        d.text(320, 150 + dy, 'Bride', 150, fill, TITLE_FONT, 'bold',
               extra='stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"%s' % (
                   stroke, sw, ' opacity="0.35"' if dy else ''))
    for x, y, r in ((70, 80, 14), (580, 60, 18), (540, 140, 9), (100, 140, 9), (320, 20, 10)):
        d.path(poly(star_pts(x, y, r, r * 0.4, 4)), PAL['gold_l'], PAL['gold'], 1.5)
    d.path(heart_path(470, 58, 12), PAL['pink'], '#FFFFFF', 2)
    return squeezed_svg(d, w, h, k, name)


# ------------------------------------------------------------------ dressed brides
def dressed(d, bride, look):
    """Draw a whole dressed bride in world space, layers in studio order."""
    if look.get('sox'):
        W.draw_sox(d, look['sox'])
    F.draw_body(d, bride)
    F.draw_eye_shadow(d, look.get('shadow', 1) - 1)
    F.draw_eyeback(d)
    F.draw_lips(d, look.get('lips', 1) - 1)
    F.draw_eyes(d, look.get('eyes', 1) - 1)
    F.draw_blusher(d, look.get('blush', 1) - 1)
    F.draw_eyebrow(d, look.get('brow', 1) - 1)
    F.draw_eyelash(d, look.get('lash', 1) - 1)
    if look.get('bracelets'):
        W.draw_bracelet(d, look['bracelets'])
    W.draw_dress(d, look['dress'])
    if look.get('necklace'):
        W.draw_necklace(d, look['necklace'])
    if look.get('cot'):
        W.draw_cot(d, look['cot'])
    if look.get('bag'):
        W.draw_bag(d, look['bag'])
    if look.get('specs'):
        W.draw_specs(d, look['specs'])
    W.draw_hair(d, look['hair'])
    if look.get('shoes'):
        W.draw_shoes(d, look['shoes'])
    if look.get('earring'):
        W.draw_earring(d, look['earring'])
    if look.get('bottom'):
        W.draw_bottom(d, look['bottom'])


SELECT_LOOKS = {
    1: dict(hair=2, dress=2, necklace=4, earring=1, bottom=3, bag=1, shoes=1, bracelets=4, specs=1),
    2: dict(hair=7, dress=4, necklace=9, earring=4, bottom=6, bag=4, shoes=6, bracelets=5, lips=2, shadow=2),
    3: dict(hair=5, dress=3, necklace=7, earring=2, bottom=10, bag=3, shoes=5, bracelets=2, lips=4, shadow=3, eyes=4),
}
TITLE_LOOK = dict(hair=1, dress=1, necklace=4, earring=1, bottom=1, bag=1, shoes=1, bracelets=1, cot=1, sox=1, specs=1)


# A bride alone in her picture (the selection's three, the title's) is drawn for the squeeze k
# as herself u times her size and 1/k as wide again: on screen she is as drawn, u times as
# large, where u is as much of 1 as her picture's width leaves room for (the widest dressed
# bride's half-width against the picture's, measured on the base art). The studio's bride is
# not: her layers are windows of fixed sizes that her items already fill, and every layer
# must take the same transform for the items to sit on her.
SELECT_ROOM = 1.19    # half-width 150 of the picture over the widest selection bride's 124, less 2 points
TITLE_ROOM = 1.22     # the most her picture takes, right of her face, uncut (1.30 cut her right edge)


def bride_fit(k, room):
    """(u, sideways stretch) of a lone bride drawn for the squeeze k."""
    u = min(1.0, k * room)
    return u, u / k


def select_svg(name, n, k=1.0):
    d = Doc(name)
    u, sx = bride_fit(k, SELECT_ROOM)
    d.ellipse(352, 962, 120, 12, '#7E3A5E', extra='opacity="0.18" filter="%s"' % d.blur(4))
    dressed(d, n, SELECT_LOOKS[n])
    if k != 1.0:
        d.transform_all(scale_about(352, 981, sx, u))    # she stands where she stood
    return d.svg((200, 96, 300, 890), 300, 890, name)


def title_bride_svg(name, k=1.0):
    d = Doc(name)
    u, sx = bride_fit(k, TITLE_ROOM)
    dressed(d, 1, TITLE_LOOK)
    if k != 1.0:
        d.transform_all(scale_about(352, 239, sx, u))    # about her face: the title shows her upper half
    return d.svg((150, 120, 400, 720), 480, 864, name)


# ------------------------------------------------------------------ particle pictures
def bubble_svg(name):
    d = Doc(name)
    d.circle(32, 32, 28, d.rad([(0, '#FFFFFF', 0.05), (0.75, '#FFFFFF', 0.18), (1, '#FFFFFF', 0.75)]))
    d.circle(32, 32, 28, 'none', '#FFFFFF', 2, 'opacity="0.9"')
    d.path('M16,26 A17,17 0 0 1 30,13', 'none', '#FFFFFF', 4, 'opacity="0.9"')
    d.circle(42, 44, 3, '#FFFFFF', extra='opacity="0.6"')
    return d.svg((0, 0, 64, 64), 64, 64, name)


def sparkle_star_svg(name):
    d = Doc(name)
    d.circle(32, 32, 30, d.rad([(0, '#FFFFFF', 0.9), (0.35, '#FFFFFF', 0.35), (1, '#FFFFFF', 0)]))
    d.path(smooth(star_pts(32, 32, 30, 5, 4), k=0.15), '#FFFFFF')
    return d.svg((0, 0, 64, 64), 64, 64, name)


def sparkle_heart_svg(name):
    d = Doc(name)
    d.circle(24, 24, 23, d.rad([(0, '#FFFFFF', 0.7), (1, '#FFFFFF', 0)]))
    d.path(heart_path(24, 23, 15), '#FFFFFF')
    return d.svg((0, 0, 48, 48), 48, 48, name)


def sparkle_dot_svg(name):
    d = Doc(name)
    d.circle(16, 16, 15, d.rad([(0, '#FFFFFF', 1), (0.3, '#FFFFFF', 0.8), (1, '#FFFFFF', 0)]))
    d.path(smooth(star_pts(16, 16, 15, 2.5, 4), k=0.1), '#FFFFFF')
    return d.svg((0, 0, 32, 32), 32, 32, name)


# ------------------------------------------------------------------ registry
BUTTONS = [
    ('mainscreen_play_btn.png', (250, 130), 'rose', g_play, 100),
    ('more.png', (104, 104), 'lilac', g_more, 0),
    ('star.png', (104, 104), 'gold', g_star, 0),
    ('home.png', (100, 100), 'lilac', g_home, 0),
    ('next.png', (104, 104), 'rose', g_next, 0),
    ('music_on.png', (100, 100), 'lilac', g_music_on, 0),
    ('music_off.png', (100, 100), 'lilac', g_music_off, 0),
    ('Refresh.png', (100, 100), 'lilac', g_refresh, 0),
    ('right.png', (104, 104), 'gold', g_check, 0),
    ('camera.png', (112, 112), 'rose', g_camera, 0),
    ('share.png', (112, 112), 'lilac', g_share, 0),
    ('dressup_down.png', (110, 66), 'lilac', g_down, 44),
    ('dressup_up.png', (110, 66), 'lilac', g_up, 44),
    ('dressup_hairstyles_btn.png', (104, 104), 'pink', g_hair, 0),
    ('dressup_dress_btn.png', (104, 104), 'pink', g_dress, 0),
    ('dressup_cot.png', (104, 104), 'pink', g_cot, 0),
    ('dressup_necklace_btn.png', (104, 104), 'pink', g_necklace, 0),
    ('dressup_bracelet.png', (104, 104), 'pink', g_bracelet, 0),
    ('dressup_bag_btn.png', (104, 104), 'pink', g_bag, 0),
    ('dressup_erring.png', (104, 104), 'pink', g_earring, 0),
    ('dressup_spacs_btn.png', (104, 104), 'pink', g_specs, 0),
    ('dressup_bottom.png', (104, 104), 'pink', g_bottom, 0),
    ('dressup_sox.png', (104, 104), 'pink', g_sox, 0),
    ('dressup_shoes_btn.png', (104, 104), 'pink', g_shoes, 0),
]


def assets(layers, k=1.0, shared=True):
    """The pictures drawn for the squeeze k; with `shared`, also those that every class takes
    from the base (the particles' textures: emitters are not squeezed)."""
    out = []

    def add(name, svg, px):
        out.append(Asset(name, svg, px))

    add('mainscreen_bg.png', title_bg('mainscreen_bg', k), (768, 1024))
    add('Select_Character_BG.png', select_bg('Select_Character_BG', k), (768, 1024))
    add('dressup_bg.png', studio_bg('dressup_bg', k), (768, 1024))
    add('mainscreen_title.png', title_svg('mainscreen_title', k), (640, 300))
    add('mainscreen_charector.png', title_bride_svg('mainscreen_charector', k), (480, 864))
    for n in (1, 2, 3):
        add('Select_Character_%d.png' % n, select_svg('Select_Character_%d' % n, n, k), (300, 890))
    add('dressup_pnl.png', panel_svg('dressup_pnl', k), (162, 880))
    for name, size, col, g, wide in BUTTONS:
        label = 'PLAY' if name == 'mainscreen_play_btn.png' else None
        add(name, button_svg(name[:-4], size, col, g, wide, label, k), size)
    if shared:
        add('bubble.png', bubble_svg('bubble'), (64, 64))
        add('sparkle_star.png', sparkle_star_svg('sparkle_star'), (64, 64))
        add('sparkle_heart.png', sparkle_heart_svg('sparkle_heart'), (48, 48))
        add('sparkle_dot.png', sparkle_dot_svg('sparkle_dot'), (32, 32))
    return out
