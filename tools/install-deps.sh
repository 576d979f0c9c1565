#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config
  # libraries
  qt6-base-dev libjpeg62-turbo-dev
  # Qt's platform font database: the window font's stored name added to its face
  qt6-base-private-dev
  # fontconfig, whose configuration the program loads beside its start
  libfontconfig-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libjpeg-turbo-progs
  # running the window without a display, driving it, taking screenshots
  xvfb xdotool x11-utils imagemagick
  # a virtual X server's resource database (xrdb): Xft.dpi as a desktop sets it
  x11-xserver-utils
  # real window managers, the cookie of a refusing X server, Wayland: the toolkit's plugin and
  # a compositor with its typing and screenshot tools
  openbox xfwm4 dbus xauth qt6-wayland sway wtype grim
  # packaging: the .deb's library dependencies, and the checks of the desktop entry and metainfo
  dpkg-dev appstream desktop-file-utils
  # packaging: race-table's manual page from its --help, and the check of the whole .deb
  help2man lintian
  # the window font and the picture's serif font, both with Cyrillic
  fonts-dejavu-extra fonts-liberation fontconfig
  # a screen reader's view over AT-SPI, keyboard layouts and the locales the tests use
  at-spi2-core dbus python3-gi gir1.2-atspi-2.0 x11-xkb-utils locales
  # the web edition: the core compiled to WebAssembly, the browser the page is tested and
  # pictured in, node for emscripten and the page's tests
  emscripten chromium nodejs
)
# npm for the web tests' packages: Debian's, unless the installed nodejs brings its own (and
# then conflicts with it).
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: need root to install: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the tests run the program in, generated where they are missing.
locales=(ru_RU.UTF-8 de_DE.UTF-8)
missing_locales=()
for l in "${locales[@]}"; do
  locale -a | grep -qix "${l%%.*}.utf8" || missing_locales+=("$l")
done
if ((${#missing_locales[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: need root to generate the locales: ${missing_locales[*]}" >&2
    exit 1
  fi
  for l in "${missing_locales[@]}"; do
    if grep -q "^# *$l UTF-8" /etc/locale.gen; then
      sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" >>/etc/locale.gen
    fi
  done
  locale-gen
fi

# ---- The web tests' npm packages (tests/web) ----
# playwright-core and axe-core as tests/web/package-lock.json pins them. npm ci runs only when
# the lock differs from the one last installed, so that later runs need no network.
web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
  npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
fi
