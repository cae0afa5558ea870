"""Packs pictures into atlas pages: the part of the atlas tools that knows no game.

  packer.pack(out, stems, pictures, bands)   pages, plists; returns what it wrote

tools/art/atlas.py packs the game's scenes with it and tools/art/pack_atlas.py (the
tools/pack-atlas command) any set of pictures. Each page is a PNG with a plist next
to it (the XML sprite-sheet plist, format 2, that 2D atlas editors export), each
frame with its tight mesh (mesh.py) in those editors' polygon keys: `vertices` (the
picture's pixels, y down), `verticesUV` (the page's texels) and `triangles`, and
with its opaque part (mesh.opaque_rects: rectangles where every fragment samples full
alpha) in the same form under `opaqueVertices`, `opaqueVerticesUV`, `opaqueTriangles`.

How a picture is placed:
- trimmed to the box of its non-transparent pixels plus one transparent pixel
  on every side that had any, so the trimmed quad covers every fragment that
  the whole picture's quad would have coloured (linear filtering reaches half
  a texel out) and the screen shows the same pixels;
- extruded: its edge pixels are repeated 2 pixels outwards, so filtering at
  the edge of a frame reads its own edge, as clamping the loose picture would;
- a picture half again as tall as it is wide (and over 200 texels tall) lies on
  its side, turned a quarter clockwise: a frame reads a texture row by row, memory
  page by memory page, and on its side the picture has fewer, longer rows (a veil
  train reads 280 rows instead of 750).

Pictures shown together lie together. A texture's rows lie one after another in
memory, so a frame whose pictures sit side by side in the same rows reads few
memory pages, and a frame whose pictures are strewn over the whole texture reads
many: on a software driver that alone cost a few per cent of the frame (the
translation look-aside buffer runs out). A scene names its alternatives, the sets
of which a frame shows one picture at a time (the three brides, each wardrobe
layer's items, the music button's two faces). A picture's band says how often a
frame shows it: 0 for one that every frame shows, 1 for the first of its set (what
the scene opens with), 2 for the second and so on. Bands 0 and 1 go first, in
that order and tallest first, each picture as high and then as far left as it
fits, so what every frame shows is one block of shared rows and the opening frame
adds the block below; the rest follow, longest side first, wherever they fit best,
which packs tightly. Pages fill in that order, each picture on the first page with
room. A scene's pages form one
group in the index, which the engine lays side by side in one texture where the
device's largest texture allows it, so the scene draws in one call (a device
whose textures are too small for that draws a batch each time the draw order
changes page). A page is at most 2048 x 2048 (all that GLES 2 promises), the
smallest power-of-two size its pictures fit in.
"""
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageChops
except ImportError:  # pragma: no cover - a message instead of a trace
    sys.exit('atlas tools: Pillow is missing (apt-get install python3-pil)')

import mesh

MAX_SIDE = 2048
EXTRUDE = 2
EVERY_FRAME, OPENING = 0, 1  # bands
# A band for a copy of a picture an earlier page holds: placed in the room the page's own
# pictures leave, so adding it moves none of them.
AFTER_THE_REST = 1 << 20
ROTATE_RATIO = 1.5
ROTATE_MIN_HEIGHT = 200


# ------------------------------------------------------------------ packing
class MaxRects:
    """Rectangles into one bin, each where the insert's rule puts it; it turns none (a
    picture that lies on its side comes turned)."""

    def __init__(self, width, height):
        self.free = [(0, 0, width, height)]

    def insert(self, w, h, top_left=False):
        """Best short side fit, or with `top_left` as high and then as far left as it fits."""
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                key = (fy, fx) if top_left else (min(fw - w, fh - h), max(fw - w, fh - h))
                if best is None or key < best[0]:
                    best = (key, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self._split(x, y, w, h)
        return x, y

    def _split(self, x, y, w, h):
        out = []
        for f in self.free:
            fx, fy, fw, fh = f
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                out.append(f)
                continue
            if x > fx:
                out.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                out.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                out.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                out.append((fx, y + h, fw, fy + fh - y - h))
        self.free = [a for i, a in enumerate(out)
                     if not any(i != j and contains(b, a) and (b != a or j < i) for j, b in enumerate(out))]


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ix >= ox and iy >= oy and ix + iw <= ox + ow and iy + ih <= oy + oh


def placed_top_left(band):
    return band <= OPENING


def packing_order(boxes, bands):
    """Bands 0 and 1 in turn, tallest first, then the rest longest side first and the copies
    last; ties keep the draw order. Returns the two lists."""
    opening = [i for i in range(len(boxes)) if placed_top_left(bands[i])]
    rest = [i for i in range(len(boxes)) if not placed_top_left(bands[i])]
    opening.sort(key=lambda i: (bands[i], -boxes[i][1], -boxes[i][0], i))
    rest.sort(key=lambda i: (bands[i] == AFTER_THE_REST, -max(boxes[i]), -boxes[i][0] * boxes[i][1], i))
    return opening, rest


def pack_page(boxes, bands, width, height):
    """Top-left corners for `boxes` (list of (w, h)) on one page, or None if they do not fit."""
    page = MaxRects(width, height)
    places = [None] * len(boxes)
    opening, rest = packing_order(boxes, bands)
    for i in opening + rest:
        at = page.insert(*boxes[i], top_left=placed_top_left(bands[i]))
        if at is None:
            return None
        places[i] = at
    return places


def page_sizes():
    sides = [256, 512, 1024, 2048]
    return sorted(((w, h) for w in sides for h in sides), key=lambda s: (s[0] * s[1], max(s), s[0]))


def smallest_page(boxes, bands):
    need = sum(w * h for w, h in boxes)
    for w, h in page_sizes():
        if w * h < need or any(bw > w or bh > h for bw, bh in boxes):
            continue
        places = pack_page(boxes, bands, w, h)
        if places is not None:
            return (w, h), places
    return None


def fill_pages(boxes, bands):
    """Which pictures go on which page: in packing order, each on the first page with room."""
    pages, contents = [], []
    opening, rest = packing_order(boxes, bands)
    for i in opening + rest:
        if boxes[i][0] > MAX_SIDE or boxes[i][1] > MAX_SIDE:
            raise SystemExit('atlas tools: picture %d is larger than a %d page' % (i, MAX_SIDE))
        for page, content in zip(pages, contents):
            if page.insert(*boxes[i], top_left=placed_top_left(bands[i])) is not None:
                content.append(i)
                break
        else:
            pages.append(MaxRects(MAX_SIDE, MAX_SIDE))
            pages[-1].insert(*boxes[i], top_left=placed_top_left(bands[i]))
            contents.append([i])
    # Each page's pictures in draw order, which the page packs again at its smallest size.
    return [sorted(content) for content in contents]


# ------------------------------------------------------------------ pictures
class TooLarge(ValueError):
    """A picture that no page holds, named by the picture."""


def refuse_larger_than_page(name, image):
    """Raises TooLarge where the picture, trimmed and with its border, exceeds a page:
    cheap next to the mesh, so a set of pictures can be checked before any is meshed."""
    w, h = page_box(trimmed_box(image.convert('RGBA')))
    if w > MAX_SIDE or h > MAX_SIDE:
        raise TooLarge('%s: %dx%d with its border, larger than a page (at most %dx%d, '
                       'a %d-pixel border included)' % (name, w, h, MAX_SIDE, MAX_SIDE, EXTRUDE))


def lies_on_its_side(trim):
    x0, y0, x1, y1 = trim
    return y1 - y0 > ROTATE_RATIO * (x1 - x0) and y1 - y0 > ROTATE_MIN_HEIGHT


def page_box(trim):
    """The space a trimmed picture takes on its page, border included, turned if it lies
    on its side."""
    x0, y0, x1, y1 = trim
    w, h = x1 - x0 + 2 * EXTRUDE, y1 - y0 + 2 * EXTRUDE
    return (h, w) if lies_on_its_side(trim) else (w, h)


class Picture:
    def __init__(self, name, image):
        refuse_larger_than_page(name, image)
        self.name = name
        self.image = image.convert('RGBA')
        self.trim = trimmed_box(self.image)
        self.rotated = lies_on_its_side(self.trim)
        self.mesh = mesh.outline(self.image, self.trim)  # None: the frame draws its quad
        self.opaque = mesh.opaque_rects(self.image, self.trim)

    @property
    def box(self):
        """The space it takes on its page, border included, turned if it lies on its side."""
        return page_box(self.trim)

    def on_page(self):
        """Its trimmed pixels as they go on the page, extruded, turned a quarter clockwise
        if it lies on its side (its top row becomes the block's right column)."""
        region = self.image.crop(self.trim)
        if self.rotated:
            region = region.transpose(Image.Transpose.ROTATE_270)
        return extruded(region)


def trimmed_box(image):
    w, h = image.size
    box = image.getchannel('A').getbbox()
    if box is None:
        return (0, 0, 1, 1)
    x0, y0, x1, y1 = box
    return (max(0, x0 - 1), max(0, y0 - 1), min(w, x1 + 1), min(h, y1 + 1))


def extruded(region):
    w, h = region.size
    out = Image.new('RGBA', (w + 2 * EXTRUDE, h + 2 * EXTRUDE))
    out.paste(region, (EXTRUDE, EXTRUDE))
    top, bottom = region.crop((0, 0, w, 1)), region.crop((0, h - 1, w, h))
    for d in range(EXTRUDE):
        out.paste(top, (EXTRUDE, d))
        out.paste(bottom, (EXTRUDE, EXTRUDE + h + d))
    left = out.crop((EXTRUDE, 0, EXTRUDE + 1, h + 2 * EXTRUDE))
    right = out.crop((EXTRUDE + w - 1, 0, EXTRUDE + w, h + 2 * EXTRUDE))
    for d in range(EXTRUDE):
        out.paste(left, (d, 0))
        out.paste(right, (EXTRUDE + w + d, 0))
    return out


def number(v):
    return ('%d' % v) if v == int(v) else ('%g' % v)


def decimal(v):
    """A multiple of 1/mesh.GRID, written exactly."""
    text = '%.6f' % float(v)
    return text.rstrip('0').rstrip('.') if '.' in text else text


def texel_of(picture, fx, fy):
    """Where a point of the picture (its pixels, y down) lies on the page, for a frame
    whose trimmed pixels start at texel (fx, fy)."""
    x0, y0, x1, y1 = picture.trim
    h = y1 - y0

    def texel(px, py):
        a, b = px - x0, py - y0
        # Turned a quarter clockwise, the trimmed block's (a, b) lies at (h - b, a).
        return (fx + h - b, fy + a) if picture.rotated else (fx + a, fy + b)
    return texel


def mesh_keys(picture, fx, fy):
    """The polygon keys of a frame whose trimmed pixels start at texel (fx, fy)."""
    texel = texel_of(picture, fx, fy)
    points = picture.mesh
    return {
        'vertices': ' '.join('%s %s' % (decimal(x), decimal(y)) for x, y in points),
        'verticesUV': ' '.join('%s %s' % tuple(decimal(c) for c in texel(x, y)) for x, y in points),
        'triangles': ' '.join(str(i) for i in mesh.fan(len(points))),
    }


def opaque_keys(picture, fx, fy):
    """The opaque part's keys, in the polygon keys' form: its rectangles' corners (each
    four in turn round the rectangle), their texels, two triangles a rectangle."""
    texel = texel_of(picture, fx, fy)
    points = [p for x0, y0, x1, y1 in picture.opaque for p in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]
    return {
        'opaqueVertices': ' '.join('%s %s' % (decimal(x), decimal(y)) for x, y in points),
        'opaqueVerticesUV': ' '.join('%s %s' % tuple(decimal(c) for c in texel(x, y)) for x, y in points),
        'opaqueTriangles': ' '.join(str(4 * r + k) for r in range(len(picture.opaque)) for k in (0, 1, 2, 0, 2, 3)),
    }


def frame_entry(picture, x, y):
    sw, sh = picture.image.size
    x0, y0, x1, y1 = picture.trim
    w, h = x1 - x0, y1 - y0
    # Offset: the trimmed centre from the picture's centre, y up.
    ox = x0 + w / 2 - sw / 2
    oy = sh / 2 - (y0 + h / 2)
    entry = {
        'frame': '{{%d,%d},{%d,%d}}' % (x + EXTRUDE, y + EXTRUDE, w, h),
        'offset': '{%s,%s}' % (number(ox), number(oy)),
        'rotated': picture.rotated,
        'sourceColorRect': '{{%d,%d},{%d,%d}}' % (x0, y0, w, h),
        'sourceSize': '{%d,%d}' % (sw, sh),
    }
    if picture.mesh:
        entry.update(mesh_keys(picture, x + EXTRUDE, y + EXTRUDE))
    if picture.opaque:
        entry.update(opaque_keys(picture, x + EXTRUDE, y + EXTRUDE))
    return entry


def write_page(assets, stem, pictures, bands):
    fitted = smallest_page([p.box for p in pictures], bands)
    (pw, ph), places = fitted
    page = Image.new('RGBA', (pw, ph), (0, 0, 0, 0))
    frames = {}
    for p, (x, y) in zip(pictures, places):
        page.paste(p.on_page(), (x, y))
        frames[p.name] = frame_entry(p, x, y)
    png, plist = stem + '.png', stem + '.plist'
    if not same_pixels(os.path.join(assets, png), page):
        write_atomically(os.path.join(assets, png), lambda f: page.save(f, 'PNG', optimize=True))
        shrink_losslessly(os.path.join(assets, png))
    doc = {'frames': frames,
           'metadata': {'format': 2, 'textureFileName': png, 'realTextureFileName': png,
                        'size': '{%d,%d}' % (pw, ph)}}
    write_atomically(os.path.join(assets, plist), lambda f: f.write(plistlib.dumps(doc, fmt=plistlib.FMT_XML)))
    return plist, (pw, ph)


def same_pixels(path, page):
    """Whether the file at `path` already holds `page`: a page whose pixels did not change
    keeps its bytes (another machine's encoder, or one without zopflipng, would change them)."""
    if not os.path.exists(path):
        return False
    with Image.open(path) as old:
        old = old.convert('RGBA')
        return old.size == page.size and ImageChops.difference(old, page).getbbox() is None


def shrink_losslessly(path):
    """Every byte counts on the web page's download and in the APK. zopflipng (Debian's
    zopfli) deflates the pages about 9 % smaller than optipng -o2 and is deterministic;
    optipng where it is missing, else Pillow's file stays. Both keep every texel,
    transparent ones included: the colour behind alpha 0 still reaches the screen through
    linear filtering at a frame's edge, so no lossy-transparent option. The result is
    decoded and compared before it replaces the page, so a tool's fault cannot change a pixel."""
    with Image.open(path) as written:
        pixels = written.convert('RGBA').tobytes()
    with tempfile.TemporaryDirectory() as work:
        smaller = os.path.join(work, os.path.basename(path))
        if shutil.which('zopflipng'):
            subprocess.run(['zopflipng', '-y', path, smaller], check=True, stdout=subprocess.DEVNULL)
        elif shutil.which('optipng'):
            subprocess.run(['optipng', '-quiet', '-o2', '-strip', 'all', '-out', smaller, path], check=True)
        else:
            return
        with Image.open(smaller) as shrunk:
            if shrunk.convert('RGBA').tobytes() != pixels:
                raise RuntimeError('%s: the lossless recompression changed its pixels' % path)
        if os.path.getsize(smaller) < os.path.getsize(path):
            shutil.copyfile(smaller, path + '.tmp')
            os.replace(path + '.tmp', path)


def write_atomically(path, write):
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        write(f)
    os.replace(tmp, path)




def pack(out, stems, pictures, bands):
    """Packs `pictures` (with their `bands`) into pages named by `stems(index)` in the folder
    `out`; returns each page's (plist file name, number of pictures, (width, height))."""
    written = []
    for index, content in enumerate(fill_pages([p.box for p in pictures], bands)):
        plist, size = write_page(out, stems(index), [pictures[i] for i in content], [bands[i] for i in content])
        written.append((plist, len(content), size))
    return written


def index_lines(plists):
    """atlases.txt's lines for one group of pages: the later ones share the first one's texture."""
    return [('+ ' if i else '') + plist for i, plist in enumerate(plists)]
