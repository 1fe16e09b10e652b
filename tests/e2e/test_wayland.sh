# Under Wayland (weston's headless compositor, Qt's wayland platform) the program opens a
# document, takes typed text, saves it and closes. Its window has the stored size; where it
# sits is the compositor's choice, so the stored position stays as it was.
source "$(dirname "$0")/wayland.sh"
source "$E2E_DIR/atspi.sh"

doc=$XDG_DOCUMENTS_DIR/notes.txt
printf 'first line\n' >"$doc"
cat >"$XDG_CONFIG_HOME/Tolvanpad.ini" <<'EOF_INI'
[Settings]
MainLeft=3000
MainTop=2000
MainWidth=10500
MainHeight=7500
EOF_INI

start_app "$doc"
atspi_run wayland.py type "$doc" || fail "typing and saving over AT-SPI"
wait_until 10 "the saved text" file_contains "$doc" "Typed under Wayland. first line"
[ -n "${E2E_KEEP_SHOT:-}" ] && e2e_grab_screen "$E2E_KEEP_SHOT"
atspi_run wayland.py exit || fail "File > Exit over AT-SPI"
wait_exit

for key in MainLeft:3000 MainTop:2000 MainWidth:10500 MainHeight:7500; do
    value=$(settings_value Settings "${key%%:*}")
    [ "$value" = "${key#*:}" ] || fail "${key%%:*} is $value, was ${key#*:}"
done
