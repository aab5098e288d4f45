#!/usr/bin/env bash
# e2e arguments: kit-gallery
# kit-gallery's list window under X: a click on a branch's triangle takes its rows out of
# the list and a second click brings them back; a name typed into the save panel becomes a
# file in the folder the gallery runs in. Run inside scripts/with-display; without a
# display the test is skipped.
set -euo pipefail
gallery=$(realpath "${1:?usage: lists.sh path/to/kit-gallery}")
source "$(dirname "$0")/lib.sh"
e2e_require
# The file panels start in the folder the gallery runs in.
e2e_workdir
cd "$work"
e2e_start "$gallery"
e2e_window '^Lists$'

# The list's rows start at y 32 and are 18 high; the expander column is 20 wide from x 12.
# Row 1 is a branch with two rows below it, so collapsing it empties the band of rows 5
# and 6 at the bottom of the list.
band="40 122 240 36"
full=$(dark_share $band)
above "$full" 0.03 || { echo "the last rows show no text: $full"; exit 1; }
xdotool mousemove --window "$window" 20 59 click 1
wait_for 'above 0.005 "$(dark_share $band)"' || { echo "collapsing left the last rows: $(dark_share $band)"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/lists-collapsed-e2e.png"
xdotool mousemove --window "$window" 20 59 click 1
wait_for 'above "$(dark_share $band)" 0.03' || { echo "expanding did not bring the rows back"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/lists-expanded-e2e.png"

# The save panel starts in the current folder with "Untitled" chosen, so typing replaces
# it; Return presses Save and the gallery writes the file.
xdotool mousemove --window "$window" 355 60 click 1
lists=$window
e2e_window '^Save$'
# The panel is ready for typing once its name field shows "Untitled" chosen (the selection
# colour at 60,291), and has taken the typing once the selection is gone.
expect 60 291 2470cc "the name field of the save panel"
xdotool type --delay 30 "orbit-e2e.orv"
wait_for '[ "$(pixel 60 291)" != 2470cc ]' || { echo "the typed name did not replace Untitled"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/lists-save-panel-e2e.png"
xdotool key Return
wait_for '[ -f "$work/orbit-e2e.orv" ]' || { echo "the saved file did not appear: $(ls -a "$work")"; exit 1; }
grep -q "Saved by kit-gallery" "$work/orbit-e2e.orv" || { echo "the saved file holds the wrong text"; exit 1; }

xdotool mousemove --window "$lists" 150 200 click 1
e2e_quit
echo "lists: collapsing, expanding and saving through the panel worked"
