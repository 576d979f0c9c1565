#!/usr/bin/env python3
"""race-table's JSON and CSV read back by Python's own json and csv modules.

Each input line is also given to race-table alone, whose single table is the grid's texts;
the parsed JSON and CSV must hold exactly those texts, for several marks, with errors in the
middle, a partial overflow, CR LF, an empty line, bytes that are not UTF-8 and a last line
without its end.

Usage: read_back_test.py RACE_TABLE"""
import csv
import io
import json
import random
import subprocess
import sys

RACE_TABLE = sys.argv[1]
ENV = {'LC_ALL': 'C'}
HEADER = ['N', 'внутр.', 'внешн.']


def lines_for(mark):
    m = mark.encode()
    return [b'1', b' 2' + m + b'5 ', b'-0' + m + b'25', m + b'5', b'x', b'4E307', b'4' + m + b'5E307',
            b'1E309', b'', b'\xff\xfe1', b'\xe2\x82', b'\xed\xa0\x80', b'"quoted", \\ back', b'7',
            b'1' + m + b'5E-320', b'2' + m + b'5\r']


def run(arguments, given=b''):
    return subprocess.run([RACE_TABLE] + arguments, input=given, capture_output=True, env=ENV)


def grid_texts(mark, text):  # text: bytes
    """The rows and the message of the single table: what the grid shows for `text`."""
    single = run(['--decimal-mark', mark.encode(), b'--', text])
    lines = single.stdout.decode('utf-8').split('\n')
    assert lines[0].split('\t') == HEADER and lines[-1] == '', single.stdout
    rows = [line.split('\t') for line in lines[1:-1]]
    assert len(rows) == 7
    computed = [row for row in rows if row != ['', '', '']]
    message = single.stderr.decode('utf-8', 'replace').rstrip('\n') or None
    assert (single.returncode == 0) == (message is None) == (len(computed) == 7), single
    return computed, message


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def check_mark(mark):
    texts = lines_for(mark)
    # CR LF and LF by turns, and the last line without an end.
    given = b''.join(t + (b'\r\n' if i % 2 else b'\n') for i, t in enumerate(texts[:-1]))
    given += texts[-1]
    expected = [grid_texts(mark, t) for t in texts]
    status = 1 if any(message for _, message in expected) else 0

    as_json = run(['--format', 'json', '--decimal-mark', mark], given)
    check(as_json.returncode == status, f'json exit {as_json.returncode}')
    objects = [json.loads(line) for line in as_json.stdout.decode('utf-8').splitlines()]
    check(len(objects) == len(texts), f'{len(objects)} objects for {len(texts)} lines')
    for text, (rows, message), obj in zip(texts, expected, objects):
        check(list(obj) == ['D', 'rows', 'error'], obj)
        check(obj['D'] == text.decode('utf-8', 'replace'), (obj['D'], text))
        check([[str(r['N']), r['inner'], r['outer']] for r in obj['rows']] == rows, (text, obj))
        check(all(type(r['N']) is int for r in obj['rows']), obj)
        check(obj['error'] == message, (obj['error'], message))

    as_csv = run(['--format', 'csv', '--decimal-mark', mark], given)
    check(as_csv.returncode == status, f'csv exit {as_csv.returncode}')
    check(as_csv.stdout.count(b'\n') == as_csv.stdout.count(b'\r\n'), 'a line end other than CR LF')
    records = list(csv.reader(io.StringIO(as_csv.stdout.decode('utf-8'), newline='')))
    wanted = [['D'] + HEADER]
    for text, (rows, _) in zip(texts, expected):
        wanted += [[text.decode('utf-8')] + row for row in rows]
    check(records == wanted, f'csv with mark {mark!r}:\n{records}\n{wanted}')


def check_repair():
    """Random short byte strings, dense in UTF-8's edge bytes, against Python's own decoder."""
    rng = random.Random(7)
    edges = [0x61, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1,
             0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF]
    texts = [bytes(rng.choice(edges) for _ in range(rng.randint(1, 8))) for _ in range(5000)]
    as_json = run(['--format', 'json'], b'\n'.join(texts))
    objects = [json.loads(line) for line in as_json.stdout.decode('utf-8').splitlines()]
    check(len(objects) == len(texts), 'one object a line')
    for text, obj in zip(texts, objects):
        shown = text.decode('utf-8', 'replace')
        check(obj['D'] == shown, (text, obj['D'], shown))
        check(obj['error'] == f"'{shown}' is not a valid floating point value.", obj)


def main():
    check_repair()
    for mark in ['.', ',', '"', ';', '\\', "'"]:
        check_mark(mark)
    # One diameter in CSV or JSON is no single table: it has its D.
    check(run(['--format', 'csv', '1']).stdout.startswith(b'D,N,'), 'csv of one TEXT')
    check(json.loads(run(['--format', 'json', '1']).stdout)['D'] == '1', 'json of one TEXT')
    print('json and csv read back as the grid shows them, for 6 marks; U+FFFD as Python puts it')


main()
