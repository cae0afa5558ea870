"""One picture to make: its name, its SVG source, its size in pixels, the studio layer it
belongs to (if any) and the folder it goes to (`.` the base, else a screen class's)."""
import os


class Asset:
    def __init__(self, name, svg_text, px, layer=None, folder='.'):
        self.name, self.svg, self.px, self.layer, self.folder = name, svg_text, px, layer, folder

    def path(self, root, suffix=None):
        """Where this picture (or its SVG, with suffix '.svg') goes under root: a class's
        pictures in the class's folder, with the base's names."""
        name = self.name if suffix is None else self.name[:-4] + suffix
        return os.path.join(root, name) if self.folder == '.' else os.path.join(root, self.folder, name)
