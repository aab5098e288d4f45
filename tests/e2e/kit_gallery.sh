#!/usr/bin/env bash
# e2e arguments: kit-gallery
# kit-gallery under X: a click turns its panel green, typed text reaches its field (read
# back through the X clipboard with xclip), and Ctrl+Q ends it. Run inside scripts/with-display; without a display the test is skipped.
set -euo pipefail
gallery=${1:?usage: kit_gallery.sh path/to/kit-gallery}
source "$(dirname "$0")/lib.sh"
e2e_require xclip
e2e_start "$gallery"
e2e_window '^Kit Gallery$'

# The panel to click is at (420, 10) to (629, 90) in the window, grey until clicked.
before=$(pixel 430 20)
[ "$before" = "c8c8c8" ] || { echo "the panel is $before before the click, not grey"; exit 1; }
xdotool mousemove --window "$window" 520 50 click 1
expect 430 20 00aa00 "the panel after the click"

# The field is at (420, 110) to (629, 140); Ctrl+C puts all it holds on the clipboard.
xdotool mousemove --window "$window" 520 125 click 1
xdotool type --delay 30 "hello gallery"
xdotool key ctrl+c
wait_for '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "hello gallery" ]' \
  || { echo "the field holds '$(xclip -o -selection clipboard 2>/dev/null)', not what was typed"; exit 1; }
import -window root "${TMPDIR:-/tmp}/kit-gallery-e2e.png"

e2e_quit
echo "kit-gallery: click, typing and Ctrl+Q all worked"
