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
from packer import AFTER_THE_REST, EVERY_FRAME, OPENING, Image, Picture, pack, index_lines, write_atomically  # noqa: E402
from catalogue import LAYERS, CATALOGUE, MAKEUP  # noqa: E402
import screens  # noqa: E402

INDEX = 'atlases.txt'


# ------------------------------------------------------------------ scenes
def page_sets():
    """The atlas page sets, each a run of one screen's draw order (z-order, then order of
    adding), as (stem, first page number, pictures, alternatives, whether every screen class
    draws its own). Alternatives are lists of pictures of which a frame shows one at a time,
    in the order the scene steps through them (the first is what it opens with)."""
    title = ['mainscreen_bg.png', 'mainscreen_title.png', 'mainscreen_charector.png',
             'mainscreen_play_btn.png', 'more.png', 'star.png']
    # The bubbles (a particle emitter, own texture) draw between the backdrop and the home
    # button. home.png is on the studio's page too, so that neither screen holds the other's
    # pages: of a picture on several pages the engine takes the one on the page it served the
    # picture asked for before from (each screen asks for its backdrop first).
    selection = ['Select_Character_BG.png', 'home.png', 'Select_Character_3.png', 'Select_Character_2.png',
                 'Select_Character_1.png', 'next.png']

    by_layer = {'body': ['Dressup_Char_%d.png' % n for n in (1, 2, 3)],
                'eyeBack': ['dressup_eyeback.png']}
    for layer, prefix, _ in MAKEUP:
        by_layer[layer] = ['%s%02d.png' % (prefix, n) for n in range(1, 10)]
    for layer, prefix, nums, _ in CATALOGUE:
        by_layer[layer] = ['%s%02d.png' % (prefix, n) for n in nums]
    layers = sorted(by_layer, key=lambda name: (LAYERS[name][2], LAYERS[name][3]))
    wardrobe = []
    for layer in layers:
        wardrobe += by_layer[layer]
    alternatives = [by_layer[layer] for layer in layers if len(by_layer[layer]) > 1]
    # The studio's set-up after the bride: finish buttons (z 10), the panel and its
    # arrows (z 49), the category buttons (z 50), then the tool menu (z 1000).
    front = ['camera.png', 'share.png', 'right.png',
             'dressup_pnl.png', 'dressup_down.png', 'dressup_up.png',
             'dressup_hairstyles_btn.png', 'dressup_dress_btn.png', 'dressup_cot.png',
             'dressup_necklace_btn.png', 'dressup_bracelet.png', 'dressup_bag_btn.png',
             'dressup_erring.png', 'dressup_spacs_btn.png', 'dressup_bottom.png',
             'dressup_sox.png', 'dressup_shoes_btn.png',
             'Refresh.png', 'music_on.png', 'music_off.png', 'home.png']
    return [
        ('title', [('atlas_title', 0, title, [], True)]),
        ('selection', [('atlas_selection', 0, selection, [], True)]),
        # The studio's backdrop and buttons (each class's), and the bride in her layers (one
        # drawing for every class, drawn between them): one group, which the engine puts in
        # one texture where it can, so the studio still draws in one call.
        ('studio', [('atlas_studio', 0, ['dressup_bg.png'] + front, [['music_on.png', 'music_off.png']], True),
                    ('atlas_wardrobe', 0, wardrobe, alternatives, False)]),
    ]


def scene_orders():
    """Each scene's atlas pictures in its draw order and its alternatives (as the packer and
    the tests read them)."""
    out = []
    for scene, sets in page_sets():
        names, alternatives = [], []
        for _, _, pictures, alts, _ in sets:
            names += pictures
            alternatives += alts
        out.append((scene, names, alternatives))
    return out


# ------------------------------------------------------------------ packing
def band_of(name, alternatives, copies=()):
    if name in copies:
        return AFTER_THE_REST
    for pictures in alternatives:
        if name in pictures:
            return OPENING + pictures.index(name)
    return EVERY_FRAME


def remove_stale(folder, keep):
    for name in os.listdir(folder):
        if name.startswith('atlas_') and name.endswith(('.png', '.plist')) and name not in keep:
            os.remove(os.path.join(folder, name))


def pack_set(folder, stem, first, names, alternatives, copies=()):
    missing = [n for n in names if not os.path.exists(os.path.join(folder, n))]
    if missing:
        raise SystemExit('make-atlases: missing %s in %s' % (', '.join(missing), folder))
    pictures = [Picture(n, Image.open(os.path.join(folder, n))) for n in names]
    bands = [band_of(n, alternatives, copies) for n in names]
    return pack(folder, lambda index: '%s_%d' % (stem, first + index), pictures, bands)


def write(assets, folder=None, shared=None):
    """Packs every scene's pages into `folder` (the base asset folder when None) and writes its
    atlases.txt; returns lines describing the pages. For a class's folder, `shared` holds the
    base's pages of the sets every class shares, by set: the class's index names those, and
    the engine, finding none of them in the class's folder, reads them from the base."""
    folder = folder or assets
    listed, report, keep, made = [], [], set(), {}
    packed = set()  # pictures on an earlier scene's pages: a later scene's are copies
    for scene, sets in page_sets():
        group = []
        for stem, first, names, alternatives, per_class in sets:
            if shared is not None and not per_class:
                written = shared[stem]
            else:
                written = pack_set(folder, stem, first, names, alternatives, packed)
                for plist, count, (w, h) in written:
                    keep.update((plist, plist[:-6] + '.png'))
                    report.append('%s%s: %d pictures on %dx%d' % (
                        '' if folder == assets else os.path.relpath(folder, assets) + '/', plist, count, w, h))
            made[stem] = written
            group += [plist for plist, _, _ in written]
        for _, _, names, _, _ in sets:
            packed.update(names)
        # A scene's later pages join its first page's group: the engine puts a group in
        # one texture where the device allows, and one texture draws in one call.
        listed += index_lines(group)
    remove_stale(folder, keep)
    text = ('# Atlas plists the engine loads (tools/make-atlases writes this list).\n'
            '# "+ name" shares a texture with the page above it where the device allows.\n'
            + ''.join(p + '\n' for p in listed))
    write_atomically(os.path.join(folder, INDEX), lambda f: f.write(text.encode('utf-8')))
    return report, made


def write_all(assets, classes):
    """The base's pages, then each screen class's in its folder."""
    report, made = write(assets)
    for c in screens.extra(classes):
        more, _ = write(assets, screens.folder_path(assets, c), shared=made)
        report += more
    return report


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    assets = os.path.join(here, '..', '..', 'proj.android-studio', 'app', 'src', 'main', 'assets')
    assets = os.path.abspath(assets)
    for line in write_all(assets, screens.load(assets)):
        print(line)


if __name__ == '__main__':
    main()
