"""Small SVG toolkit shared by every art module.

All drawing happens in one "world": the 768x1024 design space written in SVG
orientation (x to the right, Y downwards, Y = 1024 - design y).  An asset is a
window (viewBox) onto that world, centred on the design point where the game
places the sprite, so every layer lines up with every other one by
construction.
"""
import math

DESIGN_W, DESIGN_H = 768, 1024

# ---------------------------------------------------------------- palette
PAL = {
    'ivory': '#FFF8EE', 'cream': '#F8EBD8', 'white': '#FFFFFF',
    'blush_l': '#FDE3EC', 'blush': '#F8BED0', 'pink': '#F08DB0',
    'rose': '#DE5E8C', 'berry': '#B8406D', 'wine': '#7E2A4E',
    'gold_l': '#F8E2A6', 'gold': '#E8B75E', 'gold_d': '#B9883A',
    'lilac_l': '#EEE2FA', 'lilac': '#CBAAEB', 'lilac_d': '#9D79D2',
    'plum': '#6E4A9A', 'peri': '#A9C2F4', 'mint': '#BDE8D6',
    'ink': '#5A3548',
}


def hex2rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(c):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


def dark(c, t=0.25):
    return mix(c, '#2A0F1E', t)


def light(c, t=0.35):
    return mix(c, '#FFFFFF', t)


def Y(design_y):
    """Design y (up) to world Y (down)."""
    return DESIGN_H - design_y


# ---------------------------------------------------------------- geometry
def fmt(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def smooth(pts, closed=True, k=1.0):
    """Catmull-Rom spline through pts as an SVG path (cubic Beziers)."""
    n = len(pts)
    if n < 2:
        return ''
    out = ['M%s,%s' % (fmt(pts[0][0]), fmt(pts[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * k, p1[1] + (p2[1] - p0[1]) / 6 * k)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * k, p2[1] - (p3[1] - p1[1]) / 6 * k)
        out.append('C%s,%s %s,%s %s,%s' % tuple(fmt(v) for v in (*c1, *c2, *p2)))
    if closed:
        out.append('Z')
    return ' '.join(out)


def poly(pts, closed=True):
    s = 'M' + ' L'.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts)
    return s + (' Z' if closed else '')


def mirror(pts, cx):
    return [(2 * cx - x, y) for x, y in pts]


def sym(half, cx):
    """A left half outline (top to bottom) mirrored into a closed outline."""
    return list(half) + [(2 * cx - x, y) for x, y in reversed(half)]


def limb(center, widths, cap=0.7):
    """Outline points of a tapered limb along a centre line."""
    left, right = [], []
    n = len(center)
    for i, (x, y) in enumerate(center):
        if i == 0:
            dx, dy = center[1][0] - x, center[1][1] - y
        elif i == n - 1:
            dx, dy = x - center[i - 1][0], y - center[i - 1][1]
        else:
            dx, dy = center[i + 1][0] - center[i - 1][0], center[i + 1][1] - center[i - 1][1]
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L, dx / L
        w = widths[i] / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    # round end cap
    (x1, y1), (x0, y0) = center[-1], center[-2]
    L = math.hypot(x1 - x0, y1 - y0) or 1
    end = (x1 + (x1 - x0) / L * widths[-1] * cap / 2, y1 + (y1 - y0) / L * widths[-1] * cap / 2)
    (a1, b1), (a0, b0) = center[0], center[1]
    L = math.hypot(a1 - a0, b1 - b0) or 1
    start = (a1 + (a1 - a0) / L * widths[0] * cap / 2, b1 + (b1 - b0) / L * widths[0] * cap / 2)
    return [start] + left + [end] + list(reversed(right))


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """Heart of width ~2s centred at (cx, cy)."""
    return ('M{0},{1} C{2},{3} {4},{5} {0},{6} C{7},{5} {8},{3} {0},{1} Z'
            .format(fmt(cx), fmt(cy - s * 0.45), fmt(cx - s * 0.35), fmt(cy - s * 1.1),
                    fmt(cx - s * 1.45), fmt(cy - s * 0.1), fmt(cy + s * 0.85),
                    fmt(cx + s * 1.45), fmt(cx + s * 0.35)))


# ---------------------------------------------------------------- document
class Doc:
    """Collects defs and drawing for one SVG file."""

    def __init__(self, name='x'):
        self.name = name
        self.defs = []
        self.parts = []
        self._n = 0

    def uid(self, stem='g'):
        self._n += 1
        return '%s%d' % (stem, self._n)

    def add(self, s):
        self.parts.append(s)
        return self

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        i = self.uid('lg')
        u = ' gradientUnits="userSpaceOnUse"' if units else ''
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, '' if a == 1 else ' stop-opacity="%s"' % fmt(a))
            for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (i, fmt(x1), fmt(y1), fmt(x2), fmt(y2), u, st))
        return 'url(#%s)' % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        i = self.uid('rg')
        u = ' gradientUnits="userSpaceOnUse"' if units else ''
        f = ''
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, '' if a == 1 else ' stop-opacity="%s"' % fmt(a))
            for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (i, fmt(cx), fmt(cy), fmt(r), f, u, st))
        return 'url(#%s)' % i

    def blur(self, sd):
        i = self.uid('bl')
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, fmt(sd)))
        return 'url(#%s)' % i

    def clip(self, d):
        i = self.uid('cp')
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (i, d))
        return 'url(#%s)' % i

    def path(self, d, fill='none', stroke=None, sw=1.5, extra=''):
        s = '<path d="%s" fill="%s"' % (d, fill)
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(sw))
        self.parts.append(s + (' ' + extra if extra else '') + '/>')

    def shape(self, d, fill, outline=True, sw=1.5, extra=''):
        """Flat filled shape with a soft darker outline (the house style)."""
        st = dark(fill if fill.startswith('#') else '#C08090', 0.28) if outline is True else outline
        self.path(d, fill, st if outline else None, sw, extra)

    def circle(self, cx, cy, r, fill, stroke=None, sw=1.2, extra=''):
        s = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(r), fill)
        if stroke:
            s += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
        self.parts.append(s + (' ' + extra if extra else '') + '/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=1.2, extra=''):
        s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill)
        if stroke:
            s += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
        self.parts.append(s + (' ' + extra if extra else '') + '/>')

    def group(self, extra=''):
        self.parts.append('<g %s>' % extra)

    def end(self):
        self.parts.append('</g>')

    def text(self, x, y, s, size, fill, family='Comfortaa', weight='bold', anchor='middle', extra=''):
        self.parts.append('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" '
                          'text-anchor="%s" fill="%s" %s>%s</text>'
                          % (fmt(x), fmt(y), family, weight, fmt(size), anchor, fill, extra, s))

    def transform_all(self, transform):
        """Puts everything drawn so far under one transform (a class's squeeze of the picture)."""
        self.parts = ['<g transform="%s">' % transform] + self.parts + ['</g>']

    def svg(self, vb, w, h, title=None):
        x, y, vw, vh = vb
        t = '<title>%s</title>' % (title or self.name)
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="%s %s %s %s">%s\n<defs>%s</defs>\n%s\n</svg>\n'
                % (w, h, fmt(x), fmt(y), fmt(vw), fmt(vh), t, '\n'.join(self.defs), '\n'.join(self.parts)))


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


def scale_about(cx, cy, sx, sy):
    """SVG transform scaling by (sx, sy) about the point (cx, cy)."""
    return 'translate(%s %s) scale(%s %s) translate(%s %s)' % (
        fmt(cx), fmt(cy), ('%.6f' % sx).rstrip('0').rstrip('.'), ('%.6f' % sy).rstrip('0').rstrip('.'), fmt(-cx), fmt(-cy))


def window(cx_design, cy_design, w, h):
    """viewBox of a w x h asset centred on a design point."""
    return (cx_design - w / 2.0, Y(cy_design) - h / 2.0, w, h)
