# Shared by the Wayland end-to-end tests: common.sh's private home and weston's headless
# compositor, with the program on Qt's wayland platform. A Wayland client takes no keys from
# outside, so these tests drive the program over AT-SPI (atspi.sh) as a screen reader can.
# A test sources this with the folder that holds the programs as its first argument.

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if ! command -v weston >/dev/null; then
    echo "skipped: weston is not installed"
    exit 77
fi
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "skipped: qt6-wayland is not installed"
    exit 77
fi

# --debug lets weston-screenshooter take pictures of the screen.
weston --backend=headless-backend.so --socket=tolvanpad-e2e --width=1280 --height=1024 \
    --use-pixman --idle-time=0 --debug >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 10 "weston" test -S "$XDG_RUNTIME_DIR/tolvanpad-e2e"
export WAYLAND_DISPLAY=tolvanpad-e2e QT_QPA_PLATFORM=wayland
unset DISPLAY
# Qt unloads its Wayland plugins before LeakSanitizer looks, so what they keep at exit cannot be
# told from the program's own leaks; the X11 tests check those.
if [ -n "${TOLVANPAD_SANITIZED:-}" ]; then
    export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
fi

e2e_grab_screen() {
    local shot
    (cd "$E2E_TMP" && rm -f wayland-screenshot-*.png && weston-screenshooter) || return 1
    shot=$(echo "$E2E_TMP"/wayland-screenshot-*.png)
    [ -f "$shot" ] && mv "$shot" "$1"
}
