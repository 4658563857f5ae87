#!/usr/bin/env bash
# scripts/build.sh DIR KIND [targets...]: configures (when the tree is new or its settings changed) and
# builds one build tree.
# KIND: release (the game), check (tests at -O3 with assertions on, warnings as errors),
#       sanitize (ASan + UBSan, warnings as errors), bench (the benchmarks, optimised as the game is),
#       fuzz (clang: the fuzz targets and the libraries they read with; nothing else unless named).
# DR_JOBS limits the parallel compile jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; kind="$2"; shift 2

case "$kind" in
  release)  flags=(-DCMAKE_BUILD_TYPE=Release -DDR_BUILD_TESTS=OFF -DDR_BUILD_BENCH=OFF) ;;
  # -O3 here so that the optimiser's warnings show up in the tests' own build.
  check)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O3 -g" -DDR_WARNINGS_AS_ERRORS=ON) ;;
  sanitize) flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DDR_SANITIZE=ON -DDR_BUILD_BENCH=OFF
                   -DDR_WARNINGS_AS_ERRORS=ON) ;;
  bench)    flags=(-DCMAKE_BUILD_TYPE=Release -DDR_BUILD_TESTS=OFF -DDR_BUILD_BENCH=ON) ;;
  fuzz)     flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DCMAKE_C_COMPILER=clang
                   -DCMAKE_CXX_COMPILER=clang++ -DDR_FUZZ=ON -DDR_BUILD_TESTS=OFF -DDR_BUILD_BENCH=OFF)
            [ $# -gt 0 ] || set -- fuzz_targets ;;
  *) echo "build.sh: unknown kind '$kind'" >&2; exit 2 ;;
esac

# A tree configured with other settings (an older checkout's) is configured again.
stamp="$dir/.dr-configure"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${flags[*]}" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  printf '%s' "${flags[*]}" >"$stamp"
fi
# Paths relative to the checkout, so a fresh clone (CI) reuses what an earlier build cached.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# Precompiled headers are cached too, and so are the files compiled with them, once ccache may trust
# a header by its content alone (the precompiled one is written just before the files that use it).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
jobs="${DR_JOBS:-$(nproc)}"
cmake --build "$dir" --parallel "$jobs" ${1:+--target "$@"}
