# The ways into the document that are not commands: a middle-click paste of another program's
# selection, text dragged within the document, and files dragged from another program. Each is
# one step for Undo.
source "$(dirname "$0")/lib.sh"
for tool in xclip; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x "$E2E_BIN/tolvanpad-test-dragsource" ] || fail "no drag source at $E2E_BIN"

doc=$XDG_DOCUMENTS_DIR/pointer.rtf
picture=$E2E_TMP/red.ppm
printf 'P3\n4 2\n255\n255 0 0 255 0 0 255 0 0 255 0 0\n255 0 0 255 0 0 255 0 0 255 0 0\n' >"$picture"
notes=$E2E_TMP/notes.txt
printf 'dropped notes\n' >"$notes"

# A point in the document, below the bars, in the main window's client area.
DOC_X=300 DOC_Y=200

start_app
win=$(wait_window "$UNTITLED")
activate "$win"
type_text "alpha beta"
keys ctrl+s
file_dialog "save file as" "$doc"
wait_window "$doc - tolvanpad" >/dev/null

# Another program owns the X selection; a middle-click pastes it where the pointer is.
printf 'theirs' | xclip -quiet -selection primary &
E2E_PIDS+=($!)
sleep 0.3
xdotool mousemove --window "$win" --sync "$DOC_X" "$DOC_Y" click 2
click_toolbar1 "$win" 4
wait_until 5 "the middle-click paste on disk" text_is "$doc" "alpha betatheirs"
click_toolbar1 "$win" 7
click_toolbar1 "$win" 4
wait_until 5 "the undone paste on disk" text_is "$doc" "alpha beta"

# "alpha ", made bold, dragged to the end of the line moves there and stays bold.
activate "$win"
keys ctrl+Home ctrl+shift+Right ctrl+b
sleep 0.3
xdotool mousemove --window "$win" --sync 20 96 mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$win" --sync $((20 + step * 38)) 96
    sleep 0.1
done
sleep 0.3
xdotool mouseup 1
sleep 0.3
click_toolbar1 "$win" 4
wait_until 5 "the moved word on disk" text_is "$doc" "betaalpha "
tr -d '\r\n' <"$doc" | grep -qE '\\b[ \\][^{}]*alpha' || fail "the moved word lost its bold: $(cat "$doc")"
click_toolbar1 "$win" 7
click_toolbar1 "$win" 4
wait_until 5 "the undone move on disk" text_is "$doc" "alpha beta"

# drag_file FILE: drags FILE from another program onto the document. The program stays until
# the next drag: the document may still be reading what it offered.
SOURCE_PID=
drag_file() {
    [ -z "$SOURCE_PID" ] || { kill "$SOURCE_PID"; wait_no_window "drag source"; }
    "$E2E_BIN/tolvanpad-test-dragsource" "$1" >"$E2E_TMP/drag.log" 2>&1 &
    SOURCE_PID=$!
    E2E_PIDS+=($!)
    local source
    source=$(wait_window "drag source")
    wmctrl -i -r "$source" -e 0,900,100,160,160
    sleep 0.3
    xdotool mousemove --window "$source" --sync 80 80 mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$source" --sync $((80 - step * 10)) 80
        sleep 0.05
    done
    xdotool mousemove --window "$win" --sync "$DOC_X" "$DOC_Y"
    sleep 0.3
    xdotool mousemove --window "$win" --sync $((DOC_X + 5)) "$DOC_Y"
    sleep 0.3
    xdotool mouseup 1
    wait_until 10 "the end of the drag" grep -q . "$E2E_TMP/drag.log"
}

drag_file "$picture"
grep -q dropped "$E2E_TMP/drag.log" || fail "the picture was refused: $(cat "$E2E_TMP/drag.log")"
click_toolbar1 "$win" 4
wait_until 5 "the dropped picture on disk" file_contains "$doc" '\pict'

# Any other file is opened, after the offer to save the document.
drag_file "$notes"
answer_box "save as" alt+n
wait_window "$notes -  tolvanpad" >/dev/null

close_window "$notes -  tolvanpad"
answer_box "save as" alt+n
wait_exit
