#!/usr/bin/env bash
# scripts/build.sh DIR KIND [targets...]: configures (once) and builds one build tree.
# KIND: release (the game), check (tests with assertions on), sanitize (ASan + UBSan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; kind="$2"; shift 2

case "$kind" in
  release)  flags=(-DCMAKE_BUILD_TYPE=Release -DDR_BUILD_TESTS=OFF -DDR_BUILD_BENCH=OFF) ;;
  check)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g") ;;
  sanitize) flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DDR_SANITIZE=ON -DDR_BUILD_BENCH=OFF) ;;
  *) echo "build.sh: unknown kind '$kind'" >&2; exit 2 ;;
esac

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
# Paths relative to the checkout, so a fresh clone (CI) reuses what an earlier build cached.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
jobs="${DR_JOBS:-$(nproc)}"
cmake --build "$dir" --parallel "$jobs" ${1:+--target "$@"}
