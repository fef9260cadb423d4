"""Walks both programs' accessibility trees, state by state.

Started by accessibility-check.sh with its display and buses in place:
    walk-tree.py PROGRAM_DIR RECORDER WORK_DIR
Each program is started directly (never through a shell), driven through
the states of its windows by the controls' own "press" actions, as a screen
reader user would, and stopped again by its process id. In every state the
controls shown that can take the focus must each have a name, distinct within
their window. Exits 1, naming every fault, when any is found.
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The action's name is read by the one getter this library version offers
# Python, which it marks as deprecated.
warnings.filterwarnings("ignore", message=".*get_action_name is deprecated", category=DeprecationWarning)

WAIT_SECONDS = 20
ITEM_ROLES = {Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM, Atspi.Role.MENU_ITEM}
faults = []


def states_of(accessible):
    state_set = accessible.get_state_set()
    return {state for state in (Atspi.StateType.FOCUSABLE, Atspi.StateType.SHOWING) if state_set.contains(state)}


def descendants(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def windows_of(application):
    return [application.get_child_at_index(i) for i in range(application.get_child_count())]


def find_application(name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == name:
            application.set_cache_mask(Atspi.Cache.NONE)
            return application
    return None


def wait_for(what, find):
    """Asks the tree until find() answers, or gives up after WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        # The other process answers on its own time; the tree is asked again.
        time.sleep(0.1)
    raise RuntimeError("gave up waiting for " + what)


def named(application, name):
    for window in windows_of(application):
        for accessible in descendants(window):
            if accessible.get_name() == name and Atspi.StateType.SHOWING in states_of(accessible):
                return accessible
    return None


def shows(application, name):
    wait_for('"%s"' % name, lambda: named(application, name))


def gone(application, name):
    wait_for('"%s" to go' % name, lambda: named(application, name) is None)


def press(application, name):
    """Presses the control; the press may come a moment later, so each step
    then waits for what it brings about."""
    control = wait_for('"%s"' % name, lambda: named(application, name))
    for index in range(Atspi.Action.get_n_actions(control)):
        if Atspi.Action.get_action_name(control, index).lower() in ("press", "click"):
            Atspi.Action.do_action(control, index)
            return
    raise RuntimeError('"%s" has no press action' % name)


def check(program, state, application):
    """Every shown, focusable control of each window: named, and apart."""
    windows = 0
    for window in windows_of(application):
        if Atspi.StateType.SHOWING not in states_of(window):
            continue
        windows += 1
        names = {}
        for accessible in descendants(window):
            if states_of(accessible) != {Atspi.StateType.FOCUSABLE, Atspi.StateType.SHOWING}:
                continue
            name = (accessible.get_name() or "").strip()
            where = "%s, %s, window \"%s\"" % (program, state, window.get_name())
            if not name:
                faults.append("%s: a %s has no name" % (where, accessible.get_role_name()))
            elif accessible.get_role() in ITEM_ROLES:
                # An entry of a list is named by the data it shows (a file, a
                # drive), which two lists may share.
                continue
            elif name in names:
                faults.append('%s: two controls are called "%s"' % (where, name))
            names.setdefault(name, accessible)
        print("%-9s %-28s %2d named controls in window \"%s\"" % (program, state, len(names), window.get_name()))
    if windows == 0:
        faults.append("%s, %s: no window is shown" % (program, state))


def expect_window(program, state, application, name, description_part):
    def shown_window():
        for window in windows_of(application):
            if window.get_name() == name:
                return window
        return None

    window = wait_for('the window called "%s"' % name, shown_window)
    description = window.get_description() or ""
    if description_part not in description:
        faults.append('%s, %s: the window says "%s", not "%s"' % (program, state, description, description_part))


def run(program, arguments, steps):
    process = subprocess.Popen([program] + arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    name = os.path.basename(program)
    try:
        application = wait_for(name + " in the accessibility tree", lambda: find_application(name))
        for state, action in steps:
            action(application)
            check(name, state, application)
    except RuntimeError as error:
        faults.append("%s: %s" % (name, error))
    finally:
        process.terminate()
        process.wait(timeout=WAIT_SECONDS)


def main():
    program_dir, recorder, work = sys.argv[1:4]
    boomerun = os.path.join(program_dir, "Boomerun")
    boomprobe = os.path.join(program_dir, "Boomprobe")
    call_back = os.path.join(work, "recorder")
    with open(recorder, "rb") as source, open(call_back, "wb") as target:
        target.write(source.read())
    os.chmod(call_back, 0o755)


    information = "Continue the countdown"
    run(boomerun, [call_back, "Back soon", "1", "20"], [
        ("counting", lambda app: expect_window("Boomerun", "counting", app, "The program is restarting.",
                                               "Back soon")),
        ("information", lambda app: (press(app, "Pause and show the information panel"), shows(app, information))),
        ("help", lambda app: (press(app, "Show the help"), shows(app, "Print the help"))),
        ("save dialog", lambda app: (press(app, "Save the help to a file"),
                                     shows(app, "Save the help file in the selected directory"))),
    ])
    run(boomerun, [os.path.join(work, "not there")], [
        ("error", lambda app: expect_window("Boomerun", "error", app, "Error - Program stopped.",
                                            "This program does not exist.")),
        ("information after the error",
         lambda app: (press(app, "Pause and show the information panel"), shows(app, information))),
        ("help after the error", lambda app: (press(app, "Show the help"), shows(app, "Print the help"))),
    ])
    run(boomprobe, [], [
        ("main", lambda app: shows(app, "Make the call and close Boomprobe")),
        ("help", lambda app: (press(app, "Show the help"), shows(app, "Close the help"))),
        ("licence", lambda app: (press(app, "Close the help"), gone(app, "Close the help"),
                                 press(app, "Show the licence"), shows(app, "Close the licence"))),
        ("chooser", lambda app: (press(app, "Close the licence"), gone(app, "Close the licence"),
                                 press(app, "Search for the program to call"), shows(app, "Choose the program named"))),
    ])

    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
