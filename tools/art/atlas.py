"""Atlas pages: each scene's pictures packed into a few large textures.

  tools/make-atlases           pack from the PNGs already in the asset folder

Reads the loose PNGs that the rest of the generator wrote and writes, next to
them, atlas_<scene>_<n>.png with atlas_<scene>_<n>.plist (the XML sprite-sheet
plist, format 2, that 2D atlas editors export) and atlases.txt, the list of
plists the engine loads. The loose PNGs stay: they keep the game's file names
working where no atlas has the picture, and they are what the frames are cut from.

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
import shutil
import subprocess
import plistlib
import sys

try:
    from PIL import Image
except ImportError:  # pragma: no cover - a message instead of a trace
    sys.exit('make-atlases: Pillow is missing (apt-get install python3-pil)')

MAX_SIDE = 2048
EXTRUDE = 2
EVERY_FRAME, OPENING = 0, 1  # bands
ROTATE_RATIO = 1.5
ROTATE_MIN_HEIGHT = 200
INDEX = 'atlases.txt'


# ------------------------------------------------------------------ scenes
def scene_orders():
    """Each scene's atlas pictures in its draw order (z-order, then order of adding), and
    its alternatives: lists of pictures of which a frame shows one at a time, in the
    order the scene steps through them (the first is what it opens with)."""
    from build import LAYERS, CATALOGUE, MAKEUP

    title = ['mainscreen_bg.png', 'mainscreen_title.png', 'mainscreen_charector.png',
             'mainscreen_play_btn.png', 'more.png', 'star.png']
    # The bubbles (a particle emitter, own texture) draw between the backdrop and
    # the home button; home.png lives with the studio's pictures, which show it in
    # every frame.
    selection = ['Select_Character_BG.png', 'Select_Character_3.png', 'Select_Character_2.png',
                 'Select_Character_1.png', 'next.png']

    by_layer = {'body': ['Dressup_Char_%d.png' % n for n in (1, 2, 3)],
                'eyeBack': ['dressup_eyeback.png']}
    for layer, prefix, _ in MAKEUP:
        by_layer[layer] = ['%s%02d.png' % (prefix, n) for n in range(1, 10)]
    for layer, prefix, nums, _ in CATALOGUE:
        by_layer[layer] = ['%s%02d.png' % (prefix, n) for n in nums]
    layers = sorted(by_layer, key=lambda name: (LAYERS[name][2], LAYERS[name][3]))
    studio = ['dressup_bg.png']
    for layer in layers:
        studio += by_layer[layer]
    # The studio's set-up after the bride: finish buttons (z 10), the panel and its
    # arrows (z 49), the category buttons (z 50), then the tool menu (z 1000).
    studio += ['camera.png', 'share.png', 'right.png',
               'dressup_pnl.png', 'dressup_down.png', 'dressup_up.png',
               'dressup_hairstyles_btn.png', 'dressup_dress_btn.png', 'dressup_cot.png',
               'dressup_necklace_btn.png', 'dressup_bracelet.png', 'dressup_bag_btn.png',
               'dressup_erring.png', 'dressup_spacs_btn.png', 'dressup_bottom.png',
               'dressup_sox.png', 'dressup_shoes_btn.png',
               'Refresh.png', 'music_on.png', 'music_off.png', 'home.png']
    alternatives = [by_layer[layer] for layer in layers if len(by_layer[layer]) > 1]
    alternatives.append(['music_on.png', 'music_off.png'])
    return [('title', title, []), ('selection', selection, []), ('studio', studio, alternatives)]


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
    """Bands 0 and 1 in turn, tallest first, then the rest longest side first; ties keep
    the draw order. Returns the two lists."""
    opening = [i for i in range(len(boxes)) if placed_top_left(bands[i])]
    rest = [i for i in range(len(boxes)) if not placed_top_left(bands[i])]
    opening.sort(key=lambda i: (bands[i], -boxes[i][1], -boxes[i][0], i))
    rest.sort(key=lambda i: (-max(boxes[i]), -boxes[i][0] * boxes[i][1], i))
    return opening, rest


def pack(boxes, bands, width, height):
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
        places = pack(boxes, bands, w, h)
        if places is not None:
            return (w, h), places
    return None


def fill_pages(boxes, bands):
    """Which pictures go on which page: in packing order, each on the first page with room."""
    pages, contents = [], []
    opening, rest = packing_order(boxes, bands)
    for i in opening + rest:
        if boxes[i][0] > MAX_SIDE or boxes[i][1] > MAX_SIDE:
            raise SystemExit('make-atlases: picture %d does not fit a %d page' % (i, MAX_SIDE))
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


def band_of(name, alternatives):
    for pictures in alternatives:
        if name in pictures:
            return OPENING + pictures.index(name)
    return EVERY_FRAME


# ------------------------------------------------------------------ pictures
class Picture:
    def __init__(self, name, image):
        self.name = name
        self.image = image.convert('RGBA')
        self.trim = trimmed_box(self.image)
        x0, y0, x1, y1 = self.trim
        self.rotated = y1 - y0 > ROTATE_RATIO * (x1 - x0) and y1 - y0 > ROTATE_MIN_HEIGHT

    @property
    def box(self):
        """The space it takes on its page, border included, turned if it lies on its side."""
        x0, y0, x1, y1 = self.trim
        w, h = x1 - x0 + 2 * EXTRUDE, y1 - y0 + 2 * EXTRUDE
        return (h, w) if self.rotated else (w, h)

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


def frame_entry(picture, x, y):
    sw, sh = picture.image.size
    x0, y0, x1, y1 = picture.trim
    w, h = x1 - x0, y1 - y0
    # Offset: the trimmed centre from the picture's centre, y up.
    ox = x0 + w / 2 - sw / 2
    oy = sh / 2 - (y0 + h / 2)
    return {
        'frame': '{{%d,%d},{%d,%d}}' % (x + EXTRUDE, y + EXTRUDE, w, h),
        'offset': '{%s,%s}' % (number(ox), number(oy)),
        'rotated': picture.rotated,
        'sourceColorRect': '{{%d,%d},{%d,%d}}' % (x0, y0, w, h),
        'sourceSize': '{%d,%d}' % (sw, sh),
    }


def write_page(assets, stem, pictures, bands):
    fitted = smallest_page([p.box for p in pictures], bands)
    (pw, ph), places = fitted
    page = Image.new('RGBA', (pw, ph), (0, 0, 0, 0))
    frames = {}
    for p, (x, y) in zip(pictures, places):
        page.paste(p.on_page(), (x, y))
        frames[p.name] = frame_entry(p, x, y)
    png, plist = stem + '.png', stem + '.plist'
    write_atomically(os.path.join(assets, png), lambda f: page.save(f, 'PNG', optimize=True))
    shrink_losslessly(os.path.join(assets, png))
    doc = {'frames': frames,
           'metadata': {'format': 2, 'textureFileName': png, 'realTextureFileName': png,
                        'size': '{%d,%d}' % (pw, ph)}}
    write_atomically(os.path.join(assets, plist), lambda f: f.write(plistlib.dumps(doc, fmt=plistlib.FMT_XML)))
    return plist, (pw, ph)


def shrink_losslessly(path):
    # Every byte counts on the web page's download; optipng finds a few per cent more than
    # Pillow without touching a pixel. Skipped (the page is still right) where it is missing.
    if shutil.which('optipng'):
        subprocess.run(['optipng', '-quiet', '-o2', '-strip', 'all', path], check=True)


def write_atomically(path, write):
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        write(f)
    os.replace(tmp, path)


def remove_stale(assets, keep):
    for name in os.listdir(assets):
        if name.startswith('atlas_') and name.endswith(('.png', '.plist')) and name not in keep:
            os.remove(os.path.join(assets, name))


def write(assets):
    """Packs every scene; returns lines describing the pages."""
    listed, report, keep = [], [], set()
    for scene, names, alternatives in scene_orders():
        missing = [n for n in names if not os.path.exists(os.path.join(assets, n))]
        if missing:
            raise SystemExit('make-atlases: missing %s' % ', '.join(missing))
        pictures = [Picture(n, Image.open(os.path.join(assets, n))) for n in names]
        bands = [band_of(n, alternatives) for n in names]
        for index, content in enumerate(fill_pages([p.box for p in pictures], bands)):
            plist, (w, h) = write_page(assets, 'atlas_%s_%d' % (scene, index), [pictures[i] for i in content],
                                       [bands[i] for i in content])
            # A scene's later pages join its first page's group: the engine puts a group in
            # one texture where the device allows, and one texture draws in one call.
            listed.append(('+ ' if index else '') + plist)
            keep.update((plist, plist[:-6] + '.png'))
            report.append('%s: %d pictures on %dx%d' % (plist, len(content), w, h))
    remove_stale(assets, keep)
    text = ('# Atlas plists the engine loads (tools/make-atlases writes this list).\n'
            '# "+ name" shares a texture with the page above it where the device allows.\n'
            + ''.join(p + '\n' for p in listed))
    write_atomically(os.path.join(assets, INDEX), lambda f: f.write(text.encode('utf-8')))
    return report


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    assets = os.path.join(here, '..', '..', 'proj.android-studio', 'app', 'src', 'main', 'assets')
    for line in write(os.path.abspath(assets)):
        print(line)


if __name__ == '__main__':
    main()
