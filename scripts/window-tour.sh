#!/usr/bin/env bash
# Plays the game in a real window as a player would, with the mouse, and
# takes a picture of each screen on the way. Two tours:
#   screens  the first start, the home screen, level 1 aimed and won, the
#            results, Next, level 2 lost five times (the lose screen, then
#            the too-hard dialog) and home again with the map showing the
#            new stars;
#   rewards  level 5 won, its lucky wheel spun and the prize collected, the
#            results, the skin shop and a skin equipped, and the next level
#            played with it;
#   services level 1 won, home, the leaderboard with the win's total, and the
#            daily share through the share panel paying two hints; the run's
#            analytics file and its reminder line are kept beside the pictures.
#
#   scripts/setup.sh --desktop-tools      # Xvfb, xdotool, openbox, ImageMagick
#   scripts/window-tour.sh [screens|rewards|services] [BUILD_DIR] [OUT_DIR]
#
# The tour defaults to screens, BUILD_DIR to build/dev, OUT_DIR to docs/screens. Without a
# DISPLAY it starts its own X server (Xvfb) with a window manager. The game
# runs with a fresh save in a temporary folder and silent audio, so the tour
# never touches a real player's progress.
set -euo pipefail

tour=screens
case ${1:-} in screens | rewards | services) tour=$1; shift ;; esac
build=${1:-build/dev}
out=${2:-docs/screens}
game_args=()
[[ $tour == rewards ]] && game_args=(--play 5)
[[ $tour == services ]] && game_args=(--verbose --analytics-log "$out/services-analytics.jsonl")
game=$build/kelvadi
[[ -x $game ]] || { echo "window-tour: no game at $game (build it first)" >&2; exit 2; }
for tool in xdotool import; do
  command -v $tool >/dev/null || { echo "window-tour: $tool is missing (scripts/setup.sh --desktop-tools)" >&2; exit 2; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]]; then
  export DISPLAY=:71
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & pids+=($!); sleep 0.5; fi
fi

export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state
export XDG_CACHE_HOME=$home/cache SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$game" "${game_args[@]}" >"$home/game.log" 2>&1 &
pids+=($!)

window=""
for _ in $(seq 50); do
  window=$(xdotool search --name '^Kelvadi' 2>/dev/null | head -1 || true)
  [[ -n $window ]] && break
  sleep 0.2
done
[[ -n $window ]] || { echo "window-tour: the game's window did not appear" >&2; cat "$home/game.log" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"

# Canvas units (1080 x 1920, origin top left) to screen pixels.
sx() { echo $((X + $1 * WIDTH / 1080)); }
sy() { echo $((Y + $1 * HEIGHT / 1920)); }
click() { xdotool mousemove "$(sx "$1")" "$(sy "$2")" click 1; }
shot() { import -window "$window" "$out/$1.png"; echo "window-tour: $out/$1.png"; }
# Pulls the ball from the slingshot's pouch by DX, DY canvas units (the
# shot flies the other way) and lets go, after an optional picture.
pull() {
  local x=540 y=1580 dx=$1 dy=$2 picture=${3:-}
  xdotool mousemove "$(sx $x)" "$(sy $y)" mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove "$(sx $((x + dx * step / 8)))" "$(sy $((y + dy * step / 8)))"
    sleep 0.05
  done
  sleep 0.3
  [[ -n $picture ]] && shot "$picture"
  xdotool mouseup 1
}

# Waits (up to 20 s) until the window shows green at a canvas point: the
# loading screen has gone and the green button there is up.
wait_for_green() {
  local px=$(($1 * WIDTH / 1080)) py=$(($2 * HEIGHT / 1920)) rgb
  for _ in $(seq 100); do
    rgb=$(import -window "$window" -crop "1x1+$px+$py" -depth 8 txt:- 2>/dev/null |
      grep -o '([0-9]*,[0-9]*,[0-9]*' | tr -d '(' || true)
    IFS=, read -r r g b <<<"${rgb:-0,0,0}"
    ((g > 150 && g > r + 40 && g > b + 40)) && return 0
    sleep 0.2
  done
  echo "window-tour: nothing green at $1,$2 after 20 s" >&2
  exit 1
}

tour_screens() {
  wait_for_green 540 1372          # the terms notice's Accept
  sleep 0.5
  shot 01-first-start              # the terms notice of the first start
  click 540 1372; sleep 1.5        # Accept
  shot 02-home
  click 134 530; sleep 2           # the cell of level 1
  shot 03-play
  pull 0 220 04-aiming; sleep 5    # straight up: level 1's own shot
  shot 05-results
  click 540 1394; sleep 2.5        # Next level
  shot 06-level-2
  pull 0 -200; sleep 1.1           # straight down: the ball is lost
  shot 07-lose-screen-waiting
  sleep 1.5
  shot 08-lose-screen
  for _ in 2 3 4 5; do             # Replay, and lose again
    click 330 1356; sleep 1.5
    pull 0 -200; sleep 4.5
  done
  shot 09-too-hard-dialog
  click 740 1484; sleep 2          # Home
  shot 10-home-after-a-win
}

tour_rewards() {
  sleep 4                          # level 5 loads and its ball comes to the pouch
  pull -55 213; sleep 5.5          # up and a little right: level 5's own shot wins it
  shot 21-lucky-wheel
  click 540 1505; sleep 2          # FREE SPIN
  shot 22-lucky-wheel-spinning
  sleep 2.6
  shot 23-lucky-wheel-at-rest
  sleep 1.2
  shot 24-reward-popup
  click 540 1340; sleep 1          # OK
  click 540 1680; sleep 2.5        # NO, THANKS: on to the results
  shot 25-results-after-the-wheel
  click 810 1595; sleep 1.5        # the skin shop
  shot 26-skin-shop
  click 335 1330; sleep 1          # equip the third skin
  shot 27-skin-equipped
  click 540 1600; sleep 1.5        # Close: back to the results
  click 540 1395; sleep 3          # Next level, with the new ball
  shot 28-next-level-new-skin
}

tour_services() {
  rm -f "$out/services-analytics.jsonl"
  wait_for_green 540 1372          # the terms notice's Accept
  click 540 1372; sleep 1.5
  click 134 530; sleep 2           # level 1
  pull 0 220; sleep 5              # won with its three stars
  click 270 1590; sleep 2.5        # the results' Home
  click 100 212; sleep 1.5         # the leaderboard
  shot 41-leaderboard
  click 540 1410; sleep 1          # Close
  click 960 212; sleep 1.5         # the daily share button
  shot 42-share-panel
  click 540 1420; sleep 1.5        # Share: two hints
  shot 43-share-rewarded
  grep -h "Push_Notification\|reminder" "$home/game.log" | sed 's/^/window-tour: /' || true
  echo "window-tour: analytics of the run in $out/services-analytics.jsonl"
}

tour_$tour
