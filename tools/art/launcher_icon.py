"""The Android launcher icon, made from the title screen's own art.

  tools/make-assets (after the pictures) or: python3 tools/art/launcher_icon.py

An adaptive icon (Android 8 and later) is two layers of 108 x 108 dp, of which the
launcher shows the middle 72 dp through a mask of its own shape (circle, squircle...):
  background  the title's backdrop, its rays and roses, cropped round the arch's middle;
  foreground  the title's bride, head and shoulders, with her head inside the 66 dp
              circle that every mask leaves whole;
  monochrome  the foreground as one colour for Android 13's themed icons: the launcher tints
              its alpha, so the alpha is the foreground's darkness (hair, tiara, eyes and
              lips solid, the white dress and the skin faint) with a thin outline around her.
Before Android 8 the launcher shows one 48 dp PNG as it is: both layers laid into a
rounded square. Each is written for the five densities (mdpi 1x to xxxhdpi 4x) into
proj.android-studio/app/src/main/res/mipmap-*; the XML that joins the layers is in
mipmap-anydpi-v26/.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SVG_DIR = os.path.join(ROOT, 'art', 'svg')
RES = os.path.join(ROOT, 'proj.android-studio', 'app', 'src', 'main', 'res')

DENSITIES = {'mdpi': 1.0, 'hdpi': 1.5, 'xhdpi': 2.0, 'xxhdpi': 3.0, 'xxxhdpi': 4.0}
LAYER_DP = 108
LEGACY_DP = 48
# (source SVG, the square of its user space that fills a layer: x, y, side)
BACKGROUND = ('mainscreen_bg.svg', (134, 40, 500))
# The bride's head (tiara to chin, about 160 units) takes 45 of the 108 dp.
FOREGROUND = ('mainscreen_charector.svg', (166, 50, 380))


def cropped(svg_name, square, px):
    """The SVG text of svg_name showing only `square` of its user space, px pixels wide."""
    with open(os.path.join(SVG_DIR, svg_name), encoding='utf-8') as f:
        text = f.read()
    x, y, side = square
    head = re.search(r'<svg\b[^>]*>', text)
    tag = head.group(0)
    for attr, value in (('width', px), ('height', px), ('viewBox', '%g %g %g %g' % (x, y, side, side))):
        tag, n = re.subn(r'\b%s="[^"]*"' % attr, '%s="%s"' % (attr, value), tag, count=1)
        if n != 1:
            sys.exit('launcher_icon: %s has no %s on its root element' % (svg_name, attr))
    return text[:head.start()] + tag + text[head.end():]


def render(svg_text, px, out, cwd):
    """Rasterises svg_text as a file in cwd, where its relative references point."""
    fd, src = tempfile.mkstemp(suffix='.svg', prefix='.icon-', dir=cwd)
    try:
        with os.fdopen(fd, 'w', encoding='utf-8') as f:
            f.write(svg_text)
        subprocess.run(['rsvg-convert', '-w', str(px), '-h', str(px), '-f', 'png', '-o', out, src],
                       check=True, cwd=cwd)
    finally:
        os.remove(src)


def legacy_svg(px):
    """Both layers' middle 72 dp in a rounded square with a 2 dp margin, as launchers before 8 expect."""
    margin, radius = 2 * px / LEGACY_DP, 7 * px / LEGACY_DP
    inner = px - 2 * margin
    # The layers are 108 dp of which 72 show: scale them so that 72 dp fill the square.
    full = inner * LAYER_DP / 72.0
    offset = margin - (full - inner) / 2
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="{px}" height="{px}" viewBox="0 0 {px} {px}">'
            '<defs><clipPath id="shape"><rect x="{m}" y="{m}" width="{i}" height="{i}" rx="{r}"/></clipPath></defs>'
            '<g clip-path="url(#shape)">'
            '<image x="{o}" y="{o}" width="{f}" height="{f}" xlink:href="background.png"/>'
            '<image x="{o}" y="{o}" width="{f}" height="{f}" xlink:href="foreground.png"/>'
            '</g></svg>').format(px=px, m=margin, i=inner, r=radius, o=offset, f=full)


def monochrome_svg(px, scale):
    """The foreground (foreground.png beside it) as a white layer whose alpha is its darkness,
    with an outline 1.5 dp wide around its shape."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="{px}" height="{px}" viewBox="0 0 {px} {px}">'
            '<defs><filter id="mono" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
            # alpha = 1.15 alpha - (0.45 r + 0.9 g + 0.15 b): dark strokes solid, white gone
            '<feColorMatrix in="SourceGraphic" type="matrix" '
            'values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  -0.45 -0.9 -0.15 1.15 0" result="dark"/>'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="{r}" result="grown"/>'
            '<feComposite in="grown" in2="SourceAlpha" operator="out" result="ring"/>'
            '<feColorMatrix in="ring" type="matrix" '
            'values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0" result="outline"/>'
            '<feMerge><feMergeNode in="outline"/><feMergeNode in="dark"/></feMerge>'
            '</filter></defs>'
            '<image width="{px}" height="{px}" xlink:href="foreground.png" filter="url(#mono)"/>'
            '</svg>').format(px=px, r=1.5 * scale)


ADAPTIVE_XML = """<?xml version="1.0" encoding="utf-8"?>
<!-- Made by tools/art/launcher_icon.py from the title screen's art: do not edit by hand. -->
<adaptive-icon xmlns:android="http://schemas.android.com/apk/res/android">
    <background android:drawable="@mipmap/ic_launcher_background" />
    <foreground android:drawable="@mipmap/ic_launcher_foreground" />
    <monochrome android:drawable="@mipmap/ic_launcher_monochrome" />
</adaptive-icon>
"""


def write():
    written = []
    for density, scale in DENSITIES.items():
        folder = os.path.join(RES, 'mipmap-' + density)
        os.makedirs(folder, exist_ok=True)
        layer_px, legacy_px = round(LAYER_DP * scale), round(LEGACY_DP * scale)
        with tempfile.TemporaryDirectory() as work:
            for name, (svg, square) in (('background', BACKGROUND), ('foreground', FOREGROUND)):
                out = os.path.join(folder, 'ic_launcher_%s.png' % name)
                render(cropped(svg, square, layer_px), layer_px, out, SVG_DIR)
                # The legacy square is drawn from layers four times its size, so it stays sharp.
                render(cropped(svg, square, legacy_px * 4), legacy_px * 4, os.path.join(work, name + '.png'), SVG_DIR)
                written.append(out)
            out = os.path.join(folder, 'ic_launcher.png')
            render(legacy_svg(legacy_px), legacy_px, out, work)
            written.append(out)
            shutil.copyfile(os.path.join(folder, 'ic_launcher_foreground.png'), os.path.join(work, 'foreground.png'))
            out = os.path.join(folder, 'ic_launcher_monochrome.png')
            render(monochrome_svg(layer_px, scale), layer_px, out, work)
            written.append(out)
    anydpi = os.path.join(RES, 'mipmap-anydpi-v26')
    os.makedirs(anydpi, exist_ok=True)
    with open(os.path.join(anydpi, 'ic_launcher.xml'), 'w', encoding='utf-8') as f:
        f.write(ADAPTIVE_XML)
    written.append(os.path.join(anydpi, 'ic_launcher.xml'))
    return written


if __name__ == '__main__':
    print('launcher icon: %d files' % len(write()))
