# The keyboard on the format bar through the real window: a size typed into the size box and
# Enter, Ctrl+B, and Alt with a letter that no menu has.
source "$(dirname "$0")/lib.sh"

doc=$XDG_DOCUMENTS_DIR/keys.rtf
start_app
win=$(wait_window "$UNTITLED")
activate "$win"
type_text "big word"
keys ctrl+a
# The size box sits at the left end of the format bar.
click_at "$win" 20 "$FORMATBAR_Y"
keys ctrl+a
type_text "30"
keys Return
# Enter gave the caret back to the document: the selection is still there to make bold.
keys ctrl+b
keys End
keys alt+v alt+i alt+o
keys ctrl+s
file_dialog "save file as" "$doc"
wait_window "$doc - tolvanpad" >/dev/null

wait_until 5 "the file on disk" file_contains "$doc" "word"
[ "$(document_text "$doc")" = "big word" ] || fail "text on disk: $(document_text "$doc")"
tr -d '\r\n' <"$doc" | grep -qE '\\fs60[^{}]*big word' || fail "not 30 points: $(cat "$doc")"
tr -d '\r\n' <"$doc" | grep -qE '\\b[ \\][^{}]*big word' || fail "not bold: $(cat "$doc")"

close_window "$doc - tolvanpad"
answer_box "save as" alt+n
wait_exit
