#!/usr/bin/env python3
"""Fails when a source file includes a header of a floor above its own.

Each floor may include itself and the floors listed for it, which are the libraries its
CMakeLists links. Files outside the floors (tests, benchmarks, fuzz targets, tools other than
the description compiler) may include anything. The platform-free floors include no Qt."""
import re
import sys

from source_files import ROOT, source_files

# Floor: the floors below it that it may use. The longest matching prefix names a file's floor.
FLOORS = {
    'core/': [],
    'rules/': ['core/'],
    'components/look/': [],
    'components/keyboard/': ['rules/', 'core/'],
    'components/graphics/': ['core/'],
    'components/stored/': ['components/look/', 'core/'],
    'components/controls/grid/': ['components/keyboard/', 'components/stored/',
                                  'components/look/', 'rules/', 'core/'],
    'components/controls/': ['components/controls/grid/', 'components/keyboard/',
                             'components/graphics/', 'components/stored/', 'components/look/',
                             'rules/', 'core/'],
    'components/shell/': ['components/controls/', 'components/keyboard/', 'components/graphics/',
                          'components/stored/', 'components/look/', 'rules/', 'core/'],
    'ui/': ['components/', 'rules/', 'core/'],
    'app/': ['ui/', 'components/', 'rules/', 'core/'],
    'cli/': ['core/'],
    'web/': ['rules/', 'core/'],
    'tools/form_compiler/': ['components/stored/stored_form_format.h'],
}
PLATFORM_FREE = ['core/', 'rules/', 'cli/', 'web/', 'tools/form_compiler/',
                 'components/stored/stored_form_format.h', 'components/shell/application_error_text']

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)


def floor_of(path):
    matches = [floor for floor in FLOORS if path.startswith(floor)]
    return max(matches, key=len) if matches else None


def main():
    try:
        files = source_files(['.cpp', '.h'])
    except FileNotFoundError as error:
        print(f'check-layers: {error}', file=sys.stderr)
        return 1
    faults = []
    for path in files:
        floor = floor_of(path)
        if floor is None:
            continue
        allowed = [floor] + FLOORS[floor]
        free = any(path.startswith(prefix) for prefix in PLATFORM_FREE)
        text = (ROOT / path).read_text(encoding='utf-8')
        for kind, header in INCLUDE.findall(text):
            if kind == '<':
                if free and header.startswith('Q'):
                    faults.append(f'{path}: includes <{header}>, but its floor has no Qt')
                continue
            if '/' in header and not any(header.startswith(prefix) for prefix in allowed):
                faults.append(f'{path}: includes "{header}", above its floor {floor}')
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f'{len(files)} files: every include stays on its floor or below')
    return 0


if __name__ == '__main__':
    sys.exit(main())
