# Quit and start again: the window comes back where it was, the saved file stands in the
# File menu's recent list, and choosing that entry opens it.
source "$(dirname "$0")/lib.sh"

doc=$XDG_DOCUMENTS_DIR/notes.rtf
start_app
win=$(wait_window "$UNTITLED")
activate "$win"
type_text "Remember the milk"
keys ctrl+s
file_dialog "save file as" "$doc"
wait_window "$doc - tolvanpad" >/dev/null

start_position=$(window_position "$win")
xdotool windowmove "$win" 210 130
moved() { [ "$(window_position "$win")" != "$start_position" ]; }
wait_until 5 "the window to move" moved
before=$(window_position "$win")
close_window "$doc - tolvanpad"
answer_box "save as" alt+n
wait_exit
[ "$(settings_value RecFiles Filename1)" = "$doc" ] || fail "recent slot 1: $(settings_value RecFiles Filename1)"

start_app
win=$(wait_window "$UNTITLED")
after=$(window_position "$win")
[ "$before" = "$after" ] || fail "window was at $before, now at $after"

# The recent entries sit just above Exit: Up from the first entry wraps to Exit, then to them.
activate "$win"
keys alt+f
sleep 0.3
keys Up Up Return
wait_window "$doc -  tolvanpad" >/dev/null
close_window "$doc -  tolvanpad"
answer_box "save as" alt+n
wait_exit
