#!/usr/bin/env python3
"""What the packaged APK must hold, beyond apksigner's verdict.

  apk_contents.py APK ASSET_DIR

ASSET_DIR is the asset folder as the tools make it. Every asset that ships (all but the loose
pictures an atlas page holds: tools/art/shipping.py) is in the APK under its own name, byte
for byte (the case twins "Button.mp3" and "button.mp3" as two entries), and so is every
picture no page holds; no loose picture that a page holds is; sounds are stored uncompressed
(MediaPlayer and SoundPool open them straight from the APK), the app's classes.dex is there,
the manifest asks for GLES 2 and portrait (its numbers are app_numbers.py's to check), sends
back through the OnBackInvokedCallback, and the launcher icon is the adaptive one. aapt2 is
$AAPT2 (default: the one on PATH).
"""
import os
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art'))
import shipping  # noqa: E402

apk, asset_dir = sys.argv[1], sys.argv[2]
aapt2 = os.environ.get("AAPT2", "aapt2")
failures = []
with zipfile.ZipFile(apk) as z:
    entries = {i.filename: i for i in z.infolist()}
    names = shipping.shipped(asset_dir)
    held = shipping.held_pictures(asset_dir)
    if not held:
        failures.append("no atlas page holds any picture: atlases.txt lists none")
    failures += [f"{n}, which a page holds, is in the APK" for n in sorted(held) if "assets/" + n in entries]
    free = [n for n in names if n.endswith(".png") and not n.startswith("atlas_")]
    for name in names:
        entry = entries.get("assets/" + name)
        if entry is None:
            failures.append(f"{name} is not in the APK")
            continue
        with open(os.path.join(asset_dir, name), "rb") as f:
            if z.read(entry) != f.read():
                failures.append(f"{name} differs in the APK")
        if name.endswith(".mp3") and entry.compress_type != zipfile.ZIP_STORED:
            failures.append(f"{name} is compressed in the APK")
    if "classes.dex" not in entries:
        failures.append("the APK has no classes.dex")
    extra = sorted(n for n in entries if n.startswith("assets/") and n[len("assets/"):] not in names + sorted(held))
    failures += [f"{n} is in the APK but not in the assets" for n in extra]

badging = subprocess.run([aapt2, "dump", "badging", apk], check=True, capture_output=True, text=True).stdout
for wanted in ("uses-gl-es: '0x20000'", "uses-feature: name='android.hardware.screen.portrait'", "package: name='org.bridedressup.game'", "launchable-activity: name='org.bridedressup.game.BrideActivity'",
               "icon='res/mipmap-anydpi-v26/ic_launcher.xml'"):
    if wanted not in badging:
        failures.append(f"aapt2 dump badging lacks {wanted}")
xmltree = subprocess.run([aapt2, "dump", "xmltree", "--file", "AndroidManifest.xml", apk], check=True,
                         capture_output=True, text=True).stdout
for wanted in ("screenOrientation", "androidx.core.content.FileProvider", "org.bridedressup.game.pictures",
               "glEsVersion(0x01010281)=0x00020000", "enableOnBackInvokedCallback"):
    if wanted not in xmltree:
        failures.append(f"the manifest lacks {wanted}")

for line in failures:
    print("FAIL:", line)
folders = sorted({n.rsplit("/", 1)[0] for n in names if "/" in n})
print(f"{os.path.basename(apk)}: classes.dex, {len(names)} assets byte for byte"
      f"{' (in folders: ' + ', '.join(folders) + ')' if folders else ''} ({len(free)} pictures no page "
      f"holds), none of the {len(held)} loose pictures the pages hold, sounds stored, GLES 2 required, portrait, "
      "FileProvider, back callback, adaptive icon")
sys.exit(1 if failures else 0)
