#!/usr/bin/env bash
# e2e arguments: orvane
# A stored answer as a user meets it: close a changed simulation, tick "never ask again" and
# answer Don't Save; started again with the same preferences, closing a changed simulation
# asks nothing and drops the change; after "Re-enable Warning Boxes" the question is back,
# and the stored answer is gone from the preferences once the program has quit.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/documents-lib.sh"
e2e_require compare
e2e_copy_program "$1"
prefs=$XDG_CONFIG_HOME/orvane/x-vnd.trevale-Orvane/OrvaneAppPrefs

# change_simulation: starts the program and adds a body (Ctrl+B), seen in the Name box.
change_simulation() {
  e2e_start "$orvane"
  simulation_window 'New Simulation'
  add_body
}
close_window() {
  xdotool windowactivate --sync "$main"
  xdotool key ctrl+w
}

change_simulation
close_window
e2e_message "Orvane (New Simulation): Message"
xdotool windowactivate --sync "$message"
box_shot() { import -window "$message" -crop "14x14+$((never_ask_x - 7))+$((never_ask_y - 7))" +repage "$1"; }
box_shot "$work/box0.png"
e2e_answer "$never_ask_x" "$never_ask_y"
long_wait 'box_shot "$work/box1.png"; ! same "$work/box0.png" "$work/box1.png"' "the check box did not take the tick"
e2e_answer "$dont_save_x" "$answer_y"
e2e_ended
grep -q 'Default responses' "$prefs" || { echo "no default response was stored in $prefs"; exit 1; }

# The stored answer holds after a restart: no question, the window closes, the program ends.
change_simulation
close_window
no_message 3 || { echo "a question was asked although its answer was stored"; exit 1; }
e2e_ended

# Re-enabled, the question is back; answered without the tick, nothing is stored.
change_simulation
item_area="120x10+40+92"
area "$item_area" "$work/item0.png"
xdotool mousemove --window "$main" 14 10 click 1
long_wait 'area "$item_area" "$work/item1.png"; ! same "$work/item0.png" "$work/item1.png"' \
  "the application menu did not open"
xdotool mousemove --window "$main" 95 97 click 1
sleep 0.5
close_window
e2e_message "Orvane (New Simulation): Message"
e2e_answer "$dont_save_x" "$answer_y"
e2e_ended
! grep -q 'Default responses' "$prefs" || { echo "the stored answer outlived Re-enable Warning Boxes"; exit 1; }
echo "preferences: the stored answer held across a restart, and Re-enable Warning Boxes brought the question back"
