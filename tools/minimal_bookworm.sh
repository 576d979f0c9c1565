# Sourced, not run: a minimal Debian 12 for the scripts that prove something in one
# (tools/fresh-debian.sh, tools/piuparts.sh), made once by debootstrap --variant=minbase from
# the machine's own mirror and kept as a tarball under /tmp for every later run of either.
#
#   source tools/minimal_bookworm.sh NAME   NAME: the calling script's name in its messages
#   debian_mirror                           the machine's Debian mirror
#   minimal_bookworm_tarball                makes the tarball unless it is there; prints its path
#   copy_in ROOT PATH...                    the machine's files into the chroot at ROOT
#   has_mounts_under DIR, remove_unless_mounted DIR

minimal_bookworm_caller=$1

# The machine's own Debian mirror, so that the chroot reaches the registries the machine does.
debian_mirror() {
  local uri
  uri=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [[ -n $uri ]] || uri=$(awk '$1 == "deb" && $3 ~ /^bookworm/ { print $2; exit }' \
    /etc/apt/sources.list 2>/dev/null || true)
  [[ -n $uri ]] || { echo "$minimal_bookworm_caller: no Debian mirror in /etc/apt" >&2; exit 1; }
  echo "$uri"
}

has_mounts_under() { findmnt -rn -o TARGET | grep -q "^$1\(/\|$\)"; }
# Never deletes a folder with something still mounted in it.
remove_unless_mounted() {
  if has_mounts_under "$1"; then
    echo "$minimal_bookworm_caller: something is still mounted under $1; it is left in place" >&2
  else
    rm -rf "$1"
  fi
}

# Run it in a subshell of its own, tarball=$(minimal_bookworm_tarball): a folder it leaves
# half made is removed when that ends.
minimal_bookworm_tarball() {
  local tarball=/tmp/race-fresh-debian-bookworm-minbase.tar
  if [[ ! -s $tarball ]]; then
    command -v debootstrap >/dev/null || {
      apt-get update -qq
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
    } >&2
    base=$(mktemp -d /tmp/race-minimal-bookworm.XXXXXX)
    trap 'remove_unless_mounted "$base"' EXIT
    echo "Making a minimal Debian 12 in $base (once; kept as $tarball)" >&2
    debootstrap --variant=minbase bookworm "$base" "$(debian_mirror)" >"$base.log" 2>&1 ||
      { echo "$minimal_bookworm_caller: debootstrap failed, see $base.log" >&2; exit 1; }
    has_mounts_under "$base" &&
      { echo "$minimal_bookworm_caller: debootstrap left mounts in $base" >&2; exit 1; }
    tar -C "$base" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -f "$base.log"
  fi
  echo "$tarball"
}

# Copies, never bind mounts: the chroot's packages rewrite these files as they install.
# A folder's files go into the chroot's folder of the same name, which may exist already.
copy_in() {
  local root=$1 path
  shift
  for path in "$@"; do
    if [[ -d $path ]]; then
      mkdir -p "$root$path"
      cp -a "$path/." "$root$path/"
    elif [[ -e $path ]]; then
      mkdir -p "$root$(dirname "$path")"
      cp -a "$path" "$root$path"
    fi
  done
}
