"""Wardrobe layers: hair, dresses, necklaces, earrings, specs, bags, shoes,
cots (shoulder wraps), bottoms (headpieces), sox (veil trains) and bracelets.

Every item is drawn in world coordinates on the pose of figure.py, one
function per category taking the item number (1-based), in three groups:
wardrobe_head.py (hair, earrings, specs, bottoms), wardrobe_gown.py (dresses,
necklaces, cots, sox) and wardrobe_hands.py (bags, shoes, bracelets), with what
they share in wardrobe_common.py."""
from wardrobe_head import draw_hair, draw_earring, draw_specs, draw_bottom  # noqa: F401
from wardrobe_gown import draw_dress, draw_necklace, draw_cot, draw_sox  # noqa: F401
from wardrobe_hands import draw_bag, draw_shoes, draw_bracelet  # noqa: F401
