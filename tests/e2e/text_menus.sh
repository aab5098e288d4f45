#!/usr/bin/env bash
# e2e arguments: kit-gallery
# kit-gallery's text and menus window under X: xdotool chooses from a menu by click and by
# keys, types into a text control and presses Return, copies and pastes through the X
# clipboard (read and written with xclip), and picks from a pop-up menu field; the
# window's swatch shows in colour what each of them did. Run inside scripts/with-display;
# without a display the test is skipped.
set -euo pipefail
gallery=${1:?usage: text_menus.sh path/to/kit-gallery}
source "$(dirname "$0")/lib.sh"
e2e_require xclip
e2e_start "$gallery"
e2e_window '^Kit Text and Menus$'

# Places in the window (see TextMenusWindow.cpp): the swatch covers (340, 40) to
# (579, 120); the bar's first menu, Colors, opens below the bar with its items Red,
# Green and Blue 18 pixels apart from y = 30; the Name field is at y = 50, the Paste here
# field at y = 90 and the Unit field's bar at (130, 171).
red=c80000
green=00aa00
blue=0000c8
yellow=e6c800
face=fcfcfc
expect 400 80 c8c8c8 "the swatch before anything was chosen"

click 12 8
expect 20 30 "$face" "the Colors menu after a click on the bar"
click 20 48
expect 400 80 "$green" "the swatch after choosing Green by click"
expect 20 30 f0f0f0 "the place of the closed Colors menu"

# The keys: down to Red, Return.
click 12 8
expect 20 30 "$face" "the Colors menu opened again"
xdotool key Down Return
expect 400 80 "$red" "the swatch after choosing Red with the keys"

# Typing into the Name field and pressing Return sends its message.
click 200 50
xdotool type --delay 30 "Vega"
xdotool key Return
expect 400 80 "$green" "the swatch after entering Vega"

# Ctrl+A and Ctrl+C put the field's text on the X clipboard.
xdotool key ctrl+a ctrl+c
wait_for '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "Vega" ]' \
  || { echo "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)', not Vega"; exit 1; }

# What another program put on the clipboard pastes into the other field. xclip serves it
# in the background for one paste, away from the test's output.
printf 'Sirius B' | xclip -selection clipboard -loops 1 >/dev/null 2>&1
click 200 90
xdotool key ctrl+v Return
expect 400 80 "$yellow" "the swatch after pasting Sirius B"
# Copying left the Name field as it was.
click 200 50
xdotool key Return
expect 400 80 "$green" "the swatch after entering the copied name again"

# The pop-up field opens with its marked item (Kilometers) over the bar; Miles is two
# items below.
click 130 171
expect 104 207 "$face" "the Unit menu over the field"
click 130 207
expect 400 80 "$blue" "the swatch after picking Miles"

# Over Order, the Options menu opens its submenu to the right, where the window's own
# background was; the picture is kept for whoever looks into a failure.
expect 350 30 f0f0f0 "the place of the Order submenu before it opens"
click 120 8
xdotool mousemove --window "$window" 140 30
expect 350 30 "$face" "the Order submenu"
cp "$work/shot.png" "${TMPDIR:-/tmp}/kit-gallery-text-menus-e2e.png"
xdotool key Escape Escape
echo "kit-gallery text and menus: menus by click and keys, typing, the clipboard and the menu field all worked"
