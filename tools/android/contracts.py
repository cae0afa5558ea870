#!/usr/bin/env python3
"""The JNI contracts between the C++ library and the Java app, and the assets' case twins.

  contracts.py ROOT CLASSES_DIR [DEX...]   everything below (the Android app's classes)
  contracts.py --natives ROOT CLASSES_DIR  the natives only (any build holding BrideNative)

Compares, from the compiled classes (javap -s) and the C++ sources:
  - the natives BrideNative.java declares with the one RegisterNatives table both
    libraries register (platform/jni/HostNatives.cpp), and that no other product source
    under apps/ or platform/ registers a table of its own;
  - the player methods JavaAudioDevice.h calls with BrideAudio.java's static methods;
  - the six host methods in game/AdCall_Jni.h with BrideActivity.java's static methods;
  - the asset names that differ only in case with the pairs app/build.gradle checks.
Each DEX (a classes.dex: D8's, or R8's after shrinking) is read with dexdump, and must
still hold everything the C++ finds by name: every class it names ("org/bridedressup/game/..."
in platform/, apps/ and game/), every registered native, every player method and every host
method, each under its own name with its signature. Other methods may be renamed or gone
there (R8 does that to what nothing calls by name).
Prints one line per mismatch and exits 1 if there is any.
"""
import collections
import os
import re
import subprocess
import sys

args = sys.argv[1:]
natives_only = bool(args) and args[0] == "--natives"
if natives_only:
    args = args[1:]
if len(args) < 2 or (natives_only and len(args) != 2):
    sys.exit(__doc__)
root, classes, dex_files = args[0], args[1], args[2:]
failures = []
NATIVES_TABLE = "platform/jni/HostNatives.cpp"
TABLE_ENTRY = r'nativeMethod\("(\w+)",\s*"([^"]+)"'


def java_methods(class_name, only_native=False):
    """{(name, signature)} of the public static methods of a compiled class."""
    out = subprocess.run(["javap", "-p", "-s", "-cp", classes, class_name], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    methods = set()
    for line, descriptor in zip(out, out[1:]):
        if "public static" not in line or "(" not in line or not descriptor.strip().startswith("descriptor:"):
            continue
        if only_native and " native " not in line:
            continue
        name = re.search(r"(\w+)\(", line).group(1)
        methods.add((name, descriptor.split(":", 1)[1].strip()))
    return methods


def source(path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def compare(what, java, cpp):
    for name, sig in sorted(java - cpp):
        failures.append(f"{what}: Java has {name}{sig}, C++ does not")
    for name, sig in sorted(cpp - java):
        failures.append(f"{what}: C++ has {name}{sig}, Java does not")


def product_sources():
    for top in ("apps", "platform"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), root)


natives = java_methods("org.bridedressup.game.BrideNative", only_native=True)
compare(f"natives of {NATIVES_TABLE}", natives, set(re.findall(TABLE_ENTRY, source(NATIVES_TABLE))))
for path in sorted(product_sources()):
    if path != NATIVES_TABLE and re.search(TABLE_ENTRY, source(path)):
        failures.append(f"{path} registers natives of its own; the hosts share {NATIVES_TABLE}")
if natives_only:
    for line in failures:
        print("FAIL:", line)
    print(f"contracts: {len(natives)} natives checked against {NATIVES_TABLE}")
    sys.exit(1 if failures else 0)

audio = set(re.findall(r'JavaMethod k\w+\{"(\w+)", "([^"]+)"\}', source("platform/android/JavaAudioDevice.h")))
# attach and release are the activity's, not the native device's.
player = {m for m in java_methods("org.bridedressup.game.BrideAudio") if m[0] not in ("attach", "release")}
compare("audio player", player, audio)

host = set(re.findall(r'\{HostMethod::\w+, "(\w+)", "([^"]+)"\}', source("game/AdCall_Jni.h")))
compare("host activity", java_methods("org.bridedressup.game.BrideActivity"), host)

assets = os.listdir(os.path.join(root, "proj.android-studio/app/src/main/assets"))
by_case = collections.defaultdict(list)
for name in assets:
    by_case[name.lower()].append(name)
twins = {tuple(sorted(names)) for names in by_case.values() if len(names) > 1}
case_twins_line = next((line for line in source("proj.android-studio/app/build.gradle").splitlines()
                        if line.startswith("def caseTwins")), "")
checked = {tuple(sorted(re.findall(r"'([^']+)'", pair)))
           for pair in re.findall(r"\[('[^']+'(?:,\s*'[^']+')+)\]", case_twins_line)}
for pair in sorted(twins - checked):
    failures.append(f"assets {' and '.join(pair)} differ only in case, but app/build.gradle does not check them")
for pair in sorted(checked - twins):
    failures.append(f"app/build.gradle checks {' and '.join(pair)}, which are no case twins in the assets")



def dex_classes(dex):
    """{class path: {(name, signature, is_native)}} of the public static methods in a dex file."""
    out = subprocess.run(["dexdump", dex], check=True, capture_output=True).stdout.decode("utf-8", "replace")
    found, current, name, sig = {}, None, None, None
    for line in out.splitlines():
        line = line.strip()
        field = re.match(r"(Class descriptor|name|type|access)\s*: (.*)", line)
        if not field:
            continue
        key, value = field.groups()
        if key == "Class descriptor":
            current = value.strip("'")[1:-1]
            found[current] = set()
        elif key == "name":
            name = value.strip("'")
        elif key == "type":
            sig = value.strip("'")
        elif key == "access" and current and name and sig and "(" in sig:
            flags = value.split("(", 1)[-1].rstrip(")").split()  # "0x0109 (PUBLIC STATIC NATIVE)"
            if "PUBLIC" in flags and "STATIC" in flags:
                found[current].add((name, sig, "NATIVE" in flags))
            name = sig = None
    return found


def named_classes():
    """The app's classes the C++ finds by name."""
    names = set()
    for folder in ("platform", "apps", "game"):
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    with open(os.path.join(dirpath, f), encoding="utf-8") as text:
                        names.update(re.findall(r'"(org/bridedressup/game/\w+)"', text.read()))
    return names


needs = {
    "org/bridedressup/game/BrideNative": ("native", set(re.findall(TABLE_ENTRY, source(NATIVES_TABLE)))),
    "org/bridedressup/game/BrideAudio": ("player", audio),
    "org/bridedressup/game/BrideActivity": ("host", host),
}
for dex in dex_files:
    in_dex = dex_classes(dex)
    for cls in sorted(named_classes()):
        if cls not in in_dex:
            failures.append(f"{dex}: class {cls}, which the C++ finds by name, is not there")
    for cls, (what, methods) in needs.items():
        there = in_dex.get(cls, set())
        for name, sig in sorted(methods):
            if (name, sig, what == "native") not in there:
                failures.append(f"{dex}: {what} method {cls}.{name}{sig} is not there under that name")
    kept = sum(len(m) for _, m in needs.values())
    print(f"{os.path.relpath(dex, root)}: {len(named_classes())} classes and {kept} methods the C++ names are there")

for line in failures:
    print("FAIL:", line)
print(f"contracts: {len(natives)} natives, {len(audio)} player methods, {len(host)} host methods, "
      f"{len(twins)} case twin pair(s) checked")
sys.exit(1 if failures else 0)
