"""The program as a screen reader meets it over AT-SPI: its windows, their controls and names."""

import time

import pyatspi
from gi.repository import GLib

# The roles of the controls a user can reach and act on.
REACHABLE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB,
}


class Failure(Exception):
    pass


def wait(what, probe, seconds=20):
    deadline = time.time() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.time() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.2)


def children(node):
    return [child for child in node if child is not None]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application(name="Tolvanpad"):
    def find():
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.name == name:
                return app
        return None
    return wait("the program on the accessibility bus", find)


def find(node, role, name=None):
    """The first node below node (itself included) of that role, and that name if given."""
    if node.getRole() == role and (name is None or node.name == name):
        return node
    for child in children(node):
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def window(app, title, seconds=20):
    """A showing top-level window of the program by its title."""
    return wait("the window '%s'" % title,
                lambda: next((w for w in children(app) if w.name == title and showing(w)), None),
                seconds)


def unnamed(node, path=""):
    """Every showing control below node that a user can reach and that has no name."""
    if not showing(node):
        return []
    here = "%s/%s '%s'" % (path, node.getRoleName(), node.name)
    found = []
    if node.getRole() in REACHABLE and not node.name.strip():
        found.append(here)
    for child in children(node):
        found += unnamed(child, here)
    return found


def labels(node):
    """The names of the labels that say what node is for."""
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def press(node):
    """Runs a control's first action. A modal dialog it opens holds the answer back until it
    closes, and a program that ends sends none, so no answer is waited for."""
    pyatspi.setTimeout(1000, 1000)
    try:
        node.queryAction().doAction(0)
    except GLib.GError:
        pass
    finally:
        pyatspi.setTimeout(25000, 60000)


def pump():
    """Delivers the events that have come in."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass
