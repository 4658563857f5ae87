#!/usr/bin/env bash
# Makes sure every Debian package the build needs is present.
# As root it installs what is missing; otherwise it prints the exact command to run.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libglm-dev libbullet-dev
  nlohmann-json3-dev libstb-dev libsqlite3-dev libcli11-dev libspdlog-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0
  xvfb xdotool x11-apps netpbm
  valgrind  # bench/run counts instructions with it
  sqlite3   # scripts/kill-test and scripts/soak read the saves with it
  clang libclang-rt-14-dev  # the fuzz tree (scripts/fuzz); clang only recommends its runtime
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "deps: missing Debian packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
