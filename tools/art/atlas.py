"""Atlas pages: each scene's pictures packed into a few large textures.

  tools/make-atlases           pack from the PNGs already in the asset folder

Reads the loose PNGs that the rest of the generator wrote and writes, next to
them, atlas_<scene>_<n>.png with atlas_<scene>_<n>.plist (the XML sprite-sheet
plist, format 2, that 2D atlas editors export) and atlases.txt, the list of
plists the engine loads. The loose PNGs stay in the folder (the APK and the web page do
not ship those a page holds: shipping.py): they keep the game's file names
working where no atlas has the picture, and they are what the frames are cut from.

How the pictures are placed and meshed is packer.py's (tools/pack-atlas packs any
other pictures with the same code). What this file adds is the game's: which scenes
there are, their pictures in draw order and their alternatives, the sets of which a
frame shows one picture at a time (the three brides, each wardrobe layer's items,
the music button's two faces), which give each picture its band.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packer import EVERY_FRAME, OPENING, Image, Picture, pack, index_lines, write_atomically  # noqa: E402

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
def band_of(name, alternatives):
    for pictures in alternatives:
        if name in pictures:
            return OPENING + pictures.index(name)
    return EVERY_FRAME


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
        written = pack(assets, lambda index: 'atlas_%s_%d' % (scene, index), pictures, bands)
        # A scene's later pages join its first page's group: the engine puts a group in
        # one texture where the device allows, and one texture draws in one call.
        listed += index_lines([plist for plist, _, _ in written])
        for plist, count, (w, h) in written:
            keep.update((plist, plist[:-6] + '.png'))
            report.append('%s: %d pictures on %dx%d' % (plist, count, w, h))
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
