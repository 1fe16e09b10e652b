# Cancel at the offer to save, before a recent entry replaces the document, keeps the
# document: the entry's file used to be loaded all the same and the changes were lost.
source "$(dirname "$0")/lib.sh"

mine=$XDG_DOCUMENTS_DIR/mine.rtf
other=$XDG_DOCUMENTS_DIR/other.rtf
kept=$XDG_DOCUMENTS_DIR/kept.rtf
printf '{\\rtf1\\ansi mine}' >"$mine"
printf '{\\rtf1\\ansi other}' >"$other"
printf '[RecFiles]\nFilename1=%s\n' "$other" >"$XDG_CONFIG_HOME/Tolvanpad.ini"
start_app "$mine"
win=$(wait_window "$mine -  tolvanpad")
activate "$win"
keys ctrl+Home
type_text "q"

# The recent entries sit just above Exit: other.rtf first, then mine.rtf as opened.
open_other() {
    activate "$win"
    keys alt+f
    sleep 0.3
    keys Up Up Up Return
}

# With a file of its own: Cancel at "do you want to save the document  ...".
open_other
answer_box "save as" Escape
wait_no_window "save as"
sleep 0.5
find_window "$mine -  tolvanpad" >/dev/null || fail "the document was replaced"
activate "$win"
keys ctrl+s
wait_until 5 "the kept document on disk" text_is "$mine" "qmine"

# Without one: New (No), type, then Cancel in the "save file as" dialog.
activate "$win"
keys ctrl+n
answer_box "save as" alt+n
win=$(wait_window "untitled.txt -  tolvanpad")
activate "$win"
type_text "z"
open_other
dialog=$(wait_window "save file as")
activate "$dialog"
keys Escape
wait_no_window "save file as"
sleep 0.5
find_window "untitled.txt -  tolvanpad" >/dev/null || fail "the new document was replaced"
activate "$win"
keys ctrl+s
file_dialog "save file as" "$kept"
wait_until 5 "the new document on disk" text_is "$kept" "z"
[ "$(document_text "$other")" = "other" ] || fail "other.rtf changed: $(document_text "$other")"

close_window "$kept - tolvanpad"
answer_box "save as" alt+n
wait_exit
