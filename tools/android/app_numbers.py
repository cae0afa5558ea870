#!/usr/bin/env python3
"""The app's numbers, read from proj.android-studio/app/build.gradle, the one place they are set.

  app_numbers.py GRADLE values                  compileSdk, minSdk, targetSdk, versionCode and
                                                versionName, one a line in that order
  app_numbers.py GRADLE badging APK [AAPT2]     the package's badging (aapt2) names those numbers
  app_numbers.py GRADLE manifest SOURCE         the source manifest sets none of them itself

The check links, dexes, lints and tests with these numbers and then reads them back from
what it built, so a changed build.gradle reaches every product, and a product that says
otherwise fails.
"""
import re
import subprocess
import sys

NAMES = ('compileSdk', 'minSdk', 'targetSdk', 'versionCode', 'versionName')


def read_numbers(gradle_path):
    with open(gradle_path, encoding='utf-8') as f:
        text = re.sub(r'//[^\n]*', '', f.read())
    numbers = {}
    for name in NAMES:
        # Groovy's "minSdk 24", "minSdk = 24" and "versionName '1.0'" / "\"1.0\"".
        found = re.findall(r'^\s*%s\s*=?\s*(\d+|\'[^\']*\'|"[^"]*")\s*$' % name, text, re.M)
        if len(found) != 1:
            raise SystemExit('app_numbers: %s is set %d times in %s, not once' % (name, len(found), gradle_path))
        numbers[name] = found[0].strip('\'"')
    for name in NAMES[:4]:
        if not numbers[name].isdigit():
            raise SystemExit('app_numbers: %s is %r, not a number' % (name, numbers[name]))
    if not re.fullmatch(r'[\w.+-]+', numbers['versionName']):
        raise SystemExit('app_numbers: versionName %r has more than letters, digits and .+-_' % numbers['versionName'])
    return numbers


# Google Play takes no new app or update below this target from 31 August 2026 on.
PLAY_LEAST_TARGET = 36


def level_failures(numbers):
    """The levels' own rules: a target the store takes, the one the check tests at, and a
    minimum below it."""
    compile_sdk, min_sdk, target_sdk = (int(numbers[n]) for n in ('compileSdk', 'minSdk', 'targetSdk'))
    failures = []
    if target_sdk < PLAY_LEAST_TARGET:
        failures.append('targetSdk %d in build.gradle: Google Play takes no app or update below %d'
                        % (target_sdk, PLAY_LEAST_TARGET))
    if target_sdk != compile_sdk:
        failures.append('targetSdk %d in build.gradle is not compileSdk %d: the app is compiled and tested at '
                        '%d, and would run in the compatibility modes of %d' % (target_sdk, compile_sdk,
                                                                               compile_sdk, target_sdk))
    if min_sdk > target_sdk:
        failures.append('minSdk %d in build.gradle is above targetSdk %d' % (min_sdk, target_sdk))
    return failures


def badging_failures(numbers, badging):
    wanted = {
        'versionCode': "versionCode='%s'" % numbers['versionCode'],
        'versionName': "versionName='%s'" % numbers['versionName'],
        'compileSdk': "compileSdkVersion='%s'" % numbers['compileSdk'],
        'minSdk': "minSdkVersion:'%s'" % numbers['minSdk'],
        'targetSdk': "targetSdkVersion:'%s'" % numbers['targetSdk'],
    }
    return ['%s: build.gradle says %s, the package does not (%s)' % (name, numbers[name], line)
            for name, line in wanted.items() if line not in badging]


def manifest_failures(xmltree):
    # A number in the manifest itself would stand beside build.gradle's: Gradle warns, the
    # merged manifest takes build.gradle's, and the reader of the manifest is misled.
    own = ('versionCode', 'versionName', 'minSdkVersion', 'targetSdkVersion', 'uses-sdk')
    return ['the source manifest sets %s; only build.gradle does' % name for name in own if name in xmltree]


def main():
    numbers = read_numbers(sys.argv[1])
    mode = sys.argv[2]
    if mode == 'values':
        failures = level_failures(numbers)
        for line in failures:
            print('FAIL:', line, file=sys.stderr)
        print('\n'.join(numbers.values()))
        return 1 if failures else 0
    if mode == 'badging':
        badging = subprocess.run([sys.argv[4] if len(sys.argv) > 4 else 'aapt2', 'dump', 'badging', sys.argv[3]],
                                 check=True, capture_output=True, text=True).stdout
        failures = badging_failures(numbers, badging)
    elif mode == 'manifest':
        with open(sys.argv[3], encoding='utf-8') as f:
            failures = manifest_failures(re.sub(r'<!--.*?-->', '', f.read(), flags=re.S))
    else:
        raise SystemExit('app_numbers: unknown mode %s' % mode)
    for line in failures:
        print('FAIL:', line)
    if not failures:
        print('%s: %s as build.gradle says' % (sys.argv[3].rsplit('/', 1)[-1],
                                                ', '.join('%s %s' % kv for kv in numbers.items())))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
