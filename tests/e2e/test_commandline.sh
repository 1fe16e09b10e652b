# The command line: --version and --help on standard output, a FILE opened at start-up, and
# a FILE that cannot be read answered with the open command's box and an empty document.
source "$(dirname "$0")/lib.sh"

version=$("$E2E_BIN/tolvanpad" --version 2>/dev/null)
[[ $version == "Tolvanpad "[0-9]* ]] || fail "--version printed '$version'"
"$E2E_BIN/tolvanpad" --help 2>/dev/null | grep -q "FILE" || fail "--help names no FILE"
status=0
"$E2E_BIN/tolvanpad" --no-such-option >/dev/null 2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 1 ] && grep -q "no-such-option" "$E2E_TMP/err" || fail "unknown option: status $status"

doc=$XDG_DOCUMENTS_DIR/given.rtf
printf '{\\rtf1\\ansi {\\b Given} on the command line\\par}' >"$doc"
start_app "$doc"
wait_window "$doc -  tolvanpad" >/dev/null
[ "$(settings_value RecFiles Filename1)" = "$doc" ] || fail "not in the recent list"
close_window "$doc -  tolvanpad"
answer_box "save as" alt+n
wait_exit

start_app "$XDG_DOCUMENTS_DIR/missing.rtf"
answer_box "Tolvanpad" Return
wait_window "$UNTITLED" >/dev/null
close_window "$UNTITLED"
wait_exit
