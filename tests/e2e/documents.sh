#!/usr/bin/env bash
# e2e arguments: orvane orvane-batch
# Documents as a new user meets them: documents.sh <orvane> <orvane-batch>. Start orvane,
# add a body, Ctrl+S, choose a folder and a name in the save panel by typing and clicking,
# quit; start orvane with the file and see it in its window; open a damaged file through
# the open panel and read the notice that names it; quit with a change not saved and be
# asked first. Run inside scripts/with-display.
set -euo pipefail
source_orvane=${1:?usage: documents.sh path/to/orvane path/to/orvane-batch}
batch=$2
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_copy_program "$source_orvane"
mkdir "$work/sims"

# simulation_window name: the simulation window of that name, once its display shows: the
# small window that tells of the building has the same title and goes.
simulation_window() {
  [ -n "$(e2e_visible "^Projection of $1\$")" ] || { echo "no display of $1 appeared"; cat "$work/out.txt"; exit 1; }
  e2e_window "^$1\$"
}

e2e_start "$orvane"
simulation_window 'New Simulation'
sleep 1
xdotool windowactivate --sync "$window"
xdotool key ctrl+b
sleep 0.5
xdotool key ctrl+s
panel=$(e2e_visible ' as$')
[ -n "$panel" ] || { echo "Ctrl+S showed no save panel"; cat "$work/out.txt"; exit 1; }
xdotool windowactivate --sync "$panel"
# Typing a folder's name and Return goes into the folder; then the file's name.
xdotool key --delay 30 ctrl+a BackSpace
xdotool type --delay 30 sims
xdotool key Return
sleep 0.5
for _ in $(seq 20); do xdotool key BackSpace; done
xdotool type --delay 30 orbit
width=$(xwininfo -id "$panel" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$panel" | awk '/Height:/ {print $2}')
main_window=$window
window=$panel
click $((width - 40)) $((height - 20))
window=$main_window
wait_for '[ -f "$work/sims/orbit.orvane" ]' || { echo "nothing was saved: $(ls -R "$work/sims")"; exit 1; }
[ "$(head -c 8 "$work/sims/orbit.orvane")" = QZTVNB00 ] || { echo "the saved file is no document"; exit 1; }
wait_for '[ -n "$(xdotool search --onlyvisible --all --pid "$pid" --name "^orbit.orvane$" 2>/dev/null)" ]' \
  || { echo "the window did not take the document's name"; exit 1; }
"$batch" info "$work/sims/orbit.orvane" | grep -q 'bodies=3' \
  || { echo "the saved document: $("$batch" info "$work/sims/orbit.orvane")"; exit 1; }
e2e_quit

# Started with the file, the program shows it, and no new simulation beside it.
e2e_start "$orvane" "$work/sims/orbit.orvane"
simulation_window 'orbit\.orvane'
sleep 1
[ -z "$(xdotool search --onlyvisible --all --pid "$pid" --name '^New Simulation$' 2>/dev/null)" ] \
  || { echo "a new simulation opened beside the document"; exit 1; }
import -window root "${TMPDIR:-/tmp}/orvane-documents-e2e.png"

# A damaged file chosen in the open panel is named in a notice; the window stays as it was.
# In the program's folder, where the open panel starts, it is the first file, listed after
# the two folders.
printf 'QZTVNB00 this is not a message' >"$work/broken.orvane"
xdotool windowactivate --sync "$window"
xdotool key ctrl+o
panel=$(e2e_visible '^Open$')
[ -n "$panel" ] || { echo "Ctrl+O showed no open panel"; exit 1; }
xdotool windowactivate --sync "$panel"
main_window=$window
window=$panel
sleep 0.5
click 60 113
width=$(xwininfo -id "$panel" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$panel" | awk '/Height:/ {print $2}')
click $((width - 40)) $((height - 20))
window=$main_window
notice=$(e2e_visible 'Orvane: Message')
[ -n "$notice" ] || { echo "no notice for the damaged file"; cat "$work/out.txt"; exit 1; }
[ -n "$(xdotool search --onlyvisible --all --pid "$pid" --name '^orbit.orvane$')" ] \
  || { echo "the open window went away"; exit 1; }
import -window root "${TMPDIR:-/tmp}/orvane-documents-notice-e2e.png"

# Quitting with a change not saved asks first, and the program waits for the answer.
xdotool windowactivate --sync "$window"
xdotool key ctrl+b
sleep 0.5
xdotool key ctrl+q
question=$(e2e_visible '^Orvane \(orbit.orvane\): Message$')
[ -n "$question" ] || { echo "Quit with a change not saved asked nothing"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the program quit without asking"; exit 1; }
echo "documents: save through the panel, open at launch and the notice for a damaged file all worked"
