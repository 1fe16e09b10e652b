# Replace All in the real search dialog, then Delete and Undo from the toolbar.
source "$(dirname "$0")/lib.sh"

# centre LEFT TOP WIDTH HEIGHT: the dialog's controls are placed in twips, 15 to a pixel at 96 DPI.
centre() { echo $((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15)); }

doc=$XDG_DOCUMENTS_DIR/pets.rtf
start_app
win=$(wait_window "$UNTITLED")
activate "$win"
type_text "the cat saw a cat"
keys ctrl+Home
keys ctrl+h
dialog=$(wait_window "Searching text")
activate "$dialog"
click_at "$dialog" $(centre 120 600 4935 285)   # txtSearch
type_text "cat"
click_at "$dialog" $(centre 120 1320 3615 285)  # txtReplace
type_text "dog"
keys alt+a
# The dialog's close box only hides it and brings the main window back.
close_window "Searching text"
wait_no_window "Searching text"
activate "$win"
keys ctrl+s
file_dialog "save file as" "$doc"
wait_window "$doc - tolvanpad" >/dev/null
[ "$(document_text "$doc")" = "the dog saw a dog" ] || fail "after Replace All: $(document_text "$doc")"

# The Delete button (11) takes a snapshot before it deletes; Undo (7) gives it back. Saving
# with the mouse (4) presses no key, and so takes no snapshot in between.
keys End shift+Left shift+Left shift+Left
click_toolbar1 "$win" 11
click_toolbar1 "$win" 4
wait_until 5 "the deletion on disk" text_is "$doc" "the dog saw a "
click_toolbar1 "$win" 7
click_toolbar1 "$win" 4
wait_until 5 "the undone deletion on disk" text_is "$doc" "the dog saw a dog"

close_window "$doc - tolvanpad"
answer_box "save as" alt+n
wait_exit
