"""The web page's app icons: the title's bride (her head, hair and tiara) on the title's
glowing blush backdrop, so the home screen shows the game's own art.

Two drawings, each a window onto the shared world around her face:
- web_icon: a rounded square with her head filling it, for 192 and 512 pixels;
- web_icon_maskable: the backdrop to every edge and her head inside the middle 80 %
  circle, the part a launcher's mask (circle, squircle, teardrop) always keeps.
The SVG sources go to art/svg/ like every picture's; the PNGs go to apps/web/icons/, not
to the game's assets (the game never draws them).
"""
import os
import subprocess

from svgkit import Doc, PAL, Y
import ui

# Her face, in design points: the eyes are at 786, the tiara's top near 900, the neck
# below 700.
FACE_X, FACE_Y = 354, 770

# name, side of the window in design points, rounded corners, (file, pixels)...
ICONS = [
    ('web_icon', 330, True, (('icon-192.png', 192), ('icon-512.png', 512))),
    # 330 / 0.8: the same head inside the middle 80 %.
    ('web_icon_maskable', 412, False, (('icon-maskable-512.png', 512),)),
]


def icon_svg(name, side, rounded):
    d = Doc(name)
    cx, cy = FACE_X, Y(FACE_Y)
    x0, y0 = cx - side / 2.0, cy - side / 2.0
    corner = side * 0.2 if rounded else 0
    glow = d.rad([(0, '#FFFFFF'), (0.55, PAL['blush_l']), (1, PAL['blush'])], units=True,
                 cx=cx, cy=cy - side * 0.08, r=side * 0.75)
    d.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (x0, y0, side, side, corner, glow))
    d.defs.append('<clipPath id="frame"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
          % (x0, y0, side, side, corner))
    d.group('clip-path="url(#frame)"')
    ui.dressed(d, 1, ui.TITLE_LOOK)
    d.end()
    return d.svg((x0, y0, side, side), 512, 512, name)


def write(out_dir, svg_dir):
    """Writes the icons' SVG sources into svg_dir and their PNGs into out_dir; returns the PNG names."""
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name, side, rounded, outputs in ICONS:
        src = os.path.join(svg_dir, name + '.svg')
        text = icon_svg(name, side, rounded)
        if not os.path.exists(src) or open(src, encoding='utf-8').read() != text:
            with open(src, 'w', encoding='utf-8') as f:
                f.write(text)
        for png, px in outputs:
            path = os.path.join(out_dir, png)
            subprocess.run(['rsvg-convert', '-w', str(px), '-h', str(px), '-f', 'png', '-o', path + '.tmp', src],
                           check=True, cwd=svg_dir)
            os.replace(path + '.tmp', path)
            written.append(png)
    return written
