"""Tight meshes: a small convex polygon around a picture's non-transparent texels.

A quad draws every fragment of its rectangle, and most of a dress's rectangle is
transparent: blending those fragments changes nothing on screen but still costs the
fill. The polygon leaves them out, and it must leave out only those. A fragment's
colour comes from the (up to) four texels nearest its sample point, so it can be
coloured only where the sample lies less than one texel from a non-transparent
texel's centre: inside the texel's square grown by half a texel. The polygon holds
every such square grown by GROW texels (a margin over that half texel for the
rounding of a driver's interpolation), within the frame's trimmed rectangle, which
holds the quad's fragments. Every fragment it leaves out samples alpha 0, which
blending turns into the pixel already there: the screen is the same.

How: the convex hull of the grown squares (one span of texels a row is enough),
clipped to the rectangle; then, while it has more than it aims at, the vertex whose
removal adds the least area goes, its two neighbouring edges extended until they
meet; then every edge moves a little outwards and every vertex onto a grid of 1/GRID
texel (exact in a float and in the plist's decimals) and the rectangle cuts off what reaches past it, which
can add vertices again, so the aim goes down until the result has at most `most`. The result is checked to contain the hull and to
lie within the rectangle; a polygon that fails, or saves too little over the quad,
gives no mesh and the frame draws its quad.
"""
from fractions import Fraction
import math

GROW = 1            # texels around every non-transparent texel
GRID = 4            # vertices on multiples of 1/GRID texel
MOST_VERTICES = 8   # measured against fill: see docs/measurements.md
LEAST_SAVING = 0.05  # a mesh must save a twentieth of the quad's area to be worth its triangles


def row_spans(image, box):
    """(y, first x, last x + 1) of the non-transparent texels of each row inside `box`."""
    x0, y0, x1, y1 = box
    alpha = image.getchannel('A').crop(box)
    w = x1 - x0
    data = alpha.tobytes()
    spans = []
    for row in range(y1 - y0):
        line = data[row * w:(row + 1) * w]
        first = next((i for i, a in enumerate(line) if a), None)
        if first is None:
            continue
        last = w - next(i for i, a in enumerate(reversed(line)) if a)
        spans.append((y0 + row, x0 + first, x0 + last))
    return spans


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def convex_hull(points):
    """Counter-clockwise in a y-up sense (clockwise on a y-down picture); no collinear points."""
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def area(poly):
    return abs(sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1] for i in range(len(poly)))) / 2


def clip_to_box(poly, box):
    """The convex polygon `poly` cut by the rectangle `box` (Sutherland-Hodgman), exactly."""
    x0, y0, x1, y1 = box
    edges = [(0, x0, 1), (0, x1, -1), (1, y0, 1), (1, y1, -1)]
    out = [tuple(Fraction(c) for c in p) for p in poly]
    for axis, limit, side in edges:
        inside = lambda p: (p[axis] - limit) * side >= 0  # noqa: E731
        src, out = out, []
        for i, cur in enumerate(src):
            prev = src[i - 1]
            if inside(cur) != inside(prev):
                t = (limit - prev[axis]) / (cur[axis] - prev[axis])
                out.append(tuple(prev[k] + t * (cur[k] - prev[k]) for k in (0, 1)))
            if inside(cur):
                out.append(cur)
        if not out:
            return []
    return dedupe(out)


def dedupe(poly):
    out = []
    for p in poly:
        if not out or p != out[-1]:
            out.append(p)
    while len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return [p for i, p in enumerate(out) if cross(out[i - 1], p, out[(i + 1) % len(out)]) != 0] if len(out) > 2 else out


def removal(poly, i):
    """The point that replaces vertices i-1, i and i+1 (their outer edges extended until they
    meet) and the area that adds; None where the edges do not meet ahead."""
    n = len(poly)
    a, b, c, d = poly[(i - 2) % n], poly[(i - 1) % n], poly[(i + 1) % n], poly[(i + 2) % n]
    d1 = (b[0] - a[0], b[1] - a[1])
    d2 = (c[0] - d[0], c[1] - d[1])  # from d back towards c
    den = d1[0] * d2[1] - d1[1] * d2[0]
    if den == 0:
        return None
    # b + t d1 == d + s d2
    t = ((d[0] - b[0]) * d2[1] - (d[1] - b[1]) * d2[0]) / den
    s = ((d[0] - b[0]) * d1[1] - (d[1] - b[1]) * d1[0]) / den
    if t <= 0 or s <= 0:
        return None
    x = (b[0] + t * d1[0], b[1] + t * d1[1])
    return x, area([b, x, c, poly[i % n]])


def reduce(poly, most):
    poly = [(float(x), float(y)) for x, y in poly]
    while len(poly) > most:
        best = None
        for i in range(len(poly)):
            r = removal(poly, i)
            if r is not None and (best is None or r[1] < best[0]):
                best = (r[1], i, r[0])
        if best is None:
            return None
        _, i, x = best
        n = len(poly)
        keep = [poly[k % n] for k in range(i + 2, i + n - 1)]  # all but i-1, i, i+1
        poly = keep + [x]
    return poly


def grown(poly, margin):
    """The convex polygon with every edge moved `margin` texels outwards."""
    n = len(poly)
    turn = 1 if sum(cross(poly[0], poly[i], poly[i + 1]) for i in range(1, n - 1)) > 0 else -1
    lines = []
    for i in range(n):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        nx, ny = turn * dy / length, -turn * dx / length  # outwards
        lines.append((nx, ny, nx * ax + ny * ay + margin))
    out = []
    for i in range(n):
        (n1x, n1y, c1), (n2x, n2y, c2) = lines[i - 1], lines[i]
        den = n1x * n2y - n1y * n2x
        if abs(den) < 1e-12:
            return None
        out.append(((c1 * n2y - n1y * c2) / den, (n1x * c2 - c1 * n2x) / den))
    return out


def snapped(poly):
    """Each vertex at the nearest point of the 1/GRID grid."""
    return [tuple(Fraction(round(v * GRID), GRID) for v in p) for p in poly]


def is_convex(poly):
    n = len(poly)
    signs = {cross(poly[i - 1], poly[i], poly[(i + 1) % n]) > 0 for i in range(n)}
    return n >= 3 and len(signs) == 1


def contains(poly, p):
    n = len(poly)
    s = [cross(poly[i], poly[(i + 1) % n], p) for i in range(n)]
    return all(v >= 0 for v in s) or all(v <= 0 for v in s)


def outline(image, trim, most=MOST_VERTICES, grow=GROW):
    """The polygon (vertices in the picture's pixels, y down, as Fractions) for the frame
    trimmed to `trim`, or None where the frame draws its quad."""
    x0, y0, x1, y1 = trim
    spans = row_spans(image, trim)
    if not spans:
        return None
    points = []
    for y, first, last in spans:
        points += [(first - grow, y - grow), (first - grow, y + 1 + grow),
                   (last + grow, y - grow), (last + grow, y + 1 + grow)]
    needed = clip_to_box(convex_hull(points), trim)
    if len(needed) < 3:
        return None
    # The box cuts corners off an extended polygon, which adds vertices: aim lower until
    # what is left after the cut has few enough. Snapping to the grid moves a vertex by up
    # to 1/GRID, which a margin of a little more takes back (more at sharp corners).
    for aim in range(most, 2, -1):
        reduced = reduce(needed, aim)
        if reduced is None:
            return None
        for margin in (0.75 / GRID, 1.5 / GRID, 3.0 / GRID):
            wider = grown(reduced, margin)
            poly = clip_to_box(snapped(wider), trim) if wider else []
            if 3 <= len(poly) <= most and is_convex(poly) and all(contains(poly, p) for p in needed):
                break
        else:
            continue
        break
    else:
        return None
    if area(poly) > (1 - LEAST_SAVING) * (x1 - x0) * (y1 - y0):
        return None
    return poly


def fan(count):
    """Triangles of a convex polygon of `count` vertices, as indices."""
    return [k for i in range(1, count - 1) for k in (0, i, i + 1)]


# ------------------------------------------------------------------ the opaque part
# A fragment whose sample point lies at least half a texel inside a block of texels of full
# alpha samples full alpha (the four texels nearest it are all in the block), so drawing it
# without blending gives the pixel that blending gives: whatever lay under it is covered.
# The engine draws such parts first, front to back with the depth test, and what they cover
# is not shaded again. The parts are rectangles (one quad each): each the largest block of
# full-alpha texels left, shrunk by OPAQUE_INSET texels on every side (half a texel for the
# filter and as much again for a driver's rounding), until MOST_OPAQUE or until what is
# left is too small to be worth a quad.
OPAQUE_INSET = 1
MOST_OPAQUE = 4
LEAST_OPAQUE_TEXELS = 1024   # a rectangle smaller than this costs more than it saves
LEAST_OPAQUE_SHARE = 0.02    # nor one under a fiftieth of the frame


def largest_block(full, w, h):
    """(area, x, y, width, height) of the largest rectangle of true cells in `full` (rows of
    w cells, h rows), by the histogram of each row's run of true cells above it."""
    heights = [0] * (w + 1)
    best = (0, 0, 0, 0, 0)
    for y in range(h):
        row = full[y]
        for x in range(w):
            heights[x] = heights[x] + 1 if row[x] else 0
        stack = []  # (first column, height), heights rising
        for x in range(w + 1):
            start, hx = x, heights[x]
            while stack and stack[-1][1] >= hx:
                start, top = stack.pop()
                a = top * (x - start)
                if a > best[0]:
                    best = (a, start, y - top + 1, x - start, top)
            stack.append((start, hx))
    return best


def opaque_rects(image, trim, most=MOST_OPAQUE, inset=OPAQUE_INSET):
    """Rectangles (x0, y0, x1, y1 in the picture's pixels, y down) inside the frame trimmed to
    `trim` where every fragment samples full alpha; none for a picture with little opacity."""
    x0, y0, x1, y1 = trim
    w, h = x1 - x0, y1 - y0
    data = image.getchannel('A').crop(trim).tobytes()
    full = [[a == 255 for a in data[r * w:(r + 1) * w]] for r in range(h)]
    least = max(LEAST_OPAQUE_TEXELS, LEAST_OPAQUE_SHARE * w * h)
    rects = []
    while len(rects) < most:
        _, bx, by, bw, bh = largest_block(full, w, h)
        if (bw - 2 * inset) * (bh - 2 * inset) < least or bw <= 2 * inset or bh <= 2 * inset:
            break
        rects.append((x0 + bx + inset, y0 + by + inset, x0 + bx + bw - inset, y0 + by + bh - inset))
        for r in range(by, by + bh):
            full[r][bx:bx + bw] = [False] * bw
    return rects
