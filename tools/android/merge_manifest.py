#!/usr/bin/env python3
"""The merged manifest, as the Android Gradle plugin's manifest merger writes it for the app.

  merge_manifest.py SOURCE_MANIFEST OUTPUT APPLICATION_ID MIN TARGET VERSION_CODE VERSION_NAME [LIBRARY_MANIFEST...]
  merge_manifest.py --app-only SOURCE_MANIFEST OUTPUT APPLICATION_ID MIN TARGET VERSION_CODE VERSION_NAME

What the merger does for this app: the package, the version and the SDK levels from
build.gradle (a <uses-sdk> first in the manifest), ${applicationId} filled in, and from each
library's manifest its permissions, the permissions it uses, and the attributes of its
<application> the app's does not set (androidx.core's appComponentFactory). The app's own
comments stay.

--app-only writes the app's own manifest with build.gradle's numbers, every line where it was
(what lint reports on when Gradle runs it, the levels coming from Gradle's model), so that
lint's lines are the source's lines.
"""
import re
import sys
import xml.etree.ElementTree as ET

ANDROID = 'http://schemas.android.com/apk/res/android'
ET.register_namespace('android', ANDROID)


def attr(name):
    return '{%s}%s' % (ANDROID, name)


def parse(path):
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
    return ET.parse(path, parser).getroot()


def fill(element, application_id):
    for key, value in element.attrib.items():
        element.set(key, value.replace('${applicationId}', application_id))
    for child in element:
        if isinstance(child.tag, str):
            fill(child, application_id)


def merge_library(manifest, library, application_id):
    fill(library, application_id)
    names = {(e.tag, e.get(attr('name'))) for e in manifest if isinstance(e.tag, str)}
    application = manifest.find('application')
    at = list(manifest).index(application)
    while at > 0 and manifest[at - 1].tag is ET.Comment:  # the application's own comment stays on it
        at -= 1
    for element in library:
        if element.tag in ('permission', 'uses-permission') and (element.tag, element.get(attr('name'))) not in names:
            element.tail = '\n\n    '
            manifest.insert(at, element)
            at += 1
        elif element.tag == 'application':
            for key, value in element.attrib.items():
                application.attrib.setdefault(key, value)


def app_only(source, output, application_id, min_sdk, target_sdk, version_code, version_name):
    with open(source, encoding='utf-8') as f:
        text = f.read()
    numbers = ('<manifest\\1 package="%s" android:versionCode="%s" android:versionName="%s">'
               '<uses-sdk android:minSdkVersion="%s" android:targetSdkVersion="%s" />'
               % (application_id, version_code, version_name, min_sdk, target_sdk))
    text, found = re.subn(r'<manifest(\s[^>]*)>', numbers, text.replace('${applicationId}', application_id), count=1)
    if not found:
        raise SystemExit('merge_manifest: %s has no <manifest> element' % source)
    with open(output, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    if sys.argv[1] == '--app-only':
        return app_only(*sys.argv[2:9])
    source, output, application_id, min_sdk, target_sdk, version_code, version_name = sys.argv[1:8]
    manifest = parse(source)
    fill(manifest, application_id)
    manifest.set('package', application_id)
    manifest.set(attr('versionCode'), version_code)
    manifest.set(attr('versionName'), version_name)
    uses_sdk = ET.Element('uses-sdk', {attr('minSdkVersion'): min_sdk, attr('targetSdkVersion'): target_sdk})
    uses_sdk.tail = '\n\n    '
    manifest.insert(0, uses_sdk)
    for library in sys.argv[8:]:
        merge_library(manifest, parse(library), application_id)
    ET.ElementTree(manifest).write(output, encoding='utf-8', xml_declaration=True)


if __name__ == '__main__':
    main()
