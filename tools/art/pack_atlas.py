"""tools/pack-atlas: packs any pictures into atlas pages the engine loads.

  tools/pack-atlas --root DIR --out DIR [--name NAME] PICTURE...

Writes NAME.plist and NAME.png in --out (NAME_1.plist, NAME_1.png, ... where the
pictures need more than one page) and lists them in --out's atlases.txt, replacing
the lines an earlier run wrote for NAME and keeping every other line. Each frame is
named by its picture's path relative to --root, with '/' between folders, which is
the name the game asks the engine for. Pictures outside --root (a symbolic link
counts where it points), names the engine would refuse, two pictures of one name and
a NAME that is not a plain file stem are refused, before anything is written.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packer import (EVERY_FRAME, EXTRUDE, MAX_SIDE, Image, Picture, TooLarge,  # noqa: E402
                    index_lines, pack, refuse_larger_than_page, write_atomically)

INDEX = 'atlases.txt'
MAX_NAME_BYTES = 255  # the engine's bound on a frame's name (AtlasLimits)
SAFE_STEM = re.compile(r'^[A-Za-z0-9][A-Za-z0-9_.-]*$')
SAFE_PART = re.compile(r'^[A-Za-z0-9_][A-Za-z0-9 _.+-]*$')


class Refused(Exception):
    pass


def frame_name(root, picture):
    """The picture's path relative to `root`, checked; raises Refused."""
    real_root = os.path.realpath(root)
    real = os.path.realpath(picture)
    if os.path.commonpath([real_root, real]) != real_root or real == real_root:
        raise Refused('%s lies outside --root %s' % (picture, root))
    if not os.path.isfile(real):
        raise Refused('%s is not a file' % picture)
    parts = os.path.relpath(real, real_root).split(os.sep)
    for part in parts:
        if not SAFE_PART.match(part) or part in ('.', '..'):
            raise Refused('%s: "%s" is not a safe name (letters, digits, space, _ . + - only, '
                          'not starting with a dot)' % (picture, part))
    name = '/'.join(parts)
    if len(name.encode('utf-8')) > MAX_NAME_BYTES:
        raise Refused('%s: its name is longer than %d bytes' % (picture, MAX_NAME_BYTES))
    return name


def pictures_named(root, paths):
    names = {}
    for path in paths:
        name = frame_name(root, path)
        if name in names:
            raise Refused('%s and %s are both named %s' % (names[name], path, name))
        names[name] = path
    return names


def page_stem(name, index):
    return name if index == 0 else '%s_%d' % (name, index)


def updated_index(out, name, plists):
    """atlases.txt with this atlas's lines in place of the ones an earlier run wrote."""
    path = os.path.join(out, INDEX)
    ours = re.compile(r'^(\+ )?%s(_\d+)?\.plist$' % re.escape(name))
    lines = []
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            lines = [line.rstrip('\n') for line in f]
    kept = [line for line in lines if not ours.match(line.strip())]
    if not kept:
        kept = ['# Atlas plists the engine loads.',
                '# "+ name" shares a texture with the page above it where the device allows.']
    return '\n'.join(kept + index_lines(plists)) + '\n'


def remove_stale_pages(out, name, keep):
    ours = re.compile(r'^%s(_\d+)?\.(png|plist)$' % re.escape(name))
    for entry in os.listdir(out):
        if ours.match(entry) and entry not in keep:
            os.remove(os.path.join(out, entry))


def opened(path):
    try:
        return Image.open(path)
    except OSError as e:
        raise Refused('%s: not a picture Pillow reads (%s)' % (path, e))


def run(argv):
    parser = argparse.ArgumentParser(
        prog='pack-atlas', description='Packs pictures into atlas pages of at most %dx%d; a picture, '
        'trimmed of its transparent margin and with a %d-pixel border, must fit one page.'
        % (MAX_SIDE, MAX_SIDE, EXTRUDE))
    parser.add_argument('--root', required=True, help='frames are named by their path relative to this folder')
    parser.add_argument('--out', required=True, help='where the pages, their plists and atlases.txt go')
    parser.add_argument('--name', default='atlas', help='the first page\'s file stem (default: atlas)')
    parser.add_argument('pictures', nargs='+', metavar='PICTURE')
    args = parser.parse_args(argv)
    if not SAFE_STEM.match(args.name) or args.name == os.path.splitext(INDEX)[0]:
        raise Refused('--name %s: a plain file stem expected (letters, digits, _ . -)' % args.name)
    if not os.path.isdir(args.root):
        raise Refused('--root %s is not a folder' % args.root)
    names = pictures_named(args.root, args.pictures)
    # Every picture's size first: meshing takes seconds a picture, a refusal should not wait.
    for name, path in names.items():
        with opened(path) as image:
            try:
                refuse_larger_than_page(path, image)
            except TooLarge as e:
                raise Refused(str(e))
    pictures = []
    for name, path in names.items():
        with opened(path) as image:
            pictures.append(Picture(name, image))
    os.makedirs(args.out, exist_ok=True)
    written = pack(args.out, lambda index: page_stem(args.name, index), pictures, [EVERY_FRAME] * len(pictures))
    plists = [plist for plist, _, _ in written]
    remove_stale_pages(args.out, args.name, {f for p in plists for f in (p, p[:-6] + '.png')})
    text = updated_index(args.out, args.name, plists)
    write_atomically(os.path.join(args.out, INDEX), lambda f: f.write(text.encode('utf-8')))
    for plist, count, (w, h) in written:
        print('%s: %d pictures on %dx%d' % (plist, count, w, h))


def main():
    try:
        run(sys.argv[1:])
    except Refused as e:
        sys.exit('pack-atlas: %s' % e)


if __name__ == '__main__':
    main()
