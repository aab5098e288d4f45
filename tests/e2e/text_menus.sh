#!/usr/bin/env bash
# kit-gallery's text and menus window under X: xdotool chooses from a menu by click and by
# keys, types into a text control and presses Return, copies and pastes through the X
# clipboard (read and written with xclip), and picks from a pop-up menu field; the
# window's swatch shows in colour what each of them did. Run inside scripts/with-display;
# without a display the test is skipped.
set -euo pipefail
gallery=${1:?usage: text_menus.sh path/to/kit-gallery}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
for tool in xdotool xwininfo xclip import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
"$gallery" >"$work/out.txt" 2>&1 &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# The window of this gallery, not of one that an earlier test is still closing.
window=$(timeout 20 xdotool search --sync --onlyvisible --all --pid "$pid" --name '^Kit Text and Menus$' | head -1)
[ -n "$window" ] || { echo "the text and menus window did not appear"; exit 1; }
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
echo "window $window content at $X,$Y"

# The colour of a pixel of the window's content (or of a menu over it), as rrggbb.
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- \
    | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -1 | tr A-F a-f
}
wait_for() {
  for _ in $(seq 50); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
expect() {
  local x=$1 y=$2 want=$3 what=$4
  wait_for '[ "$(pixel '"$x"' '"$y"')" = "'"$want"'" ]' || { echo "$what: $(pixel "$x" "$y") at $x,$y, not $want"; exit 1; }
}
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.2
}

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

# A screenshot with a menu and its submenu open, for whoever looks into a failure.
click 120 8
xdotool mousemove --window "$window" 140 30
sleep 0.5
import -window root "${TMPDIR:-/tmp}/kit-gallery-text-menus-e2e.png"
xdotool key Escape Escape
echo "kit-gallery text and menus: menus by click and keys, typing, the clipboard and the menu field all worked"
