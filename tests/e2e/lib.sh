# Shared by the end-to-end tests: a private X server with openbox and a private home, and
# helpers that drive the real program with the keyboard, the mouse and the window manager.
# A test sources this with the folder that holds the programs as its first argument.

set -euo pipefail

E2E_BIN=$(cd "${1:?usage: $0 BINDIR}" && pwd)
E2E_NAME=$(basename "$0" .sh)
E2E_SHOTS=${E2E_SHOTS:-$(dirname "$E2E_BIN")/e2e-screenshots}
E2E_PIDS=()
APP_PID=

for tool in Xvfb openbox xdotool wmctrl; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
[ -x "$E2E_BIN/tolvanpad" ] || { echo "no program at $E2E_BIN/tolvanpad"; exit 1; }

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tolvanpad-e2e.XXXXXX")

# Saves what the screen shows, with the program's output, once per test.
e2e_report() {
    [ -e "$E2E_TMP/reported" ] && return 0
    touch "$E2E_TMP/reported"
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
        mkdir -p "$E2E_SHOTS"
        import -window root "$E2E_SHOTS/$E2E_NAME.png" 2>/dev/null &&
            echo "screenshot: $E2E_SHOTS/$E2E_NAME.png" >&2
    fi
    if [ -s "$E2E_TMP/app.log" ]; then
        echo "--- the program's output:" >&2
        cat "$E2E_TMP/app.log" >&2
    fi
}

fail() {
    e2e_report "$@"
    exit 1
}

e2e_finish() {
    local status=$? pid
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        e2e_report "stopped at ${E2E_FAILED_AT:-an unknown step}"
    fi
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
    exit "$status"
}
trap e2e_finish EXIT
trap 'E2E_FAILED_AT="line $LINENO: $BASH_COMMAND"' ERR

# wait_until SECONDS WHAT COMMAND...: polls until COMMAND succeeds.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

# A private home, so the tests never read or write the user's settings and documents.
export HOME=$E2E_TMP/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$E2E_TMP/runtime XDG_DOCUMENTS_DIR=$HOME/Documents
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_DOCUMENTS_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo "XDG_DOCUMENTS_DIR=\"$XDG_DOCUMENTS_DIR\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
# No printer at all, so printing can only ever write a file.
export CUPS_SERVER=$E2E_TMP/no-printers
cd "$HOME"

# Xvfb picks a free display itself and tells its number through -displayfd.
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
E2E_PIDS+=($!)
wait_until 10 "the X server" grep -q . "$E2E_TMP/display"
export DISPLAY=:$(head -n1 "$E2E_TMP/display")
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 10 "openbox" wmctrl -m

# start_app [ARGS...]: starts the program; its id is in APP_PID.
start_app() {
    "$E2E_BIN/tolvanpad" "$@" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
}

app_running() {
    kill -0 "$APP_PID" 2>/dev/null
}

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

# wait_exit [SECONDS]: waits for the program to end and checks that it ended well.
wait_exit() {
    local deadline=$((SECONDS + ${1:-10})) status=0
    while app_running; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end"
        sleep 0.1
    done
    wait "$APP_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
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

# settings_value SECTION KEY: a value from the program's settings store.
settings_value() {
    awk -F= -v section="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == section) }
        inside && $1 == key { sub(/^[^=]*=/, ""); print; exit }' \
        "$XDG_CONFIG_HOME/Tolvanpad.ini"
}

# Fails unless the file exists and holds the text.
file_contains() {
    [ -f "$1" ] && grep -qF -- "$2" "$1"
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

# The document as plain text, read back from a file the program wrote.
document_text() {
    "$E2E_BIN/tolvanpad-convert" --to txt "$1" -
}

# text_is FILE TEXT: the document in FILE reads TEXT (for wait_until).
text_is() {
    [ "$(document_text "$1" 2>/dev/null)" = "$2" ]
}
