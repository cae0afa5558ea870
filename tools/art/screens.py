"""The screen classes the art is drawn for, read from the asset folder's screen-classes.txt.

The game squeezes every picture sideways by k = visible width / 768 (its height is fixed at
1024). A class's pictures are drawn for the middle of its range of k, its `drawn_for`: drawn
k times as tall as wide where a shape must come out round, so that after the squeeze it looks
as the base art looks on a 3:4 tablet. The table is the engine's and the web page's too, so the
tools read it rather than keep numbers of their own.
"""
import os
from collections import namedtuple

TABLE = 'screen-classes.txt'

ScreenClass = namedtuple('ScreenClass', 'name folder lo hi drawn_for')


def _bound(text):
    return None if text == '-' else float(text)


def parse(text):
    """The classes in the table's order; a damaged line is an error, not a class dropped."""
    classes = []
    for number, line in enumerate(text.splitlines(), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        if len(fields) != 5:
            raise ValueError('%s line %d: expected name folder from to drawn_for' % (TABLE, number))
        name, folder, lo, hi, drawn_for = fields
        if folder != '.' and (os.path.isabs(folder) or '..' in folder.split('/')):
            raise ValueError('%s line %d: folder %r must stay inside the asset folder' % (TABLE, number, folder))
        k = float(drawn_for)
        if not 0.2 <= k <= 2.0:
            raise ValueError('%s line %d: drawn_for %s is not a screen shape' % (TABLE, number, drawn_for))
        classes.append(ScreenClass(name, folder, _bound(lo), _bound(hi), k))
    if not any(c.folder == '.' for c in classes):
        raise ValueError('%s: no class is the base folder (.)' % TABLE)
    return classes


def load(asset_dir):
    with open(os.path.join(asset_dir, TABLE), encoding='utf-8') as f:
        return parse(f.read())


def base(classes):
    return next(c for c in classes if c.folder == '.')


def extra(classes):
    """The classes with a folder of their own, drawn in addition to the base."""
    return [c for c in classes if c.folder != '.']


def folder_path(asset_dir, screen_class):
    return asset_dir if screen_class.folder == '.' else os.path.join(asset_dir, screen_class.folder)


def for_ratio(classes, k):
    """The class whose range holds k (from inclusive, to exclusive), as the engine picks it."""
    for c in classes:
        if (c.lo is None or k >= c.lo) and (c.hi is None or k < c.hi):
            return c
    return base(classes)


def for_screen(classes, width, height):
    return for_ratio(classes, width * 1024.0 / height / 768.0)
