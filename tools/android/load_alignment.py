#!/usr/bin/env python3
"""Every LOAD segment of a shared object aligned to at least a page size (readelf -lW).

  load_alignment.py LIBRARY MIN_ALIGN

Android 15 devices with 16 KB memory pages cannot load a library whose LOAD segments are
aligned to 4 KB; Google Play refuses such an app targeting Android 15 or later.
"""
import subprocess
import sys

library, least = sys.argv[1], int(sys.argv[2])
program = subprocess.run(['readelf', '-lW', library], check=True, capture_output=True, text=True).stdout
aligns = [int(line.split()[-1], 16) for line in program.splitlines() if line.split()[:1] == ['LOAD']]
if not aligns:
    sys.exit('FAIL: %s has no LOAD segment' % library)
short = [a for a in aligns if a < least]
for a in short:
    print('FAIL: %s has a LOAD segment aligned to %d bytes, less than %d' % (library, a, least))
if not short:
    print('%s: %d LOAD segments, each aligned to %s bytes (at least %d)'
          % (library.rsplit('/', 1)[-1], len(aligns), '/'.join(str(a) for a in sorted(set(aligns))), least))
sys.exit(1 if short else 0)
