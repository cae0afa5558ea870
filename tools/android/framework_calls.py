#!/usr/bin/env python3
"""The framework members the app's classes use, against the list that names each of them.

  framework_calls.py LIST CLASSES_DIR LEVEL=ANDROID_ALL_JAR...

The app compiles against android-all, which holds the framework's hidden members too, so
javac accepts a call that the SDK's android.jar would refuse and that a phone may block.
No public API list is served without the SDK, so every framework member the app uses must be
in LIST, where someone checked it against the public API reference; a new one fails here
until it is added. Each line of LIST is "LEVEL CLASS.MEMBER", LEVEL the API level from which
the reference says the member is public: every tested framework of that level or later must
have it, and one above the app's minSdk is called only behind a check of the running level
(which the Robolectric cases on the older levels run). A member inherited through one of the
app's own classes is named on the framework class the app's class extends.
"""
import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from classfile import ClassFile  # noqa: E402

FRAMEWORK = ('android/', 'com/android/', 'dalvik/')


def app_classes(folder):
    classes = {}
    for top, _, files in os.walk(folder):
        for name in files:
            if name.endswith('.class'):
                with open(os.path.join(top, name), 'rb') as f:
                    c = ClassFile(f.read())
                classes[c.name] = c
    return classes


class Framework:
    def __init__(self, jar):
        self.zip = zipfile.ZipFile(jar)
        self.cache = {}

    def get(self, name):
        if name not in self.cache:
            try:
                self.cache[name] = ClassFile(self.zip.read(name + '.class'))
            except KeyError:
                self.cache[name] = None
        return self.cache[name]

    def has(self, owner, kind, name, descriptor):
        """Whether the class or one of its supers declares the member."""
        seen, todo = set(), [owner]
        while todo:
            c = self.get(todo.pop())
            if c is None or c.name in seen:
                continue
            seen.add(c.name)
            if (name, descriptor) in (c.fields if kind == 'field' else c.methods):
                return True
            todo += ([c.super] if c.super else []) + c.interfaces
        return False


def used_members(classes):
    """{'CLASS.NAME DESCRIPTOR' form: (kind, class, name, descriptor)} of the framework members used."""
    used = {}
    for c in classes.values():
        for kind, owner, name, descriptor in c.references():
            # A member the app's class inherits: named on the framework class it extends.
            while owner in classes and (name, descriptor) not in (classes[owner].fields if kind == 'field'
                                                                  else classes[owner].methods):
                owner = classes[owner].super
            if owner and owner.startswith(FRAMEWORK):
                key = '%s.%s%s%s' % (owner, name, ':' if kind == 'field' else '', descriptor)
                used[key] = (kind, owner, name, descriptor)
    return used


def main():
    listed_path, classes_dir = sys.argv[1], sys.argv[2]
    levels = [(int(level), Framework(jar)) for level, jar in (arg.split('=', 1) for arg in sys.argv[3:])]
    listed = {}
    with open(listed_path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if line:
                level, member = line.split(None, 1)
                listed[member] = int(level)
    used = used_members(app_classes(classes_dir))
    failures = []
    for key, (kind, owner, name, descriptor) in sorted(used.items()):
        if key not in listed:
            first = next((level for level, f in levels if f.has(owner, kind, name, descriptor)), '?')
            failures.append('the app calls %s, which %s does not name: check in the SDK reference that it is '
                            'public, and from which level (the frameworks here have it from %s), then add it'
                            % (key, os.path.basename(listed_path), first))
            continue
        if listed[key] > levels[-1][0]:
            failures.append('%s is listed from API %d, above compileSdk %d' % (key, listed[key], levels[-1][0]))
        missing = [level for level, f in levels if level >= listed[key] and not f.has(owner, kind, name, descriptor)]
        if missing:
            failures.append('%s is listed as public from API %d, but the framework of API %s lacks it'
                            % (key, listed[key], ', '.join(str(level) for level in missing)))
    failures += ['%s names %s, which the app no longer calls' % (os.path.basename(listed_path), key)
                 for key in sorted(set(listed) - set(used))]
    for line in failures:
        print('FAIL:', line)
    if not failures:
        above = sum(1 for level in listed.values() if level > levels[0][0])
        print('framework calls: %d members of %d classes, each named in %s; %d of them above API %d, '
              'called behind a level check' % (len(used), len({m[1] for m in used.values()}),
                                               os.path.basename(listed_path), above, levels[0][0]))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
