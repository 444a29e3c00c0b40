#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, then configures and builds Tarvik in build/.
# Quick when nothing changed: installed packages are not asked for again, and the build is
# incremental. Arguments go to CMake, for example -DTARVIK_BENCHMARKS=ON.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgtest-dev
  fonts-liberation  # metric-compatible faces for Times New Roman and Arial
  xvfb xdotool imagemagick x11-utils openbox  # the end-to-end test and the screenshot
  xtrace  # the end-to-end test of what the board window sends the X server
  libxcb1-dev  # the score display's empty title on X11
  libxcb-damage0-dev libxcb-xtest0-dev libxcb-ewmh-dev  # bench/xprobe
  qt6-svg-dev  # the scalable program icon
  dpkg-dev desktop-file-utils appstream  # the Debian package and the checks of what it installs
  lintian  # Debian's own check of the package
  qt6-speech-dev qt6-declarative-dev  # spoken scores; Qt's text-to-speech headers include QtQmlIntegration's
  speech-dispatcher speech-dispatcher-espeak-ng qt6-speech-speechd-plugin  # the voice the speech test hears
  dbus at-spi2-core python3-pyatspi  # the screen reader test: its own session and accessibility buses, AT-SPI from Python
  qt6-charts-dev  # the History window's charts, in a module of their own
  libqt6sql6-sqlite libqt6sql6-psql postgresql  # the record of games: Qt's SQLite and PostgreSQL drivers (Qt SQL's headers come with qt6-base-dev); its tests' private server
  sqlite3  # a program beside Tarvik reading its record, in the record's tests
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -f build/CMakeCache.txt ] || [ $# -gt 0 ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build build -j"$(nproc)"
