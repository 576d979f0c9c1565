"""The real program as a screen reader meets it: read over AT-SPI from this process, driven by
keys that xdotool types into the X server, as a person would.

  screen_reader.py LAYOUT names      every control's role, name, relations and key bindings;
                                     the focus announced on Tab and on the grid's cell moves;
                                     the 24 cells after 1 and Enter; the error box; Close by
                                     its action
  screen_reader.py LAYOUT keypad M   2, the keypad's decimal key, 5 and Enter: the field and
                                     the grid show the decimal mark M
  screen_reader.py LAYOUT shortcuts  Ctrl+C on the grid, Alt+R and Alt+C by the R and C keys'
                                     codes, as the keyboard sends them under the layout in force

LAYOUT (us, ru) is the layout the server's live keymap must have before any key is sent.
Run by screen_reader_under_xvfb.sh, which gives it the display, the private bus and the
program. Exit status 0 when every check holds; a failure says what was heard instead.
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The action names are read by the calls that every release of the library has.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Generous: the machine may be busy, and a sanitized build is slow.
TIMEOUT_S = 60.0


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT_S):
    """Polls `probe` until it gives something true, pumping the bus's events meanwhile."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = probe()
        except GLib.Error:
            result = None  # an object that went away while we looked
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        time.sleep(0.1)


# What the keys sent by their codes mean under each layout, unshifted and shifted: the R and C
# keys and the keypad's decimal key. A layout that did not take leaves the US meanings, and
# the checks would pass without ever meeting a Cyrillic key.
KEYSYMS = {
    "us": {27: ("r", "R"), 54: ("c", "C"), 91: ("KP_Delete", "KP_Decimal")},
    "ru": {27: ("Cyrillic_ka", "Cyrillic_KA"), 54: ("Cyrillic_es", "Cyrillic_ES"),
           91: ("KP_Delete", "KP_Separator")},
}


def live_keysyms():
    """Key code -> its keysyms in the server's keymap, as `xmodmap -pke` lists them."""
    listing = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True,
                             check=True).stdout
    keysyms = {}
    for line in listing.splitlines():
        code, _, names = line.removeprefix("keycode").partition("=")
        keysyms[int(code)] = tuple(names.split())
    return keysyms


def expect_layout(layout):
    live = live_keysyms()
    for code, expected in KEYSYMS[layout].items():
        if live.get(code, ())[:2] != expected:
            raise Failure("the live keymap is not %s: key code %d means %s, expected %s"
                          % (layout, code, " ".join(live.get(code, ())) or "nothing",
                             " ".join(expected)))


def expect(what, seen, expected):
    if seen != expected:
        raise Failure("%s: heard %r, expected %r" % (what, seen, expected))


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "race":
            return app
    return None


def descendants(node):
    yield node
    if node.get_role() == Atspi.Role.TABLE:
        return  # its cells are read through the table itself
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from descendants(child)


def find_all(root, role):
    return [node for node in descendants(root) if node.get_role() == role]


def find_one(root, role, name):
    found = [node for node in find_all(root, role) if node.get_name() == name]
    if len(found) != 1:
        heard = [node.get_name() for node in find_all(root, role)]
        raise Failure("one %s named %r, heard %s" % (role.value_nick, name, heard))
    return found[0]


def targets(node, relation):
    return [
        rel.get_target(i)
        for rel in node.get_relation_set()
        if rel.get_relation_type() == relation
        for i in range(rel.get_n_targets())
    ]


def is_focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


def main_frame():
    frame = wait_for("the main window on the bus",
                     lambda: frames(program()) and frames(program())[0])
    expect("the main window", (frame.get_role(), frame.get_name()), (Atspi.Role.FRAME, "race"))
    return frame


def frames(app):
    if app is None:
        return []
    return [app.get_child_at_index(i) for i in range(app.get_child_count())]


def press_binding(button):
    for i in range(Atspi.Action.get_n_actions(button)):
        if Atspi.Action.get_action_name(button, i) == "Press":
            return i, Atspi.Action.get_key_binding(button, i)
    raise Failure("button %r has no Press action" % button.get_name())


def grid_texts(table):
    return [
        [Atspi.Table.get_accessible_at(table, row, column).get_name() for column in range(3)]
        for row in range(8)
    ]


def type_into_field(field, text):
    """Types `text` over the field's text until the field holds it: right after start the
    first keys may be lost."""
    def typed():
        keys("ctrl+a", "BackSpace")
        if text:
            type_text(text)
        return wait_for("the typed text", lambda: text_of(field) == text, timeout=5.0)

    for _ in range(5):
        try:
            if typed():
                return
        except Failure:
            pass
    raise Failure("the field never held %r, it holds %r" % (text, text_of(field)))


class FocusListener:
    """Remembers every focus announcement: (role, name) of the object that took the focus."""

    def __init__(self):
        self.heard = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:state-changed:focused")

    def on_event(self, event):
        if event.detail1 == 1:
            self.heard.append((event.source.get_role(), event.source.get_name()))

    def wait_for(self, role, name):
        wait_for("the focus announced on %s %r (heard %s)" % (role.value_nick, name, self.heard),
                 lambda: (role, name) in self.heard)
        self.heard.clear()


TASK = (
    "Найти внутренний и внешний радиусы обоймы шарикоподшипника, в которой без зазоров"
    " размещены N шариков диаметром D, принимая длину S окружности, на которой лежат центры"
    " шариков, приближённо равной произведению диаметра шарика на число шариков, то есть\n"
    "DN.\n"
    "N = 21, 22, …, 27"
)

ONE = [
    ["N", "внутр.", "внешн."],
    ["21", "2.8422538049298", "3.8422538049298"],
    ["22", "3.0014087480217", "4.0014087480217"],
    ["23", "3.16056369111359", "4.16056369111359"],
    ["24", "3.31971863420549", "4.31971863420549"],
    ["25", "3.47887357729738", "4.47887357729738"],
    ["26", "3.63802852038928", "4.63802852038928"],
    ["27", "3.79718346348117", "4.79718346348117"],
]


def check_names(frame):
    labels = {name: find_one(frame, Atspi.Role.LABEL, name)
              for name in ("Введите диаметр D=", "Результат", "Условие задачи")}
    expect("labels", sorted(node.get_name() for node in find_all(frame, Atspi.Role.LABEL)),
           sorted(labels))

    field = find_one(frame, Atspi.Role.TEXT, "Введите диаметр D=")
    table = find_one(frame, Atspi.Role.TABLE, "Результат")
    image = find_one(frame, Atspi.Role.IMAGE, "Условие задачи")
    for label, control in ((labels["Введите диаметр D="], field),
                           (labels["Результат"], table),
                           (labels["Условие задачи"], image)):
        expect(control.get_name() + " labelled by",
               [t.get_name() for t in targets(control, Atspi.RelationType.LABELLED_BY)],
               [label.get_name()])
        expect(label.get_name() + " label for",
               [t.get_role() for t in targets(label, Atspi.RelationType.LABEL_FOR)],
               [control.get_role()])
    expect("the picture's description", image.get_description(), TASK)

    for name, binding in (("OK", ""), ("Retry", "Alt+R"), ("Close", "Alt+C")):
        button = find_one(frame, Atspi.Role.PUSH_BUTTON, name)
        expect(name + "'s key binding", press_binding(button)[1], binding)
    expect("buttons", [b.get_name() for b in find_all(frame, Atspi.Role.PUSH_BUTTON)],
           ["OK", "Retry", "Close"])

    expect("the table's size", (Atspi.Table.get_n_rows(table), Atspi.Table.get_n_columns(table),
                                table.get_child_count()), (8, 3, 24))
    headers = [Atspi.Table.get_accessible_at(table, 0, c) for c in range(3)]
    expect("the column headers", [(h.get_role(), h.get_name()) for h in headers],
           [(Atspi.Role.TABLE_COLUMN_HEADER, name) for name in ("N", "внутр.", "внешн.")])
    return field, table


def check_focus_and_cells(field, table):
    focus = FocusListener()
    wait_for("the field's focus", lambda: is_focused(field))
    type_into_field(field, "1")
    keys("Return")
    wait_for("the results (heard %s)" % grid_texts(table), lambda: grid_texts(table) == ONE)

    # Tab walks the tab order, and each step is announced; in the grid the current cell is.
    for role, name in ((Atspi.Role.PUSH_BUTTON, "OK"), (Atspi.Role.PUSH_BUTTON, "Retry"),
                       (Atspi.Role.PUSH_BUTTON, "Close"), (Atspi.Role.TABLE_CELL, "21")):
        keys("Tab")
        focus.wait_for(role, name)
    keys("Down")
    focus.wait_for(Atspi.Role.TABLE_CELL, "22")
    def focused_cells():
        return [(row, column, Atspi.Table.get_accessible_at(table, row, column).get_name())
                for row in range(8) for column in range(3)
                if is_focused(Atspi.Table.get_accessible_at(table, row, column))]
    expect("the focused cells (row, column, name)", wait_for("a focused cell", focused_cells),
           [(2, 0, "22")])
    keys("Tab")
    focus.wait_for(Atspi.Role.TEXT, "Введите диаметр D=")


def check_error_box(frame, field):
    type_into_field(field, "abc")
    keys("Return")
    app = program()
    box = wait_for("the error box", lambda: [f for f in frames(app) if f != frame])[0]
    expect("the box's role and caption", (box.get_role(), box.get_name()),
           (Atspi.Role.ALERT, "race"))
    message = "'abc' is not a valid floating point value."
    heard = [node.get_name() for node in find_all(box, Atspi.Role.LABEL)]
    if message not in heard:
        raise Failure("the box says %s, expected %r" % (heard, message))
    find_one(box, Atspi.Role.PUSH_BUTTON, "OK")
    keys("Return")
    wait_for("the box to close", lambda: frames(program()) == [frame])
    wait_for("the focus back in the field", lambda: is_focused(field))


def names(frame):
    wait_for("the grid on the bus", lambda: find_all(frame, Atspi.Role.TABLE))
    field, table = check_names(frame)
    check_focus_and_cells(field, table)
    check_error_box(frame, field)
    close = find_one(frame, Atspi.Role.PUSH_BUTTON, "Close")
    Atspi.Action.do_action(close, press_binding(close)[0])
    print("screen reader: names, relations, key bindings, focus, cells and the box heard")


def keypad(frame, mark):
    wait_for("the grid on the bus", lambda: find_all(frame, Atspi.Role.TABLE))
    field = find_one(frame, Atspi.Role.TEXT, "Введите диаметр D=")
    table = find_one(frame, Atspi.Role.TABLE, "Результат")
    wait_for("the field's focus", lambda: is_focused(field))
    # The keypad's keys by their key codes (KP_2, KPDL, KP_5), as the keyboard sends them:
    # their meaning comes from the layout in force. They type digits only with NumLock on,
    # which the server starts without; a lost key and a NumLock still off look alike, so the
    # lock is toggled until KP_2 types.
    for _ in range(6):
        keys("ctrl+a", "BackSpace", "88")
        try:
            wait_for("KP_2", lambda: text_of(field) == "2", timeout=3.0)
            break
        except Failure:
            keys("Num_Lock")
    expect("the field after KP_2", text_of(field), "2")
    keys("91", "84")
    wait_for("2, 5 (heard %r)" % text_of(field), lambda: text_of(field) == "2" + mark + "5")
    keys("Return")
    first_row = ["21", "7" + mark + "1056345123245", "9" + mark + "6056345123245"]
    wait_for("the first row (heard %s)" % grid_texts(table)[1],
             lambda: grid_texts(table)[1] == first_row)
    print("keypad: 2%s5 typed and computed" % mark)


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True, check=False).stdout


def shortcuts(frame):
    # The physical keys, whatever they type under the layout: R is key code 27, C 54.
    wait_for("the grid on the bus", lambda: find_all(frame, Atspi.Role.TABLE))
    field = find_one(frame, Atspi.Role.TEXT, "Введите диаметр D=")
    table = find_one(frame, Atspi.Role.TABLE, "Результат")
    focus = FocusListener()
    wait_for("the field's focus", lambda: is_focused(field))
    type_into_field(field, "1")
    keys("Return")
    wait_for("the results (heard %s)" % grid_texts(table), lambda: grid_texts(table) == ONE)
    for _ in range(4):
        keys("Tab")
    focus.wait_for(Atspi.Role.TABLE_CELL, "21")
    keys("Right")
    focus.wait_for(Atspi.Role.TABLE_CELL, ONE[1][1])
    keys("ctrl+54")
    wait_for("the cell on the clipboard (it holds %r)" % clipboard(),
             lambda: clipboard() == ONE[1][1] + "\n")
    keys("alt+27")
    wait_for("Retry's empty results (heard %s)" % grid_texts(table),
             lambda: all(row[1:] == ["", ""] for row in grid_texts(table)[1:]))
    keys("alt+54")
    print("shortcuts: Ctrl+C, Alt+R and Alt+C acted on the keys' codes")


# Each check with the number of its own arguments.
CHECKS = {"names": (names, 0), "keypad": (keypad, 1), "shortcuts": (shortcuts, 0)}


def main():
    layout, check, *arguments = sys.argv[1:] if len(sys.argv) >= 3 else ("", "")
    run, count = CHECKS.get(check, (None, None))
    if layout not in KEYSYMS or len(arguments) != count:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        # The keymap in force while the keys are sent, which the program reads too.
        frame = main_frame()
        expect_layout(layout)
        run(frame, *arguments)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
