"""The page's scripts and style sheet without what only their readers need: whole-line
comments, indentation and blank lines. Line by line, so that no statement runs into the next
one; the lines of a template literal that spans lines are kept as they are."""
import re


def _backticks(line):
    return len(re.findall(r'(?<!\\)`', line))


def compact_script(text):
    kept = []
    in_template = False
    for line in text.splitlines():
        if in_template:
            kept.append(line)
        else:
            stripped = line.strip()
            if stripped and not stripped.startswith('//'):
                kept.append(stripped)
        if _backticks(line) % 2:
            in_template = not in_template
    return '\n'.join(kept) + '\n'


def compact_style(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return '\n'.join(line.strip() for line in text.splitlines() if line.strip()) + '\n'
