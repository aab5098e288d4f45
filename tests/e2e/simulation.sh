#!/usr/bin/env bash
# e2e arguments: orvane
# orvane as a new user meets it: the "New Simulation" window from the template and its
# display; Go sets the bodies moving (the display changes from one second to the next and
# its trail grows, and the Time box follows the clock), Pause stops them (the Time box shows
# the time reached); a new mass typed into the Body Settings box and Return changes the
# box, Ctrl+Z brings the old value back; closing asks about the unsaved change, and "Don't
# Save" ends the program cleanly. Run inside scripts/with-display; without a display the test is skipped.
set -euo pipefail
orvane=${1:?usage: simulation.sh path/to/orvane}
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_start "$orvane"
# The "Building controls…" window bears the simulation's title too: the main window is
# looked for once the display, made last, is there.
display=$(e2e_visible '^Projection of New Simulation$')
[ -n "$display" ] || { echo "the display did not appear"; exit 1; }
sleep 0.5
e2e_window '^New Simulation$'

# The Mass box's place in the window (see SimulationLayout.cpp); lib.sh gives the Pause/Go
# button's and the Time box's.
mass_x=160 mass_y=118 mass_area="180x14+70+112"

# display_shot file: the display window's content.
display_shot() { import -window "$display" "$1"; }

area "$time_area" "$work/time0.png"
display_shot "$work/display0.png"
click "$go_x" "$go_y"
sleep 1
display_shot "$work/display1.png"
area "$time_area" "$work/running1.png"
sleep 1
display_shot "$work/display2.png"
area "$time_area" "$work/running2.png"
same "$work/running1.png" "$work/running2.png" && { echo "the Time box stood still while running"; exit 1; }
same "$work/display1.png" "$work/display2.png" && { echo "the display did not change while running"; exit 1; }
# The trail is drawn in the bodies' colours on black: more of the display is lit than
# before Go. (Against the picture at one second: on a fast machine the orbit is closed by
# then, and its trail grows no more.)
lit() { convert "$1" -colorspace Gray -threshold 10% -format '%[fx:mean]' info:; }
above "$(lit "$work/display1.png")" "$(lit "$work/display0.png")" || { echo "the trail did not grow"; exit 1; }
click "$go_x" "$go_y"
sleep 0.5
area "$time_area" "$work/time1.png"
same "$work/time0.png" "$work/time1.png" && { echo "the Time box shows no time passed after Go and Pause"; exit 1; }
sleep 1
area "$time_area" "$work/time2.png"
same "$work/time1.png" "$work/time2.png" || { echo "the Time box changed after Pause"; exit 1; }

# The box's text is selected from here on, in each picture alike.
click "$mass_x" "$mass_y"
xdotool key ctrl+a
sleep 0.2
area "$mass_area" "$work/mass0.png"
xdotool type --delay 50 "5"
xdotool key Return
sleep 0.5
area "$mass_area" "$work/mass1.png"
same "$work/mass0.png" "$work/mass1.png" && { echo "the Mass box did not take the new mass"; exit 1; }
xdotool key ctrl+z
wait_for 'area "$mass_area" "$work/mass2.png"; same "$work/mass0.png" "$work/mass2.png"' \
  || { echo "Ctrl+Z did not bring the old mass back"; exit 1; }

xdotool key ctrl+w
e2e_message "Orvane (New Simulation): Message"
# "Don't Save" is the left button, at the window's bottom left.
e2e_answer 39 65
e2e_ended
echo "orvane: Go ran the clock, Pause stopped it, an edit and its undo showed, Don't Save closed"
