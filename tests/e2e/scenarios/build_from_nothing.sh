#!/usr/bin/env bash
# e2e arguments: orvane orvane-batch
# A system built by hand: a new body, its units chosen from the unit menus, its mass,
# radius, position and velocity typed, set relative to another body; Go shows its orbit
# drawn around the central body. Every step is undone back to the template's state and
# redone; the saved document holds the values typed, in base units.
set -euo pipefail
source_orvane=${1:?usage: build_from_nothing.sh path/to/orvane path/to/orvane-batch}
batch=$2
source "$(dirname "$0")/../lib.sh"
e2e_require compare identify
e2e_copy_program "$source_orvane"
e2e_start "$orvane"
e2e_simulation '^New Simulation$'

# Places in the main window's content (see SimulationLayout.cpp) beside those lib.sh
# names: the Body Settings and Global Controls boxes, the boxes, unit menus and the
# Relative-to field. A pop-up menu opens with its marked item over the field, its items 18
# apart.
settings="334x560+4+24"
bodies_menu="160x100+25-30"
mass_x=160 mass_y=118 mass_unit_x=285
radius_x=160 radius_y=155 radius_unit_x=285
relative_x=115 relative_y=187
position_x=160 x_y=229
velocity_x=160 vy_y=343 speed_unit_x=290 vx_y=321
# bodies_menu_shot file: the body menu, opened and closed again.
bodies_menu_shot() {
  click "$bodies_x" "$bodies_y"
  sleep 0.3
  area "$bodies_menu" "$1"
  xdotool key Escape
  sleep 0.3
}
# choose field_x field_y item_y: picks the item at item_y of the pop-up menu of a field.
choose() {
  click "$1" "$2"
  sleep 0.3
  click "$1" "$3"
}

bodies_menu_shot "$work/menu0.png"
area "$settings" "$work/start.png"

steps=0
xdotool key ctrl+b
steps=$((steps + 1))
wait_long 'area "$settings" "$work/new.png"; ! same "$work/start.png" "$work/new.png"' \
  || { echo "Ctrl+B showed no new body"; exit 1; }
# The new body is in solar masses, Earth radii and AU/day: Jupiter masses, kilometres and
# km/s are chosen (AU stays for the position). It is set relative to the outer body,
# Sirius, second of Sol, Sirius, the new body and Origin.
choose "$mass_unit_x" "$mass_y" $((mass_y - 18))
choose "$radius_unit_x" "$radius_y" $((radius_y - 36))
choose "$relative_x" "$relative_y" $((relative_y - 36))
choose "$speed_unit_x" "$vx_y" $((vx_y - 18))
steps=$((steps + 4))
# Sirius is at 2 AU moving at (3, 14, -4) km/s: relative to it, x = -1.5 AU and
# vy = 28.1 km/s put the new body 0.5 AU from Sol at 42.1 km/s, its circular speed there.
enter "$mass_x" "$mass_y" 1
enter "$radius_x" "$radius_y" 70000
enter "$position_x" "$x_y" -1.5
enter "$velocity_x" "$vy_y" 28.1
steps=$((steps + 4))

click "$go_x" "$go_y"
steps=$((steps + 1))
wait_long reads_pause || { echo "Go did not start the run"; exit 1; }
# The orbit: the new body's blue (49, 134, 255) on all four sides of Sol's cyan disc, 0.5 AU
# (75 pixels at the display's scale) from it.
# colour_at picture colour: the centre "x y" of the pixels of about that colour.
colour_at() {
  convert "$1" -fuzz 20% -fill black +opaque "$2" -fill white -opaque "$2" -trim \
    -format '%[fx:page.x + w / 2] %[fx:page.y + h / 2]' info: 2>/dev/null
}
# blue_near picture x y: true when the 20-pixel square centred there holds the blue.
blue_near() {
  [ "$(convert "$1" -crop "20x20+$(($2 - 10))+$(($3 - 10))" +repage -fuzz 20% -fill white -opaque '#3186ff' \
    -fill black +opaque white -format '%[fx:mean > 0]' info:)" = 1 ]
}
orbit() {
  window_shot "$display" "$work/orbit.png"
  local sol x y
  sol=$(colour_at "$work/orbit.png" '#16ffe1') && [ -n "$sol" ] || return 1
  x=${sol% *} y=${sol#* }
  x=${x%.*} y=${y%.*}
  blue_near "$work/orbit.png" $((x + 75)) "$y" && blue_near "$work/orbit.png" $((x - 75)) "$y" \
    && blue_near "$work/orbit.png" "$x" $((y + 75)) && blue_near "$work/orbit.png" "$x" $((y - 75))
}
wait_long orbit || { echo "no orbit drawn around Sol"; cp "$work/orbit.png" "${TMPDIR:-/tmp}/orvane-orbit-failed-e2e.png"; exit 1; }
cp "$work/orbit.png" "${TMPDIR:-/tmp}/orvane-orbit-e2e.png"
click "$go_x" "$go_y"
wait_long reads_go || { echo "Pause did not stop the run"; exit 1; }
sleep 0.5
area "$settings" "$work/end.png"
bodies_menu_shot "$work/menu1.png"

# step_by_step keys what: presses the keys once for each step, and each press must change
# the window.
step_by_step() {
  local step
  for step in $(seq "$steps"); do
    area "$settings" "$work/before.png"
    xdotool key "$1"
    wait_long 'area "$settings" "$work/after.png"; ! same "$work/before.png" "$work/after.png"' \
      || { echo "$2 $step of $steps changed nothing"; exit 1; }
  done
}

# Back to the start, one step at a time; a further undo changes nothing.
step_by_step ctrl+z Undo
wait_long 'area "$settings" "$work/undone.png"; same "$work/start.png" "$work/undone.png"' \
  || { echo "undoing $steps steps did not bring the template back"; exit 1; }
xdotool key ctrl+z
sleep 0.5
area "$settings" "$work/undone2.png"
same "$work/start.png" "$work/undone2.png" || { echo "an undo past the start changed the window"; exit 1; }
bodies_menu_shot "$work/menu2.png"
same "$work/menu0.png" "$work/menu2.png" || { echo "the body menu is not the template's after the undos"; exit 1; }

step_by_step ctrl+shift+z Redo
wait_long 'area "$settings" "$work/redone.png"; same "$work/end.png" "$work/redone.png"' \
  || { echo "redoing $steps steps did not bring the run's end back"; exit 1; }
bodies_menu_shot "$work/menu3.png"
same "$work/menu1.png" "$work/menu3.png" || { echo "the body menu lacks the new body after the redos"; exit 1; }

xdotool key ctrl+s
e2e_save_panel orbit
wait_long '[ -f "$work/orbit.orvane" ]' || { echo "nothing was saved"; ls "$work"; exit 1; }
[ -n "$(e2e_visible '^orbit\.orvane$')" ] || { echo "the window did not take the document's name"; exit 1; }
# The first epoch holds the system as typed, in SI units (masses in kilograms).
"$batch" export "$work/orbit.orvane" "$work/first.csv" --epoch 0
awk -F, '
  function near(value, want) { return (value - want) ^ 2 <= (1e-6 * want) ^ 2 + 1e-6 }
  NR > 1 && $1 == "Canopus" {
    found = 1
    if (!near($2, 1.8991696e27) || !near($3, 7e7)) { print "mass or radius as stored: " $0; exit 1 }
    if (!near($4, 7.479893533e10) || !near($5, 0) || !near($6, 0)) { print "position as stored: " $0; exit 1 }
    if (!near($7, 0) || !near($8, 42100) || !near($9, 0)) { print "velocity as stored: " $0; exit 1 }
  }
  END { if (!found) { print "no new body saved"; exit 1 } }' "$work/first.csv" \
  || { cat "$work/first.csv"; exit 1; }
e2e_quit
e2e_clean_output
echo "build from nothing: a body typed in chosen units orbits Sol; all undone, all redone, saved as typed"
