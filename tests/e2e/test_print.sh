# Print through the real printer dialog to a PDF file whose name is typed into it.
source "$(dirname "$0")/lib.sh"

pdf=$XDG_DOCUMENTS_DIR/printed.pdf
start_app
win=$(wait_window "$UNTITLED")
activate "$win"
type_text "Printed words"
keys ctrl+p
dialog=$(wait_window "Print")
activate "$dialog"
# With no printer installed the dialog offers only the PDF file; this is its name box.
click_at "$dialog" 190 118
keys ctrl+a
type_text "$pdf"
# The name box completes paths in a pop-up that may take Return for itself: leave the box, then
# press Print by its access key.
keys Tab
keys alt+p
wait_no_window "Print"
pdf_written() { [ -s "$pdf" ] && head -c 5 "$pdf" | grep -q '%PDF-' && tail -c 64 "$pdf" | grep -q '%%EOF'; }
wait_until 10 "the PDF file" pdf_written
if command -v pdftotext >/dev/null; then
    pdftotext "$pdf" - | grep -qF "Printed words" || fail "the PDF does not hold the text"
fi

close_window "$UNTITLED"
answer_box "save as" alt+n
wait_exit
