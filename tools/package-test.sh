#!/usr/bin/env bash
# tools/package-test.sh [BUILD_DIR]: builds the .deb from a finished build (default: build),
# installs it on this machine with apt-get as a user would, and checks the installed programs
# against the built ones. The package is removed again at the end, whatever the outcome.
# Needs root; CI (.ci/run) calls it after tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if dpkg-query -W -f='${Status}' race 2>/dev/null | grep -q "install ok installed"; then
  echo "package-test: a race package is installed already; remove it first (apt-get purge race)" >&2
  exit 1
fi

rm -f "$build"/race_*.deb
(cd "$build" && cpack -G DEB) >/dev/null
deb=$(realpath "$build"/race_*.deb)

# The libraries that dpkg-shlibdeps must have found, and what the window loads unlinked.
depends=$(dpkg-deb -f "$deb" Depends)
echo "package-test: $(basename "$deb") depends on: $depends"
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo \
  qt6-qpa-plugins fonts-dejavu-extra; do
  if ! grep -qxF "$package" <<<"$depended"; then
    echo "package-test: Depends lacks $package" >&2
    exit 1
  fi
done

trap 'apt-get purge -y -qq race >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null

failures=0
for text in 1 0.1 -7 x; do
  if ! diff <(/usr/bin/race-table -- "$text" 2>&1; echo "exit $?") \
    <("$build/cli/race-table" -- "$text" 2>&1; echo "exit $?"); then
    echo "package-test: installed race-table $text differs from the built one" >&2
    failures=$((failures + 1))
  fi
done
for installed in /usr/bin/race /usr/share/applications/race.desktop \
  /usr/share/icons/hicolor/32x32/apps/race.png; do
  [[ -e $installed ]] || { echo "package-test: $installed is missing" >&2; failures=$((failures + 1)); }
done
if missing=$(ldd /usr/bin/race /usr/bin/race-table | grep 'not found'); then
  echo "package-test: installed programs miss libraries: $missing" >&2
  failures=$((failures + 1))
fi

if ((failures)); then
  exit 1
fi
echo "package-test: the installed package works"
