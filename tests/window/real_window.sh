#!/usr/bin/env bash
# tests/window/real_window.sh [GAME]: the release game in a real window on a virtual X server, driven
# by real pointer events, as a player's mouse drives it.
#
# Starts Xvfb on a display it picks itself (-displayfd, so a display in use is never taken), opens the
# game in a 540x960 window, waits for the window, clicks the open game view (xdotool: a real button
# press and release at a point inside the window), drags sideways (button down, motion steps, button
# up), takes a screenshot of the window, then reads the game's log:
#   - the click started the level ("game state: Menu -> Gameplay"),
#   - the drag moved the runner sideways ("drag moved the runner from offset A to B", A != B).
# A second run starts on level 2 with money (a headless run plays level 1 into its data directory
# first) and a faster runner (a remote configuration), and checks the interface with real input:
#   - a click on the menu's first upgrade button buys it ("upgrade bought: PowerUpgradeItem level 2"),
#   - Escape opens the settings and Escape closes them again,
#   - after the run, a click on the finish screen's buttons (the bonus, if offered, then Continue)
#     reaches the next level ("game state: FinishSuccess -> Menu").
# The screenshot is xwd's picture of the window's rectangle as the X server shows it (as PNG), taken when
# the drag is done: it shows what reached the window itself, not the game's own read-back of its
# frame, and it needs no frame number guessed in advance on a machine of unknown speed.
#
# Every wait is bounded and the whole test has a deadline well under a minute: a game that hangs fails
# the test, never holds it. Xvfb and the game are always stopped at the end. Prints what it checked;
# a failure names what did not happen. The log, the screenshot and the X server's output stay in
# build/window-test/ for a look afterwards.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/release/deflect-runner}"
out="$root/build/window-test"
deadline=$((SECONDS + 100))  # the whole test (two runs), start-up of the server and the game included

fail() {
  echo "real window: FAILED: $*" >&2
  if [ -n "${log:-}" ] && [ -s "$log" ]; then
    echo "--- the game's last lines ($log):" >&2
    tail -n 15 "$log" >&2
  fi
  exit 1
}
ok() { echo "real window: ok: $*"; }

for tool in Xvfb xdotool xwd xwdtopnm pnmcut pnmtopng ppmhist; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done
[ -x "$game" ] || fail "no game at $game (build it: scripts/build.sh build/release release deflect-runner)"

rm -rf "$out"
mkdir -p "$out"
data="$(mktemp -d)"
xvfb_pid="" game_pid=""
stop() {
  # The game first (it talks to the server), each by its own id.
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null || true
  [ -n "$game_pid" ] && wait "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$data"
}
trap stop EXIT
trap 'fail "interrupted"' INT TERM

# A process that has exited but is not yet waited for still answers kill -0: it is not alive.
alive() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"  # the state follows the program's name in parentheses
  [ "${stat:0:1}" != Z ]
}

# wait_for WHAT SECONDS COMMAND...: polls COMMAND until it succeeds, for at most SECONDS (and never past
# the test's deadline); fails naming WHAT when it never does, or at once when the game has exited.
wait_for() {
  local what="$1" seconds="$2" limit=$((SECONDS + $2))
  shift 2
  ((limit > deadline)) && limit=$deadline
  until "$@"; do
    if [ -n "$game_pid" ] && ! alive "$game_pid"; then
      game_pid=""
      fail "the game exited while waiting for: $what"
    fi
    alive "$xvfb_pid" || fail "Xvfb exited early (see $out/xvfb.log)"
    ((SECONDS < limit)) || fail "$what (waited ${seconds}s)"
    sleep 0.1
  done
}
logged() { grep -qF -- "$1" "$log"; }
find_window() { window="$(xdotool search --onlyvisible --name '^Deflect Runner' 2>/dev/null | head -n 1)"; [ -n "$window" ]; }

# The server writes its display number to fd 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for "Xvfb did not start (see $out/xvfb.log)" 15 grep -qs '[0-9]' "$out/display"
export DISPLAY=":$(tr -dc '0-9' <"$out/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ok "Xvfb runs on display $DISPLAY"

# play_in_window NAME [FLAG...]: one run of the game in the window, with the checks that the variables
# ask for (an empty one is skipped):
#   ready_line  the line after which the game takes the click,
#   click_line  what the click must start,
#   drag_line   what the drag must log, "... offset A to B" with A != B,
#   before_click / after_click  functions run before the click and after the drag (empty: none).
# Its log and screenshot are NAME.log and NAME.png in build/window-test/.
play_in_window() {
  local name="$1"
  shift
  log="$out/$name.log"
  "$game" --window 540x960 --data-dir "$data/$name" --log-level info "$@" >"$log" 2>&1 &
  game_pid=$!
  window=""
  wait_for "the game's window did not appear" 30 find_window
  ok "$name: the game's window $window is open ($(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'))"
  [ -z "$ready_line" ] || wait_for "the game did not get ready for a click (no \"$ready_line\")" 20 logged "$ready_line"

  [ -z "${before_click:-}" ] || "$before_click"

  if [ -n "$click_line" ]; then
    # A real click in the middle of the game view.
    xdotool mousemove --window "$window" 270 480 click 1
    wait_for "the click did not start the level (no \"$click_line\")" 10 logged "$click_line"
    ok "$name: the click started the level: \"$click_line\""
  fi

  if [ -n "$drag_line" ]; then
    # A real drag sideways: press, twelve motion steps, release. The steps are paced in time, not
    # frames, and slowly enough that a game slowed to a few frames a second on a busy machine still
    # sees the press, the motion and the release in frames of their own. A drag that lands while the
    # game is still busy with its first frames (shaders, the first upload) reaches it as one burst of
    # events, which steers nothing, so up to three drags are made, right, left, right.
    local attempt step direction
    for attempt in 1 2 3; do
      direction=$((attempt % 2 ? 1 : -1))
      xdotool mousemove --window "$window" $((270 - direction * 90)) 600 mousedown 1
      sleep 0.3
      for step in $(seq 1 12); do
        xdotool mousemove --window "$window" $((270 - direction * 90 + direction * step * 15)) 600
        sleep 0.08
      done
      sleep 0.3
      xdotool mouseup 1
      local until=$((SECONDS + 4 < deadline ? SECONDS + 4 : deadline))
      while ! logged "$drag_line" && ((SECONDS < until)); do sleep 0.1; done
      logged "$drag_line" || ((SECONDS >= deadline)) && break
      echo "real window: drag $attempt reached the game without steering the runner; dragging again"
    done
    logged "$drag_line" || fail "three drags did not move the runner (no \"$drag_line\")"
    local drag from to
    drag="$(grep -o -- "$drag_line [-0-9.]* to [-0-9.]*" "$log" | tail -n 1)"
    read -r from to < <(sed 's/.* \([-0-9.]*\) to \([-0-9.]*\)$/\1 \2/' <<<"$drag")
    [ "$from" != "$to" ] || fail "the drag ended where it began: \"$drag\""
    ok "$name: the drag moved the runner sideways: \"$drag\""
  fi

  [ -z "${after_click:-}" ] || "$after_click"

  # The window as the X server shows it.
  local shot="$out/$name.png" colours
  # The GL window has a DirectColor visual, whose own capture converts with red and blue swapped; the
  # screen's TrueColor picture, cut to the window's rectangle, shows its true colours.
  local x y width height
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  x="$X" y="$Y" width="$WIDTH" height="$HEIGHT"
  xwd -silent -root -out "$out/$name.xwd" || fail "xwd could not capture the screen"
  xwdtopnm "$out/$name.xwd" 2>/dev/null | pnmcut -left "$x" -top "$y" -width "$width" -height "$height" \
    >"$out/$name.ppm" 2>/dev/null || fail "the window's rectangle could not be cut from the screen"
  pnmtopng <"$out/$name.ppm" >"$shot" 2>/dev/null || fail "the screenshot could not be converted"
  colours="$(ppmhist -noheader <"$out/$name.ppm" 2>/dev/null | wc -l)"
  rm -f "$out/$name.xwd" "$out/$name.ppm"
  ((colours >= 16)) || fail "the window's screenshot is nearly blank ($colours colours): the game's frames do not reach it"
  ok "$name: screenshot of the window: $shot ($colours colours)"

  # A quit from outside (SDL turns SIGTERM into a quit) ends the game cleanly.
  kill -TERM "$game_pid"
  local limit=$((SECONDS + 10)) status=0
  while alive "$game_pid"; do
    ((SECONDS < limit && SECONDS < deadline)) || fail "the game did not quit within 10 s of being asked to"
    sleep 0.1
  done
  wait "$game_pid" || status=$?
  game_pid=""
  ((status == 0)) || fail "the game exited with status $status when asked to quit"
  ok "$name: the game quit cleanly"
}

# A key pressed on the game's window (it takes the focus first: there is no window manager).
press_key() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key "$1"
}

# The menu of level 2 (540x960 window, the portrait column fills it): the first upgrade button
# bought with a click, then Escape twice.
menu_checks() {
  xdotool mousemove --window "$window" 105 857 click 1
  wait_for "the click on the upgrade button bought nothing" 10 logged "upgrade bought: PowerUpgradeItem level 2"
  ok "flow: a click on the upgrade button bought it"
  press_key Escape
  wait_for "Escape did not open the settings" 10 logged "key Escape: open settings"
  wait_for "the settings popup did not show" 5 logged "panel shown: SettingsPopup"
  press_key Escape
  wait_for "Escape did not close the settings" 10 logged "key Escape: close settings"
  ok "flow: Escape opened the settings and Escape closed them"
}

# The finish screen: the bonus claimed when it is offered, the test advertisement's reward taken,
# then Continue (all three sit at the same place of the column), until the next level's menu.
finish_checks() {
  wait_for "the run did not reach the finish screen" 40 logged "panel shown: FinishSuccessPanel"
  local claimed="" watched="" limit=$((SECONDS + 20))
  until logged "finish stage shown: UpgradeStage"; do
    if [ -z "$claimed" ] && logged "finish stage shown: BonusMoneyStage"; then
      sleep 1.2  # the stage's buttons come alive once its pop-in has landed
      xdotool mousemove --window "$window" 270 715 click 1
      claimed=yes
    fi
    if [ -n "$claimed" ] && [ -z "$watched" ] && logged "Rewarded show started."; then
      sleep 0.3
      xdotool mousemove --window "$window" 270 715 click 1
      watched=yes
    fi
    ((SECONDS < limit && SECONDS < deadline)) || fail "the finish screen did not reach its upgrade stage"
    sleep 0.1
  done
  sleep 1.2
  xdotool mousemove --window "$window" 270 715 click 1
  wait_for "the click on Continue did not reach the next level" 10 logged "game state: FinishSuccess -> Menu"
  ok "flow: a click on Continue reached the next level${claimed:+ (after claiming the bonus)}"
}

# The default game: the click in its menu starts level 1, the drag steers its runner.
ready_line="game state: Loading -> Menu" click_line="game state: Menu -> Gameplay" \
  drag_line="drag moved the runner from offset" play_in_window game

# Level 2 with money: level 1 played headless into the run's data directory (taps on the game view,
# on the bonus, on the test advertisement's reward and on Continue), then the interface with real clicks and keys, and a faster runner.
"$game" --headless --frames 2800 --script-tap 100 --script-tap 2110@0.5,0.745 --script-tap 2250@0.5,0.745 \
  --script-tap 2500@0.5,0.745 \
  --data-dir "$data/flow" >"$out/flow-seed.log" 2>&1 || fail "the headless run of level 1 failed (see $out/flow-seed.log)"
echo '{"MainPlayerRunnerForwardSpeed": 24}' >"$data/fast.json"
ready_line="panel shown: MenuPanel" click_line="game state: Menu -> Gameplay" drag_line="" \
  before_click=menu_checks after_click=finish_checks play_in_window flow --remote-config "$data/fast.json"

echo "real window: all checks passed in ${SECONDS}s"
