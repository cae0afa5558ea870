"""The bride: body pictures (three brides, one pose) and the make-up layers.

Landmarks are world coordinates (Y down).  Everything the wardrobe needs to
fit the pose (wrists, hip, feet, neck, ears, eyes) is named here once.
"""
import math
from svgkit import PAL, dark, light, mix, smooth, poly, limb, sym, mirror, heart_path, star_pts, fmt

CX = 352.0                       # the figure's middle line
EYE_Y = 239.45                   # design y 784.55
EYE_L, EYE_R = 331.0, 373.0      # eye centres
BROW_Y = 225.47                  # design y 798.53
MOUTH = (353.05, 272.39)         # design (353.05, 751.61)
CHEEK_Y = 264.0
EAR_L, EAR_R = (305.0, 247.0), (399.0, 247.0)
NECK_TOP, NECK_BASE = 290.0, 334.0
SHOULDER_L, SHOULDER_R = (296.0, 350.0), (408.0, 350.0)
WAIST_Y, HIP_Y = 438.0, 486.0
WRIST_L = (245.5, 522.5)         # bracelets centre, design (245.23, 501.02)
HAND_R = (432.0, 450.0)          # bag hand, design (~435, 578)
FOOT_L_TOE, FOOT_R_TOE = (346.0, 968.0), (399.0, 939.0)

# head outline
HEAD = [(352, 170), (380, 174), (398, 194), (402, 224), (400, 252), (392, 274), (374, 290),
        (352, 297), (330, 290), (312, 274), (304, 252), (302, 224), (306, 194), (324, 174)]

TORSO = [(338, 318), (337, 332), (314, 340), (296, 350), (302, 372), (307, 388), (309, 402),
         (318, 418), (327, 438), (322, 458), (311, 485), (308, 506), (352, 528), (396, 506),
         (393, 485), (382, 458), (377, 438), (386, 418), (395, 402), (397, 388), (402, 372),
         (408, 350), (390, 340), (367, 332), (366, 318)]

ARM_L = [(300, 352), (286, 392), (273, 432), (259, 478), (246, 520)]
ARM_L_W = [26, 21, 17, 15, 13]
ARM_R = [(404, 352), (424, 380), (446, 412), (440, 432), (432, 448)]
ARM_R_W = [26, 21, 17, 15, 14]
LEG_L = [(334, 492), (337, 600), (339, 700), (344, 820), (349, 928)]
LEG_L_W = [38, 31, 22, 18, 15]
LEG_R = [(370, 492), (372, 598), (375, 690), (381, 800), (391, 900)]
LEG_R_W = [38, 31, 22, 18, 15]
FOOT_L = [(340, 918), (357, 918), (361, 940), (358, 961), (349, 973), (338, 968), (335, 945)]
FOOT_R = [(384, 890), (400, 890), (405, 912), (406, 934), (400, 946), (389, 942), (383, 915)]
HAND_L = [(239, 516), (253, 518), (257, 532), (255, 548), (250, 560), (244, 565), (238, 560), (234, 546), (232, 532), (235, 522)]

BRIDES = {
    1: dict(skin='#FCDCC8', hair='#E3B66F', cheek='#F7A9B4', feature='freckles'),
    2: dict(skin='#E7B189', hair='#2E2230', cheek='#E98D8F', feature='bindi'),
    3: dict(skin='#9E6443', hair='#4A2A1E', cheek='#C8616A', feature='mole'),
}


def skin_line(skin):
    return dark(skin, 0.3)


def draw_body(d, n):
    b = BRIDES[n]
    sk, ln = b['skin'], skin_line(b['skin'])
    shade = dark(sk, 0.1)
    # base hair cap (her own colour, mostly under the hair layer)
    cap = [(352, 160), (384, 164), (405, 188), (410, 228), (404, 262), (398, 236), (386, 206),
           (352, 192), (318, 206), (306, 236), (300, 262), (294, 228), (299, 188), (320, 164)]
    d.shape(smooth(cap), b['hair'])
    # legs and feet
    for c, w, f in ((LEG_R, LEG_R_W, FOOT_R), (LEG_L, LEG_L_W, FOOT_L)):
        d.shape(smooth(limb(c, w)), sk, ln, 1.4)
        d.shape(smooth(f), sk, ln, 1.4)
    # knee hints
    d.path('M334,702 q5,4 10,0', 'none', shade, 1.2)
    d.path('M370,692 q5,4 10,0', 'none', shade, 1.2)
    # slip skirt
    slip = [(320, 430), (384, 430), (392, 480), (394, 548), (352, 558), (310, 548), (312, 480)]
    d.shape(smooth(slip, k=0.6), PAL['ivory'], '#E3CDB8', 1.4)
    # neck and torso
    d.shape(smooth(TORSO, k=0.8), sk, ln, 1.4)
    d.path('M337,284 L367,284 L369,330 Q352,338 335,330 Z', sk)
    d.path('M337,284 L335,330 M367,284 L369,330', 'none', ln, 1.4)
    d.path('M342,300 Q352,312 362,300', 'none', shade, 3, 'opacity="0.5"')
    d.path('M330,352 Q340,358 346,352 M358,352 Q364,358 374,352', 'none', shade, 1.1)
    # camisole of the slip
    cami = [(318, 392), (336, 386), (352, 394), (368, 386), (386, 392), (392, 404), (382, 422),
            (377, 440), (327, 440), (322, 422), (312, 404)]
    d.shape(smooth(cami, k=0.7), PAL['ivory'], '#E3CDB8', 1.4)
    d.path('M322,392 L326,352 M382,392 L378,352', 'none', '#E3CDB8', 2)
    # arms
    d.shape(smooth(limb(ARM_R, ARM_R_W)), sk, ln, 1.4)
    d.shape(smooth(limb(ARM_L, ARM_L_W)), sk, ln, 1.4)
    d.shape(smooth(HAND_L), sk, ln, 1.4)
    d.path('M236,530 q-2,8 1,16 M246,548 l1,12 M251,546 l0,10', 'none', shade, 1.1)
    d.ellipse(424, 452, 11, 8, sk, ln, 1.4)
    # ears
    for (ex, ey), s in ((EAR_L, -1), (EAR_R, 1)):
        d.shape(smooth([(ex - 6 * s, ey - 14), (ex + 3 * s, ey - 12), (ex + 6 * s, ey), (ex + 2 * s, ey + 12),
                        (ex - 5 * s, ey + 12)]), sk, ln, 1.3)
        d.path('M%s,%s q%s,6 0,12' % (fmt(ex), fmt(ey - 6), fmt(3 * s)), 'none', shade, 1.1)
    # head
    d.shape(smooth(HEAD, k=0.95), sk, ln, 1.5)
    # soft chin/jaw shading and nose
    d.path('M340,294 Q352,300 364,294', 'none', shade, 1.0, 'opacity="0.6"')
    feat = b['feature']
    if feat == 'freckles':
        d.path('M350,252 Q353,260 349,262 Q352,264 356,262', 'none', dark(sk, 0.28), 1.3)
        for x, y in ((326, 256), (331, 259), (336, 255), (368, 255), (373, 259), (378, 256), (329, 252), (375, 252)):
            d.circle(x, y, 0.9, dark(sk, 0.25))
    elif feat == 'bindi':
        d.path('M351,248 Q353,258 349,262 Q352,265 357,262', 'none', dark(sk, 0.28), 1.3)
        d.circle(352, 220, 2.4, '#C4234F', '#8E1638', 0.6)
    else:
        d.path('M349,252 Q354,260 349,263 Q353,266 358,263', 'none', dark(sk, 0.32), 1.4)
        d.circle(372, 276, 1.1, dark(sk, 0.45))
    return d


# ---------------------------------------------------------------- make-up
def eye_shape(cx, s=1, w=27.0, h=19.0, tilt=1.6):
    """Closed almond/round eye outline, s=-1 for the left eye (outer corner left)."""
    hw, hh = w / 2, h / 2
    pts = [(cx - hw * s, EYE_Y + 1 - tilt), (cx - hw * 0.45 * s, EYE_Y - hh - 0.5), (cx + hw * 0.35 * s, EYE_Y - hh),
           (cx + hw * s, EYE_Y + 1 + tilt * 0.3), (cx + hw * 0.3 * s, EYE_Y + hh * 0.85),
           (cx - hw * 0.4 * s, EYE_Y + hh * 0.8)]
    return pts


def eyes_xy():
    return ((EYE_L, 1), (EYE_R, -1))


def draw_eyeback(d):
    for cx, s in eyes_xy():
        d.shape(smooth(eye_shape(cx, s)), '#FFFFFF', '#D9B8B8', 1.0)
    return d


EYE_VARIANTS = [  # iris colour, iris radius, highlight kind
    ('#6B4226', 6.8, 'dots'), ('#3C7FB8', 7.2, 'heart'), ('#4E8A4A', 6.6, 'star'),
    ('#8A5BC2', 7.4, 'ring'), ('#9C6B2F', 6.2, 'big'), ('#3E9C9A', 7.0, 'twin'),
    ('#6E6E8C', 6.6, 'cross'), ('#C2703A', 7.4, 'moon'), ('#2D2327', 7.6, 'sparkle')]


def draw_eyes(d, i):
    col, r, hl = EYE_VARIANTS[i]
    r = r * 1.24
    for cx, s in eyes_xy():
        cp = d.clip(smooth(eye_shape(cx, s)))
        g = d.rad([(0, light(col, 0.35)), (0.65, col), (1, dark(col, 0.35))], cx=0.5, cy=0.4, r=0.6)
        d.group('clip-path="%s"' % cp)
        ix = cx - 0.5 * s
        d.circle(ix, EYE_Y + 0.2, r, g, dark(col, 0.45), 0.9)
        d.circle(ix, EYE_Y + 0.8, r * 0.45, '#1E1218')
        if hl == 'dots':
            d.circle(ix + 2.2, EYE_Y - 2, 1.9, '#FFFFFF'); d.circle(ix - 2, EYE_Y + 2.8, 0.9, '#FFFFFF')
        elif hl == 'heart':
            d.path(heart_path(ix + 2, EYE_Y - 1.8, 2.0), '#FFFFFF')
        elif hl == 'star':
            d.path(poly(star_pts(ix + 2, EYE_Y - 1.6, 2.8, 1.1)), '#FFFFFF')
        elif hl == 'ring':
            d.circle(ix, EYE_Y + 0.5, r * 0.72, 'none', light(col, 0.55), 1.0)
            d.circle(ix + 2.4, EYE_Y - 2.2, 1.6, '#FFFFFF')
        elif hl == 'big':
            d.circle(ix + 1.8, EYE_Y - 1.5, 2.6, '#FFFFFF')
        elif hl == 'twin':
            d.circle(ix + 2.5, EYE_Y - 2.2, 1.5, '#FFFFFF'); d.circle(ix - 2.2, EYE_Y - 1.2, 1.2, '#FFFFFF')
        elif hl == 'cross':
            d.path('M%s,%s h4 M%s,%s v4' % (fmt(ix), fmt(EYE_Y - 2), fmt(ix + 2), fmt(EYE_Y - 4)),
                   'none', '#FFFFFF', 1.2)
        elif hl == 'moon':
            d.path('M%s,%s a2.8,2.8 0 1,0 2.4,4 a2,2 0 1,1 -2.4,-4 Z' % (fmt(ix + 1), fmt(EYE_Y - 4)), '#FFFFFF')
        else:
            d.path(poly(star_pts(ix + 2.2, EYE_Y - 1.8, 3.2, 0.9, 4)), '#FFFFFF')
            d.circle(ix - 2.4, EYE_Y + 2.6, 0.9, '#FFFFFF')
        d.end()
    return d


BROW_VARIANTS = [  # (lift of arch, thickness, length, colour)
    (4.0, 2.6, 22, '#6A4330'), (1.5, 3.4, 22, '#3A2A26'), (6.5, 2.2, 21, '#8A5A3A'),
    (3.0, 1.6, 24, '#5A3B2E'), (4.5, 4.2, 20, '#2E2024'), (2.0, 2.6, 18, '#A0703E'),
    (7.0, 3.0, 23, '#4B3028'), (0.5, 2.4, 24, '#6E4A3A'), (5.0, 3.0, 20, '#7A4C6A')]


def draw_eyebrow(d, i):
    lift, th, ln, col = BROW_VARIANTS[i]
    for cx, s in eyes_xy():
        x0 = cx + ln * 0.45 * s          # inner end (towards the nose)
        x1 = cx - ln * 0.55 * s          # outer end
        xm = cx - ln * 0.1 * s
        y0, y1 = BROW_Y + 1.5, BROW_Y + 2.5
        top = [(x0, y0 - th * 0.5), (xm, BROW_Y - lift), (x1, y1)]
        bot = [(x1, y1 + 0.4), (xm, BROW_Y - lift + th), (x0, y0 + th * 0.5)]
        pts = top + bot
        d.shape(smooth(pts, k=0.8), col, dark(col, 0.2), 0.6)
    return d


LASH_VARIANTS = ['natural', 'wing', 'doll', 'long', 'cat', 'curl', 'soft', 'glam', 'bold']


def draw_eyelash(d, i):
    kind = LASH_VARIANTS[i]
    col = '#2A1820'
    n = {'natural': 3, 'soft': 2, 'doll': 4, 'long': 4, 'glam': 5, 'curl': 3, 'wing': 2, 'cat': 2, 'bold': 3}[kind]
    ln = {'long': 7, 'glam': 6.5, 'doll': 5.5, 'soft': 3.8, 'curl': 6}.get(kind, 4.8)
    w = {'bold': 2.9, 'glam': 2.5, 'cat': 2.5, 'wing': 2.3}.get(kind, 2.0)
    for cx, s in eyes_xy():
        e = eye_shape(cx, s)
        outer, top1, top2, inner = e[0], e[1], e[2], e[3]
        d.path(smooth([outer, top1, top2, inner], closed=False), 'none', col, w)
        for k in range(n):
            t = 0.12 + k * 0.16
            # point on the upper lid between the outer corner and the top
            p = lerp_pts(outer, top1, min(1, t * 1.8)) if t < 0.55 else lerp_pts(top1, top2, (t - 0.55) * 2)
            ang = math.radians(200 - k * 22) if s == 1 else math.radians(-20 + k * 22)
            tip = (p[0] + math.cos(ang) * ln, p[1] - abs(math.sin(ang)) * ln - 1.5)
            if kind == 'curl':
                tip = (tip[0], tip[1] - 1)
            base1 = (p[0] - 1.1, p[1] + 0.3)
            base2 = (p[0] + 1.1, p[1] + 0.3)
            mid = lerp_pts(p, tip, 0.55)
            d.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
                fmt(base1[0]), fmt(base1[1]), fmt(mid[0] - 0.6 * s), fmt(mid[1] + 0.8), fmt(tip[0]), fmt(tip[1]),
                fmt(mid[0] + 0.6 * s), fmt(mid[1] + 1.6), fmt(base2[0]), fmt(base2[1])), col)
        if kind in ('wing', 'cat', 'bold'):
            wl = {'wing': 6, 'cat': 9, 'bold': 5}[kind]
            d.path(poly([(outer[0] + 2 * s, outer[1] - 1.4), (outer[0] - wl * s, outer[1] - wl * 0.7),
                         (outer[0] + 3 * s, outer[1] + 0.9)]), col, col, 0.8)
        if kind in ('doll', 'glam'):
            for k in range(3):
                p = lerp_pts(e[0], e[5], 0.25 + k * 0.3)
                d.path('M%s,%s l%s,2.6' % (fmt(p[0]), fmt(p[1] + 0.6), fmt(-0.9 * s)), 'none', col, 0.9)
        if kind == 'glam':
            d.circle(outer[0] - 1 * s, outer[1] - 5, 1.0, PAL['gold'])
    return d


def lerp_pts(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


SHADOW_VARIANTS = [  # colour, height of lid wash, wing, sparkle
    ('#F5A3BE', 7, 0, False), ('#E8B75E', 8, 3, True), ('#B48AE0', 10, 0, False),
    ('#F4A47E', 7, 6, False), ('#8FB4EE', 8, 2, False), ('#D98B8B', 11, 4, True),
    ('#8FCBA7', 7, 0, True), ('#9C5FB8', 9, 7, False), ('#F2C6D6', 12, 2, True)]


def draw_eye_shadow(d, i):
    col, h, wing, sp = SHADOW_VARIANTS[i]
    for cx, s in eyes_xy():
        e = eye_shape(cx, s, 29, 21)
        outer, inner = e[0], e[3]
        pts = [(outer[0] - wing * s, outer[1] - wing * 0.5 - 1), (cx - 6 * s, EYE_Y - 8 - h * 0.7),
               (cx + 5 * s, EYE_Y - 7 - h * 0.6), (inner[0] + 1 * s, inner[1] - 1), (cx, EYE_Y + 1),
               (outer[0] + 2 * s, outer[1] + 1)]
        g = d.lin([(0, col, 0.95), (1, light(col, 0.4), 0.65)], 0, 1, 0, 0)
        d.path(smooth(pts, k=0.8), g)
        if sp:
            for k, (ox, oy) in enumerate(((-5, -9), (1, -11), (6, -8))):
                d.circle(cx + ox * s, EYE_Y + oy, 0.8, '#FFFFFF', extra='opacity="0.9"')
    return d


LIP_VARIANTS = [  # colour, width, shape
    ('#E77A95', 20, 'soft'), ('#D24A6E', 18, 'pout'), ('#F08E86', 22, 'smile'),
    ('#B8406D', 16, 'heart'), ('#E96A7A', 24, 'grin'), ('#C9577F', 17, 'bow'),
    ('#F2A0A8', 14, 'o'), ('#A8325A', 21, 'gloss'), ('#DA6C9B', 20, 'smirk')]


def draw_lips(d, i):
    col, w, shp = LIP_VARIANTS[i]
    x, y = MOUTH
    hw = w / 2
    ln = dark(col, 0.3)
    if shp == 'o':
        d.ellipse(x, y, 5.5, 4.8, col, ln, 1)
        d.ellipse(x, y + 0.5, 2.5, 2.4, dark(col, 0.45))
        return d
    if shp == 'grin':
        d.shape('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (fmt(x - hw), fmt(y - 2), fmt(x), fmt(y + 1), fmt(x + hw), fmt(y - 2),
                                                       fmt(x), fmt(y + 13), fmt(x - hw), fmt(y - 2)), col, ln, 1)
        d.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (fmt(x - hw + 3), fmt(y - 0.5), fmt(x), fmt(y + 2), fmt(x + hw - 3),
                                                      fmt(y - 0.5), fmt(x), fmt(y + 5), fmt(x - hw + 3), fmt(y - 0.5)), '#FFFFFF')
        return d
    up = 3.2 if shp != 'heart' else 4.5
    lo = {'pout': 6.5, 'heart': 5.5, 'soft': 4.8, 'smile': 4.2, 'bow': 4.5, 'gloss': 5.5, 'smirk': 4.5}[shp]
    curve = {'smile': 3.0, 'smirk': 1.5}.get(shp, 0.6)
    yl, yr = y - curve, y - (curve if shp != 'smirk' else 3.5)
    upper = ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Z' % (
        fmt(x - hw), fmt(yl), fmt(x - hw * 0.6), fmt(y - up - 1), fmt(x - 3), fmt(y - up - 1.5), fmt(x), fmt(y - up + 1),
        fmt(x + 3), fmt(y - up - 1.5), fmt(x + hw * 0.6), fmt(y - up - 1), fmt(x + hw), fmt(yr),
        fmt(x), fmt(y + 1.2), fmt(x - hw), fmt(yl)))
    lower = ('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
        fmt(x - hw), fmt(yl), fmt(x), fmt(y + 1.2), fmt(x + hw), fmt(yr), fmt(x), fmt(y + lo * 1.5), fmt(x - hw), fmt(yl)))
    d.shape(lower, col, ln, 1)
    d.shape(upper, dark(col, 0.08), ln, 1)
    d.path('M%s,%s Q%s,%s %s,%s' % (fmt(x - hw + 1), fmt(yl), fmt(x), fmt(y + 1.4), fmt(x + hw - 1), fmt(yr)), 'none', dark(col, 0.45), 1)
    if shp in ('gloss', 'pout', 'soft', 'bow'):
        d.ellipse(x + 2, y + lo * 0.6, hw * 0.35, 1.1, '#FFFFFF', extra='opacity="0.7"')
    if shp == 'bow':
        d.circle(x - hw - 1.5, yl - 1.5, 0.9, ln)
    return d


BLUSH_VARIANTS = [  # colour, shape, size
    ('#F49AB0', 'round', 9), ('#F3877E', 'oval', 10), ('#E978A6', 'heart', 6),
    ('#F6A1A1', 'swept', 11), ('#DA86C8', 'star', 6), ('#F59C86', 'triple', 3),
    ('#F08FB3', 'hearts', 3.2), ('#EF9B9B', 'freckle', 9), ('#F3A7C7', 'wide', 13)]


def draw_blusher(d, i):
    col, shp, s = BLUSH_VARIANTS[i]
    for cx in (352 - 27, 352 + 27):
        side = -1 if cx < 352 else 1
        cy = CHEEK_Y
        if shp in ('round', 'oval', 'wide', 'freckle', 'swept'):
            g = d.rad([(0, col, 0.75), (0.6, col, 0.45), (1, col, 0)])
            rx = s * (1.5 if shp in ('oval', 'wide', 'swept') else 1.05)
            rot = 'transform="rotate(%d %s %s)"' % (-20 * side if shp == 'swept' else 0, fmt(cx), fmt(cy))
            d.ellipse(cx, cy, rx, s * 0.85, g, extra=rot)
            if shp == 'freckle':
                for ox, oy in ((-4, -2), (0, 1), (4, -2), (-2, 3), (3, 3)):
                    d.circle(cx + ox, cy + oy, 0.8, dark(col, 0.35))
        elif shp == 'heart':
            d.path(heart_path(cx, cy - 1, s), col, extra='opacity="0.6"')
        elif shp == 'star':
            d.path(poly(star_pts(cx, cy, s, s * 0.45)), col, extra='opacity="0.65"')
        elif shp == 'triple':
            for k in range(3):
                d.path('M%s,%s l%s,-5' % (fmt(cx - 5 + k * 4.5), fmt(cy + 3), fmt(2.2)), 'none', col, 1.4, 'opacity="0.85"')
        elif shp == 'hearts':
            for ox, oy in ((-5, 0), (3, -3), (4, 4)):
                d.path(heart_path(cx + ox, cy + oy, s), col, extra='opacity="0.75"')
    return d
