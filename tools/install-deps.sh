#!/usr/bin/env bash
# Installs the Debian packages of the named sets, those that are missing. Safe to run again.
#
#   tools/install-deps.sh build            building the calculator and configuring its tests
#   tools/install-deps.sh display          showing it on a virtual X server, with a screenshot
#   tools/install-deps.sh web              building the web edition and picturing its page
#   tools/install-deps.sh test             every test tier and CI: all the sets above and its own
#   tools/install-deps.sh release          the release's proofs: tools/reproducible.sh and
#                                          tools/piuparts.sh (not CI)
#
# Sets never repeat each other's packages; the only set that brings others is test, which
# installs build, display and web as well, and the web tests' npm packages. tools/run.sh asks
# for build (and display where no display answers), tools/web.sh for build and web,
# tools/test.sh for test.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config
  # the window and the picture's decoder
  qt6-base-dev libjpeg62-turbo-dev
  # fontconfig, whose configuration the program loads beside its start
  libfontconfig-dev
  # the X connection's own library: the frame that the window manager reports
  libxcb1-dev
  # the keymap, for the shortcuts' letters under any layout
  libxkbcommon-dev libxkbcommon-x11-dev
  # the face the window font resolves to, with Cyrillic
  fonts-dejavu-extra fontconfig
  # configured with the shared preset, which builds the tests too
  libgtest-dev libgmock-dev
  # race-table's manual page from its --help
  help2man
)

display_packages=(
  # a virtual X server, waiting for the window on it, and its screenshot
  xvfb xdotool x11-utils imagemagick
)

test_packages=(
  # the sanitized tier and the fuzz targets (clang's libFuzzer), the format check
  clang clang-format libclang-rt-14-dev
  # the benchmarks, compiled by CI (libjpeg's own decoder, the picture's oracle, is in web)
  libbenchmark-dev
  # benchmarks: Debian's awk, which race-table's throughput is measured against
  mawk
  # GNU parallel, whose --pipe --keep-order runs race-table on blocks of a file as the
  # README's batches beyond one machine do
  parallel
  # a virtual X server's resource database (xrdb): Xft.dpi as a desktop sets it; its live
  # keymap (xmodmap), which the layout tests check before they type
  x11-xserver-utils
  # real window managers, the cookie of a refusing X server, Wayland: the toolkit's plugin and
  # a compositor with its typing and screenshot tools
  openbox xfwm4 dbus xauth qt6-wayland sway wtype grim
  # packaging: the .deb's library dependencies, and the checks of the desktop entry, the
  # metainfo and the whole .deb, its programs' hardening (hardening-check) and its manual
  # pages (man, lexgrog)
  dpkg-dev appstream desktop-file-utils lintian devscripts man-db
  # the picture's serif font, for its generator
  fonts-liberation
  # a screen reader's view over AT-SPI, keyboard layouts and the locales the tests use
  at-spi2-core python3-gi gir1.2-atspi-2.0 x11-xkb-utils locales
  # the clipboard as another program reads it, after Ctrl+C on the grid
  xclip
)

release_packages=(
  # tools/reproducible.sh: the second build under a shifted clock, and what differs named
  faketime diffoscope-minimal
  # tools/piuparts.sh: a minimal Debian 12 that the .deb is installed in, removed and purged
  debootstrap piuparts
)

web_packages=(
  # the core compiled to WebAssembly, node for emscripten and the page's tests, the browser
  # the page is tested and pictured in
  emscripten nodejs chromium
  # the picture decoded by libjpeg at build time, as the window decodes it
  libjpeg-turbo-progs
  # the second engine the page's tests run in, the browser a Debian desktop starts with
  firefox-esr
)

if (($# == 0)); then
  echo "usage: tools/install-deps.sh build|display|release|test|web ..." >&2
  exit 2
fi
packages=()
want_test_setup=false
for set in "$@"; do
  case $set in
    build) packages+=("${build_packages[@]}") ;;
    display) packages+=("${display_packages[@]}") ;;
    test)
      packages+=("${build_packages[@]}" "${display_packages[@]}" "${web_packages[@]}" "${test_packages[@]}")
      want_test_setup=true
      ;;
    web) packages+=("${web_packages[@]}") ;;
    release) packages+=("${release_packages[@]}") ;;
    *)
      echo "install-deps: no package set '$set' (build, display, release, test, web)" >&2
      exit 2
      ;;
  esac
done

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: need root to $*" >&2
    exit 1
  fi
}

# npm for the web tests' packages: Debian's, unless the installed nodejs brings its own (and
# then conflicts with it).
$want_test_setup && ! command -v npm >/dev/null && packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  need_root "install: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

$want_test_setup || exit 0
# The locales the tests run the program in, generated where they are missing.
locales=(ru_RU.UTF-8 de_DE.UTF-8)
missing_locales=()
for l in "${locales[@]}"; do
  locale -a | grep -qix "${l%%.*}.utf8" || missing_locales+=("$l")
done
if ((${#missing_locales[@]})); then
  need_root "generate the locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    if grep -q "^# *$l UTF-8" /etc/locale.gen; then
      sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" >>/etc/locale.gen
    fi
  done
  locale-gen
fi

# The web tests' npm packages, playwright-core, puppeteer-core and axe-core as
# tests/web/package-lock.json pins them. npm ci runs only when the lock differs from the one last installed, so that later runs
# need no network.
web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
  npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
fi
