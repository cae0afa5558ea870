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
    draw_hands(d, sk, ln, shade)
    # ears
    for (ex, ey), s in ((EAR_L, -1), (EAR_R, 1)):
        d.shape(smooth([(ex - 6 * s, ey - 14), (ex + 3 * s, ey - 12), (ex + 6 * s, ey), (ex + 2 * s, ey + 12),
                        (ex - 5 * s, ey + 12)]), sk, ln, 1.3)
        d.path('M%s,%s q%s,6 0,12' % (fmt(ex), fmt(ey - 6), fmt(3 * s)), 'none', shade, 1.1)
    # head
    d.shape(smooth(HEAD, k=0.95), sk, ln, 1.5)
    # soft chin/jaw shading and nose
    d.path('M340,294 Q352,300 364,294', 'none', shade, 1.0, 'opacity="0.6"')
    face_glow(d, sk)
    draw_nose(d, sk)
    feat = b['feature']
    if feat == 'freckles':
        for x, y in ((326, 256), (331, 259), (336, 255), (368, 255), (373, 259), (378, 256), (329, 252), (375, 252)):
            d.circle(x, y, 0.9, dark(sk, 0.25))
    elif feat == 'bindi':
        d.circle(352, 220, 2.4, '#C4234F', '#8E1638', 0.6)
    else:
        d.circle(372, 276, 1.1, dark(sk, 0.45))
    return d


# hanging left hand: back of the hand, four relaxed fingers, the thumb in front
PALM_L = [(238, 515), (252, 516), (257, 528), (257, 541), (250, 547), (240, 546), (234, 538), (234, 525)]
FINGERS_L = [([(236.5, 536), (235.5, 546), (236.5, 554)], [5.2, 4.8, 4.2]),     # little finger
             ([(241, 540), (240.5, 551), (241.5, 561)], [5.8, 5.4, 4.8]),
             ([(246, 541), (246.5, 553), (247, 564)], [6.0, 5.6, 5.0]),
             ([(251, 539), (252.5, 550), (252, 559)], [5.8, 5.4, 4.8])]       # index
THUMB_L = ([(254, 524), (259, 534), (260, 544)], [7.0, 6.0, 5.0])
# right hand on the hip: back of the hand with the fingers curving down the hip
PALM_R = [(418, 443), (432, 441), (438, 450), (432, 460), (420, 461), (413, 453)]
FINGERS_R = [([(416, 447), (408, 452), (405, 459)], [5.2, 4.8, 4.2]),
             ([(417, 452), (410, 458), (408, 465)], [5.6, 5.2, 4.6]),
             ([(420, 457), (414, 463), (413, 470)], [5.6, 5.2, 4.6]),
             ([(425, 460), (421, 466), (421, 472)], [5.2, 4.8, 4.2])]


def draw_hands(d, sk, ln, shade):
    """Each hand as one silhouette: every part stroked first in the outline
    colour, then filled, so fingers and palm join without seams; then the
    finger gaps, knuckles and nails as fine lines."""
    for palm, fingers, thumb in ((PALM_L, FINGERS_L, THUMB_L), (PALM_R, FINGERS_R, None)):
        parts = [smooth(palm, k=0.9)] + [smooth(limb(c, w, 0.9)) for c, w in fingers]
        if thumb:
            parts.append(smooth(limb(thumb[0], thumb[1], 0.9)))
        for p in parts:
            d.path(p, 'none', ln, 2.8)
        for p in parts:
            d.path(p, sk)
        for c, w in fingers[1:]:      # gaps between neighbouring fingers
            a, b = c[0], c[-1]
            d.path('M%s,%s Q%s,%s %s,%s' % (fmt(a[0] - w[0] * 0.5), fmt(a[1] + 1.5), fmt(c[1][0] - w[1] * 0.5), fmt(c[1][1]),
                                            fmt(b[0] - w[2] * 0.45), fmt(b[1] - 1)), 'none', shade, 0.9)
        for c, w in fingers:          # nails, a touch lighter
            tip = c[-1]
            d.ellipse(tip[0], tip[1] - 0.4, w[2] * 0.28, 1.3, light(sk, 0.35), extra='opacity="0.8"')
    # the thumb's crease and a soft shade where the fingers start
    d.path('M254,532 Q256,538 256,543', 'none', shade, 1.0)
    d.path('M237,540 Q244,544 253,541', 'none', shade, 1.0, 'opacity="0.7"')


def face_glow(d, sk):
    """Roundness of the face: a soft shade along the jaw and temples and a
    warm glow on the cheeks and forehead, all clipped to the head."""
    cp = d.clip(smooth(HEAD, k=0.95))
    d.group('clip-path="%s"' % cp)
    d.path(smooth(HEAD, k=0.95), 'none', dark(sk, 0.16), 10, 'opacity="0.45" filter="%s"' % d.blur(5))
    d.ellipse(352, 200, 30, 14, '#FFFFFF', extra='opacity="0.18" filter="%s"' % d.blur(6))
    for x in (326, 378):
        d.ellipse(x, 262, 13, 8, mix(sk, '#F4A0A8', 0.5), extra='opacity="0.28" filter="%s"' % d.blur(4))
    d.ellipse(352, 294, 12, 4, dark(sk, 0.12), extra='opacity="0.35" filter="%s"' % d.blur(2.5))
    d.end()


def draw_nose(d, sk):
    """A small button nose: a soft shade down one side of the bridge, a
    rounded tip with a highlight, and two tiny nostril curves."""
    sh = dark(sk, 0.22)
    d.path('M346.5,243 Q345,252 346.5,259', 'none', sh, 2.4, 'opacity="0.35" filter="%s"' % d.blur(1.0))
    d.ellipse(352, 262.5, 7, 3.2, dark(sk, 0.15), extra='opacity="0.45" filter="%s"' % d.blur(1.4))
    d.ellipse(352.5, 259.5, 4.6, 3.4, light(sk, 0.25), extra='opacity="0.9" filter="%s"' % d.blur(0.8))
    d.path('M346.6,260.6 Q347.4,263.8 350.2,263.6', 'none', dark(sk, 0.34), 1.15)
    d.path('M357.4,260.6 Q356.6,263.8 353.8,263.6', 'none', dark(sk, 0.34), 1.15)
    d.ellipse(353.6, 258.2, 1.4, 0.9, '#FFFFFF', extra='opacity="0.55"')


# ---------------------------------------------------------------- make-up
def eye_shape(cx, s=1, w=28.0, h=20.5, tilt=1.6):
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


BROW_VARIANTS = [  # shape, lift of the arch, thickness, length, colour, peak position, taper, tail drop
    ('arch', 4.0, 3.0, 22, '#6A4330', 0.62, 0.6, 1.5),       # natural arch
    ('arch', 0.8, 4.2, 23, '#3A2A26', 0.6, 0.3, 0.2),        # straight and full
    ('arch', 7.5, 2.0, 21, '#8A5A3A', 0.5, 0.7, 3.5),        # high, thin, surprised
    ('feather', 3.5, 3.6, 22, '#5A3B2E', 0.6, 0.45, 1.5),    # brushed-up, feathered
    ('angled', 6.0, 3.2, 22, '#2E2024', 0.68, 0.65, 3.0),    # sharp peak
    ('arch', 3.0, 3.2, 17, '#B88A52', 0.5, 0.15, 0.5),       # short, soft, blonde
    ('arch', 2.5, 1.5, 25, '#4B3028', 0.55, 0.5, 5.5),       # long, fine, gentle tail
    ('arch', 4.8, 5.2, 22, '#3B2822', 0.58, 0.85, 2.0),      # bold, tapering hard
    ('sparkle', 4.0, 3.0, 21, '#8A4F78', 0.6, 0.55, 1.5)]    # tinted plum with gold dust


def _brow_line(cx, s, lift, ln, peak, drop, angled):
    """Centre line of a brow from the inner end (towards the nose) outwards."""
    pts = []
    for k in range(9):
        t = k / 8.0
        x = cx + ln * 0.45 * s - ln * t * s
        if angled:
            bump = t / peak if t < peak else (1 - t) / (1 - peak)
        else:
            bump = math.sin(math.pi * min(1.0, t / (2 * peak))) if t < peak else \
                math.cos(0.5 * math.pi * (t - peak) / (1 - peak))
        pts.append((x, BROW_Y + 1.5 + drop * t * t - lift * bump))
    return pts


def draw_eyebrow(d, i):
    kind, lift, th, ln, col, peak, taper, drop = BROW_VARIANTS[i]
    for cx, s in eyes_xy():
        c = _brow_line(cx, s, lift, ln, peak, drop, kind == 'angled')
        top, bot = [], []
        for k, (x, y) in enumerate(c):
            t = k / 8.0
            w = th * (1 - taper * t) * (0.75 + 0.25 * min(1, t * 4))
            top.append((x, y - w * 0.55))
            bot.append((x, y + w * 0.45))
        pts = top + [(c[-1][0] - 0.8 * s, c[-1][1] + 0.2)] + list(reversed(bot))
        g = d.lin([(0, light(col, 0.18)), (0.35, col), (1, col)], c[0][0], 0, c[-1][0], 0, units=True)
        d.shape(smooth(pts, k=0.8), g, dark(col, 0.2), 0.6)
        if kind == 'feather':
            for k in range(1, 8):
                x, y = c[k]
                if k % 2:
                    continue
                lean = -s * (0.4 + k * 0.2)
                d.path('M%s,%s l%s,%s' % (fmt(x), fmt(y + th * 0.3), fmt(lean), fmt(-th * 0.75)), 'none', light(col, 0.25), 0.7)
        if kind == 'sparkle':
            for k, (dx, dy) in ((2, (0, -2.6)), (5, (0.5, -2.2)), (7, (0, 2.4))):
                x, y = c[k]
                d.circle(x + dx, y + dy, 0.9, PAL['gold_l'])
    return d


LASH_VARIANTS = {  # liner width, lashes, length, curl, wing, lower lashes, colour, extras
    'natural': (1.8, 5, 4.6, 10, 0, 0, '#2A1820', ''),
    'wing':    (2.6, 4, 5.0, 10, 8, 0, '#2A1820', ''),
    'doll':    (2.0, 7, 6.5, 16, 0, 5, '#2A1820', ''),
    'long':    (2.0, 6, 9.0, 22, 0, 0, '#2A1820', ''),
    'cat':     (2.8, 4, 5.5, 8, 12, 0, '#2A1820', 'lowliner'),
    'curl':    (1.8, 6, 7.2, 45, 0, 0, '#2A1820', ''),
    'soft':    (1.2, 4, 3.6, 4, 0, 3, '#6A4636', ''),
    'glam':    (2.6, 8, 8.2, 22, 5, 4, '#2A1820', 'gems'),
    'bold':    (3.6, 7, 6.2, 12, 6, 0, '#1E1218', 'lowliner')}
LASH_ORDER = ['natural', 'wing', 'doll', 'long', 'cat', 'curl', 'soft', 'glam', 'bold']


def _along(pts, t):
    """Point and unit tangent at fraction t of the length of a polyline."""
    seg = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:])]
    L = sum(seg) * t
    for (a, b), l in zip(zip(pts, pts[1:]), seg):
        if L <= l or b is pts[-1]:
            u = min(1.0, L / l if l else 0)
            return (a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u), ((b[0] - a[0]) / l, (b[1] - a[1]) / l)
        L -= l
    return pts[-1], (1, 0)


def _lash(d, p, ang, L, curl, s, w, col):
    """A tapered lash from p at angle ang (degrees up from the outward side)."""
    a = math.radians(ang)
    ux, uy = -s * math.cos(a), -math.sin(a)
    b = math.radians(ang - curl)
    tip = (p[0] + ux * L * 0.55 - s * math.cos(b) * L * 0.5, p[1] + uy * L * 0.55 - math.sin(b) * L * 0.5)
    m = (p[0] + ux * L * 0.5, p[1] + uy * L * 0.5)
    nx, ny = -uy, ux
    d.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
        fmt(p[0] + nx * w), fmt(p[1] + ny * w), fmt(m[0] + nx * w * 0.5), fmt(m[1] + ny * w * 0.5), fmt(tip[0]), fmt(tip[1]),
        fmt(m[0] - nx * w * 0.3), fmt(m[1] - ny * w * 0.3), fmt(p[0] - nx * w), fmt(p[1] - ny * w)), col)


def draw_eyelash(d, i):
    kind = LASH_ORDER[i]
    lw, n, ln, curl, wing, lower, col, extra = LASH_VARIANTS[kind]
    for cx, s in eyes_xy():
        e = eye_shape(cx, s)
        outer, top1, top2, inner = e[0], e[1], e[2], e[3]
        lid = [outer, top1, top2, inner]
        # the liner, thicker towards the outer corner
        d.path(smooth(lid, closed=False), 'none', col, lw)
        d.path(smooth([outer, top1, lerp_pts(top1, top2, 0.5)], closed=False), 'none', col, lw * 1.35)
        for k in range(n):
            t = 0.05 + 0.8 * k / max(1, n - 1)
            p, _ = _along(lid, t)
            L = ln * 1.3 * (1.0 - 0.42 * t)
            _lash(d, (p[0], p[1] + 0.4), 50 + 45 * t, L, curl * (1 - t * 0.5), s, 1.1 + lw * 0.3, col)
        if wing:
            d.path(poly([(outer[0] + 3 * s, outer[1] - lw * 0.7), (outer[0] - wing * s, outer[1] - wing * 0.62),
                         (outer[0] + 4 * s, outer[1] + lw * 0.45)]), col, col, 0.7)
        low = [outer, e[5], e[4]]
        if 'lowliner' in extra:
            d.path(smooth([_along(low, k / 6.0)[0] for k in range(4)], closed=False), 'none', col, lw * 0.5, 'opacity="0.85"')
        for k in range(lower):
            p, _ = _along(low, 0.1 + 0.55 * k / max(1, lower - 1))
            dx = -s * (1.6 - k * 0.25)
            d.path('M%s,%s l%s,%s' % (fmt(p[0]), fmt(p[1] + 0.5), fmt(dx), fmt(2.8 - k * 0.2)), 'none', col, 0.9)
        if 'gems' in extra:
            for k, (dx, dy, r) in enumerate(((-2, -6, 1.2), (-5, -3, 0.9), (1, -8.5, 0.8))):
                d.circle(outer[0] + dx * s, outer[1] + dy, r, PAL['gold_l'], PAL['gold_d'], 0.4)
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
        e = eye_shape(cx, s, 30, 22.5)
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
