# Upper Case from the format bar over text with a bold word and a picture, then Save: the
# file keeps the picture and the bold word, with every letter in capitals.
source "$(dirname "$0")/lib.sh"

doc=$XDG_DOCUMENTS_DIR/picture.rtf
# A 2 x 2 red PNG.
png=89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082
printf '{\\rtf1\\ansi plain {\\b bold} {\\pict\\pngblip\\picw2\\pich2 %s} tail\\par}' "$png" >"$doc"
start_app "$doc"
win=$(wait_window "$doc -  tolvanpad")
activate "$win"
keys ctrl+a
click_formatbar "$win" upper
keys ctrl+s
wait_window "$doc - tolvanpad" >/dev/null

wait_until 5 "the capitals on disk" file_contains "$doc" "PLAIN"
text=$(document_text "$doc")
[ "$text" = "PLAIN BOLD  TAIL" ] || fail "text on disk: '$text'"
grep -q '\\pict' "$doc" || fail "the picture is gone: $(cat "$doc")"
tr -d '\r\n' <"$doc" | grep -qE '\\b[ \\][^{}]*BOLD' || fail "BOLD is not bold: $(cat "$doc")"
! tr -d '\r\n' <"$doc" | grep -qE '\\b[ \\][^{}]*PLAIN' || fail "PLAIN is bold: $(cat "$doc")"

close_window "$doc - tolvanpad"
answer_box "save as" alt+n
wait_exit
