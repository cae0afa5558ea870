#!/usr/bin/env python3
"""What the CI workflow for a machine with the SDK must do, beyond actionlint's syntax.

  workflow_items.py WORKFLOW MIN_SDK

The smoke test runs on an emulator at minSdk and at API 35 or 36; the built library's
16 KB alignment is checked in the APK (zipalign -c -P 16) and in the library (readelf).
"""
import re
import sys

with open(sys.argv[1], encoding='utf-8') as f:
    text = f.read()
min_sdk = sys.argv[2]
levels = set(re.findall(r'api-level:\s*\[([^\]]*)\]', text))
levels = {level.strip().strip('"\'') for group in levels for level in group.split(',')}
levels |= set(re.findall(r'api-level:\s*"?(\d+)"?\s*$', text, re.M))
failures = []
if min_sdk not in levels:
    failures.append('the smoke test runs on no emulator at minSdk %s (api levels: %s)' % (min_sdk, sorted(levels)))
if not levels & {'35', '36'}:
    failures.append('the smoke test runs on no emulator at API 35 or 36 (api levels: %s)' % sorted(levels))
if not re.search(r'zipalign"? -c -P 16\b', text):
    failures.append('no "zipalign -c -P 16" of the built APK')
if not re.search(r'readelf -lW?\b', text):
    failures.append("no readelf of the built library's LOAD segments")
for line in failures:
    print('FAIL: workflow:', line)
if not failures:
    print('workflow: smoke test on API %s; zipalign -c -P 16 and readelf on the built library' % ', '.join(sorted(levels, key=int)))
sys.exit(1 if failures else 0)
