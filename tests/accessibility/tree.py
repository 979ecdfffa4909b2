"""The order form as a screen reader sees it, through AT-SPI.

Starts the program with accessibility on, drives it with real input
(xdotool) and reads the tree with pyatspi: the window, the channel grid as a
table with headers and cells, the language button and the check boxes.
Run by ./run, which provides the X server and the buses.
"""
import os
import subprocess
import sys
import tempfile
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def wait_for(predicate, what, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        GLib.MainContext.default().iteration(False)
        value = predicate()
        if value:
            return value
        time.sleep(0.02)
    raise SystemExit("FAIL: timed out waiting for " + what)


# The exit status when the virtual X server could not be used: the run
# script then tries once more on a new one.
NO_DISPLAY = 3


def wait_for_display(seconds=30.0):
    # xvfb-run hands over a display that a loaded machine may not serve yet.
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return
        time.sleep(0.05)
    print("FAIL: the X server at %s does not answer" % os.environ.get("DISPLAY"), file=sys.stderr)
    raise SystemExit(NO_DISPLAY)


def find(node, role, name=None):
    for child in node:
        if child is None:
            continue
        if child.getRole() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def find_all(node, role, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        find_all(child, role, found)
    return found


def settle(seconds=0.3):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.02)


def centre(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def main(program):
    # The accessibility bus of this session, before the program asks for it.
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    home = tempfile.TemporaryDirectory()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               LANG="C.UTF-8", LC_ALL="C.UTF-8", HOME=home.name,
               XDG_CONFIG_HOME=os.path.join(home.name, "config"))
    wait_for_display()
    form = subprocess.Popen([os.path.abspath(program)], env=env, cwd=home.name)
    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append(event.source)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        def started():
            if form.poll() is not None:
                print("FAIL: the program ended at once, status %d" % form.returncode,
                      file=sys.stderr)
                raise SystemExit(NO_DISPLAY)
            return next((a for a in desktop if a is not None
                         and a.get_process_id() == form.pid), None)

        # A build with the sanitizers takes long to start.
        app = wait_for(started, "the program in the accessibility tree", seconds=60.0)
        frame = wait_for(lambda: find(app, pyatspi.ROLE_FRAME,
                                      "Ordering form for RV8, RV8W data loggers"),
                         "the main window as a frame")

        # The channel grid: a table of 16 channels in three columns.
        grid = find(frame, pyatspi.ROLE_TABLE, "Input channels")
        if grid is None:
            raise SystemExit("FAIL: the channel grid is no table named \"Input channels\"")
        table = grid.queryTable()
        check(table.nRows == 16 and table.nColumns == 3,
              "16 rows and 3 columns, not %d and %d" % (table.nRows, table.nColumns))
        headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
        check(headers == ["Input channel number", "Input module type", "Note"],
              "column headers %r" % headers)
        check(table.getColumnDescription(1) == "Input module type", "column description")
        check(all(table.getAccessibleAt(r, 0).name == str(r + 1) for r in range(16)),
              "channel numbers 1 to 16 in the first column")
        check(table.getRowHeader(4).name == "5", "channel 5 heads its row")

        # Channel 5 gets a module with the mouse and the keyboard.
        module = table.getAccessibleAt(4, 1)
        check(module.getRole() == pyatspi.ROLE_TABLE_CELL, "a module cell is a table cell")
        x, y = centre(module)
        xdotool("mousemove", str(x), str(y), "click", "1")
        picker = wait_for(lambda: next((c for c in find_all(frame, pyatspi.ROLE_COMBO_BOX, [])
                                        if c.getState().contains(pyatspi.STATE_SHOWING)), None),
                          "the module picker open over the channel")
        # Named as a drop-down list is on this desktop: by its label.
        labels = [target.name for relation in picker.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        check(labels == ["channel 5, input module"], "the picker labelled by %r" % labels)
        xdotool("key", "Down", "Down", "Return")
        wait_for(lambda: table.getAccessibleAt(4, 1).name != "", "the chosen module in the cell")
        cell = table.getAccessibleAt(4, 1)
        check(cell.name == "LP", "channel 5 holds LP, not %r" % cell.name)
        # The grid has the focus back, on channel 5's module cell, and said so.
        wait_for(lambda: cell.getState().contains(pyatspi.STATE_FOCUSED),
                 "the focus on channel 5's module cell")
        wait_for(lambda: any(f.name == "LP" and f.getRole() == pyatspi.ROLE_TABLE_CELL
                             for f in focused), "a focus event for channel 5's module cell")
        # ... and nothing else after it: the focus is there.
        settle()
        last = focused[-1]
        check(last.getRole() == pyatspi.ROLE_TABLE_CELL and last.name == "LP",
              "the last focus event names %s %r" % (last.getRoleName(), last.name))
        check(cell.description == "order code VM102, price 298,-",
              "the module cell described as %r" % cell.description)

        # Back into the grid from the model boxes: the table, then its cell.
        xdotool("key", "Tab")
        wait_for(lambda: focused[-1].getRole() == pyatspi.ROLE_CHECK_BOX, "the focus on RV8")
        del focused[:]
        xdotool("key", "shift+Tab")
        wait_for(lambda: any(f.getRole() == pyatspi.ROLE_TABLE_CELL for f in focused),
                 "a focus event for the grid's cell")
        settle()
        roles = [f.getRole() for f in focused]
        check(roles[-2:] == [pyatspi.ROLE_TABLE, pyatspi.ROLE_TABLE_CELL],
              "focus events for %r" % [f.getRoleName() for f in focused])
        # What a screen reader says of it: the row's header, the column's, the cell.
        index = cell.getIndexInParent()
        row, column = table.getRowAtIndex(index), table.getColumnAtIndex(index)
        spoken = "channel %s, %s: %s" % (table.getRowHeader(row).name,
                                        table.getColumnHeader(column).name, cell.name)
        check(spoken == "channel 5, Input module type: LP", spoken)
        check(cell.getState().contains(pyatspi.STATE_SELECTED), "the current cell is selected")

        # A note typed into channel 5.
        note = table.getAccessibleAt(4, 2)
        x, y = centre(note)
        xdotool("mousemove", str(x), str(y), "click", "1")
        xdotool("click", "1")
        xdotool("type", "--delay", "20", "boiler")
        xdotool("key", "Return")
        wait_for(lambda: table.getAccessibleAt(4, 2).name == "boiler", "the note in the cell")

        # The language button says which language it switches to.
        check(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Switch to Czech") is not None,
              "the language button named \"Switch to Czech\"")
        check(find(frame, pyatspi.ROLE_IMAGE, "Item picture") is not None, "the item picture")
        check(find(frame, pyatspi.ROLE_IMAGE, "Talvaro logo, the maker's web page") is not None,
              "the vendor logo")

        # Every control is named, and so is everything around it.
        controls = []
        for role in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX,
                     pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_TABLE):
            find_all(frame, role, controls)
        for control in controls:
            node = control
            while node is not None and node != frame:
                check(node.name != "", "an unnamed %s around %r" % (node.getRoleName(),
                                                                   control.name))
                node = node.parent
        scroll = find(frame, pyatspi.ROLE_SCROLL_BAR)
        check(scroll.name == "Scrolls the models, input channels and accessories",
              "the scroll bar named %r" % scroll.name)
        # The rules through the section captions are called by them.
        rules = [r.name for r in find_all(find(frame, pyatspi.ROLE_PANEL, "Accessories: "),
                                          pyatspi.ROLE_SEPARATOR, [])]
        for caption in ["Power supply options: ", "Output relays module: ",
                        "Assemblies in case with higher IP protection: "]:
            check(caption in rules, "a section rule named %r among %r" % (caption, rules))
        check("Accessories: " not in rules, "a section rule named by the group box")
        # An item's order code and price.
        holder = find(frame, pyatspi.ROLE_CHECK_BOX,
                      "KX137 - holder for data logger mounting to DIN 35mm rail")
        check(holder is not None and holder.description == "order code KX137, price 350,-",
              "the holder described as %r" % (holder and holder.description))

        # Every check box is named by its caption.
        boxes = [b.name for b in find_all(frame, pyatspi.ROLE_CHECK_BOX, [])]
        check(len(boxes) == 34, "34 check boxes, not %d" % len(boxes))
        for name in ["RV8", "RV8W", "KX203",
                     "TQR853 - optional PC software for RV system - registration card",
                     "power supply - choose type please  ------- >>>",
                     "KX152 - connection cable for terminal with display and output relays "
                     "module -- >",
                     "calibration certificate from accredited calibration laboratory TAVIN"]:
            check(name in boxes, "a check box named %r" % name)

        # The block diagram's window is called by its diagram.
        diagram_button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Show system architecture")
        x, y = centre(diagram_button)
        xdotool("mousemove", str(x), str(y), "click", "1")
        diagram = wait_for(lambda: next((w for w in app if w is not None and w != frame
                                         and w.getState().contains(pyatspi.STATE_SHOWING)),
                                        None), "the block diagram's window")
        check(diagram.name == "RV8 system architecture", "the diagram window named %r"
              % diagram.name)
        xdotool("key", "Escape")
    finally:
        form.terminate()
        form.wait()
        launcher.terminate()


if __name__ == "__main__":
    main(sys.argv[1])
    if failures:
        sys.exit("accessibility tree: %d checks failed" % len(failures))
    print("accessibility tree: all checks passed")
