# Helpers for the end-to-end tests: sourced by each script, which runs inside
# scripts/with-display. Without a display, or without the X tools, a test is skipped (77).

# e2e_require tool...: skips the test unless there is a display and every tool.
e2e_require() {
  [ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
  local tool
  for tool in xdotool xwininfo import convert "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
  done
}

# e2e_workdir: makes the test's scratch folder, $work, removed when the test ends, with
# the started program. The program's preferences are kept there, so that none leak from
# one test into another.
e2e_workdir() {
  work=$(mktemp -d)
  export XDG_CONFIG_HOME="$work/config"
  pid=
  # A program still running is ended and waited for, or it could write into the folder as
  # it goes.
  trap '[ -z "$pid" ] || { kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; } || true; rm -rf "$work"' EXIT
}

# e2e_copy_program program: a copy of the program in the scratch folder, $orvane: a first
# save panel opens in the program's own folder, which is then the scratch folder.
e2e_copy_program() {
  [ -n "${work:-}" ] || e2e_workdir
  cp "$1" "$work/orvane"
  orvane=$work/orvane
}

# e2e_start program [argument...]: starts the program in the background with its output
# in $work/out.txt and sets $pid.
e2e_start() {
  [ -n "${work:-}" ] || e2e_workdir
  "$@" >"$work/out.txt" 2>&1 &
  pid=$!
}

# e2e_visible title-pattern [seconds]: the started program's visible window of that title,
# waited for up to 20 s or the seconds given; empty when none appears. The search is asked
# again rather than waited on (xdotool's --sync gives up with an X error when a window goes
# while it looks, as the building window does).
e2e_visible() {
  local found end=$((SECONDS + ${2:-20}))
  while [ "$SECONDS" -lt "$end" ]; do
    found=$(xdotool search --onlyvisible --all --pid "$pid" --name "$1" 2>/dev/null | head -1) || true
    [ -z "$found" ] || { echo "$found"; return; }
    sleep 0.1
  done
}

# e2e_window title-pattern: waits for the started program's window of that title and
# sets $window and the place of its content on the root window, $X and $Y.
e2e_window() {
  window=$(e2e_visible "$1")
  if [ -z "$window" ]; then
    echo "the window '$1' did not appear; the program's windows:"
    for w in $(xdotool search --all --pid "$pid" --name . 2>/dev/null); do xwininfo -id "$w" | sed -n 's/^xwininfo: //p; s/^ *Map State: /  map state: /p'; done
    cat "$work/out.txt"
    exit 1
  fi
  # xwininfo gives where the content is on the root window, frame or no frame.
  X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  echo "window $window content at $X,$Y"
}

# pixel x y: the colour of a pixel of the window's content (or of a menu over it), as
# rrggbb in lower case; the screenshot stays in $work/shot.png.
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- \
    | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -1 | tr A-F a-f
}

# dark_share x y width height: the share of dark pixels in a part of the content (0 to 1).
dark_share() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$((X + $1))+$((Y + $2))" -colorspace Gray -threshold 50% -negate \
    -format '%[fx:mean]' info:
}

# above a b: true when the number a is greater than b.
above() { awk "BEGIN { exit !($1 > $2) }"; }

# wait_for condition: evaluates the condition every 0.1 s for up to 5 s.
wait_for() {
  local _
  for _ in $(seq 50); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# expect x y rrggbb what: waits for the pixel to take the colour, or fails saying what.
expect() {
  local x=$1 y=$2 want=$3 what=$4
  wait_for '[ "$(pixel '"$x"' '"$y"')" = "'"$want"'" ]' || { echo "$what: $(pixel "$x" "$y") at $x,$y, not $want"; exit 1; }
}

# click x y: a click at a place of the window's content.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.2
}

# e2e_quit: Ctrl+Q must end the program cleanly.
e2e_quit() {
  xdotool key ctrl+q
  local _
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "Ctrl+Q did not end the program"
    exit 1
  fi
  wait "$pid" || { echo "the program exited with an error"; cat "$work/out.txt"; exit 1; }
}

# area geometry file: a part of the window's content ("WxH+X+Y"; "WxH+X-Y" reaches above
# it, where a pop-up menu may open) in a picture of its own.
area() {
  import -window root "$work/shot.png"
  [[ $1 =~ ^([0-9]+x[0-9]+)([+-][0-9]+)([+-][0-9]+)$ ]] || { echo "area: no geometry: $1"; exit 1; }
  convert "$work/shot.png" -crop "${BASH_REMATCH[1]}+$((X ${BASH_REMATCH[2]}))+$((Y ${BASH_REMATCH[3]}))" +repage "$2"
}

# same a b: true when two pictures are identical pixel for pixel.
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

# alike a b [share]: true when at most that share (default 0.002) of the pixels differ by
# more than 10 % of full scale: for pictures that antialiasing or timing may touch.
alike() {
  local differing total
  differing=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  total=$(identify -format '%[fx:w*h]' "$1")
  awk "BEGIN { exit !(${differing%% *} <= ${3:-0.002} * $total) }"
}

# e2e_message title: waits for the started program's message window of exactly that title
# (such as "Orvane (New Simulation): Message") and sets $message, and $MX, $MY where its
# content is on the root window.
e2e_message() {
  local w
  message=
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --all --pid "$pid" --name 'Message' 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && message=$w
    done
    [ -n "$message" ] && break
    sleep 0.1
  done
  [ -n "$message" ] || { echo "no message window '$1' appeared"; cat "$work/out.txt"; exit 1; }
  MX=$(xwininfo -id "$message" | awk '/Absolute upper-left X/ {print $4}')
  MY=$(xwininfo -id "$message" | awk '/Absolute upper-left Y/ {print $4}')
}

# e2e_answer x y: a click at a place of the message window's content (its buttons).
e2e_answer() {
  xdotool windowactivate --sync "$message"
  sleep 0.3
  xdotool mousemove $((MX + $1)) $((MY + $2))
  sleep 0.2
  xdotool click 1
}

# e2e_ended: waits up to 5 s for the started program to end; it must exit 0 with no X
# error and no sanitizer report in its output.
e2e_ended() {
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && { echo "the program did not end"; exit 1; }
  wait "$pid" || { echo "the program exited with an error"; cat "$work/out.txt"; exit 1; }
  pid=
  e2e_clean_output
}

# e2e_clean_output: fails when the program's output holds an X error or a sanitizer report.
e2e_clean_output() {
  if grep -qi "x error\|sanitizer\|runtime error" "$work/out.txt"; then
    cat "$work/out.txt"
    exit 1
  fi
}

# wait_long condition: as wait_for, for up to 30 s: for what a loaded machine may take long
# to show, such as a window or a run's effect.
wait_long() {
  local end=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$end" ]; do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  return 1
}

# long_wait condition what: wait_long, failing saying what, with the last screenshot kept.
long_wait() {
  wait_long "$1" && return 0
  echo "$2"
  [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "${TMPDIR:-/tmp}/orvane-e2e-failed.png"
  cat "$work/out.txt"
  exit 1
}

# e2e_simulation title: waits for the simulation window of that title (a pattern, such as
# '^New Simulation$') once its display, made last, shows, and sets $window, $X, $Y (see
# e2e_window) and $display, the display's window. The small window that tells of the
# building bears the same title and may linger a moment: the main window is the tall one.
e2e_simulation() {
  local name=${1#^} w end=$((SECONDS + 20))
  display=$(e2e_visible "^Projection of $name")
  [ -n "$display" ] || { echo "no display of '$1' appeared"; cat "$work/out.txt"; exit 1; }
  window=
  while [ -z "$window" ] && [ "$SECONDS" -lt "$end" ]; do
    for w in $(xdotool search --onlyvisible --all --pid "$pid" --name "$1" 2>/dev/null); do
      [ "$(xwininfo -id "$w" 2>/dev/null | awk '/Height:/ {print $2}')" -gt 200 ] 2>/dev/null && window=$w
    done
    [ -n "$window" ] || sleep 0.1
  done
  [ -n "$window" ] || { echo "no simulation window '$1' appeared"; cat "$work/out.txt"; exit 1; }
  e2e_use "$window"
  echo "window $window content at $X,$Y"
}

# window_shot window file: a picture of one window's content.
window_shot() { import -window "$1" "$2"; }

# lit_share picture: the share of lit pixels in a picture (0 to 1): of the trails and discs on a
# display's black.
lit_share() { convert "$1" -colorspace Gray -threshold 10% -format '%[fx:mean]' info:; }

# shapes picture: the number of separate lit shapes in a picture, such as the discs on a
# display once its trails are erased; specks under 4 pixels do not count.
shapes() {
  convert "$1" -colorspace Gray -threshold 10% -define connected-components:verbose=true \
    -connected-components 8 null: | awk 'NR > 1 && $NF == "gray(255)" && $(NF - 1) >= 4 { n++ } END { print n + 0 }'
}

# ink_width geometry: how wide the dark marks (a label's letters) in a part of the window's
# content are, in pixels: tells a short label from a long one.
ink_width() {
  area "$1" "$work/ink.png"
  convert "$work/ink.png" -colorspace Gray -threshold 50% -negate -trim -format '%w' info:
}

# enter x y text: types a value into the box at a place of the window's content and
# commits it with Return.
enter() {
  click "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 30 -- "$3"
  xdotool key Return
  sleep 0.3
}

# e2e_save_panel name: in the save panel that is showing, saves under that name in the
# folder the panel shows.
e2e_save_panel() {
  local panel width height
  panel=$(e2e_visible ' as$')
  [ -n "$panel" ] || { echo "no save panel showed"; cat "$work/out.txt"; exit 1; }
  xdotool windowactivate --sync "$panel"
  sleep 0.3
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 -- "$1"
  width=$(xwininfo -id "$panel" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$panel" | awk '/Height:/ {print $2}')
  xdotool mousemove --window "$panel" $((width - 40)) $((height - 20)) click 1
}

# menu_items name: the number of items (rows of text; a separator is none) of the started
# program's open pop-up menu of that name, such as "Bodies Menu"; 0 when none is open.
menu_items() {
  local menu
  menu=$(xdotool search --onlyvisible --all --pid "$pid" --name "^$1\$" 2>/dev/null | head -1)
  [ -n "$menu" ] || { echo 0; return; }
  import -window "$menu" "$work/menu.png"
  convert "$work/menu.png" -colorspace Gray -threshold 50% -negate -scale '1x!' -threshold 1% txt:- \
    | awk 'NR > 1 { ink = $NF == "gray(255)"; if (ink && !before) n++; before = ink } END { print n + 0 }'
}

# e2e_use window: makes a window of the started program the one whose content click, area,
# pixel and the helpers built on them refer to.
e2e_use() {
  window=$1
  X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
}

# Places in a simulation window's content (see SimulationLayout.cpp): the Pause/Go button
# and its label ("Go" is about 15 pixels wide, "Pause" about 35), the Time box, and the body
# menu field with the name it shows.
go_x=47 go_y=435 go_label="44x18+25+426"
time_area="180x14+60+472"
bodies_x=75 bodies_y=55 bodies_label="90x16+44+47"
reads_go() { [ "$(ink_width "$go_label")" -lt 25 ]; }
reads_pause() { [ "$(ink_width "$go_label")" -gt 25 ]; }

# still window: two pictures of a window a second apart are the same.
still() { window_shot "$1" "$work/a.png"; sleep 1; window_shot "$1" "$work/b.png"; same "$work/a.png" "$work/b.png"; }
# changing window: two pictures of a window a moment apart differ.
changing() { window_shot "$1" "$work/a.png"; sleep 0.3; window_shot "$1" "$work/b.png"; ! same "$work/a.png" "$work/b.png"; }
