#!/usr/bin/env bash
# e2e arguments: kit-gallery
# kit-gallery's controls window under X: xdotool drags the slider to its end and clicks a
# check box and a radio button; screenshots show the bar filled, the box marked and the
# radio mark moved. Run inside scripts/with-display; without a display the test is skipped.
set -euo pipefail
gallery=${1:?usage: controls.sh path/to/kit-gallery}
source "$(dirname "$0")/lib.sh"
e2e_require
e2e_start "$gallery"
e2e_window '^Kit Controls$'

# Places in the window (see ControlsWindow.cpp) and the colours of the light theme.
accent=2470cc
face=fcfcfc
track=d6d6d6

# The slider's bar runs along y = 208 from x = 21; its thumb starts at the left end.
expect 300 208 "$track" "the slider's bar before the drag"
xdotool mousemove --window "$window" 29 208 mousedown 1
for x in 80 160 240 320 400; do
  xdotool mousemove --window "$window" "$x" 208
  sleep 0.05
done
xdotool mouseup 1
expect 300 208 "$accent" "the slider's bar after the drag"

# The check box "Leave Trail" has its mark at (222, 38) to (234, 50).
expect 225 41 "$face" "the check box before the click"
xdotool mousemove --window "$window" 260 44 click 1
expect 225 41 "$accent" "the check box after the click"

# The radio buttons X and Y have their marks centred at (228, 120) and (284, 120).
expect 224 120 "$accent" "radio button X before the click"
expect 280 120 "$face" "radio button Y before the click"
xdotool mousemove --window "$window" 296 120 click 1
expect 280 120 "$accent" "radio button Y after the click"
expect 224 120 "$face" "radio button X after the click"

cp "$work/shot.png" "${TMPDIR:-/tmp}/kit-gallery-controls-e2e.png"
echo "kit-gallery controls: slider drag, check box and radio buttons all worked"
