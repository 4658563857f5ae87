#!/usr/bin/env bash
# tests/install/debian_package.sh BUILD_DIR: packs the built tree with cpack -G DEB and checks that the
# package holds the game, its data, the desktop entry and the icon under /usr, and names its libraries.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/deflect-runner_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "cpack made no deflect-runner package"
contents="$(dpkg-deb -c "$deb")"
for file in ./usr/bin/deflect-runner ./usr/share/deflect-runner/levels/levels.json \
            ./usr/share/deflect-runner/config/game_configs.json ./usr/share/applications/deflect-runner.desktop \
            ./usr/share/icons/hicolor/256x256/apps/deflect-runner.png; do
  grep -qF " $file" <<<"$contents" || fail "the package has no $file"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-dejavu-core; do
  grep -qF "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
echo "$(basename "$deb"): $(wc -c <"$deb") bytes"
