#!/usr/bin/env bash
# tools/package-test.sh [BUILD_DIR]: builds the .deb from a finished build (default: build),
# has lintian check it at every level and hardening-check its programs, checks what makes it
# reproducible that is cheap to see (no build path in the programs, the commit's time on every
# member and file; tools/reproducible.sh builds it twice), installs it on this machine with
# apt-get as a user would, and checks the installed programs against the built ones:
# race-table's output, and the window of race on a virtual X server, computing with 1 and
# closed with exit code 0. The package is removed again at the end, whatever the outcome.
# Needs root; CI (.ci/run) calls it after tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if dpkg-query -W -f='${Status}' race 2>/dev/null | grep -q "install ok installed"; then
  echo "package-test: a race package is installed already; remove it first (apt-get purge race)" >&2
  exit 1
fi

rm -f "$build"/race_*.deb
packed=$(cd "$build" && cpack -G DEB)
deb=$(realpath "$build"/race_*.deb)

# The libraries that dpkg-shlibdeps must have found, and what the window loads unlinked; no
# package that nothing loads.
depends=$(dpkg-deb -f "$deb" Depends)
echo "package-test: $(basename "$deb") depends on: $depends"
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo \
  fonts-dejavu-extra; do
  if ! grep -qxF "$package" <<<"$depended"; then
    echo "package-test: Depends lacks $package" >&2
    exit 1
  fi
done
if grep -qxF qt6-qpa-plugins <<<"$depended"; then
  echo "package-test: Depends names qt6-qpa-plugins, which holds no plugin the window loads" >&2
  exit 1
fi
# The toolkit's public API only: its private API would tie the package to one Qt upload.
if grep -qxF qt6-base-abi <<<"$depended"; then
  echo "package-test: Depends names qt6-base-abi: the program uses Qt's private API" >&2
  exit 1
fi
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == qt6-wayland ]] || {
  echo "package-test: Recommends is '$recommends', expected qt6-wayland" >&2
  exit 1
}

# Not a single tag at lintian's default level: no error, no warning. This script runs as root,
# which lintian would otherwise remark on.
if ! report=$(lintian --allow-root --fail-on error,warning "$deb" 2>&1) || [[ -n $report ]]; then
  echo "package-test: lintian: $report" >&2
  exit 1
fi
# Nor at its every level: hardening, manual pages and the rest.
if ! report=$(lintian --allow-root -I --pedantic "$deb" 2>&1) || [[ -n $report ]]; then
  echo "package-test: lintian -I --pedantic: $report" >&2
  exit 1
fi
echo "package-test: lintian reports nothing, at pedantic either"

# Hardened as Debian builds: PIE, a stack protector, fortified calls, read-only relocations
# bound at the start. race-table has no call that fortification could check (its lintian
# override says why). Control-flow protection is not among Debian 12's flags.
unpacked=$(mktemp -d)
shots=$(mktemp -d)
trap 'rm -rf "$unpacked" "$shots"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if ! report=$(hardening-check --nocfprotection "$unpacked/usr/bin/race" &&
  hardening-check --nocfprotection --nofortify "$unpacked/usr/bin/race-table"); then
  echo "package-test: not hardened: $report" >&2
  exit 1
fi
echo "package-test: both programs hardened"

# Reproducible: no path of this machine's folders in the programs' code or debug information,
# and the commit's time (or the caller's SOURCE_DATE_EPOCH) on every member of the .deb and
# every file in it.
for binary in "$build/app/race" "$build/cli/race-table"; do
  for folder in "$PWD" "$(realpath "$build")"; do
    if grep -qaF "$folder" "$binary"; then
      echo "package-test: $binary holds the path $folder" >&2
      exit 1
    fi
  done
done
epoch=$(sed -n 's/^-- SOURCE_DATE_EPOCH \([0-9]*\): .*/\1/p' <<<"$packed")
wanted=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo "$epoch")}
if [[ -z $epoch || $epoch != "$wanted" ]]; then
  echo "package-test: cpack packed at the time '$epoch', not at the commit's $wanted" >&2
  exit 1
fi
if ! report=$(python3 - "$deb" "$epoch" <<'EOF'
import io, sys, tarfile
deb, epoch = sys.argv[1], int(sys.argv[2])
data = open(deb, "rb").read()
position, wrong = 8, []
while position < len(data):  # ar: a 60-byte header, the member, padded to an even size
    header = data[position:position + 60]
    name, mtime, size = header[:16].decode().strip(), int(header[16:28]), int(header[48:58])
    body = data[position + 60:position + 60 + size]
    position += 60 + size + size % 2
    if mtime != epoch:
        wrong.append(f"{name} at {mtime}")
    if ".tar" in name:
        gzip_mtime = int.from_bytes(body[4:8], "little")
        if body[:2] == b"\x1f\x8b" and gzip_mtime not in (0, epoch):
            wrong.append(f"{name}'s gzip header at {gzip_mtime}")
        with tarfile.open(fileobj=io.BytesIO(body)) as tar:
            wrong += [f"{name}: {m.name} at {m.mtime}" for m in tar if m.mtime != epoch]
print("\n".join(wrong))
sys.exit(1 if wrong else 0)
EOF
); then
  echo "package-test: not every time in the .deb is $epoch:" >&2
  echo "$report" >&2
  exit 1
fi
echo "package-test: no build path in the programs; every time in the .deb is $epoch"

trap 'rm -rf "$unpacked" "$shots"; apt-get purge -y -qq race >/dev/null' EXIT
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

# The installed window does the whole job and ends with exit code 0; with results it looks
# exactly like the window of the build, but for the edit field, whose caret blinks.
run_job() {  # program, screenshot
  if ! bash tests/ui/race_job_under_xvfb.sh "$1" "$2" >"$shots/job.log" 2>&1; then
    echo "package-test: $1 under Xvfb: $(cat "$shots/job.log")" >&2
    failures=$((failures + 1))
    return
  fi
  convert "$2" -fill black -draw "rectangle 120,212 240,232" "$2"  # Edit1: 121 x 21 at 120, 212
}
run_job /usr/bin/race "$shots/installed.png"
run_job "$build/app/race" "$shots/built.png"
if ! differing=$(compare -metric AE "$shots/installed.png" "$shots/built.png" null: 2>&1) ||
  [[ $differing != 0 ]]; then
  echo "package-test: the installed window differs from the built one: $differing pixels" >&2
  failures=$((failures + 1))
fi

if ((failures)); then
  exit 1
fi
echo "package-test: the installed package works"
