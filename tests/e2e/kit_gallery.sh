#!/usr/bin/env bash
# kit-gallery under X: a click turns its panel green, typed text shows in its field, and
# Ctrl+Q ends it. Run inside scripts/with-display; without a display the test is skipped.
set -euo pipefail
gallery=${1:?usage: kit_gallery.sh path/to/kit-gallery}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
for tool in xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
"$gallery" >"$work/out.txt" 2>&1 &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kit Gallery$' | head -1)
[ -n "$window" ] || { echo "the gallery window did not appear"; exit 1; }
# xwininfo gives where the content is on the root window, frame or no frame.
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
echo "window $window content at $X,$Y"

# The colour of a pixel of the window's content, as rrggbb.
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -1
}
# The share of dark pixels in a part of the content (0 to 1).
dark_share() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$((X + $1))+$((Y + $2))" -colorspace Gray -threshold 50% -negate \
    -format '%[fx:mean]' info:
}
wait_for() {
  for _ in $(seq 50); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The panel to click is at (420, 10) to (629, 90) in the window, grey until clicked.
before=$(pixel 430 20)
[ "${before,,}" = "c8c8c8" ] || { echo "the panel is $before before the click, not grey"; exit 1; }
xdotool mousemove --window "$window" 520 50 click 1
wait_for '[ "$(pixel 430 20 | tr A-F a-f)" = "00aa00" ]' || { echo "the panel did not turn green: $(pixel 430 20)"; exit 1; }

# The field is at (420, 110) to (629, 140): empty, then the typed text shows.
empty=$(dark_share 426 114 190 22)
xdotool mousemove --window "$window" 520 125 click 1
xdotool type --delay 30 "hello gallery"
wait_for 'awk "BEGIN { exit !($(dark_share 426 114 190 22) > $empty + 0.02) }"' \
  || { echo "the typed text did not show in the field"; exit 1; }
cp "$work/shot.png" "${TMPDIR:-/tmp}/kit-gallery-e2e.png"

xdotool key ctrl+q
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "Ctrl+Q did not end the gallery"
  exit 1
fi
wait "$pid" || { echo "the gallery exited with an error"; cat "$work/out.txt"; exit 1; }
echo "kit-gallery: click, typing and Ctrl+Q all worked"
