#!/usr/bin/env bash
# e2e arguments: orvane
# orvane under X: it starts with its "New Simulation" window and menus, answers About with
# the About box, and quits with status 0 on Ctrl+Q, with nothing on its error output.
# Prints the time from launch to the window being on screen. Run inside
# scripts/with-display; without a display the test is skipped.
set -euo pipefail
orvane=${1:?usage: startup.sh path/to/orvane}
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_workdir
started=$(date +%s%N)
e2e_start "$orvane"
# The simulation window is ready once it shows; a small window titled like it tells of
# the build before. Polled often (xdotool's own --sync waits half a second between looks),
# for the time.
window=
for _ in $(seq 2000); do
  for w in $(xdotool search --onlyvisible --all --pid "$pid" --name '^New Simulation$' 2>/dev/null); do
    h=$(xwininfo -id "$w" 2>/dev/null | awk '/Height:/ {print $2}') || h=
    if [ -n "$h" ] && [ "$h" -gt 100 ]; then window=$w; fi
  done
  [ -z "$window" ] || break
  sleep 0.005
done
ready=$(date +%s%N)
[ -n "$window" ] || { echo "the simulation window did not appear"; cat "$work/out.txt"; exit 1; }
echo "start-up: $(((ready - started) / 1000000)) ms from launch to the simulation window on screen"
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')

# The application menu's icon stands at the left of the menu bar: a yellow disc on navy.
wait_for 'above "$(dark_share 8 2 16 16)" 0.3' || { echo "no icon in the menu bar"; exit 1; }
icon=$(pixel 14 11)
[ "$icon" != "$(pixel 300 11)" ] || { echo "the menu bar shows nothing at its left"; exit 1; }

# Its menu opens below it; About is its third item.
click 16 11
click 59 78
about=$(e2e_visible '^About Orvane$')
[ -n "$about" ] || { echo "the About box did not appear"; cat "$work/out.txt"; exit 1; }
main_window=$window
window=$about
X=$(xwininfo -id "$about" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$about" | awk '/Absolute upper-left Y/ {print $4}')
wait_for 'above "$(dark_share 6 6 200 60)" 0.02' || { echo "the About box shows no text"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/orvane-about-e2e.png"

# Its one button, at the bottom right, closes it.
width=$(xwininfo -id "$about" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$about" | awk '/Height:/ {print $2}')
click $((width - 20)) $((height - 15))
wait_for '[ -z "$(xdotool search --onlyvisible --all --pid "$pid" --name "^About Orvane$" 2>/dev/null)" ]' \
  || { echo "the About box stayed after its button"; exit 1; }

window=$main_window
xdotool windowactivate --sync "$window" 2>/dev/null || true
e2e_quit
if grep -E -i 'x error|programming error|badwindow|badmatch' "$work/out.txt"; then
  echo "errors on the program's output"
  exit 1
fi
echo "orvane: start-up, About and Ctrl+Q all worked"
