#!/usr/bin/env bash
# Builds the .deb of the current commit twice, as the README builds it (the default preset,
# then cpack), from two clones at paths of different lengths, and compares the two byte for
# byte. The second build runs 400 days later by a shifted clock (faketime), under umask 077,
# in another time zone and locale. Neither build is given SOURCE_DATE_EPOCH: the build takes
# the commit's time itself. Prints both checksums; where they differ, names each file that
# differs (diffoscope, or a list without it) and exits 1.
#
# It builds everything twice, so it is not part of CI. Uncommitted changes are not built: commit
# them first. The clones and their logs are removed when the two agree, kept when not.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test release

[[ -z $(git status --porcelain --untracked-files=no) ]] ||
  echo "reproducible: uncommitted changes are left out; this builds $(git rev-parse --short HEAD)" >&2

work=$(mktemp -d /tmp/race-reproducible.XXXXXX)
first=$work/a/race
second=$work/a-second-clone-at-a-longer-path/race
for clone in "$first" "$second"; do
  git clone --quiet --no-hardlinks "$PWD" "$clone"
  git -C "$clone" checkout --quiet --detach "$(git rev-parse HEAD)"
done

# build CLONE UMASK [PREFIX...]: the README's build and package commands, run under PREFIX.
build() {
  local clone=$1 mask=$2
  shift 2
  echo "reproducible: building in $clone (log: $clone.log)"
  (cd "$clone" && umask "$mask" && env -u SOURCE_DATE_EPOCH "$@" bash -c \
    'cmake --preset default && cmake --build --preset default && cpack --config build/CPackConfig.cmake') \
    >"$clone.log" 2>&1 || { echo "reproducible: the build failed, see $clone.log" >&2; exit 1; }
}
build "$first" 022
build "$second" 077 faketime -f +400d env TZ=Pacific/Kiritimati LC_ALL=ru_RU.UTF-8

debs=("$first"/race_*.deb "$second"/race_*.deb)
sha256sum "${debs[@]}"
if cmp -s "${debs[@]}"; then
  echo "reproducible: the two .deb files are identical"
  rm -rf "$work"
  exit 0
fi

echo "reproducible: the two .deb files differ; the builds are kept in $work" >&2
if command -v diffoscope >/dev/null; then
  diffoscope --text "$work/diffoscope.txt" "${debs[@]}" >/dev/null || true
  grep -E '^(│ )*(├── |--- )' "$work/diffoscope.txt" | head -50 >&2
  echo "reproducible: diffoscope's whole report: $work/diffoscope.txt" >&2
else
  for i in 0 1; do dpkg-deb -R "${debs[i]}" "$work/unpacked$i"; done
  diff -rq "$work/unpacked0" "$work/unpacked1" >&2 || true
fi
exit 1
