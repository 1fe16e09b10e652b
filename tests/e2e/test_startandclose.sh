# The program starts with its untitled window and ends when the window manager closes it.
source "$(dirname "$0")/lib.sh"

start_app
win=$(wait_window "untitled-tolvanpad  ")
screenshot
close_window "untitled-tolvanpad  "
wait_exit
