#!/usr/bin/env bash
# e2e arguments: widget-gallery
# widget-gallery's page of sliders and small controls under X: dragging the cutoff slider
# fills its bar and shows the new cutoff in the field; Undo puts both back; Ctrl+Q quits.
# Run inside scripts/with-display; without a display the test is skipped.
set -euo pipefail
gallery=${1:?usage: widget_gallery.sh path/to/widget-gallery}
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_start "$gallery"
e2e_window '^Widgets: sliders and small controls$'

accent=2470cc
track=d6d6d6

# The cutoff slider's bar runs along y = 57; its thumb starts at 1e-11, x = 143. The
# field's text lies in (210, 96) to (286, 110).
expect 200 57 "$track" "the cutoff bar before the drag"
before=$(dark_share 210 96 76 14)
xdotool mousemove --window "$window" 143 57 mousedown 1
for x in 160 180 200 220 240; do
  xdotool mousemove --window "$window" "$x" 57
  sleep 0.05
done
xdotool mouseup 1
expect 200 57 "$accent" "the cutoff bar after the drag"
wait_for '[ "$(dark_share 210 96 76 14)" != "$before" ]' || { echo "the cutoff field did not follow the slider"; exit 1; }

click 30 435
expect 200 57 "$track" "the cutoff bar after Undo"
wait_for '[ "$(dark_share 210 96 76 14)" = "$before" ]' || { echo "Undo did not restore the cutoff field"; exit 1; }

cp "$work/shot.png" "${TMPDIR:-/tmp}/widget-gallery-e2e.png"
e2e_quit
if grep -q 'X Error' "$work/out.txt"; then
  cat "$work/out.txt"
  exit 1
fi
echo "widget-gallery: a cutoff drag and its undo were shown, and the gallery quit cleanly"
