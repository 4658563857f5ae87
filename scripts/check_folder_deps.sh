#!/usr/bin/env bash
# Folders of game/ must point one way: no two folders include each other, where a sub-folder counts
# as a folder of its own (game/core and game/core/config are two folders). Lists every such pair with
# one include each way as evidence and exits 1; exits 0 when there is none.
#
#   scripts/check_folder_deps.sh [GAME_DIR]      (default: the game/ folder beside scripts/)
#
# Includes are read as the tree writes them, from the repository root ("game/runner/RoadManager.h");
# a quoted include relative to the including file ("Foo.h", "../core/Bar.h") is resolved against the
# file's folder, and counts when that file exists. Needs nothing but bash, grep, sed and awk.
set -euo pipefail

script=${BASH_SOURCE[0]}
[[ $script == */* ]] || script=./$script
game_dir=${1:-"$(cd "${script%/*}/.." && pwd)/game"}
if [[ ! -d $game_dir ]]; then
  echo "check_folder_deps: no folder $game_dir" >&2
  exit 2
fi
root=$(cd "$game_dir/.." && pwd)
game=${game_dir%/}
game=${game##*/}

cd "$root"
# One line per include: "<including file> <included path as written>".
includes=$(grep -rE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$game" |
           sed -nE 's#^([^:]+):[[:space:]]*\#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*#\1 \2#p' || true)

# Every crossing include gives an edge "<from folder> <to folder>"; two folders with an edge each way
# are a pair, named with one include each way, in name order.
pairs=$(printf '%s\n' "$includes" | awk -v game="$game" '
  function dir(p) { return sub(/\/[^\/]*$/, "", p) ? p : "." }
  # Folds "." and ".." out of a relative path; "" when it climbs above the root.
  function normal(p,   n, parts, out, i, k) {
    n = split(p, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == "..") { if (k == 0) return ""; k--; continue }
      out[++k] = parts[i]
    }
    p = ""
    for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
    return p
  }
  NF == 2 {
    file = $1; inc = $2
    if (index(inc, game "/") != 1) {
      inc = normal(dir(file) "/" inc)
      if (inc == "" || index(inc, game "/") != 1) next
      if ((getline line < inc) < 0) next
      close(inc)
    }
    from = dir(file); to = dir(inc)
    if (from != to && !((from, to) in example)) example[from, to] = file " -> " inc
  }
  END {
    n = 0
    for (key in example) {
      split(key, f, SUBSEP)
      if (f[1] < f[2] && ((f[2], f[1]) in example))
        found[++n] = f[1] " <-> " f[2] "   (" example[key] "; " example[f[2], f[1]] ")"
    }
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && found[j - 1] > found[j]; j--) { t = found[j]; found[j] = found[j - 1]; found[j - 1] = t }
    for (i = 1; i <= n; i++) print found[i]
  }')

if [[ -n $pairs ]]; then
  mapfile -t listed <<<"$pairs"
  echo "check_folder_deps: ${#listed[@]} pair(s) of folders in $game/ include each other:"
  printf '  %s\n' "${listed[@]}"
  exit 1
fi
echo "check_folder_deps: the folders of $game/ include each other nowhere"
