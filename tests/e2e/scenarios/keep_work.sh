#!/usr/bin/env bash
# e2e arguments: orvane orvane-batch
# Nothing lost, as a user expects: add a body and save, add another, quit and answer the question: Cancel
# keeps the program running, Save writes the change before it ends, Don't Save leaves the
# file as it was; started again with the file, the change is there. Then a save that the
# file system refuses shows a notice naming the file and the reason, the old file stays
# whole and the window still counts as unsaved.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/documents-lib.sh"
batch=$2
e2e_require compare xclip
e2e_copy_program "$1"
document=$work/work.orvane

bodies() { "$batch" info "$1" | sed -n 's/^\*.* bodies=\([0-9]*\) .*/\1/p'; }

e2e_start "$orvane"
simulation_window 'New Simulation'
# An untouched new simulation has nothing to save.
add_body
save_as_new work
long_wait '[ -f "$document" ] && xdotool search --onlyvisible --all --pid "$pid" --name "^work.orvane\$" | grep -q .' \
  "the document was not saved under its name"
[ "$(bodies "$document")" = 3 ] || { echo "the first save holds $(bodies "$document") bodies, not 3"; exit 1; }

add_body
cp "$work/name1.png" "$work/added.png"
quit_asks work.orvane
e2e_answer "$cancel_x" "$answer_y"
long_wait '[ -z "$(xdotool search --onlyvisible --all --pid "$pid" --name "Message\$" 2>/dev/null)" ]' \
  "Cancel did not close the question"
sleep 1
kill -0 "$pid" 2>/dev/null || { echo "Cancel ended the program"; exit 1; }
[ "$(bodies "$document")" = 3 ] || { echo "Cancel wrote the change"; exit 1; }
quit_asks work.orvane
e2e_answer "$save_x" "$answer_y"
e2e_ended
[ "$(bodies "$document")" = 4 ] || { echo "Save wrote $(bodies "$document") bodies, not 4"; exit 1; }

# Started with the file, the window shows the added body; Don't Save drops a second one.
e2e_start "$orvane" "$document"
simulation_window 'work\.orvane'
long_wait 'area "$name_area" "$work/reopened.png"; same "$work/added.png" "$work/reopened.png"' \
  "the reopened document does not show the body added before Save"
add_body
quit_asks work.orvane
e2e_answer "$dont_save_x" "$answer_y"
e2e_ended
[ "$(bodies "$document")" = 4 ] || { echo "Don't Save changed the file"; exit 1; }

# A folder the program may not write to: a permission as anyone but root; for root, whom
# permissions do not bind, a tmpfs made read-only in the program's own mount namespace.
folder=$work/locked
mkdir "$folder"
cp "$document" "$folder/work.orvane"
inside() { "$@"; }
if [ "$(id -u)" != 0 ]; then
  e2e_start "$orvane" "$folder/work.orvane"
  lock_folder() { chmod 555 "$folder"; }
  reason="Permission denied"
elif unshare -m true 2>/dev/null && command -v nsenter >/dev/null; then
  e2e_start unshare -m sh -c 'mount -t tmpfs scenario "$1" && cp "$2" "$1/" && exec "$3" "$1/work.orvane"' \
    sh "$folder" "$document" "$orvane"
  inside() { nsenter -t "$pid" -m "$@"; }
  lock_folder() { inside mount -o remount,ro "$folder"; }
  reason="Read-only file system"
else
  echo "keep_work: no way to refuse a save here (root without mount namespaces): the failed save is not tried"
  exit 0
fi
simulation_window 'work\.orvane'
add_body
lock_folder
xdotool windowactivate --sync "$main"
xdotool key ctrl+s
e2e_message "Orvane: Message"
# The notice's text is selectable: copied out, it names the file and the reason.
xdotool windowactivate --sync "$message"
xdotool mousemove $((MX + 40)) $((MY + 12)) click 1
xdotool key ctrl+a ctrl+c
long_wait 'notice=$(xclip -o -selection clipboard 2>/dev/null); [[ "$notice" == *work.orvane*"$reason"* ]]' \
  "the notice does not name the file and '$reason': '$(xclip -o -selection clipboard 2>/dev/null || true)'"
echo "the notice: $notice"
inside cmp -s "$folder/work.orvane" "$document" || { echo "the failed save damaged the old file"; exit 1; }
[ "$(inside ls "$folder")" = work.orvane ] || { echo "the failed save left files behind: $(inside ls "$folder")"; exit 1; }
[ "$(id -u)" = 0 ] || chmod 755 "$folder"
quit_asks work.orvane
e2e_answer "$dont_save_x" "$answer_y"
e2e_ended
echo "keep_work: Cancel, Save and Don't Save kept what they should, and a refused save lost nothing"
