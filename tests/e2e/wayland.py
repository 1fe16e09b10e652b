"""test_wayland's steps over AT-SPI: type into the document and save it; leave by File > Exit."""

import sys

import pyatspi

from atspitree import Failure, application, children, find, press, showing, wait, window

TYPED = "Typed under Wayland. "


def main_window(app, path):
    return wait("the window of " + path, lambda: next(
        (w for w in children(app) if w.name.startswith(path) and showing(w)), None))


def type_and_save(path):
    app = application()
    window = main_window(app, path)
    document = find(window, pyatspi.ROLE_TEXT, "Document")
    text = document.queryText()
    wait("the document's text", lambda: text.getText(0, -1).startswith("first line"))
    document.queryEditableText().insertText(0, TYPED, len(TYPED))
    if not text.getText(0, -1).startswith(TYPED + "first line"):
        raise Failure("the document reads %r" % text.getText(0, -1))
    press(find(app, pyatspi.ROLE_MENU_ITEM, "Save"))
    wait("the title of the saved file", lambda: main_window(app, path).name == path + " - tolvanpad")


def leave():
    app = application()
    press(find(app, pyatspi.ROLE_MENU_ITEM, "Exit"))
    # Exit offers to save whatever the document holds.
    prompt = window(app, "save as")
    press(find(prompt, pyatspi.ROLE_PUSH_BUTTON, "No"))


if __name__ == "__main__":
    try:
        if sys.argv[1] == "type":
            type_and_save(sys.argv[2])
        else:
            leave()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
