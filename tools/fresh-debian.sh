#!/usr/bin/env bash
# Proves the README's quick start on a fresh Debian 12: a minimal bookworm (debootstrap
# --variant=minbase, kept as a tarball under /tmp for the next run) gets a clone of the current
# commit, and the quick start's two commands, read from the README, run in it one after the
# other in a chroot with /proc, /sys and /dev. Prints each command's exit status and time,
# whether the first one left its screenshot, and how many packages each installed; exits
# non-zero when either fails. Run it as root after changing what is installed, a preset or a
# build option. It installs about a thousand packages, so it is not part of CI.
#
#   tools/fresh-debian.sh           the chroot and its logs go under a new folder in /tmp
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD
if (($(id -u) != 0)); then
  echo "fresh-debian: needs root (debootstrap, mount, chroot)" >&2
  exit 1
fi

source tools/minimal_bookworm.sh fresh-debian
tarball=$(minimal_bookworm_tarball)

work=$(mktemp -d /tmp/race-fresh.XXXXXX)
root=$work/root
mounted=()
# Unmounts in reverse order, and removes the chroot only once nothing is mounted below it.
clean_up() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" || true
  done
  remove_unless_mounted "$root"
}
trap clean_up EXIT
trap 'exit 130' INT TERM HUP

mkdir "$root"
tar -C "$root" -xf "$tarball"

copy_in "$root" /etc/resolv.conf /etc/apt/sources.list /etc/apt/sources.list.d \
  /etc/apt/apt.conf.d /usr/local/share/ca-certificates /etc/ssl/certs/ca-certificates.crt \
  /etc/npmrc /usr/etc/npmrc /root/.npmrc

git clone --quiet --no-hardlinks "$repository" "$root/root/race"
git -C "$root/root/race" checkout --quiet --detach "$(git rev-parse HEAD)"

mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys"
mounted+=("$root/sys")
# A slave of the machine's /dev, so that unmounting it never unmounts the machine's own.
mount --rbind --make-rslave /dev "$root/dev"
mounted+=("$root/dev")

# The quick start's two commands, as the README's first shell block after its heading has them.
mapfile -t commands < <(awk '/^## Quick start/ { section = 1 } section && /^```sh/ { block = 1; next }
  block && /^```/ { exit } block { sub(/[ \t]*#.*/, ""); if ($0 != "") print }' README.md)
if ((${#commands[@]} != 2)); then
  echo "fresh-debian: the README's quick start has ${#commands[@]} commands, not 2" >&2
  exit 1
fi

in_chroot() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/race && $1"
}
package_count() { in_chroot "dpkg-query -W -f='\${Status}\n' | grep -c 'install ok installed'"; }

failed=0
report=()
for command in "${commands[@]}"; do
  log=$work/$(basename "${command%% *}" .sh).log
  before=$(package_count)
  echo "== $command (log: $log)"
  start=$SECONDS
  status=0
  in_chroot "$command" </dev/null >"$log" 2>&1 || status=$?
  elapsed=$((SECONDS - start))
  line="$command: exit $status in $((elapsed / 60)) min $((elapsed % 60)) s, $(($(package_count) - before)) packages installed"
  if [[ $command == "${commands[0]}" ]]; then
    shot=$(sed -n 's/^The calculator.s window, as shown on .*: \(\/.*\)$/\1/p' "$log" | tail -1)
    if [[ -n $shot && -s $root$shot ]]; then
      cp "$root$shot" "$work/screenshot.png"
      line+=", screenshot $work/screenshot.png"
    else
      line+=", no screenshot"
      ((status != 0)) || status=1
    fi
  fi
  ((status == 0)) || failed=1
  tail -5 "$log"
  report+=("$line")
done

echo "== the quick start on a fresh Debian 12 ($(package_count) packages at the end)"
printf '%s\n' "${report[@]}"
echo "logs: $work"
exit "$failed"
