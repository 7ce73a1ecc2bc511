#!/usr/bin/env bash
# Installs the Debian packages korvel needs to build, test and run, or the
# packages named as arguments instead (bench/setup.sh names its own).
# A machine that has them all pays only for the dpkg checks. Otherwise apt
# writes into build/deps.log, and one line says what was installed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ ccache lld googletest libgtest-dev libbenchmark-dev
  libsdl2-dev libfltk1.3-dev libssl-dev zlib1g-dev
  clang libclang-rt-14-dev xvfb x11-apps imagemagick xdotool
  desktop-file-utils  # desktop-file-validate, for the setup's menu entries
  libjpeg62-turbo-dev  # the reference of bench/jpeg_bench only
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
mkdir -p build
log=build/deps.log
: >"$log"
if "${sudo_cmd[@]}" apt-get -q update >>"$log" 2>&1 &&
   "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
     apt-get -q -y --no-install-recommends install "${missing[@]}" >>"$log" 2>&1; then
  echo "Installiert: ${missing[*]} (Protokoll: $log)" >&2
else
  echo "Installation fehlgeschlagen: ${missing[*]}; das Ende von $log:" >&2
  tail -n 15 "$log" >&2
  exit 1
fi
