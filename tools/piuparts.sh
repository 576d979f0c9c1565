#!/usr/bin/env bash
# Debian's piuparts on the .deb: in a minimal Debian 12 it installs the package with what it
# depends on, removes and purges it, and fails on anything left behind, changed or broken on
# the way. The chroot is made as tools/fresh-debian.sh makes its own, from the same tarball
# (tools/minimal_bookworm.sh), with the machine's apt sources, apt settings and certificates
# copied in, never bind-mounted. Needs root. It installs about a hundred packages in the
# chroot, so it is not part of CI.
#
#   tools/piuparts.sh [DEB]     DEB, or the .deb that cpack makes from build/
set -euo pipefail
cd "$(dirname "$0")/.."
if (($(id -u) != 0)); then
  echo "piuparts: needs root (debootstrap, mount, chroot)" >&2
  exit 1
fi
tools/install-deps.sh release

if (($# > 0)); then
  deb=$(realpath "$1")
else
  [[ -f build/CPackConfig.cmake ]] || { echo "piuparts: build first (tools/test.sh)" >&2; exit 1; }
  rm -f build/race_*.deb
  (cd build && cpack -G DEB) >/dev/null
  deb=$(realpath build/race_*.deb)
fi

source tools/minimal_bookworm.sh piuparts
mirror=$(debian_mirror)
tarball=$(minimal_bookworm_tarball)

work=$(mktemp -d /tmp/race-piuparts.XXXXXX)
trap 'remove_unless_mounted "$work"' EXIT
trap 'exit 130' INT TERM HUP

# piuparts starts from a gzipped tarball of the chroot: the minimal system with the machine's
# settings in it, copies that the chroot's packages may rewrite as they install.
root=$work/base
mkdir "$root"
tar -C "$root" -xf "$tarball"
copy_in "$root" /etc/resolv.conf /etc/apt/sources.list /etc/apt/sources.list.d \
  /etc/apt/apt.conf.d /usr/local/share/ca-certificates /etc/ssl/certs/ca-certificates.crt
tar -C "$root" -czf "$work/base.tgz" .
remove_unless_mounted "$root"

# No terminal on standard input: piuparts would bind it to the chroot's console.
log=$(mktemp /tmp/race-piuparts.XXXXXX.log)
echo "== piuparts $(basename "$deb") (log: $log)"
status=0
piuparts --basetgz="$work/base.tgz" --keep-sources-list --distribution=bookworm \
  --mirror="$mirror main" --tmpdir="$work" --log-file="$log" \
  "$deb" </dev/null >/dev/null 2>&1 || status=$?
# How many packages apt installed with the package, then piuparts' verdict.
awk '/ newly installed,/ { count = $3 }
  / INFO: Installation of .* ok$/ { print "piuparts: " count " packages installed with it"; exit }' "$log"
grep -E ' (ERROR|FAIL|PASS): ' "$log" | tail -20 || true
echo "piuparts: exit $status"
exit "$status"
