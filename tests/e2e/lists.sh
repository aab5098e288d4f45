#!/usr/bin/env bash
# kit-gallery's list window under X: a click on a branch's triangle takes its rows out of
# the list and a second click brings them back; a name typed into the save panel becomes a
# file in the folder the gallery runs in. Run inside scripts/with-display; without a
# display the test is skipped.
set -euo pipefail
gallery=$(realpath "${1:?usage: lists.sh path/to/kit-gallery}")
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
for tool in xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
# The file panels start in the folder the gallery runs in.
cd "$work"
"$gallery" >"$work/out.txt" 2>&1 &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Lists$' | head -1)
[ -n "$window" ] || { echo "the list window did not appear"; exit 1; }
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
echo "window $window content at $X,$Y"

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
above() { awk "BEGIN { exit !($1 > $2) }"; }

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
panel=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save$' | head -1)
[ -n "$panel" ] || { echo "the save panel did not appear"; exit 1; }
sleep 0.5
xdotool type --delay 30 "orbit-e2e.orv"
sleep 0.3
import -window root "${TMPDIR:-/tmp}/lists-save-panel-e2e.png"
xdotool key Return
wait_for '[ -f "$work/orbit-e2e.orv" ]' || { echo "the saved file did not appear: $(ls -a "$work")"; exit 1; }
grep -q "Saved by kit-gallery" "$work/orbit-e2e.orv" || { echo "the saved file holds the wrong text"; exit 1; }

xdotool mousemove --window "$window" 150 200 click 1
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
echo "lists: collapsing, expanding and saving through the panel worked"
