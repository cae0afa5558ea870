"""tools/pack-atlas refuses a picture no page holds before it packs anything, naming the
file and the limit; a picture whose transparent margin alone is over the limit still packs.
Run by ctest (pack_atlas_sizes); skipped where Pillow is missing (it is an art tool)."""
import os
import subprocess
import sys
import tempfile
import unittest

try:
    from PIL import Image
except ImportError:
    sys.exit(77)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACK_ATLAS = os.path.join(ROOT, 'tools', 'pack-atlas')


def picture(path, size, opaque_box=None):
    image = Image.new('RGBA', size, (0, 0, 0, 0))
    image.paste((200, 40, 90, 255), opaque_box or (0, 0) + size)
    image.save(path)
    return path


class PackAtlasSizes(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.folder.name, 'root')
        self.out = os.path.join(self.folder.name, 'out')
        os.makedirs(self.root)

    def tearDown(self):
        self.folder.cleanup()

    def pack(self, *pictures):
        return subprocess.run([PACK_ATLAS, '--root', self.root, '--out', self.out, *pictures],
                              capture_output=True, text=True)

    def test_a_picture_larger_than_a_page_is_refused_by_name_before_anything_is_written(self):
        cases = [('wide.png', (2100, 30)), ('tall.png', (20, 2046)), ('square.png', (2048, 2048))]
        for name, size in cases:
            with self.subTest(name):
                small = picture(os.path.join(self.root, 'small.png'), (64, 64))
                large = picture(os.path.join(self.root, name), size)
                run = self.pack(small, large)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(large, run.stderr)
                self.assertIn('2048x2048', run.stderr)
                self.assertNotIn('picture 0', run.stderr)
                self.assertFalse(os.path.exists(self.out), 'pages written before the refusal')

    def test_a_transparent_margin_does_not_count(self):
        margin = picture(os.path.join(self.root, 'margin.png'), (2500, 100), (100, 10, 1900, 90))
        run = self.pack(margin)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(os.path.exists(os.path.join(self.out, 'atlas.png')))

    def test_help_says_the_limit(self):
        run = subprocess.run([PACK_ATLAS, '--help'], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0)
        self.assertIn('2048x2048', run.stdout)


if __name__ == '__main__':
    unittest.main()
