#!/usr/bin/env bash
# e2e arguments: orvane
# The epoch list as a user meets it: Simulation > Epochs… shows the list with the one
# epoch a new simulation has; each Go branches a new epoch from the one it runs in, so Go
# and Pause twice list three; choosing the first row focuses it again, and the
# Time box shows the time it started at; Ctrl+Z in the list undoes that. Run inside scripts/with-display; without a
# display the test is skipped.
set -euo pipefail
orvane=${1:?usage: epochs.sh path/to/orvane}
source "$(dirname "$0")/lib.sh"
e2e_require compare
e2e_start "$orvane"
[ -n "$(e2e_visible '^Projection of New Simulation$')" ] || { echo "the display did not appear"; exit 1; }
e2e_window '^New Simulation$'
main=$window main_x=$X main_y=$Y

# Places in the main window's content (see SimulationLayout.cpp): the Simulation menu and
# its Epochs… item, the Pause/Go button and the Time box.
menu_x=205 menu_y=10 epochs_item_x=215 epochs_item_y=69
# In the list's content: rows 14 high from y 42, names from x 58, the focus star at x 2.
row_top=42 row_height=14

time_shot() {
  import -window root "$work/shot.png"
  local size=${time_area%%+*} offset=${time_area#*+}
  convert "$work/shot.png" -crop "$size+$((main_x + ${offset%%+*}))+$((main_y + ${offset#*+}))" +repage "$1"
}
# list_share x y width height: the share of drawn pixels in a part of the list's content;
# the grey of a list disabled while running counts.
list_share() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$((list_x + $1))+$((list_y + $2))" -colorspace Gray -threshold 70% -negate \
    -format '%[fx:mean]' info:
}
# The share of drawn pixels in a row's name, or in its focus mark.
row_text() { list_share 58 $((row_top + ($1 - 1) * row_height)) 55 13; }
row_star() { list_share 2 $((row_top + ($1 - 1) * row_height)) 14 13; }
# rows n: true when the list shows exactly n rows.
rows() { above "$(row_text "$1")" 0.05 && ! above "$(row_text $(($1 + 1)))" 0.005; }
focused() { above "$(row_star "$1")" 0.05; }
press_go() { xdotool mousemove --window "$main" "$go_x" "$go_y" click 1; }

time_shot "$work/time0.png"
xdotool mousemove --window "$main" "$menu_x" "$menu_y" click 1
sleep 0.5
xdotool mousemove --window "$main" "$epochs_item_x" "$epochs_item_y" click 1
list=
long_wait 'for w in $(xdotool search --onlyvisible --pid "$pid" --name "^Epochs for" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "Epochs for New Simulation" ] && list=$w; done; [ -n "$list" ]' \
  "Simulation > Epochs… showed no epoch list"
list_x=$(xwininfo -id "$list" | awk '/Absolute upper-left X/ {print $4}')
list_y=$(xwininfo -id "$list" | awk '/Absolute upper-left Y/ {print $4}')
long_wait 'rows 1 && focused 1' "a new simulation's list does not show its one epoch, focused"

# Each Go lists its branch at once; the clock must have moved before Pause, so that the
# epochs differ in time.
for run in 2 3; do
  press_go
  long_wait "rows $run && focused $run" "Go did not list epoch $run as the focus"
  long_wait 'time_shot "$work/running.png"; ! same "$work/time0.png" "$work/running.png"' \
    "the Time box did not move after Go"
  press_go
  long_wait 'time_shot "$work/a.png"; sleep 0.5; time_shot "$work/b.png"; same "$work/a.png" "$work/b.png"' \
    "the Time box kept moving after Pause"
done
rows 3 || { echo "two runs did not leave three epochs in the list"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/epochs-three-e2e.png"

# A click selects the first row and Return chooses it (as a double-click does; on a loaded
# machine a double-click can fall apart into two clicks, the second of which starts a
# rename). Escape first leaves any rename, so that a try can be made again.
xdotool windowactivate --sync "$list" 2>/dev/null || true
chosen=
for _ in 1 2 3; do
  xdotool key Escape
  xdotool mousemove --window "$list" 80 $((row_top + row_height / 2)) click 1
  sleep 0.3
  xdotool key Return
  for _ in $(seq 25); do
    if focused 1 && ! focused 3; then
      chosen=1
      break
    fi
    sleep 0.2
  done
  [ -z "$chosen" ] || break
done
[ -n "$chosen" ] || long_wait false "choosing the first epoch (a click and Return) did not focus it"
long_wait 'time_shot "$work/back.png"; same "$work/time0.png" "$work/back.png"' \
  "the first epoch focused, the Time box does not show its starting time"
rows 3 || { echo "choosing an epoch changed the list"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/epochs-first-e2e.png"

# The simulation's keys work in the list's window too: Ctrl+Z there undoes the choice.
# The list is still the active window. (The first row stays selected, and the selection's
# grey reads as a mark there: the star is looked for on the third row only.)
xdotool key ctrl+z
long_wait 'focused 3' "Ctrl+Z in the epoch list did not undo choosing the first epoch"

# Closing would ask about the unsaved runs (simulation.sh checks that); the program is
# ended here.
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
if grep -qi "sanitizer" "$work/out.txt"; then
  cat "$work/out.txt"
  exit 1
fi
echo "orvane: the epoch list showed each run's branch, the first epoch came back at its starting time, and Ctrl+Z there undid it"
