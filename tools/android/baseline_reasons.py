#!/usr/bin/env python3
"""Every issue in lint's baseline has the reason it stays: a comment just before it.

  baseline_reasons.py LINT_BASELINE
"""
import sys
import xml.etree.ElementTree as ET

parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
issues = list(ET.parse(sys.argv[1], parser).getroot())
failures = []
count = 0
for before, item in zip([None] + issues, issues):
    if item.tag != 'issue':
        continue
    count += 1
    if before is None or before.tag is not ET.Comment or len(before.text.split()) < 5:
        failures.append('%s (%s) has no reason in a comment before it' % (item.get('id'), item.get('message')))
for line in failures:
    print('FAIL: lint baseline:', line)
if not failures:
    print('lint baseline: %d warnings, each with why it stays' % count)
sys.exit(1 if failures else 0)
