"""The studio's layers and the wardrobe: where each layer's window sits in the design world,
its z-order and order of arrival, and each category's pictures with the function that draws
them. The asset table (build.py), the atlas pages (atlas.py) and the contact sheets
(contact.py) read it; it reads none of them.
"""
import os

import figure as F
import wardrobe as W

# ------------------------------------------------------------------ layer table
# name prefix -> (design centre, window size, z-order, order of arrival)
LAYERS = {
    'body':      ((330.088135, 438.121338), (300, 880), 2, 2),
    'eyeShadow': ((353.050415, 785.55072), (90, 44), 2, 3),
    'eyeBack':   ((352.052063, 786.549011), (90, 40), 2, 4),
    'lips':      ((353.050415, 751.606445), (50, 34), 2, 5),
    'eyes':      ((352.052063, 784.552368), (90, 40), 2, 6),
    'blusher':   ((352.052063, 757.596619), (100, 40), 2, 7),
    'eyebrow':   ((351.053711, 798.529358), (90, 30), 2, 8),
    'eyelash':   ((352.052063, 787.547485), (100, 44), 2, 9),
    'hair':      ((357.043854, 746.614624), (260, 360), 7, 10),
    'saree':     ((339.073395, 541.954102), (360, 950), 4, 11),
    'necklace':  ((356.045471, 656.762268), (130, 110), 4, 12),
    'cot':       ((354.048767, 677.727844), (230, 210), 5, 13),
    'earring':   ((352.052063, 749.609741), (130, 80), 8, 14),
    'bag':       ((434.915955, 578.890137), (100, 120), 5, 15),
    'specs':     ((350.055328, 786.549011), (130, 56), 6, 16),
    'bottom':    ((349.056976, 848.447388), (160, 120), 8, 17),
    'sox':       ((180.334106, 406.173828), (330, 780), 0, 18),
    'shoes':     ((372.019257, 89.693642), (120, 120), 7, 19),
    'bracelets': ((245.227509, 501.018036), (50, 44), 3, 20),
}

# The wardrobe catalogue is the game's (game/wardrobe-catalogue.txt: the game's word, layer,
# picture prefix, number of items, picture number of item 1); this names what draws each
# layer's items.
CATALOGUE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'game', 'wardrobe-catalogue.txt')
DRAW = {
    'hair': W.draw_hair, 'saree': W.draw_dress, 'necklace': W.draw_necklace, 'bag': W.draw_bag,
    'shoes': W.draw_shoes, 'specs': W.draw_specs, 'earring': W.draw_earring, 'cot': W.draw_cot,
    'bottom': W.draw_bottom, 'sox': W.draw_sox, 'bracelets': W.draw_bracelet,
}


def read_catalogue(path=CATALOGUE_FILE):
    """(layer, picture prefix, numbers of the pictures, draw function), in the file's order."""
    rows = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            if len(fields) != 5 or fields[1] not in DRAW or fields[1] not in LAYERS:
                raise SystemExit('%s line %d: not a catalogue line of a known layer' % (path, number))
            _, layer, prefix, items, first = fields
            rows.append((layer, prefix, range(int(first), int(first) + int(items)), DRAW[layer]))
    return rows


# layer, picture prefix, numbers of the pictures, draw function
CATALOGUE = read_catalogue()
MAKEUP = [
    ('eyes', 'dressup_eye_', lambda d, n: F.draw_eyes(d, n - 1)),
    ('eyebrow', 'dressup_eyebrow_', lambda d, n: F.draw_eyebrow(d, n - 1)),
    ('eyelash', 'dressup_eyelash_', lambda d, n: F.draw_eyelash(d, n - 1)),
    ('eyeShadow', 'dressup_eye_shadow_', lambda d, n: F.draw_eye_shadow(d, n - 1)),
    ('lips', 'dressup_lips_', lambda d, n: F.draw_lips(d, n - 1)),
    ('blusher', 'dressup_blusher_', lambda d, n: F.draw_blusher(d, n - 1)),
]
