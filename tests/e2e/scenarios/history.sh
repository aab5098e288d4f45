#!/usr/bin/env bash
# e2e arguments: orvane orvane-batch
# History as a user keeps it: Go and Pause three times with the epoch list open, rename the
# second epoch in place (its descendants show the new name, the first keeps its own), go
# back to the first epoch and run from it (a second branch), save through the panel, quit,
# start again with the file and find the same list; the file holds both branches.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/documents-lib.sh"
batch=$2
e2e_require compare
e2e_copy_program "$1"

# In the list's content: rows 14 high from y 42, names from x 58, the focus star at x 2.
row_top=42 row_height=14

open_epoch_list() {
  list_title=$1
  xdotool windowactivate --sync "$main"
  xdotool mousemove --window "$main" 205 10 click 1
  sleep 0.5
  xdotool mousemove --window "$main" 215 69 click 1
  list=
  long_wait 'list=$(xdotool search --onlyvisible --all --pid "$pid" --name "^Epochs for $list_title\$" 2>/dev/null | head -1); [ -n "$list" ]' \
    "Simulation > Epochs… showed no epoch list"
}
# list_shot file: the list's content, raised first (a display may lie over it).
list_shot() {
  xdotool windowactivate --sync "$list" 2>/dev/null || true
  import -window "$list" "$work/list.png"
  cp "$work/list.png" "$work/shot.png"
  [ -z "${1:-}" ] || cp "$work/list.png" "$1"
}
# row_part row x width file: a part of a row of the last list shot.
row_part() { convert "$work/list.png" -crop "$3x13+$2+$((row_top + ($1 - 1) * row_height))" +repage "$4"; }
drawn() { convert "$1" -colorspace Gray -threshold 70% -negate -format '%[fx:mean]' info:; }
# rows n: the list shows exactly n rows; focused n: row n bears the star.
rows() {
  list_shot
  row_part "$1" 58 55 "$work/row.png"
  above "$(drawn "$work/row.png")" 0.05 || return 1
  row_part $(($1 + 1)) 58 55 "$work/row.png"
  ! above "$(drawn "$work/row.png")" 0.005
}
focused() {
  row_part "$1" 2 14 "$work/star.png"
  above "$(drawn "$work/star.png")" 0.05
}
name_of() { row_part "$1" 58 60 "$2"; }
# the names of two rows read alike, whatever their colours (a branch's row is blue).
same_name() {
  convert "$1" -colorspace Gray -threshold 70% "$work/name_a.png"
  convert "$2" -colorspace Gray -threshold 70% "$work/name_b.png"
  alike "$work/name_a.png" "$work/name_b.png" 0.01
}
# editing row: the row's name is open for typing, its text selected.
editing() {
  list_shot
  name_of "$1" "$work/editor.png"
  above "$(convert "$work/editor.png" -fuzz 15% -transparent '#2470cc' -alpha extract -negate -format '%[fx:mean]' info:)" 0.2
}

e2e_start "$orvane"
simulation_window 'New Simulation'
open_epoch_list 'New Simulation'
long_wait 'rows 1 && focused 1' "a new simulation's list does not show its one epoch, focused"
for run in 2 3 4; do
  run_a_while
  long_wait "rows $run && focused $run" "three runs did not list epoch $run as the focus"
done

# A single click on a name, a moment's wait, and the name is open for typing (Escape leaves
# a try that a loaded machine split, so that another can be made).
for _ in 1 2 3; do
  xdotool windowactivate --sync "$list"
  xdotool key Escape
  xdotool mousemove --window "$list" 80 $((row_top + row_height + 7)) click 1
  if wait_for 'editing 2' || wait_for 'editing 2'; then break; fi
done
editing 2 || long_wait false "a click on the second epoch's name did not open it for typing"
xdotool key ctrl+a
xdotool type --delay 30 Perihelion
xdotool key Return
# Epochs 3 and 4 inherit the name of epoch 2; the first keeps "Genesis".
long_wait 'list_shot; name_of 1 "$work/n1.png"; name_of 3 "$work/n3.png"; name_of 4 "$work/n4.png";
    same_name "$work/n3.png" "$work/n4.png" && ! same_name "$work/n1.png" "$work/n3.png"' \
  "the renamed epoch's descendants do not show its new name"

# The first epoch is chosen by a click in its star column (no rename there) and Return.
xdotool mousemove --window "$list" 8 $((row_top + row_height / 2)) click 1
sleep 0.3
xdotool key Return
long_wait 'list_shot; focused 1 && ! focused 4' "choosing the first epoch did not focus it"
run_a_while
long_wait 'rows 5 && focused 5' "a run from the first epoch did not list its branch as a fifth row"
# Its branch inherits the first epoch's name.
name_of 5 "$work/n5.png"
same_name "$work/n1.png" "$work/n5.png" || { echo "the new branch does not show the first epoch's name"; exit 1; }
list_shot "$work/list_saved.png"

save_as_new history
document=$work/history.orvane
long_wait '[ -f "$document" ] && xdotool search --onlyvisible --all --pid "$pid" --name "^history.orvane\$" | grep -q .' \
  "the document was not saved under its name"

# The file: epoch 0 with two branches, the renamed one three deep; the run from the first
# epoch is the focus.
shape=$("$batch" info "$document" | sed -n 's/^\(.\) [0-9]* \( *\)"\([^"]*\)".*/\1|\2|\3/p' \
  | awk -F'|' '{ printf "%s%d:%s ", ($1 == "*" ? "*" : ""), length($2) / 2, $3 }')
[ "$shape" = "0:Genesis 1:Perihelion 2:Perihelion 3:Perihelion *1:Genesis " ] \
  || { echo "the saved epochs: $shape"; "$batch" info "$document"; exit 1; }
saved_at="$X,$Y"
e2e_quit
e2e_clean_output

# Started with the file, the window comes back where it was, and so does the list: rows,
# names, times, branch marks and the focus (the first row was only selected before, so it
# is left out).
e2e_start "$orvane" "$document"
simulation_window 'history\.orvane'
[ "$X,$Y" = "$saved_at" ] || { echo "the window was saved at $saved_at and reopened at $X,$Y"; exit 1; }
list=$(e2e_visible '^Epochs for history.orvane$')
[ -n "$list" ] || open_epoch_list 'history.orvane'
long_wait 'rows 5 && focused 5' "the reopened document does not list five epochs with the last focused"
convert "$work/list_saved.png" -crop "196x56+2+$((row_top + row_height))" +repage "$work/before.png"
long_wait 'list_shot; convert "$work/list.png" -crop "196x56+2+$((row_top + row_height))" +repage "$work/after.png";
    alike "$work/before.png" "$work/after.png"' "the reopened list differs from the saved one"
e2e_quit
e2e_clean_output
echo "history: three runs, a rename and a branch were saved and came back, both branches in the file"
