"""Reads resources/unit1.form, the window description that tools/form_compiler compiles for the
desktop, into plain objects for the page: the same file for both editions."""
import re
from dataclasses import dataclass, field


@dataclass
class FormObject:
    name: str
    class_name: str
    properties: dict = field(default_factory=dict)
    children: list = field(default_factory=list)

    def child(self, name):
        return next(c for c in self.children if c.name == name)


_OBJECT = re.compile(r'object\s+(\w+)\s*:\s*(\w+)$')
_PROPERTY = re.compile(r'([\w.]+)\s*=\s*(.*)$')


def _value(text):
    """Integers, quoted strings, sets and integer lists; anything else stays its text."""
    if re.fullmatch(r'-?\d+', text):
        return int(text)
    if text.startswith("'"):
        return text[1:-1].replace("''", "'")
    if text.startswith('(') and text.endswith(')'):
        return [int(v) for v in text[1:-1].split(',')]
    if text.startswith('[') and text.endswith(']'):
        return [v.strip() for v in text[1:-1].split(',') if v.strip()]
    if text in ('True', 'False'):
        return text == 'True'
    return text


def _without_comment(line):
    """The line up to a "//" that is outside a quoted string."""
    quoted = False
    for i, c in enumerate(line):
        if c == "'":
            quoted = not quoted
        elif not quoted and line.startswith('//', i):
            return line[:i]
    return line


def read_form(path):
    stack = []
    root = None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = _without_comment(raw).strip()
            if not line:
                continue
            if m := _OBJECT.match(line):
                obj = FormObject(m[1], m[2])
                if stack:
                    stack[-1].children.append(obj)
                else:
                    root = obj
                stack.append(obj)
            elif line == 'end':
                stack.pop()
            elif m := _PROPERTY.match(line):
                stack[-1].properties[m[1]] = _value(m[2].strip())
            else:
                raise ValueError(f'{path}:{number}: cannot read "{line}"')
    return root
