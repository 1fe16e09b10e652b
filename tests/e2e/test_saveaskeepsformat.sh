# A document opened through "RTF Files(*.rtf)" and saved again with Save As, the dialog left
# as it comes up, stays RTF: the second entry of the open list is not the second of the save
# list ("TEXT FILES"), which used to write it as plain text.
source "$(dirname "$0")/lib.sh"

doc=$XDG_DOCUMENTS_DIR/story.rtf
printf '{\\rtf1\\ansi {\\b bold} tale}' >"$doc"
start_app
win=$(wait_window "$UNTITLED")
activate "$win"
keys ctrl+o
dialog=$(wait_window "SELECT A FILE TO OPEN")
activate "$dialog"
# From the name box, Tab reaches the list of entries; Down picks the second.
keys Tab Down shift+Tab
type_text "$doc"
keys Return
wait_window "$doc -  tolvanpad" >/dev/null
activate "$win"
keys ctrl+End
type_text " told"

# Save As has no shortcut: File, then the fourth entry. Its dialog keeps the last title.
keys alt+f
sleep 0.3
keys Down Down Down Return
dialog=$(wait_window "SELECT A FILE TO OPEN")
activate "$dialog"
keys Return
answer_box "Tolvanpad" alt+y
wait_window "$doc - tolvanpad" >/dev/null
head -c 5 "$doc" | grep -qF '{\rtf' || fail "written as: $(head -c 40 "$doc")"
[ "$(document_text "$doc")" = "bold tale told" ] || fail "text on disk: $(document_text "$doc")"

close_window "$doc - tolvanpad"
answer_box "save as" alt+n
wait_exit
