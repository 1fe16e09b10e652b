# Closing an unsaved document through the close box asks to save it; Yes leads through the
# save dialog, the file is written and the program ends.
source "$(dirname "$0")/lib.sh"

doc=$XDG_DOCUMENTS_DIR/draft.rtf
start_app
win=$(wait_window "$UNTITLED")
activate "$win"
type_text "Unsaved thoughts"
close_window "$UNTITLED"
answer_box "save as" alt+y
# No command has titled the dialog yet, so it has the toolkit's own title.
file_dialog "Save As" "$doc"
wait_exit
[ "$(document_text "$doc")" = "Unsaved thoughts" ] || fail "text on disk: $(document_text "$doc")"
