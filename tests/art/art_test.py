"""The art of every screen class, checked from the asset folder and the art tools.

  python3 tests/art/art_test.py            (ctest runs it as art_classes)

- every class's picture has the size of the base picture of its name (the game and the
  dump see the same content sizes on every screen);
- the lone brides (selection, title) are not cut by their pictures' edges more than the
  base's are;
- every item on every bride registers: the studio's layers, as a class shows them (its folder,
  then the base), composed at their design positions match the same bride drawn in one piece;
- the tall boots cover the dress's hem no more than any other shoe does;
- what ships gives a device of every class every picture the game asks for, as a frame on
  one of its pages or as a file, and a class's download holds no other class's files;
- no module of tools/art imports, however indirectly, one that imports it.
"""
import ast
import concurrent.futures as cf
import io
import os
import subprocess
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'art'))

from PIL import Image, ImageChops, ImageFilter  # noqa: E402

import build  # noqa: E402
import contact  # noqa: E402
import screens  # noqa: E402
import shipping  # noqa: E402
import ui  # noqa: E402
from svgkit import Doc  # noqa: E402

ASSETS = build.ASSETS
CLASSES = screens.load(ASSETS)
CATEGORY_KEYS = {'hair': 'hair', 'saree': 'dress', 'necklace': 'necklace', 'bag': 'bag', 'shoes': 'shoes',
                 'specs': 'specs', 'earring': 'earring', 'cot': 'cot', 'bottom': 'bottom', 'sox': 'sox',
                 'bracelets': 'bracelets'}


def alpha(path):
    with Image.open(path) as im:
        return im.convert('RGBA').getchannel('A')


def edge_alpha(a):
    """Summed alpha of the left, right, top and bottom pixel lines."""
    w, h = a.size
    px = a.load()
    return (sum(px[0, y] for y in range(h)), sum(px[w - 1, y] for y in range(h)),
            sum(px[x, 0] for x in range(w)), sum(px[x, h - 1] for x in range(w)))


def rasterise(svg_text):
    out = subprocess.run(['rsvg-convert', '-f', 'png'], input=svg_text.encode('utf-8'), stdout=subprocess.PIPE, check=True)
    return Image.open(io.BytesIO(out.stdout)).convert('RGBA')


def looks():
    """Twelve looks on each bride that between them wear every item of every category."""
    counts = {layer: list(nums) for layer, _, nums, _ in build.CATALOGUE}
    out = []
    for bride in (1, 2, 3):
        for n in range(12):
            look = {}
            for layer, key in CATEGORY_KEYS.items():
                nums = counts[layer]
                look[key] = nums[(n + bride) % len(nums)]
            for key in ('shadow', 'lips', 'eyes', 'blush', 'brow', 'lash'):
                look[key] = (n + bride) % 9 + 1
            out.append((bride, look))
    return out


def composed(folders, bride, look):
    """The studio's layers of one look, from the class's pictures, at their design places."""
    as_contact = dict(look, necklace=look['necklace'] - 3)   # the contact sheets count necklaces from 1
    sprites = contact.bride_sprites(build.LAYERS, bride, as_contact)
    return contact.scene(folders, sprites).replace('<rect width="768" height="1024" fill="#000"/>', '', 1)


def one_piece(bride, look):
    d = Doc('reference')
    ui.dressed(d, bride, look)
    return d.svg((0, 0, 768, 1024), 768, 1024)


def moved_pixels(a, b):
    """Pixels where a and b differ by more than 48 in a channel or in alpha, in runs at least
    3 pixels thick: an item drawn apart from the rest, or cut by its window, leaves such
    areas; the same edges resampled at another fractional offset leave lines 1 or 2 thick."""
    diff = ImageChops.difference(a, b)
    worst = diff.split()[0]
    for channel in diff.split()[1:]:
        worst = ImageChops.lighter(worst, channel)
    mask = worst.point(lambda v: 255 if v > 48 else 0).filter(ImageFilter.MinFilter(3))
    return mask.histogram()[255]


class ClassPictures(unittest.TestCase):
    def test_every_class_picture_has_its_base_size(self):
        for c in screens.extra(CLASSES):
            folder = screens.folder_path(ASSETS, c)
            names = [n for n in os.listdir(folder) if n.endswith('.png') and not n.startswith('atlas_')]
            self.assertTrue(names, c.name)
            for n in names:
                with self.subTest(screen_class=c.name, picture=n):
                    self.assertTrue(os.path.exists(os.path.join(ASSETS, n)), 'no base picture')
                    with Image.open(os.path.join(folder, n)) as own, Image.open(os.path.join(ASSETS, n)) as base:
                        self.assertEqual(own.size, base.size)

    def test_lone_brides_are_cut_no_more_than_the_base(self):
        # The title shows its bride 1.4 times her picture's size centred on x 200 and on the
        # screen's bottom edge: her picture's left and bottom edges are off the screen.
        names = [('Select_Character_%d.png' % n, ('left', 'right', 'top', 'bottom')) for n in (1, 2, 3)] + \
                [('mainscreen_charector.png', ('right', 'top'))]
        for c in screens.extra(CLASSES):
            for n, shown in names:
                with self.subTest(screen_class=c.name, picture=n):
                    own = edge_alpha(alpha(os.path.join(screens.folder_path(ASSETS, c), n)))
                    base = edge_alpha(alpha(os.path.join(ASSETS, n)))
                    for side, o, b in zip(('left', 'right', 'top', 'bottom'), own, base):
                        if side not in shown:
                            continue
                        # 255 = one pixel's worth: antialiasing, not a cut
                        self.assertLessEqual(o, b + 255, '%s edge' % side)


class Registration(unittest.TestCase):
    def test_every_item_on_every_bride_registers_in_every_class(self):
        cases = looks()
        references = {}
        with cf.ThreadPoolExecutor(max_workers=6) as ex:
            for (bride, look), image in zip(cases, ex.map(lambda c: rasterise(one_piece(*c)), cases)):
                references[(bride, tuple(sorted(look.items())))] = image
            for c in CLASSES:
                folders = contact.Folders(screens.folder_path(ASSETS, c), ASSETS)
                shown = list(ex.map(lambda case: rasterise(composed(folders, *case)), cases))
                for (bride, look), image in zip(cases, shown):
                    with self.subTest(screen_class=c.name, bride=bride, look=look):
                        moved = moved_pixels(image, references[(bride, tuple(sorted(look.items())))])
                        self.assertLessEqual(moved, 0, 'an item floats or is cut')


class Shipping(unittest.TestCase):
    def test_every_class_reaches_every_picture_the_game_asks_for(self):
        pictures = [n for n in build.required_names() if n.endswith('.png')]
        for c in CLASSES:
            folder = screens.folder_path(ASSETS, c)
            files = set(shipping.for_class(ASSETS, c.name))
            frames = shipping.frames_listed(ASSETS, None if c.folder == '.' else folder)
            own = '' if c.folder == '.' else c.folder + '/'
            for n in pictures:
                with self.subTest(screen_class=c.name, picture=n):
                    self.assertTrue(n in frames or own + n in files or n in files, 'neither a frame nor a file')
            others = [x.folder + '/' for x in screens.extra(CLASSES) if x is not c]
            self.assertEqual([f for f in files if any(f.startswith(o) for o in others)], [], c.name)

    def test_a_class_folder_shadows_the_base_files_of_its_names(self):
        for c in screens.extra(CLASSES):
            files = shipping.for_class(ASSETS, c.name)
            self.assertIn(c.folder + '/atlases.txt', files)
            self.assertNotIn('atlases.txt', files, 'the base index would be read too')
            self.assertIn('atlas_wardrobe_0.png', files, 'the shared pages are the base\'s')


class Imports(unittest.TestCase):
    def test_no_module_of_the_art_tools_imports_back(self):
        here = os.path.join(ROOT, 'tools', 'art')
        modules = {f[:-3] for f in os.listdir(here) if f.endswith('.py')}
        imports = {}
        for m in modules:
            with open(os.path.join(here, m + '.py'), encoding='utf-8') as f:
                tree = ast.parse(f.read())
            found = set()
            for node in ast.walk(tree):   # imports inside functions count too
                if isinstance(node, ast.Import):
                    found |= {a.name for a in node.names if a.name in modules}
                elif isinstance(node, ast.ImportFrom) and node.module in modules:
                    found.add(node.module)
            imports[m] = found

        def circle(path):
            for nxt in sorted(imports[path[-1]]):
                if nxt in path:
                    return path[path.index(nxt):] + [nxt]
                found = circle(path + [nxt])
                if found:
                    return found
            return None

        for m in sorted(modules):
            self.assertIsNone(circle([m]), 'an import circle')


class Boots(unittest.TestCase):
    def test_the_tall_boots_cover_the_hem_no_more_than_the_other_shoes(self):
        """The shoes layer lies over the dress: a shoe's opaque pixels over the dress's
        opaque pixels are the hem covered. Every shoe but the boots shows its vamp just under
        a long gown's hem (a hundred pixels or so); the boots' shaft once covered a thousand."""
        (cx, cy), (w, h), _, _ = build.LAYERS['shoes']
        (dx, dy), (dw, dh), _, _ = build.LAYERS['saree']
        dress_left, dress_top = dx - dw / 2.0, (1024 - dy) - dh / 2.0
        shoe_left, shoe_top = cx - w / 2.0, (1024 - cy) - h / 2.0
        ox, oy = int(round(shoe_left - dress_left)), int(round(shoe_top - dress_top))

        def covered(shoe, dress):
            s = alpha(os.path.join(ASSETS, 'dressup_shoes_%02d.png' % shoe)).point(lambda v: 255 if v > 128 else 0)
            d = alpha(os.path.join(ASSETS, 'dressup_saree_%02d.png' % dress)).crop((ox, oy, ox + w, oy + h))
            d = d.point(lambda v: 255 if v > 128 else 0)
            return ImageChops.multiply(s, d).histogram()[255]

        for dress in range(1, 13):
            with self.subTest(dress=dress):
                others = max(covered(shoe, dress) for shoe in range(1, 11) if shoe != 7)
                self.assertLessEqual(covered(7, dress), others + 20)


if __name__ == '__main__':
    unittest.main()
