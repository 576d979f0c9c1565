#!/usr/bin/env bash
# install_layout_test.sh BUILD_DIR APP_ID VERSION BUILT_RACE_TABLE
# Installs the build into a scratch prefix and checks what a desktop finds there: exactly the
# expected files, a desktop entry and a metainfo file that their validators pass and that point
# at each other, the entry's command and icon where it names them, and a race-table that still
# runs once installed and prints what the built one prints.
set -euo pipefail
build=$1 app_id=$2 version=$3 built_table=$4

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$stage/usr" >/dev/null
cd "$stage/usr"

desktop=share/applications/race.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
wanted=$(printf '%s\n' bin/race bin/race-table "$desktop" \
  share/icons/hicolor/32x32/apps/race.png "$metainfo" share/doc/race/copyright \
  share/doc/race/changelog.gz share/man/man1/race.1.gz share/man/man1/race-table.1.gz \
  share/lintian/overrides/race | sort)
installed=$(find . -type f -printf '%P\n' | sort)
if [[ $installed != "$wanted" ]]; then
  fail "installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$wanted") <(echo "$installed") >&2 || true
fi

# A hint is a failure too: the entry should come out of the validator without a remark.
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $report ]]; then
  fail "desktop-file-validate: $report"
fi
if ! report=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  fail "appstreamcli validate: $report"
fi

entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ -x bin/$(entry Exec) ]] || fail "Exec=$(entry Exec) is not an installed program"
[[ -f share/icons/hicolor/32x32/apps/$(entry Icon).png ]] ||
  fail "Icon=$(entry Icon) has no PNG in the hicolor theme"
[[ $(entry Terminal) == false ]] || fail "Terminal=$(entry Terminal), the window needs none"

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[[ $launchable == "$(basename "$desktop")" ]] ||
  fail "metainfo launches '$launchable', the entry is $(basename "$desktop")"
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "metainfo has no release $version"

# Each manual page has the sections a reader looks for, in their usual order, renders without
# a warning, and gives the whatis line that apropos and lintian read.
for page in race race-table; do
  file=share/man/man1/$page.1.gz
  sections=$(zcat "$file" | sed -n 's/^\.SH *"\{0,1\}\([^"]*\)"\{0,1\} *$/\1/p' | tr '\n' ,)
  wanted="NAME,SYNOPSIS,DESCRIPTION,OPTIONS,EXIT STATUS,ENVIRONMENT,SEE ALSO,"
  [[ $sections == "$wanted" ]] || fail "$page.1 has the sections $sections, not $wanted"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$file" 2>&1 >/dev/null) ||
    fail "man cannot show $page.1"
  [[ -z $warnings ]] || fail "man warns about $page.1: $warnings"
  whatis=$(lexgrog "$file" 2>&1) || true
  [[ $whatis == *": \"$page - "?*'"' ]] || fail "lexgrog finds no whatis line in $page.1: $whatis"
done

for text in 1 0.1 -7 x; do
  if ! diff <(bin/race-table -- "$text" 2>&1; echo "exit $?") \
    <("$built_table" -- "$text" 2>&1; echo "exit $?") >&2; then
    fail "installed race-table $text differs from the built one (< installed, > built)"
  fi
done
if missing=$(ldd bin/race bin/race-table | grep 'not found'); then
  fail "installed programs miss libraries: $missing"
fi

((failures == 0))
