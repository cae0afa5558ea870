"""What the wardrobe's categories share: the bride's centre line, the outline colour, the
mirrored outlines, and the little roses and bows that trim several of them."""
from svgkit import dark, light, smooth, poly, fmt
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
