# Typing, a word made bold from the format bar, and Save through the real save dialog with a
# typed path: the RTF on disk holds the text with that one word bold.
source "$(dirname "$0")/lib.sh"

doc=$XDG_DOCUMENTS_DIR/letter.rtf
start_app
win=$(wait_window "$UNTITLED")
activate "$win"
type_text "Hello brave world"
# Select "brave" with the keyboard, then press the bold button with the mouse.
keys Home ctrl+Right shift+Right shift+Right shift+Right shift+Right shift+Right
click_formatbar "$win" bold
keys End
keys ctrl+s
file_dialog "save file as" "$doc"
wait_window "$doc - tolvanpad" >/dev/null

wait_until 5 "the file on disk" file_contains "$doc" "brave"
head -c 5 "$doc" | grep -qF '{\rtf' || fail "not RTF: $(head -c 40 "$doc")"
[ "$(document_text "$doc")" = "Hello brave world" ] || fail "text on disk: $(document_text "$doc")"
# Bold is on for "brave" and for nothing else: \b (not \b0) earlier in the same group.
bold_before() { tr -d '\r\n' <"$doc" | grep -qE '\\b[ \\][^{}]*'"$1"; }
bold_before brave || fail "brave is not bold: $(cat "$doc")"
! bold_before Hello && ! bold_before world || fail "more than brave is bold: $(cat "$doc")"

close_window "$doc - tolvanpad"
answer_box "save as" alt+n
wait_exit
