#!/usr/bin/env bash
# e2e arguments: orvane
# A first start: the template opens paused (its button reads "Go" and its display stands
# still), Go sets the bodies moving and their trails growing, Pause stops them and the
# Time box shows the time reached; the program then ends cleanly.
set -euo pipefail
orvane=${1:?usage: first_start.sh path/to/orvane}
source "$(dirname "$0")/../lib.sh"
e2e_require compare identify
e2e_workdir
e2e_start "$orvane"
e2e_simulation '^New Simulation$'

reads_go || { echo "the new simulation's button does not read Go"; exit 1; }
wait_long "still $display" || { echo "the display changes before Go"; exit 1; }
cp "$work/b.png" "$work/paused.png"
area "$time_area" "$work/time0.png"

click "$go_x" "$go_y"
wait_long reads_pause || { echo "Go did not turn the button to Pause"; exit 1; }
wait_long 'window_shot "$display" "$work/moved.png"; ! same "$work/paused.png" "$work/moved.png"' \
  || { echo "the display did not change after Go"; exit 1; }
wait_long 'window_shot "$display" "$work/later.png"; above "$(lit_share "$work/later.png")" "$(lit_share "$work/moved.png")"' \
  || { echo "the trail did not grow"; exit 1; }

click "$go_x" "$go_y"
wait_long reads_go || { echo "Pause did not turn the button back to Go"; exit 1; }
wait_long "still $display" || { echo "the display kept changing after Pause"; exit 1; }
cp "$work/b.png" "${TMPDIR:-/tmp}/orvane-first-start-e2e.png"
wait_long 'area "$time_area" "$work/time1.png"; ! same "$work/time0.png" "$work/time1.png"' \
  || { echo "the Time box shows no time passed after Go and Pause"; exit 1; }
sleep 1
area "$time_area" "$work/time2.png"
same "$work/time1.png" "$work/time2.png" || { echo "the Time box changed while paused"; exit 1; }

# The run changed the document: closing asks first; "Don't Save" is the left button.
xdotool key ctrl+q
e2e_message "Orvane (New Simulation): Message"
e2e_answer 39 65
e2e_ended
echo "first start: paused at first, Go moved the bodies and grew the trails, Pause stopped them"
