#!/usr/bin/env bash
# kit-gallery under X: a click turns its panel green, typed text shows in its field, and
# Ctrl+Q ends it. Run inside scripts/with-display; without a display the test is skipped.
set -euo pipefail
gallery=${1:?usage: kit_gallery.sh path/to/kit-gallery}
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_start "$gallery"
e2e_window '^Kit Gallery$'

# The panel to click is at (420, 10) to (629, 90) in the window, grey until clicked.
before=$(pixel 430 20)
[ "$before" = "c8c8c8" ] || { echo "the panel is $before before the click, not grey"; exit 1; }
xdotool mousemove --window "$window" 520 50 click 1
expect 430 20 00aa00 "the panel after the click"

# The field is at (420, 110) to (629, 140): empty, then the typed text shows.
empty=$(dark_share 426 114 190 22)
xdotool mousemove --window "$window" 520 125 click 1
xdotool type --delay 30 "hello gallery"
wait_for 'awk "BEGIN { exit !($(dark_share 426 114 190 22) > $empty + 0.02) }"' \
  || { echo "the typed text did not show in the field"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/kit-gallery-e2e.png"

e2e_quit
echo "kit-gallery: click, typing and Ctrl+Q all worked"
