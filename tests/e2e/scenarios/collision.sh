#!/usr/bin/env bash
# e2e arguments: orvane orvane-batch
# A collision: two bodies imported from a CSV file head for each other; after Go they touch
# and merge, the display shows one disc and the body menu lists one body, and the saved
# document holds one body of their summed mass.
set -euo pipefail
orvane=${1:?usage: collision.sh path/to/orvane path/to/orvane-batch}
batch=$2
source "$(dirname "$0")/../lib.sh"
e2e_require compare identify
e2e_workdir
# Two suns 3e11 m apart closing at 30 km/s, their momenta opposite, so that the merged body
# rests at the centre of mass, the display's middle.
cat >"$work/pair.csv" <<'CSV'
name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps
Castor,2e30,1e10,-1e11,0,0,10000,0,0
Pollux,1e30,1e10,2e11,0,0,-20000,0,0
CSV
"$batch" import "$work/pair.csv" "$work/pair.orvane"
e2e_start "$orvane" "$work/pair.orvane"
e2e_simulation '^pair\.orvane$'

# In the display's content: its Display menu and the Erase Window item.
display_menu_x=142 erase_y=75
width=$(xwininfo -id "$display" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$display" | awk '/Height:/ {print $2}')
# discs n: the display, below its menu bar and beside its scroll bars, shows n shapes.
discs() {
  window_shot "$display" "$work/display.png"
  convert "$work/display.png" -crop "$((width - 20))x$((height - 44))+0+24" +repage "$work/inside.png"
  [ "$(shapes "$work/inside.png")" = "$1" ]
}
# listed n: the body menu lists n bodies above its New Body item.
listed() {
  click "$bodies_x" "$bodies_y"
  local items=0 _
  for _ in $(seq 20); do
    items=$(menu_items "Bodies Menu")
    [ "$items" = 0 ] || break
    sleep 0.1
  done
  xdotool key Escape
  sleep 0.3
  [ "$items" = $(($1 + 1)) ]
}

wait_long 'discs 2' || { echo "the display does not show the two bodies"; exit 1; }
listed 2 || { echo "the body menu does not list the two bodies"; exit 1; }
before=$(ink_width "$bodies_label")

click "$go_x" "$go_y"
# The merged body takes both names, and the field that shows the focus body says so.
wait_long '[ "$(ink_width "$bodies_label")" -gt "$before" ]' \
  || { echo "no merged body is shown after Go"; cp "$work/shot.png" "${TMPDIR:-/tmp}/orvane-collision-failed-e2e.png"; exit 1; }
# Once the trails are erased, the running display draws the discs alone (Erase Window
# redraws no disc: paused, the display would stay black).
main=$window
window=$display
click "$display_menu_x" 10
click "$display_menu_x" "$erase_y"
window=$main
wait_long 'discs 1' || { echo "the display does not show one disc after the merge"; cp "$work/display.png" "${TMPDIR:-/tmp}/orvane-collision-failed-e2e.png"; exit 1; }
cp "$work/display.png" "${TMPDIR:-/tmp}/orvane-collision-e2e.png"
click "$go_x" "$go_y"
wait_long reads_go || { echo "Pause did not stop the run"; exit 1; }
listed 1 || { echo "the body menu does not list one body after the merge"; exit 1; }

# Ctrl+S writes the document in place; its focus epoch holds the one body.
xdotool windowactivate --sync "$window"
xdotool key ctrl+s
one_body() {
  "$batch" export "$work/pair.orvane" "$work/after.csv" 2>/dev/null && [ "$(wc -l <"$work/after.csv")" = 2 ]
}
wait_long one_body || { echo "the saved document: $("$batch" info "$work/pair.orvane" --bodies)"; exit 1; }
awk -F, 'NR == 2 { exit !(($2 - 3e30) ^ 2 < (1e-9 * 3e30) ^ 2) }' "$work/after.csv" \
  || { echo "the merged body's mass is not the sum: $(cat "$work/after.csv")"; exit 1; }
e2e_quit
e2e_clean_output
echo "collision: the two bodies merged into one disc of their summed mass, listed once"
