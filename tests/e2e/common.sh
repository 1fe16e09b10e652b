# Shared by every end-to-end test, whatever display it runs on: the program's folder, a private
# home, failing with what the program said, and waiting. lib.sh adds an X server, wayland.sh a
# Wayland compositor; each defines e2e_grab_screen, which saves the screen to the file given.

set -euo pipefail

E2E_BIN=$(cd "${1:?usage: $0 BINDIR}" && pwd)
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_NAME=$(basename "$0" .sh)
E2E_SHOTS=${E2E_SHOTS:-$(dirname "$E2E_BIN")/e2e-screenshots}
E2E_PIDS=()
APP_PID=
[ -x "$E2E_BIN/tolvanpad" ] || { echo "no program at $E2E_BIN/tolvanpad"; exit 1; }

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tolvanpad-e2e.XXXXXX")

# Saves what the screen shows, with the program's output, once per test.
e2e_report() {
    [ -e "$E2E_TMP/reported" ] && return 0
    touch "$E2E_TMP/reported"
    echo "FAIL: $*" >&2
    if declare -F e2e_grab_screen >/dev/null; then
        mkdir -p "$E2E_SHOTS"
        e2e_grab_screen "$E2E_SHOTS/$E2E_NAME.png" 2>/dev/null &&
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
    QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP WAYLAND_DISPLAY
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# No printer at all, so printing can only ever write a file.
export CUPS_SERVER=$E2E_TMP/no-printers
cd "$HOME"

# start_app [ARGS...]: starts the program; its id is in APP_PID.
start_app() {
    "$E2E_BIN/tolvanpad" "$@" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
}

app_running() {
    kill -0 "$APP_PID" 2>/dev/null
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

# The document as plain text, read back from a file the program wrote.
document_text() {
    "$E2E_BIN/tolvanpad-convert" --to txt "$1" -
}

# text_is FILE TEXT: the document in FILE reads TEXT (for wait_until).
text_is() {
    [ "$(document_text "$1" 2>/dev/null)" = "$2" ]
}
