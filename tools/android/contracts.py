#!/usr/bin/env python3
"""The JNI contracts between the C++ library and the Java app, and the assets' case twins.

  contracts.py ROOT CLASSES_DIR            everything below (the Android app's classes)
  contracts.py --natives ROOT CLASSES_DIR  the natives only (any build holding BrideNative)

Compares, from the compiled classes (javap -s) and the C++ sources:
  - the natives BrideNative.java declares with the one RegisterNatives table both
    libraries register (platform/jni/HostNatives.cpp), and that no other product source
    under apps/ or platform/ registers a table of its own;
  - the player methods JavaAudioDevice.h calls with BrideAudio.java's static methods;
  - the six host methods in game/AdCall_Jni.h with BrideActivity.java's static methods;
  - the asset names that differ only in case with the pairs app/build.gradle checks.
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
if len(args) != 2:
    sys.exit(__doc__)
root, classes = args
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
checked = {tuple(sorted(re.findall(r"'([^']+)'", pair)))
           for pair in re.findall(r"\[('[^']+'(?:,\s*'[^']+')+)\]", source("proj.android-studio/app/build.gradle"))}
for pair in sorted(twins - checked):
    failures.append(f"assets {' and '.join(pair)} differ only in case, but app/build.gradle does not check them")
for pair in sorted(checked - twins):
    failures.append(f"app/build.gradle checks {' and '.join(pair)}, which are no case twins in the assets")

for line in failures:
    print("FAIL:", line)
print(f"contracts: {len(natives)} natives, {len(audio)} player methods, {len(host)} host methods, "
      f"{len(twins)} case twin pair(s) checked")
sys.exit(1 if failures else 0)
