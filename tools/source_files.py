#!/usr/bin/env python3
"""Lists the project's own source files by walking its tree, so that the checks need no git.

    tools/source_files.py .cpp .h      prints the matching paths, relative to the top, sorted

Build folders, installed node modules and hidden folders are not sources."""
import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SKIPPED = ('node_modules',)


def _is_source_folder(part):
    return not (part.startswith('.') or part.startswith('build') or part in SKIPPED)


def source_files(suffixes):
    """The files under the top whose names end in one of `suffixes`, as sorted relative paths.
    Raises when there are none: a check that read nothing must not pass."""
    found = []
    for folder, subfolders, names in os.walk(ROOT):
        subfolders[:] = [name for name in subfolders if _is_source_folder(name)]
        relative = Path(folder).relative_to(ROOT)
        found += [(relative / name).as_posix() for name in names if name.endswith(tuple(suffixes))]
    found.sort()
    if not found:
        raise FileNotFoundError(f'no {" or ".join(suffixes)} file under {ROOT}')
    return found


def main():
    try:
        print('\n'.join(source_files(sys.argv[1:])))
    except FileNotFoundError as error:
        print(f'source_files: {error}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
