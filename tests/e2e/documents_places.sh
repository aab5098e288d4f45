#!/usr/bin/env bash
# e2e arguments: orvane
# Windows open where they were saved: documents_places.sh <orvane>. A new simulation's
# window and display show their content where the template puts it; moved and saved,
# then opened again, both come back to the same place, not one title bar lower each time.
# Run inside scripts/with-display.
set -euo pipefail
source_orvane=${1:?usage: documents_places.sh path/to/orvane}
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_copy_program "$source_orvane"

# origin window: where the window's content is on the root window, as "x,y".
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x "," y}'; }

# The template places the simulation window's content at (4, 76) and its display's at
# (362, 73).
e2e_start "$orvane"
e2e_simulation '^New Simulation$'
sleep 1
[ "$(origin "$window")" = 4,76 ] || { echo "the new simulation's content is at $(origin "$window"), not 4,76"; exit 1; }
[ "$(origin "$display")" = 362,73 ] || { echo "its display's content is at $(origin "$display"), not 362,73"; exit 1; }

xdotool windowmove --sync "$window" 150 120
xdotool windowmove --sync "$display" 420 200
sleep 0.5
saved_window=$(origin "$window")
saved_display=$(origin "$display")
# Save is there once something changed: a new body.
xdotool windowactivate --sync "$window"
sleep 0.5
xdotool key ctrl+b
sleep 0.5
xdotool key ctrl+s
e2e_save_panel placed
wait_for '[ -f "$work/placed.orvane" ]' || { echo "nothing was saved: $(ls "$work")"; exit 1; }
e2e_quit

# Opened and saved again twice over: the windows stay where they were.
for round in 1 2; do
  e2e_start "$orvane" "$work/placed.orvane"
  e2e_simulation '^placed\.orvane$'
  sleep 1
  [ "$(origin "$window")" = "$saved_window" ] \
    || { echo "round $round: the window's content is at $(origin "$window"), saved at $saved_window"; exit 1; }
  [ "$(origin "$display")" = "$saved_display" ] \
    || { echo "round $round: the display's content is at $(origin "$display"), saved at $saved_display"; exit 1; }
  xdotool windowactivate --sync "$window"
  sleep 0.5
  xdotool key ctrl+b
  sleep 0.3
  xdotool key ctrl+s
  sleep 1
  e2e_quit
done
echo "documents_places: the windows open where they were saved"
