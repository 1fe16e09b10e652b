# As a screen reader meets the program over AT-SPI: every showing control of the main window,
# the search dialog and the font dialog has a name, the search dialog is announced as a dialog,
# and typing reaches the reader as text and caret moves.
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/atspi.sh"

start_app
win=$(wait_window "$UNTITLED")
activate "$win"
atspi_run accessibility.py "$UNTITLED" || fail "a control has no name or role, or the reader heard no typing"
activate "$win"
close_window "$UNTITLED"
answer_box "save as" alt+n
wait_exit
