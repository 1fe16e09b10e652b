# Sourced after lib.sh or wayland.sh: a session bus of the test's own, on which the program and
# the test meet on the accessibility bus, as a screen reader meets a program.
#   atspi_run SCRIPT [ARGS...]   runs a Python check of this folder against the program

if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: python3-pyatspi is not installed"
    exit 77
fi
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! command -v dbus-daemon >/dev/null; then
    echo "skipped: at-spi2-core is not installed"
    exit 77
fi

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" \
    2>"$E2E_TMP/dbus.log" &
E2E_PIDS+=($!)
wait_until 10 "the session bus" grep -q . "$E2E_TMP/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus")
# Qt serves the accessibility bus only when asked; a screen reader would ask through the desktop.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

atspi_run() {
    local here
    here=$E2E_DIR
    PYTHONPATH=$here /usr/bin/python3 "$here/$1" "${@:2}"
}
