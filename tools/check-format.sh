#!/usr/bin/env bash
# Fails when a C++ or JavaScript file of the tree differs from what clang-format makes of it with
# the project's .clang-format, or when a JavaScript module does not parse, and names the files.
# tools/check-format.sh --fix formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tree's own files, git or no git; none found is a failure, never "0 files formatted".
listing=$(python3 tools/source_files.py .cpp .h .js .mjs)
mapfile -t files <<<"$listing"
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over all files; its warnings name each file that would change.
mapfile -t drifted < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
                       sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if ((${#drifted[@]})); then
  echo "not formatted as .clang-format says (tools/check-format.sh --fix):" >&2
  printf '  %s\n' "${drifted[@]}" >&2
  exit 1
fi
# Every script is an ES module; node parses each one as such without running it.
broken=0
for file in "${files[@]}"; do
  [[ $file == *.js || $file == *.mjs ]] || continue
  node --input-type=module --check <"$file" 2>/dev/null || {
    echo "not a valid ES module: $file" >&2
    broken=1
  }
done
((broken == 0)) || exit 1
echo "${#files[@]} files formatted as .clang-format says, every script a valid module"
