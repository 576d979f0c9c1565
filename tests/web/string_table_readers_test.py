#!/usr/bin/env python3
"""The string table's readers give the same texts: the C++ table that the generator's rows
compile to, and the generator's JSON as the page's generator (Python) and the web tests
(JavaScript) read it; for the program's table and for a table of every escape. Any other
escape, and a TAB inside a text, are refused.

usage: string_table_readers_test.py NODE GENERATOR ESCAPES_PRINTER ESCAPES_JSON
                                    PROGRAM_PRINTER PROGRAM_JSON"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / 'tools/web_page'))
import make_page  # noqa: E402

ESCAPES = {
    1: 'CR LF\r\n and LF\n',
    2: 'a\tTAB, a backslash \\ and a backslash before n: \\n',
    3: '"quoted", \'apostrophes\', 100 % and %s',
    4: 'Кириллица, ü and €',
    5: '',
}
REFUSED = {
    '1\tan \\x escape\n': 'only \\r, \\n, \\t and \\\\ are escapes',
    '1\ta\\\\\\q\n': 'only \\r, \\n, \\t and \\\\ are escapes',
    '1\ta\tTAB\n': 'a TAB inside a text',
}
READ_STRINGS = '''
import {ReadStrings} from %s;
process.stdout.write(JSON.stringify([...ReadStrings(process.argv[1])]));
'''


def cpp_texts(printer):
    out = subprocess.run([printer], check=True, capture_output=True).stdout
    texts, at = {}, 0
    while at < len(out):
        id_end = out.index(b'\t', at)
        size_end = out.index(b'\t', id_end + 1)
        size = int(out[id_end + 1:size_end])
        texts[int(out[at:id_end])] = out[size_end + 1:size_end + 1 + size].decode('utf-8')
        at = size_end + 1 + size + 1
    return texts


def js_texts(node, strings_json):
    module = (REPOSITORY / 'tests/web/support/resources.mjs').as_uri()
    said = subprocess.run([node, '--input-type=module', '-e', READ_STRINGS % json.dumps(module),
                           str(strings_json)], check=True, capture_output=True, text=True).stdout
    return {number: text for number, text in json.loads(said)}


def same_texts(node, printer, strings_json):
    readers = {'C++': cpp_texts(printer), 'Python': make_page.read_strings(strings_json),
               'JavaScript': js_texts(node, strings_json)}
    faults = [f'{strings_json}: {name} reads {texts!r}, C++ {readers["C++"]!r}'
              for name, texts in readers.items() if texts != readers['C++']]
    if not readers['C++']:
        faults.append(f'{strings_json}: no texts')
    return readers['C++'], faults


def refusals(generator):
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        for line, reason in REFUSED.items():
            table = Path(folder) / 'strings.txt'
            table.write_text(line, encoding='utf-8')
            run = subprocess.run(['cmake', f'-DINPUT={table}', f'-DJSON_OUTPUT={folder}/s.json',
                                  '-P', generator], capture_output=True, text=True)
            if run.returncode == 0 or reason not in run.stderr:
                faults.append(f'{line!r} is not refused with "{reason}": {run.stderr}')
    return faults


def main():
    node, generator, escapes_printer, escapes_json, printer, strings_json = sys.argv[1:]
    escapes, faults = same_texts(node, escapes_printer, escapes_json)
    if escapes != ESCAPES:
        faults.append(f'the escapes read as {escapes!r}, not {ESCAPES!r}')
    faults += same_texts(node, printer, strings_json)[1]
    faults += refusals(generator)
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        print('C++, Python and JavaScript read the same texts; other escapes are refused')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
