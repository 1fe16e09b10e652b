# Shared by the X11 end-to-end tests: common.sh's private home, a private X server with openbox,
# and helpers that drive the real program with the keyboard, the mouse and the window manager.
# A test sources this with the folder that holds the programs as its first argument.

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

for tool in Xvfb openbox xdotool wmctrl; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
export QT_QPA_PLATFORM=xcb

e2e_grab_screen() {
    command -v import >/dev/null && import -window root "$1"
}

# Xvfb picks a free display itself and tells its number through -displayfd.
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
E2E_PIDS+=($!)
wait_until 10 "the X server" grep -q . "$E2E_TMP/display"
export DISPLAY=:$(head -n1 "$E2E_TMP/display")
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 10 "openbox" wmctrl -m

# find_window TITLE: prints the id of a visible window with exactly that title. xdotool
# matches names without regard to case ("save as" and "Save As" are two dialogs here), so
# its candidates are checked by their names.
find_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "$(printf '%s' "$1" | sed 's/[][\.*^$?+(){}|]/\\&/g')" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# wait_window TITLE [SECONDS]: waits for the window and prints its id.
wait_window() {
    local deadline=$((SECONDS + ${2:-15})) id
    until id=$(find_window "$1"); do
        [ "$SECONDS" -lt "$deadline" ] || fail "no window titled '$1'"
        sleep 0.1
    done
    echo "$id"
}

wait_no_window() {
    local deadline=$((SECONDS + ${2:-10}))
    while find_window "$1" >/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "window '$1' is still open"
        sleep 0.1
    done
}

# activate WINDOW: raises the window and gives it the keyboard.
activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    wait_until 5 "the focus on window $1" focus_is "$1"
}

focus_is() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# keys KEY...: presses keys in the active window, as xdotool names them (ctrl+s, Return).
keys() {
    xdotool key --clearmodifiers --delay 40 "$@"
}

# type_text TEXT: types into the active window.
type_text() {
    xdotool type --clearmodifiers --delay 15 -- "$1"
}

# click_at WINDOW X Y: a left click at a point inside the window's client area.
click_at() {
    xdotool mousemove --window "$1" --sync "$2" "$3" click 1
}

# Closes the window through the window manager, as its close box does.
close_window() {
    wmctrl -c "$1"
}

# window_position WINDOW: prints "X Y" of the window's client area on the screen.
window_position() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p'
}

# Saves the screen of a passing test too, for a look at how the program appears.
screenshot() {
    mkdir -p "$E2E_SHOTS"
    import -window root "$E2E_SHOTS/${1:-$E2E_NAME}.png"
}

UNTITLED="untitled-tolvanpad  "

# Where the bars' buttons sit in the main window's client area with the program's own
# icons at 96 DPI: Toolbar1's buttons by index, then the format bar's by what they do.
declare -A TOOLBAR1_X=([2]=22 [3]=47 [4]=72 [5]=97 [7]=130 [8]=155 [9]=180 [10]=204 [11]=229 [13]=262 [14]=287)
TOOLBAR1_Y=34
declare -A FORMATBAR_X=([right]=328 [left]=353 [center]=378 [justify]=402 [bullet]=435 [bold]=466
    [italic]=491 [underline]=516 [strike]=541 [upper]=574 [lower]=599)
FORMATBAR_Y=65

click_toolbar1() {
    click_at "$1" "${TOOLBAR1_X[$2]}" "$TOOLBAR1_Y"
}

click_formatbar() {
    click_at "$1" "${FORMATBAR_X[$2]}" "$FORMATBAR_Y"
}

# answer_box TITLE KEY: waits for a message box or dialog and presses KEY in it.
answer_box() {
    local box
    box=$(wait_window "$1")
    activate "$box"
    keys "$2"
}

# file_dialog TITLE PATH: types PATH into the file dialog's name box and accepts it.
file_dialog() {
    local dialog
    dialog=$(wait_window "$1")
    activate "$dialog"
    keys ctrl+a
    type_text "$2"
    keys Return
    wait_no_window "$1"
}

