#!/usr/bin/env bash
# e2e arguments: orvane
# Two displays: a second projection opened from the New Display menu, turned to sight along
# y at a scale of 20 AU across; Go changes both; one closed while running, the other keeps
# drawing until Pause, and the Time box shows the time reached; the program ends cleanly.
set -euo pipefail
orvane=${1:?usage: two_displays.sh path/to/orvane}
source "$(dirname "$0")/../lib.sh"
e2e_require compare identify
e2e_workdir
e2e_start "$orvane"
e2e_simulation '^New Simulation$'
main=$window first=$display

# Places beside those lib.sh names: in the main window's content, the New Display menu
# and its Projection item; in a display's, its Display menu with Scale… and Axis…; in the
# axis window, the Y button.
new_display_x=290 projection_y=33
display_menu_x=142 scale_y=30 axis_y=48
y_axis_x=116 y_axis_y=36
# shown title: the started program's visible window of that title, or nothing.
shown() { xdotool search --onlyvisible --all --pid "$pid" --name "$1" 2>/dev/null | head -1; }
# use_requester title x y [text]: in the window of that title, a click at x y (and the text
# typed there) and then Use, at its bottom right; waits for the window to go.
use_requester() {
  local requester width height
  requester=$(e2e_visible "$1")
  [ -n "$requester" ] || { echo "the window '$1' did not appear"; exit 1; }
  width=$(xwininfo -id "$requester" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$requester" | awk '/Height:/ {print $2}')
  e2e_use "$requester"
  click "$2" "$3"
  if [ -n "${4:-}" ]; then
    xdotool key ctrl+a
    xdotool type --delay 30 -- "$4"
  fi
  click $((width - 30)) $((height - 18))
  wait_long '[ -z "$(shown "^$1\$")" ]' || { echo "Use left the window '$1' open"; exit 1; }
}

area "$time_area" "$work/time0.png"
click "$new_display_x" 10
click "$new_display_x" "$projection_y"
second=
wait_long 'for w in $(xdotool search --onlyvisible --all --pid "$pid" --name "^Projection of New Simulation$" 2>/dev/null); do
    [ "$w" = "$first" ] || second=$w; done; [ -n "$second" ]' || { echo "New Display ▸ Projection opened no display"; exit 1; }
e2e_use "$second"
click "$display_menu_x" 10
click "$display_menu_x" "$axis_y"
use_requester '^Choose Suppressed Axis$' "$y_axis_x" "$y_axis_y"
e2e_use "$second"
click "$display_menu_x" 10
click "$display_menu_x" "$scale_y"
# The scale window reads "Make Window Width be … AU": its number box is the second field.
use_requester '^Choose Display Scale$' 250 27 20

e2e_use "$main"
click "$go_x" "$go_y"
wait_long reads_pause || { echo "Go did not start the run"; exit 1; }
wait_long "changing $first" || { echo "the first display did not change after Go"; exit 1; }
wait_long "changing $second" || { echo "the second display did not change after Go"; exit 1; }

# Sirius's orbit, tilted by its vz of -4 km/s against its vy of 14, is a flat ellipse seen
# along y, 4.5 AU across: at 20 AU to the window's width, under a quarter of it.
width=$(xwininfo -id "$second" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$second" | awk '/Height:/ {print $2}')
orbit_seen() {
  window_shot "$second" "$work/second.png"
  convert "$work/second.png" -crop "$((width - 20))x$((height - 44))+0+24" +repage -colorspace Gray \
    -threshold 10% -trim -format '%w %h' info: >"$work/extent.txt"
  read -r across high <"$work/extent.txt"
  [ "$across" -gt 60 ] && [ "$across" -lt $((width / 4)) ] && [ "$high" -lt $((across / 2)) ]
}
wait_long orbit_seen || { echo "the second display does not show the orbit along y at its scale: $(cat "$work/extent.txt")"; cp "$work/second.png" "${TMPDIR:-/tmp}/orvane-two-displays-failed-e2e.png"; exit 1; }

# The window manager closes the first display while the run goes on.
xdotool windowactivate --sync "$first"
xdotool key alt+F4
wait_long '[ -z "$(xdotool search --onlyvisible --all --pid "$pid" --name "^Projection of" 2>/dev/null | grep -x "$first")" ]' \
  || { echo "the first display did not close"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the program ended when a display closed"; cat "$work/out.txt"; exit 1; }
wait_long "changing $second" || { echo "the second display stopped changing when the first closed"; exit 1; }
cp "$work/b.png" "${TMPDIR:-/tmp}/orvane-two-displays-e2e.png"
reads_pause || { echo "the run stopped when a display closed"; exit 1; }

xdotool windowactivate --sync "$main"
click "$go_x" "$go_y"
wait_long reads_go || { echo "Pause did not stop the run"; exit 1; }
wait_long "still $second" || { echo "the second display kept changing after Pause"; exit 1; }
wait_long 'area "$time_area" "$work/time1.png"; ! same "$work/time0.png" "$work/time1.png"' \
  || { echo "the Time box shows no time passed"; exit 1; }

xdotool key ctrl+q
e2e_message "Orvane (New Simulation): Message"
e2e_answer 39 65
e2e_ended
echo "two displays: both drew the run, one closed while running, the other went on to Pause"
