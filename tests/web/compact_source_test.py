"""The page's compacted scripts and style sheet mean what their sources mean: comment lines,
indentation and blank lines go; a template literal's lines and a "//" inside a statement stay."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'tools' / 'web_page'))
from compact_source import compact_script, compact_style  # noqa: E402

CASES = [
    (compact_script, '// why\n  const a = 1;  \n\n    // more\n  f(a);\n', 'const a = 1;\nf(a);\n'),
    (compact_script, "  const url = 'http://host/';  // kept: not a whole line\n",
     "const url = 'http://host/';  // kept: not a whole line\n"),
    (compact_script, '  const t = `first\n    // not a comment\n\n  last`;\n  g();\n',
     'const t = `first\n    // not a comment\n\n  last`;\ng();\n'),
    (compact_script, '  const one = `a` + `b`;\n    h();\n', 'const one = `a` + `b`;\nh();\n'),
    (compact_style, '/* why\n   more */\n#A {\n  color: red;  /* note */\n}\n\n',
     '#A {\ncolor: red;\n}\n'),
]


def main():
    failed = 0
    for compact, source, expected in CASES:
        got = compact(source)
        if got != expected:
            failed += 1
            print(f'{compact.__name__}({source!r}) gave {got!r}, expected {expected!r}')
    print(f'{len(CASES) - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
