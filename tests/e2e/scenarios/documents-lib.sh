# Helpers that the scenarios about documents, history and preferences share; sourced after
# lib.sh.

# simulation_window name-pattern: e2e_simulation for a window of exactly that name, which
# is kept as $main: the helpers' $window moves to other windows.
simulation_window() {
  e2e_simulation "^$1\$"
  main=$window
}

# Places in the simulation window's content (see SimulationLayout.cpp).
name_area="150x14+60+77"

# add_body: Ctrl+B in the main window, until the Name box shows the new body; its picture
# stays in $work/name1.png.
add_body() {
  window=$main
  area "$name_area" "$work/name0.png"
  xdotool windowactivate --sync "$main"
  xdotool key ctrl+b
  long_wait 'area "$name_area" "$work/name1.png"; ! same "$work/name0.png" "$work/name1.png"' "Ctrl+B added no body"
}

press_go() { xdotool mousemove --window "$main" "$go_x" "$go_y" click 1; }

# run_a_while: Go, until the Time box has moved, then Pause, until it stands still.
run_a_while() {
  window=$main
  area "$time_area" "$work/time_before.png"
  press_go
  long_wait 'area "$time_area" "$work/time_now.png"; ! same "$work/time_before.png" "$work/time_now.png"' \
    "the Time box did not move after Go"
  press_go
  long_wait 'area "$time_area" "$work/time_a.png"; sleep 0.4; area "$time_area" "$work/time_b.png"; same "$work/time_a.png" "$work/time_b.png"' \
    "the Time box kept moving after Pause"
}

# save_as_new name: Ctrl+S in the main window of a simulation that has no file yet, then
# e2e_save_panel. A window that has only just appeared can miss the first key.
save_as_new() {
  local panel= _
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$main"
    xdotool key ctrl+s
    panel=$(e2e_visible ' as$' 7)
    [ -z "$panel" ] || break
  done
  [ -n "$panel" ] || { echo "Ctrl+S showed no save panel"; cat "$work/out.txt"; exit 1; }
  e2e_save_panel "$1"
}

# quit_asks: Ctrl+Q in the main window; the save question must appear as $message.
quit_asks() {
  xdotool windowactivate --sync "$main"
  xdotool key ctrl+q
  e2e_message "Orvane ($1): Message"
}

# Places in the save question's content: its check box and its three buttons.
never_ask_x=13 never_ask_y=37
dont_save_x=29 cancel_x=189 save_x=316 answer_y=65

# no_message seconds: true when no message window of the started program shows within that
# time (or before the program ends).
no_message() {
  local _
  for _ in $(seq $(($1 * 5))); do
    kill -0 "$pid" 2>/dev/null || return 0
    [ -z "$(xdotool search --onlyvisible --all --pid "$pid" --name 'Message$' 2>/dev/null)" ] || return 1
    sleep 0.2
  done
}
