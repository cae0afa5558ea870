#!/usr/bin/env python3
"""Regenerate every game asset.

  tools/make-assets              everything (SVG sources, PNGs, plists, sounds, contact sheet)
  tools/make-assets --no-sound   skip the (slower) sound synthesis
  tools/make-assets --only NAME  only assets whose name contains NAME

Steps: the Python templates write the SVG sources into art/svg/ (an SVG placed
in art/override/ with the same name wins over the generated one), rsvg-convert
rasterises them into proj.android-studio/app/src/main/assets/, the scenes'
atlas pages are packed from those PNGs (atlas.py), particle plists and sounds
are written next to them, the Android launcher icon is made from the title's
art (launcher_icon.py, into the app's res/mipmap-*), the web page's app icons
are drawn from the title's bride into apps/web/icons/ (icons.py), and a contact
sheet is composed into art/build/ (not
committed).
"""
import os
import sys
import subprocess
import shutil
import concurrent.futures as cf

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
ART = os.path.join(ROOT, 'art')
SVG_DIR = os.path.join(ART, 'svg')
OVERRIDE_DIR = os.path.join(ART, 'override')
BUILD_DIR = os.path.join(ART, 'build')
ASSETS = os.path.join(ROOT, 'proj.android-studio', 'app', 'src', 'main', 'assets')
WEB_ICONS = os.path.join(ROOT, 'apps', 'web', 'icons')

from svgkit import Doc, window   # noqa: E402
import figure as F               # noqa: E402
import ui                        # noqa: E402
import particles                 # noqa: E402
import sounds                    # noqa: E402
import contact                   # noqa: E402
import atlas                     # noqa: E402
import launcher_icon             # noqa: E402
import icons                     # noqa: E402
import screens                   # noqa: E402

from catalogue import LAYERS, CATALOGUE, MAKEUP   # noqa: E402,F401  (read by the tests too)
from picture import Asset                         # noqa: E402


def layer_asset(name, layer, draw, *args):
    (cx, cy), (w, h), _, _ = LAYERS[layer]
    d = Doc(name)
    draw(d, *args)
    return Asset(name, d.svg(window(cx, cy, w, h), w, h, name), (w, h), layer)


def character_assets():
    out = []
    for n in (1, 2, 3):
        out.append(layer_asset('Dressup_Char_%d.png' % n, 'body', F.draw_body, n))
    out.append(layer_asset('dressup_eyeback.png', 'eyeBack', F.draw_eyeback))
    for layer, prefix, fn in MAKEUP:
        for n in range(1, 10):
            out.append(layer_asset('%s%02d.png' % (prefix, n), layer, fn, n))
    for layer, prefix, nums, fn in CATALOGUE:
        for n in nums:
            out.append(layer_asset('%s%02d.png' % (prefix, n), layer, fn, n))
    return out


def all_assets(classes):
    """The base's pictures, then each class's own. A class draws the screens' backdrops, the
    buttons, the panel, the title and the lone brides for its squeeze; the studio's bride and
    her wardrobe, and the particles' textures, are the base's in every class (ui.py says why)."""
    out = character_assets() + ui.assets(LAYERS)
    for c in screens.extra(classes):
        for a in ui.assets(LAYERS, c.drawn_for, shared=False):
            a.folder = c.folder
            out.append(a)
    return out


# ------------------------------------------------------------------ rasterising
def rasterise(a):
    svg_path = a.path(SVG_DIR, '.svg')
    over = a.path(OVERRIDE_DIR, '.svg')
    src = over if os.path.exists(over) else svg_path
    png = a.path(ASSETS)
    tmp = png + '.tmp'
    subprocess.run(['rsvg-convert', '-w', str(a.px[0]), '-h', str(a.px[1]), '-f', 'png', '-o', tmp, src],
                   check=True, cwd=os.path.dirname(svg_path))
    os.replace(tmp, png)
    return a.name


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main(argv):
    only = None
    do_sound = '--no-sound' not in argv
    if '--only' in argv:
        only = argv[argv.index('--only') + 1]
        do_sound = do_sound and False
    for t in ('rsvg-convert',) + (('sox', 'lame') if do_sound else ()):
        if not shutil.which(t):
            sys.exit('make-assets: %s is missing (apt-get install librsvg2-bin sox libsox-fmt-mp3 lame)' % t)
    classes = screens.load(ASSETS)
    for p in [SVG_DIR, ASSETS, BUILD_DIR] + [os.path.join(root, c.folder) for c in screens.extra(classes)
                                            for root in (SVG_DIR, ASSETS)]:
        os.makedirs(p, exist_ok=True)
    assets = all_assets(classes)
    if only:
        assets = [a for a in assets if only in a.name]
    for a in assets:
        write_if_changed(a.path(SVG_DIR, '.svg'), a.svg)
    with cf.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as ex:
        list(ex.map(rasterise, assets))
    print('pictures: %d' % len(assets))
    if not only or 'icon' in only:
        print('web page icons: %s' % ', '.join(icons.write(WEB_ICONS, SVG_DIR)))
    # Always repacked: an atlas frame must show the same pixels as its loose picture.
    for line in atlas.write_all(ASSETS, classes):
        print(line)
    if not only:
        n = particles.write(ASSETS, SVG_DIR)
        print('particle files: %d' % n)
        if do_sound:
            print('sounds: %d' % sounds.write(ASSETS, os.path.join(BUILD_DIR, 'sound')))
        names = required_names()
        missing = [n for n in names if not os.path.exists(os.path.join(ASSETS, n))]
        if missing:
            sys.exit('make-assets: missing %s' % ', '.join(missing))
        print('launcher icon: %d files' % len(launcher_icon.write()))
        for c in classes:
            sheets = contact.write(screens.folder_path(ASSETS, c), BUILD_DIR if c.folder == '.' else
                                   os.path.join(BUILD_DIR, c.name), LAYERS, base=ASSETS, k=c.drawn_for)
            print('contact sheets (%s): %s' % (c.name, ', '.join(sheets)))


def required_names():
    with open(os.path.join(ART, 'asset-names.txt'), encoding='utf-8') as f:
        return [l.strip() for l in f if l.strip() and not l.startswith('#')]


if __name__ == '__main__':
    main(sys.argv[1:])
