"""Contact sheets: the generated PNGs composed at their design positions, in
the z-order of the studio's stacking table, rasterised into art/build/ (a screen
class's into art/build/<class>/, squeezed sideways by its k as the game shows them,
each picture from the class's folder or else the base's). They are for looking,
not for the game, and are not committed."""
import base64
import os
import struct
import subprocess
import concurrent.futures as cf

from catalogue import CATALOGUE, MAKEUP

_png_cache = {}


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    return struct.unpack('>II', head[16:24])


class Folders:
    """Where the sheet's pictures come from (a class's folder, then the base) and the
    squeeze k the game shows them with."""

    def __init__(self, folder, base=None, k=1.0):
        self.folder, self.base, self.k = folder, base or folder, k

    def find(self, name):
        own = os.path.join(self.folder, name)
        return own if os.path.exists(own) else os.path.join(self.base, name)


def href(assets, name):
    p = assets.find(name)
    if p not in _png_cache:
        with open(p, 'rb') as f:
            _png_cache[p] = ('data:image/png;base64,' + base64.b64encode(f.read()).decode('ascii'), png_size(p))
    return _png_cache[p]


def scene(assets, sprites, w=768, h=1024):
    """sprites: (picture, design x, design y, scale, opacity) back to front, squeezed by the
    folders' k into the left k of the sheet (the rest stays black)."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d"><rect width="%d" height="%d" fill="#000"/>' % (w, h, w, h, w, h)]
    out.append('<g transform="scale(%.6f 1)">' % assets.k)
    for name, x, y, s, op in sprites:
        uri, (pw, ph) = href(assets, name)
        sw, sh = pw * s, ph * s
        out.append('<image xlink:href="%s" x="%.3f" y="%.3f" width="%.3f" height="%.3f" opacity="%.3f" preserveAspectRatio="none"/>'
                   % (uri, x - sw / 2, (h - y) - sh / 2, sw, sh, op))
    out.append('</g></svg>')
    return '\n'.join(out)


def look_pictures(look):
    pics = {
        'eyeShadow': 'dressup_eye_shadow_%02d.png' % look.get('shadow', 1),
        'eyeBack': 'dressup_eyeback.png',
        'lips': 'dressup_lips_%02d.png' % look.get('lips', 1),
        'eyes': 'dressup_eye_%02d.png' % look.get('eyes', 1),
        'blusher': 'dressup_blusher_%02d.png' % look.get('blush', 1),
        'eyebrow': 'dressup_eyebrow_%02d.png' % look.get('brow', 1),
        'eyelash': 'dressup_eyelash_%02d.png' % look.get('lash', 1),
        'hair': 'dressup_hair_%02d.png' % look.get('hair', 1),
        'saree': 'dressup_saree_%02d.png' % look.get('dress', 1),
        'necklace': 'dressup_necklace_%02d.png' % (look.get('necklace', 1) + 3),
        'cot': 'dressuo_cot_%02d.png' % look.get('cot', 1),
        'earring': 'dressup_ering_%02d.png' % look.get('earring', 1),
        'bag': 'dressup_bag_%02d.png' % look.get('bag', 1),
        'specs': 'dressup_spacs_%02d.png' % look.get('specs', 1),
        'bottom': 'dressup_bottom_%02d.png' % look.get('bottom', 1),
        'sox': 'dressup_sox_%02d.png' % look.get('sox', 1),
        'shoes': 'dressup_shoes_%02d.png' % look.get('shoes', 1),
        'bracelets': 'dressup_bracelets_%02d.png' % look.get('bracelets', 1),
    }
    return pics


def bride_sprites(layers, bride, look):
    pics = look_pictures(look)
    pics['body'] = 'Dressup_Char_%d.png' % bride
    items = []
    for layer, ((x, y), _, z, order) in layers.items():
        items.append((z, order, (pics[layer], x, y, 1.0, 1.0)))
    items.sort(key=lambda t: (t[0], t[1]))
    return [t[2] for t in items]


def studio(layers, bride, look, finish=False):
    sp = [('dressup_bg.png', 384, 512, 1, 1)]
    br = bride_sprites(layers, bride, look)
    # the sox layer (z 0) goes right after the backdrop, which bride_sprites already orders
    sp += br
    if not finish:
        sp += [('dressup_pnl.png', 687, 486, 1, 1), ('dressup_down.png', 700, 97, 1, 1), ('dressup_up.png', 700, 876, 1, 50 / 255.0)]
        for name, y in (('dressup_hairstyles_btn.png', 785), ('dressup_dress_btn.png', 665), ('dressup_cot.png', 545),
                        ('dressup_necklace_btn.png', 425), ('dressup_bracelet.png', 305), ('dressup_bag_btn.png', 185)):
            sp.append((name, 700, y, 1, 1))
        sp.append(('right.png', 68, 60, 1, 1))
    else:
        sp += [('camera.png', 700, 800, 1, 1), ('share.png', 700, 680, 1, 1)]
    sp += [('Refresh.png', 74, 572, 1, 1), ('music_on.png', 74, 692, 1, 1), ('home.png', 74, 812, 1, 1)]
    return sp


LOOKS = [
    (1, dict()),
    (2, dict(hair=3, dress=4, necklace=6, earring=4, bottom=6, bag=4, shoes=6, bracelets=5, cot=4, sox=2, specs=1)),
    (3, dict(hair=5, dress=3, necklace=7, earring=2, bottom=10, bag=3, shoes=5, bracelets=2, cot=6, sox=6, specs=5)),
    (1, dict(hair=2, dress=9, necklace=2, earring=3, bottom=3, bag=6, shoes=3, bracelets=4, cot=2, sox=3, specs=3)),
    (2, dict(hair=4, dress=7, necklace=5, earring=7, bottom=5, bag=5, shoes=9, bracelets=7, cot=9, sox=4, specs=4)),
    (3, dict(hair=9, dress=11, necklace=3, earring=9, bottom=2, bag=8, shoes=2, bracelets=8, cot=7, sox=5, specs=7)),
    (1, dict(hair=6, dress=6, necklace=7, earring=5, bottom=7, bag=2, shoes=7, bracelets=3, cot=5, sox=1, specs=2)),
    (2, dict(hair=8, dress=10, necklace=4, earring=8, bottom=9, bag=10, shoes=10, bracelets=6, cot=8, sox=6, specs=6)),
    (3, dict(hair=7, dress=12, necklace=1, earring=6, bottom=8, bag=9, shoes=8, bracelets=1, cot=3, sox=2, specs=8)),
    (1, dict(hair=1, dress=5, necklace=6, earring=1, bottom=4, bag=7, shoes=4, bracelets=2, cot=1, sox=5, specs=1)),
    (2, dict(hair=2, dress=8, necklace=2, earring=2, bottom=1, bag=1, shoes=1, bracelets=1, cot=1, sox=1, specs=1)),
    (3, dict(hair=3, dress=2, necklace=5, earring=3, bottom=3, bag=3, shoes=3, bracelets=3, cot=2, sox=3, specs=2)),
]


def rasterise(job):
    svg_path, png_path, w = job
    subprocess.run(['rsvg-convert', '-w', str(w), '-o', png_path, svg_path], check=True)
    return png_path


def write(folder, build, layers, base=None, k=1.0):
    assets = Folders(folder, base, k)
    os.makedirs(build, exist_ok=True)
    jobs = []

    def emit(name, svg, w):
        p = os.path.join(build, name + '.svg')
        with open(p, 'w') as f:
            f.write(svg)
        jobs.append((p, os.path.join(build, name + '.png'), w))

    emit('studio_start', scene(assets, studio(layers, 1, {})), 768)
    emit('studio_finish', scene(assets, studio(layers, 3, LOOKS[2][1], finish=True)), 768)
    # a grid of dressed brides
    cells = []
    for k, (b, look) in enumerate(LOOKS):
        sp = [('dressup_bg.png', 384, 512, 1, 1)] + bride_sprites(layers, b, look)
        cells.append(scene(assets, sp))
    cols = 6
    gw, gh = 768 * cols, 1024 * ((len(cells) + cols - 1) // cols)
    grid = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">' % (gw, gh)]
    for k, c in enumerate(cells):
        grid.append('<g transform="translate(%d %d)">%s</g>' % ((k % cols) * 768, (k // cols) * 1024,
                                                                c.replace('<svg ', '<svg x="0" y="0" ', 1)))
    grid.append('</svg>')
    emit('brides', '\n'.join(grid), 2304)
    # title and selection screens
    emit('title', scene(assets, [('mainscreen_bg.png', 384, 512, 1, 1), ('mainscreen_title.png', 383.001221, 750.534592, 1, 1),
                                 ('mainscreen_charector.png', 200, 0, 1.4, 1), ('mainscreen_play_btn.png', 500, 300, 1, 1),
                                 ('more.png', 70, 70, 1, 1), ('star.png', 700, 70, 1, 1)]), 768)
    bubbles = [('bubble.png', 60 + (k * 157) % 650, 80 + (k * 233) % 900, 0.5 + (k % 4) * 0.25, 0.6) for k in range(14)]
    emit('select', scene(assets, [('Select_Character_BG.png', 384, 512, 1, 1)] + bubbles +
                         [('home.png', 60, 860, 1, 1), ('Select_Character_3.png', 640, 480, 0.7, 1),
                          ('Select_Character_2.png', 130, 480, 0.7, 1), ('Select_Character_1.png', 384, 480, 1, 1),
                          ('next.png', 700, 60, 1, 1)]), 768)
    # every item of every category on bride 1, cropped around the item
    crops = []
    cats = [(layer, prefix, list(nums)) for layer, prefix, nums, _ in CATALOGUE] + \
           [(layer, prefix, list(range(1, 10))) for layer, prefix, _ in MAKEUP]
    keymap = {'saree': 'dress', 'eyeShadow': 'shadow', 'blusher': 'blush', 'eyebrow': 'brow', 'eyelash': 'lash'}
    rows = []
    for layer, prefix, nums in cats:
        (x, y), (w, h), _, _ = layers[layer]
        pad = 20
        if layer in ('eyes', 'eyebrow', 'eyelash', 'eyeShadow', 'lips', 'blusher', 'specs', 'earring'):
            w, h, pad = 140, 110, 0
            x, y = 352, 775
        row = []
        for n in nums:
            look = {keymap.get(layer, layer): n - 3 if layer == 'necklace' else n}
            sp = [('dressup_bg.png', 384, 512, 1, 1)] + bride_sprites(layers, 1, look)
            vb = ((x - w / 2) * assets.k - pad, 1024 - y - h / 2 - pad, w * assets.k + 2 * pad, h + 2 * pad)
            s = scene(assets, sp).replace('viewBox="0 0 768 1024"', 'viewBox="%.1f %.1f %.1f %.1f"' % vb)
            s = s.replace('width="768" height="1024"', 'width="%d" height="%d"' % (vb[2], vb[3]), 1)
            row.append((s, vb[2], vb[3]))
        rows.append((layer, row))
    for layer, row in rows:
        scale = 300.0 / max(r[2] for r in row)
        tw = int(sum(r[1] * scale + 8 for r in row))
        parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="300">'
                 '<rect width="100%%" height="100%%" fill="#fff"/>' % tw]
        xo = 0
        for s, w, h in row:
            parts.append('<g transform="translate(%.1f 0) scale(%.4f)">%s</g>' % (xo, scale, s))
            xo += w * scale + 8
        parts.append('</svg>')
        emit('items_' + layer, '\n'.join(parts), tw)
    # all buttons
    names = ['mainscreen_play_btn.png', 'more.png', 'star.png', 'home.png', 'next.png', 'music_on.png', 'music_off.png',
             'Refresh.png', 'right.png', 'camera.png', 'share.png', 'dressup_down.png', 'dressup_up.png',
             'dressup_hairstyles_btn.png', 'dressup_dress_btn.png', 'dressup_cot.png', 'dressup_necklace_btn.png',
             'dressup_bracelet.png', 'dressup_bag_btn.png', 'dressup_erring.png', 'dressup_spacs_btn.png', 'dressup_bottom.png',
             'dressup_sox.png', 'dressup_shoes_btn.png', 'bubble.png', 'sparkle_star.png', 'sparkle_heart.png', 'sparkle_dot.png']
    sp = [('dressup_bg.png', 384, 512, 1, 1)]
    for k, n in enumerate(names):
        sp.append((n, 70 + (k % 6) * 125, 960 - (k // 6) * 150, 1, 1))
    emit('buttons', scene(assets, sp), 768)
    with cf.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as ex:
        done = list(ex.map(rasterise, jobs))
    for p, _, _ in jobs:
        os.remove(p)
    return [os.path.relpath(d) for d in done]
