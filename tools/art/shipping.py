"""What a package ships of the asset folder: every file but a loose picture that an atlas page holds.

  shipping.py list ASSET_DIR            the shipped files' names, one a line
  shipping.py held ASSET_DIR            the loose pictures left out, one a line
  shipping.py stage ASSET_DIR OUT_DIR   OUT_DIR holds exactly the shipped files, byte for byte
  shipping.py order ASSET_DIR           the shipped files' names, the first screen's pictures first
  shipping.py class NAME ASSET_DIR      what a device of screen class NAME reads of them: the
                                        class's own files and the base's it does not shadow

The engine finds a picture on its atlas page by the frame's name whenever atlases.txt lists
that atlas, so the loose copy of such a frame is never opened where the pages are. The asset
folder keeps the loose pictures (the atlas tools cut the frames from them, and the desktop and
test hosts read the folder as it is); the APK and the web page take only what this names.
A picture that no listed page holds (a particle's texture) still ships. A listed plist that
is missing or does not parse, or whose page is missing, is an error here: left alone, the
engine would fall back to the loose pictures this had left out.

Every screen class's folder (screen-classes.txt) ships too. A class's atlases.txt is the one
the engine reads for that class, and it names each plist as the engine looks it up: in the
class's folder first, then in the base (the pages every class shares are the base's). A
class's loose picture that its own pages hold is left out like the base's; a picture the
base leaves out that a class's index does not reach is an error: on that class's screens
the engine would find neither a frame nor a file.
"""
import os
import plistlib
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402

INDEX = 'atlases.txt'


def listed_groups(asset_dir, folder=None):
    """The plists atlases.txt lists (the base's, or the class folder's), in its order (as the
    engine reads it), in groups: a line starting with + joins the group of the line above it.
    Names are as the engine finds them, relative to the base: a class's own plist as
    FOLDER/name."""
    path = os.path.join(folder or asset_dir, INDEX)
    if not os.path.exists(path):
        return []
    groups = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            joins = line.startswith('+')
            if joins:
                line = line[1:].strip()
            if not line:
                continue
            line = found_in(asset_dir, folder, line)
            if joins and groups:
                groups[-1].append(line)
            else:
                groups.append([line])
    return groups


def found_in(asset_dir, folder, name):
    """The name, relative to the base, of the file the engine opens for `name` when the
    class's folder comes first in its search."""
    if folder and folder != asset_dir and os.path.exists(os.path.join(folder, name)):
        return os.path.relpath(os.path.join(folder, name), asset_dir).replace(os.sep, '/')
    return name


def class_folders(asset_dir):
    """The screen classes' own folders that exist (none without a class table)."""
    if not os.path.exists(os.path.join(asset_dir, screens.TABLE)):
        return []
    return [screens.folder_path(asset_dir, c) for c in screens.extra(screens.load(asset_dir))
            if os.path.isdir(screens.folder_path(asset_dir, c))]


def listed_plists(asset_dir, folder=None):
    """The plists atlases.txt lists, in its order."""
    return [plist for group in listed_groups(asset_dir, folder) for plist in group]


def frames_listed(asset_dir, folder=None):
    """The frame names the pages of one index (the base's or a class's) hold."""
    held = set()
    for name in listed_plists(asset_dir, folder):
        path = os.path.join(asset_dir, name)
        try:
            with open(path, 'rb') as f:
                atlas = plistlib.load(f)
            frames, page = atlas['frames'], atlas['metadata']['textureFileName']
        except (OSError, plistlib.InvalidFileException, KeyError, TypeError, ValueError) as e:
            raise SystemExit('shipping: atlas %s unreadable (%s); its pictures would load loose' % (name, e))
        page_path = os.path.join(os.path.dirname(path), page)
        if not os.path.isfile(page_path):
            raise SystemExit('shipping: page %s of atlas %s is missing' % (page, name))
        held.update(frames)
    return held


def held_pictures(asset_dir):
    """The names (relative to the base) of the loose pictures that a listed atlas page holds:
    the base's by the base's index, each class folder's by its own."""
    held = frames_listed(asset_dir)
    for folder in class_folders(asset_dir):
        own = frames_listed(asset_dir, folder)
        prefix = os.path.relpath(folder, asset_dir).replace(os.sep, '/') + '/'
        held |= {prefix + n for n in own if os.path.exists(os.path.join(folder, n))}
        unreachable = sorted(n for n in held if '/' not in n and n not in own and not os.path.exists(os.path.join(folder, n)))
        if unreachable:
            raise SystemExit('shipping: %s reaches neither a frame nor a file for %s' % (prefix, ', '.join(unreachable)))
    return held


def all_files(asset_dir):
    names = []
    for folder, dirs, files in os.walk(asset_dir):
        dirs.sort()
        for f in sorted(files):
            names.append(os.path.relpath(os.path.join(folder, f), asset_dir).replace(os.sep, '/'))
    return names


def shipped(asset_dir):
    held = held_pictures(asset_dir)
    return [n for n in all_files(asset_dir) if n not in held]


def for_class(asset_dir, name):
    """The shipped files a device of the screen class `name` reads: its folder's, and the
    base's that no file of the same name in its folder shadows (the engine looks in the
    class's folder first). What a web page that fetches one class downloads."""
    classes = screens.load(asset_dir)
    chosen = next((c for c in classes if c.name == name), None)
    if chosen is None:
        raise SystemExit('shipping: no screen class %r in %s' % (name, screens.TABLE))
    names = shipped(asset_dir)
    if chosen.folder == '.':
        return [n for n in names if '/' not in n]
    own = chosen.folder.rstrip('/') + '/'
    mine = [n for n in names if n.startswith(own)]
    shadowed = {n[len(own):] for n in mine}
    return [n for n in names if '/' not in n and n not in shadowed] + mine


def first_screen_first(asset_dir):
    """The shipped files, the pages of the index's first group of atlases (what the first
    screen shows) and the pictures no page holds before the rest: a package read as it
    downloads, as the web page's is, then has them in early, and the browser can decode them
    while the rest arrives."""
    names = shipped(asset_dir)
    groups = listed_groups(asset_dir)
    first = []
    for plist in groups[0] if groups else []:
        with open(os.path.join(asset_dir, plist), 'rb') as f:
            page = plistlib.load(f)['metadata']['textureFileName']
        first.append(os.path.normpath(os.path.join(os.path.dirname(plist), page)).replace(os.sep, '/'))
    pages = set()
    for group in groups:
        for plist in group:
            with open(os.path.join(asset_dir, plist), 'rb') as f:
                pages.add(os.path.normpath(os.path.join(os.path.dirname(plist), plistlib.load(f)['metadata']['textureFileName'])))
    # Then the pictures no page holds (particles' textures, small), which every screen may show.
    first += [n for n in names if n.lower().endswith('.png') and n not in pages and n not in first]
    return [n for n in first if n in names] + [n for n in names if n not in first]


def stage(asset_dir, out_dir):
    """Makes out_dir hold exactly the shipped files (unchanged ones are left as they are)."""
    names = shipped(asset_dir)
    wanted = set(names)
    if os.path.isdir(out_dir):
        for stale in all_files(out_dir):
            if stale not in wanted:
                os.remove(os.path.join(out_dir, stale))
    for name in names:
        source, target = os.path.join(asset_dir, name), os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        same = os.path.exists(target) and os.path.getsize(target) == os.path.getsize(source) and \
            os.path.getmtime(target) >= os.path.getmtime(source)
        if not same:
            shutil.copy2(source, target)
    return names


def main(argv):
    if len(argv) == 2 and argv[0] in ('list', 'held', 'order'):
        names = {'list': shipped, 'held': lambda d: sorted(held_pictures(d)), 'order': first_screen_first}[argv[0]](argv[1])
        sys.stdout.write(''.join(n + '\n' for n in names))
        return 0
    if len(argv) == 3 and argv[0] == 'class':
        sys.stdout.write(''.join(n + '\n' for n in for_class(argv[2], argv[1])))
        return 0
    if len(argv) == 3 and argv[0] == 'stage':
        stage(argv[1], argv[2])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
