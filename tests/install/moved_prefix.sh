#!/usr/bin/env bash
# tests/install/moved_prefix.sh BUILD_DIR: installs the built game into a temporary prefix, moves the
# whole prefix elsewhere and plays level 1 headless from there. The game must read its data from the
# moved prefix (not from the source tree it was built in) and play the level to its finish.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"
for file in bin/deflect-runner share/deflect-runner/levels/levels.json share/deflect-runner/config/game_configs.json \
            share/applications/deflect-runner.desktop share/icons/hicolor/256x256/apps/deflect-runner.png; do
  [ -f "$prefix/$file" ] || fail "the install has no $file"
done
[ "$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/deflect-runner.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the icon is not a PNG"
grep -q '^Exec=deflect-runner$' "$prefix/share/applications/deflect-runner.desktop" || fail "the desktop entry runs something else"

# From another working directory, with no data folder named: only the prefix can supply the data.
cd "$work"
status=0
log="$(env -u DR_CONTENT_DIR "$prefix/bin/deflect-runner" --headless --frames 2400 --script-tap 120 \
       --log-level info --data-dir "$work/data" 2>&1)" || status=$?
[ "$status" -eq 0 ] || { echo "$log" >&2; fail "the installed game exited with status $status"; }
grep -qF "game data from $prefix/share/deflect-runner" <<<"$log" || { echo "$log" >&2; fail "the data was not read from the moved prefix"; }
grep -q "level 1 finished: success true" <<<"$log" || { echo "$log" >&2; fail "level 1 was not played to its finish"; }
echo "installed, moved to $prefix and played level 1 from there"
