"""test_accessibility's checks, over AT-SPI: names everywhere, and the document speaks."""

import subprocess
import sys

import pyatspi

from atspitree import (Failure, application, find, labels, press, pump, unnamed, wait,
                       window)


def all_named(node, what):
    missing = unnamed(node)
    if missing:
        raise Failure("%s: no name for\n  %s" % (what, "\n  ".join(missing)))


def main(title):
    app = application()
    main_window = window(app, title)

    document = find(main_window, pyatspi.ROLE_TEXT, "Document")
    if document is None:
        raise Failure("no text control named 'Document'")
    # Qt names a box by its text; its label says what it is for.
    boxes = []
    stack = [main_window]
    while stack:
        node = stack.pop()
        if node.getRole() == pyatspi.ROLE_COMBO_BOX:
            boxes.append(node)
        stack += [c for c in node if c is not None]
    box_labels = sorted(label for b in boxes for label in labels(b))
    if box_labels != ["Font Name", "Font Size"]:
        raise Failure("the boxes are labelled %s" % box_labels)

    # The palette shows its colour blocks over the document.
    press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, "Colors"))
    wait("the palette", lambda: find(main_window, pyatspi.ROLE_PUSH_BUTTON, "Red"))
    all_named(main_window, "the main window")

    # Typed keys reach the reader as the document's text and as caret moves.
    moves = []
    pyatspi.Registry.registerEventListener(
        lambda event: moves.append(event.detail1), "object:text-caret-moved")
    subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "15", "Hello"], check=True)
    text = document.queryText()
    wait("the typed text", lambda: text.getText(0, -1) == "Hello")

    def heard():
        pump()
        return 5 in moves
    wait("the caret moves", heard, 10)
    if text.caretOffset != 5:
        raise Failure("the caret is at %d" % text.caretOffset)

    press(find(app, pyatspi.ROLE_MENU_ITEM, "Replace"))
    search = window(app, "Searching text")
    # Qt announced it as a filler, which a screen reader passes over.
    if search.getRole() != pyatspi.ROLE_DIALOG:
        raise Failure("the search dialog is announced as a %s" % search.getRoleName())
    all_named(search, "the search dialog")
    press(find(search, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))

    press(find(app, pyatspi.ROLE_MENU_ITEM, "Font"))
    font = window(app, "Font")
    all_named(font, "the font dialog")
    press(find(font, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
    wait("the font dialog to close", lambda: not any(
        w.name == "Font" for w in app if w is not None))


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
