#!/usr/bin/env bash
# The display windows under X, in their harness: the window "Projection of Harness" shows
# the bodies moving and their trails growing; Display ▸ Erase Window erases the trails,
# and Display ▸ Axis… with Y chosen sights along y and erases them too. Run inside
# scripts/with-display; without a display the test is skipped.
# e2e arguments: display-harness
set -euo pipefail
harness=${1:?usage: display.sh path/to/display-harness}
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_workdir
e2e_start "$harness"
e2e_window '^Projection of Harness$'
display=$window
width=$(xwininfo -id "$display" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$display" | awk '/Height:/ {print $2}')

# The Display menu, after the application's and the simulation's, and where its items
# open below it.
menu_x=142
item_x=165

# The share of lit pixels among the trajectories (below the menu bar, beside the scroll
# bars): the dim red of a trail counts.
lit() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$((width - 20))x$((height - 44))+$X+$((Y + 24))" -colorspace Gray \
    -threshold 10% -format '%[fx:mean]' info:
}

wait_for 'above "$(lit)" 0' || { echo "no disc shows"; exit 1; }
early=$(lit)
sleep 0.5
later=$(lit)
above "$later" "$early" || { echo "the trail did not grow: $early, then $later"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/orvane-display-e2e.png"

# Display ▸ Erase Window, once the orbit is closed.
sleep 2
full=$(lit)
click $menu_x 10
click $item_x 75
erased=$(lit)
above "$full" "$erased" || { echo "Erase Window left the trails: $full, then $erased"; exit 1; }

# Display ▸ Axis…: sight along y.
click $menu_x 10
click $item_x 48
axis=$(e2e_visible '^Choose Suppressed Axis$')
[ -n "$axis" ] || { echo "the axis window did not appear"; cat "$work/out.txt"; exit 1; }
window=$axis
awidth=$(xwininfo -id "$axis" | awk '/Width:/ {print $2}')
aheight=$(xwininfo -id "$axis" | awk '/Height:/ {print $2}')
click 116 36
sleep 2
window=$display
before=$(lit)
window=$axis
click $((awidth - 30)) $((aheight - 15))
wait_for '[ -z "$(xdotool search --onlyvisible --all --pid "$pid" --name "^Choose Suppressed Axis$" 2>/dev/null)" ]' \
  || { echo "Use left the axis window open"; exit 1; }
window=$display
after=$(lit)
above "$before" "$after" || { echo "a new axis left the trails: $before, then $after"; exit 1; }
sleep 2
lit > /dev/null
cp "$work/shot.png" "${TMPDIR:-/tmp}/orvane-display-axis-e2e.png"

xdotool windowactivate --sync "$display" 2>/dev/null || true
e2e_quit
