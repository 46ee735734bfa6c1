"""The accessibility test: the real program on an Xvfb display with a session bus and the
AT-SPI registry, its tree and its focus read from outside as a screen reader reads them
(Debian's at-spi2-core and python3-gi's Atspi). Keys go in through xdotool.

Run under a session bus of its own (ctest runs it as `dbus-run-session -- python3 run_a11y.py`),
with the system's python3, which has the Atspi bindings. Each check prints PASS or FAIL, as the
end-to-end test does; the last line says "N passed, M failed". Every wait is on a state (an
application in the registry, a focus event, a sentence heard), each with a deadline.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from run_e2e import Report  # noqa: E402
from xsession import Xvfb, end_process  # noqa: E402

# Roles that say nothing of what an object is: a screen reader speaks them as "filler" or not at
# all, so none may stand where the keyboard's focus goes.
EMPTY_ROLES = {Atspi.Role.FILLER, Atspi.Role.UNKNOWN, Atspi.Role.INVALID, Atspi.Role.REDUNDANT_OBJECT,
               Atspi.Role.LAYERED_PANE}
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")


def describe(accessible):
    try:
        return f"{accessible.get_role_name()} «{accessible.get_name()}»"
    except GLib.Error:
        return "(gone)"


class Focus:
    """Follows the focus as a screen reader does, from the registry's focus events, and hears
    the notifications the program shows (what a screen reader reads out as they appear)."""

    def __init__(self):
        self.events = []
        self.said = []
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:state-changed:focused")
        self.listener.register("object:state-changed:showing")

    def _heard(self, event):
        if event.detail1 != 1:
            return
        if event.type.startswith("object:state-changed:focused"):
            self.events.append(event.source)
            return
        try:
            if event.source.get_role() == Atspi.Role.NOTIFICATION:
                self.said.append(event.source.get_name())
        except GLib.Error:
            pass

    def wait_said(self, condition, timeout=10.0):
        """The first sentence heard from now on that meets the condition, or None."""
        start = len(self.said)
        deadline = time.monotonic() + timeout
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            for sentence in self.said[start:]:
                if condition(sentence):
                    return sentence
            time.sleep(0.01)
        return None

    def heard(self, condition):
        """Whether a sentence heard so far meets the condition."""
        self.pump(0.2)
        return any(condition(sentence) for sentence in self.said)

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.01)

    def wait_new(self, before, timeout=5.0):
        """The object that took the focus after `before` events had been heard, or None."""
        deadline = time.monotonic() + timeout
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            if len(self.events) > before:
                # The last of a burst: a widget may pass the focus on at once.
                self.pump(0.15)
                return self.events[-1]
            time.sleep(0.01)
        return None


class Program:
    def __init__(self, x, app, args, language="fr"):
        self.x = x
        self.config = tempfile.mkdtemp(prefix="kestravo-a11y-config-")
        env = dict(os.environ)
        env.update(x.env())
        env["XDG_CONFIG_HOME"] = self.config
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.pop("QT_QPA_PLATFORM", None)
        self.log = open(os.path.join(self.config, "kestravo.log"), "w")
        self.proc = subprocess.Popen([app, "--lang", language] + args, env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT)

    def application(self, timeout=30.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(i)
                try:
                    if child is not None and child.get_process_id() == self.proc.pid:
                        return child
                except GLib.Error:
                    pass
            time.sleep(0.1)
        return None

    def window(self, title_part, timeout=30.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            app = self.application(timeout=max(0.1, deadline - time.monotonic()))
            if app is not None:
                for i in range(app.get_child_count()):
                    w = app.get_child_at_index(i)
                    try:
                        if w is not None and title_part in (w.get_name() or "") and \
                                w.get_state_set().contains(Atspi.StateType.SHOWING):
                            return w
                    except GLib.Error:
                        pass
            time.sleep(0.1)
        return None

    def key(self, *keys):
        self.x.tool("xdotool", "key", "--clearmodifiers", *keys)

    def stop(self):
        end_process(self.proc, 10)
        self.log.close()
        shutil.rmtree(self.config, ignore_errors=True)


def focus_path(program, focus, key, stops=60):
    """The objects the focus goes through with `key` pressed again and again, until it comes
    back to the first of them: (path, closed)."""
    path = []
    for _ in range(stops):
        before = len(focus.events)
        program.key(key)
        got = focus.wait_new(before)
        if got is None:
            return path, False
        if path and got == path[0]:
            return path, True
        path.append(got)
    return path, False


def check_focus_path(report, program, focus, where, first_click=None):
    forward, closed = focus_path(program, focus, "Tab")
    names = [describe(a) for a in forward]
    report.check(f"{where}: Tab goes round every stop and comes back (no trap)", closed and len(forward) > 2,
                 " → ".join(names[-8:]))
    unnamed = [describe(a) for a in forward if not (a.get_name() or "").strip()]
    report.check(f"{where}: every stop of the focus has a name", not unnamed, ", ".join(unnamed))
    empty = [describe(a) for a in forward if a.get_role() in EMPTY_ROLES]
    report.check(f"{where}: every stop of the focus has a role that says what it is", not empty, ", ".join(empty))
    backward, back_closed = focus_path(program, focus, "shift+Tab")
    same_ring = back_closed and sorted(map(describe, backward)) == sorted(names)
    report.check(f"{where}: Shift+Tab goes round the same stops", same_ring,
                 " ← ".join(map(describe, backward[-8:])))
    return forward


def labelled_by(accessible):
    """The names of the objects that label this one (its LABELLED_BY relation)."""
    names = []
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                names.append(relation.get_target(i).get_name())
    return names


def find(accessible, role, depth=0):
    found = []
    if accessible is None or depth > 30:
        return found
    try:
        if accessible.get_role() == role:
            found.append(accessible)
        for i in range(accessible.get_child_count()):
            # Tables' cells are not walked: they are many and not what is looked for.
            if accessible.get_role() == Atspi.Role.TABLE:
                break
            found.extend(find(accessible.get_child_at_index(i), role, depth + 1))
    except GLib.Error:
        pass
    return found


def wait_showing(window, role, name, timeout=60.0):
    """The object of that role and name once it shows, or None at the deadline."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for candidate in find(window, role):
            try:
                if candidate.get_name() == name and candidate.get_state_set().contains(Atspi.StateType.SHOWING):
                    return candidate
            except GLib.Error:
                pass
        time.sleep(0.1)
    return None


def frame_of(report, program, title, where):
    """The program's window of that title, checked to be a frame (a window) for screen readers."""
    window = program.window(title)
    report.check(f"{where}: in the registry as a frame", window is not None and window.get_role() == Atspi.Role.FRAME,
                 describe(window) if window else "not found")
    return window


def main_window(x, app, report, focus):
    program = Program(x, app, ["--lesson", "3"])
    try:
        window = frame_of(report, program, "KESTRAVO", "main window")
        if window is None:
            return
        # At the lesson's end, where it waits for its button.
        program.key("End")
        button = wait_showing(window, Atspi.Role.PUSH_BUTTON, "Interprétation")
        report.check("main window: End brings the lesson to its button", button is not None)
        forward = check_focus_path(report, program, focus, "main window")
        # The ring read from the animation on, the comment (a label) by its kind.
        names = ["(commentaire)" if a.get_role() == Atspi.Role.LABEL else a.get_name() for a in forward]
        if "Animation de la leçon" in names:
            start = names.index("Animation de la leçon")
            names = names[start:] + names[:start]
        wanted = ["Animation de la leçon", "Lectures des horloges", "(commentaire)", "Interprétation", "QUIT"]
        comment = [a for a in forward if a.get_role() == Atspi.Role.LABEL]
        report.check("main window: the comment is a stop of the focus, read as its text",
                     len(comment) == 1 and (comment[0].get_name() or "").strip() != "",
                     ", ".join(map(describe, comment)))
        report.check("main window: the focus goes animation, readings, comment, the lesson's button, QUIT",
                     names == wanted, " → ".join(names))
        report.check("main window: the lesson's end is said with the readings",
                     focus.heard(lambda t: "terminée" in t and "Horloge" in t), " | ".join(focus.said))
        animation = next((a for a in forward if a.get_role() == Atspi.Role.ANIMATION), None)
        description = animation.get_description() if animation else ""
        wanted_readings = ["Horloge A : 5 s", "Horloge B : 5 s", "Horloge du train : 3 s"]
        report.check("main window: the animation's description names the lesson, its frame and each reading",
                     description.startswith("Relativité, image ") and all(r in description for r in wanted_readings),
                     repr(description))

        # The lesson's button: the new explanation is read out.
        before = comment[0].get_name() if comment else ""
        Atspi.Action.do_action(button, 0)
        said = focus.wait_said(lambda t: t != before and len(t) > 40)
        now = comment[0].get_name() if comment else None
        report.check("main window: a lesson's button has its new explanation read out", said is not None and said == now,
                     f"heard {said!r}, the comment reads {now!r}")
        # A pause reads the clocks.
        program.key("p")
        said = focus.wait_said(lambda t: t.startswith("Pause"))
        report.check("main window: a pause reads the clocks' readings", said is not None and "Horloge" in said, repr(said))

        # Moves in the lesson say the frame reached and the readings there.
        program.key("Home")
        said = focus.wait_said(lambda t: t.startswith("Image "))
        report.check("main window: Home says the first frame", said is not None and said.startswith("Image 1 sur "),
                     repr(said))
        program.key("Next")
        said = focus.wait_said(lambda t: t.startswith("Image 61 sur "))
        report.check("main window: Page Down says the frame a second on and the clocks' readings",
                     said is not None and said.startswith("Image 61 sur 1017. Horloge A"), repr(said))

        # QUIT during the lesson asks, the focus on the safe answer; Escape
        # keeps the lesson, Enter quits.
        quit_button = wait_showing(window, Atspi.Role.PUSH_BUTTON, "QUIT", timeout=10.0)
        question = None
        if quit_button is not None:
            before = len(focus.events)
            Atspi.Action.do_action(quit_button, 0)
            question = program.window("Quitter KESTRAVO", timeout=10.0)
            got = focus.wait_new(before)
        report.check("main window: QUIT during a lesson asks a question", question is not None)
        if question is not None:
            texts = " ".join(a.get_name() or "" for a in find(question, Atspi.Role.LABEL))
            report.check("main window: the question names the lesson and the keys",
                         "Relativité" in texts and "Entrée : quitter" in texts and "Échap" in texts, repr(texts))
            report.check("main window: the focus is on « Continuer la leçon »",
                         got is not None and got.get_role() == Atspi.Role.PUSH_BUTTON
                         and got.get_name() == "Continuer la leçon", describe(got) if got else "no focus event")
            program.key("Escape")
            deadline = time.monotonic() + 10.0
            while time.monotonic() < deadline and program.window("Quitter KESTRAVO", timeout=0.2) is not None:
                time.sleep(0.1)
            report.check("main window: Escape keeps the lesson and the program",
                         program.proc.poll() is None and program.window("Quitter KESTRAVO", timeout=0.2) is None)
            before = len(focus.events)
            Atspi.Action.do_action(quit_button, 0)
            question = program.window("Quitter KESTRAVO", timeout=10.0)
            # Once the question has the keyboard (its button the focus).
            if question is not None and focus.wait_new(before) is not None:
                program.key("Return")
            try:
                code = program.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                code = None
            report.check("main window: asked again, Enter quits", question is not None and code == 0, f"status {code}")
    finally:
        program.stop()


def laboratory(x, app, report, focus):
    program = Program(x, app, ["--lab", "train-einstein"])
    try:
        window = frame_of(report, program, "Laboratoire", "laboratory")
        if window is None:
            return
        forward = check_focus_path(report, program, focus, "laboratory")
        # The time's controls, then the scene and the diagram, then the table.
        names = [a.get_name() for a in forward]
        views = ["Scène du laboratoire", "Diagramme d'espace-temps du laboratoire", "Copier le tableau"]
        at = names.index(views[0]) if views[0] in names else -1
        report.check("laboratory: the focus goes from the time's controls to the scene, the diagram, then the table",
                     at > 0 and names[at:at + 3] == views and "Temps de l'observateur" in names[:at],
                     " → ".join(names))
        scene = forward[at] if at >= 0 else None
        description = scene.get_description() if scene else ""
        report.check("laboratory: the scene describes the moment shown",
                     "Pour l'observateur rails" in description and "observateur du quai lit" in description,
                     repr(description))
        combos = find(window, Atspi.Role.COMBO_BOX)
        observer = [c for c in combos if any("Observateur" in n for n in labelled_by(c))]
        report.check("laboratory: the observer list is labelled « Observateur »", bool(observer),
                     ", ".join(f"{describe(c)} labelled by {labelled_by(c)}" for c in combos))
        if observer:
            Atspi.Component.grab_focus(observer[0])
            program.key("Down")
            said = focus.wait_said(lambda t: t.startswith("Observateur : train"))
            report.check("laboratory: a new observer is said with β and γ",
                         said == "Observateur : train, β = 0,60, γ = 1,25", repr(said))
            sliders = [s for s in find(window, Atspi.Role.SLIDER) if s.get_name() == "Vitesse de l'observateur"]
            value = sliders[0].get_description() if sliders else None
            report.check("laboratory: the β slider's value reads as β and γ", value == "β = 0,60 ; γ = 1,25", repr(value))

        # The dividers: F8 reaches one, named; Page Down moves it a tenth of
        # the room and its position is said.
        before = len(focus.events)
        program.key("F8")
        divider = focus.wait_new(before)
        report.check("laboratory: F8 gives the focus to the first divider in reading order, named",
                     divider is not None and divider.get_role() == Atspi.Role.SEPARATOR
                     and divider.get_name() == "Séparateur entre la scène et le diagramme",
                     describe(divider) if divider else "no focus event")
        if divider is not None:
            start = divider.get_description()
            program.key("Next")
            said = focus.wait_said(lambda t: t.endswith("% avant le séparateur"))
            report.check("laboratory: Page Down moves the divider and its position is said",
                         said is not None and said == divider.get_description() and said != start,
                         f"heard {said!r}, was {start!r}")
            program.key("Escape")

        # Greyed items say why: the undo button, the lesson's menu item.
        undo = [b for b in find(window, Atspi.Role.PUSH_BUTTON) if (b.get_name() or "").startswith("Annuler")]
        report.check("laboratory: the greyed undo button says why in its description",
                     bool(undo) and undo[0].get_description() == "Rien à annuler",
                     ", ".join(f"{describe(b)}: {b.get_description()!r}" for b in undo))
        main = program.window("KESTRAVO", timeout=5.0)
        items = [i for i in find(main, Atspi.Role.MENU_ITEM)
                 if i.get_name() == "Ouvrir cette leçon dans le laboratoire"] if main else []
        report.check("laboratory: with no lesson, the greyed menu item says why in its description",
                     bool(items) and not items[0].get_state_set().contains(Atspi.StateType.ENABLED)
                     and items[0].get_description() == "Aucune leçon ne se déroule.",
                     ", ".join(f"{describe(i)}: {i.get_description()!r}" for i in items))
    finally:
        program.stop()


def spoken_header(header):
    """A column's header as a cell says it: on one line."""
    return " ".join((header or "").split())


def check_table_cells(report, where, table, rows=4, want_empty=False):
    """Each cell of the first rows read as its column's header, " : ", its text (an empty one
    as "vide"), and, after the first column, described by its row's name."""
    try:
        columns = Atspi.Table.get_n_columns(table)
        count = min(rows, Atspi.Table.get_n_rows(table))
    except GLib.Error as error:
        report.check(f"{where}: the table is a table for screen readers", False, str(error))
        return
    report.check(f"{where}: the table has rows and columns", columns > 1 and count > 0, f"{count} × {columns}")
    wrong, empty = [], 0
    for row in range(count):
        first = Atspi.Table.get_accessible_at(table, row, 0)
        row_name = (first.get_name() or "").split(" : ", 1)[-1] if first else ""
        for column in range(columns):
            cell = Atspi.Table.get_accessible_at(table, row, column)
            header = Atspi.Table.get_column_header(table, column)
            wanted = spoken_header(header.get_name() if header else "") + " : "
            name = cell.get_name() if cell else ""
            if not name.startswith(wanted) or len(name) == len(wanted):
                wrong.append(f"({row}, {column}) {name!r}, header {wanted!r}")
            elif column > 0 and (cell.get_description() or "") != row_name:
                wrong.append(f"({row}, {column}) described {cell.get_description()!r}, row {row_name!r}")
            empty += name == wanted + "vide"
    report.check(f"{where}: each cell is read with its column's header and its row's name", not wrong,
                 "; ".join(wrong[:4]))
    if want_empty:
        report.check(f"{where}: an empty cell is said as empty", empty > 0, f"{empty} « vide»")


def tables_named(window, name):
    return [t for t in find(window, Atspi.Role.TABLE) if (t.get_name() or "") == name]


def lesson_diagram(x, app, report, focus):
    """The lesson's diagram (Ctrl+D): the arrow keys go from event to event and say each; its
    table's cells are read with their headers."""
    program = Program(x, app, ["--lesson", "3"])
    try:
        shown = program.window("KESTRAVO") is not None
        report.check("lesson diagram: the main window shows", shown)
        if not shown:
            return
        # The lesson at its end, every event reached, then its diagram.
        program.key("End", "ctrl+d")
        app_ = program.application()
        diagram = None
        deadline = time.monotonic() + 30
        while diagram is None and time.monotonic() < deadline:
            for i in range(app_.get_child_count()):
                for candidate in find(app_.get_child_at_index(i), Atspi.Role.IMAGE):
                    if candidate.get_name() == "Diagramme d'espace-temps" and \
                            candidate.get_state_set().contains(Atspi.StateType.SHOWING):
                        diagram = candidate
            time.sleep(0.1)
        report.check("lesson diagram: shown, an image named for screen readers", diagram is not None)
        if diagram is None:
            return
        report.check("lesson diagram: it takes the focus",
                     diagram.get_state_set().contains(Atspi.StateType.FOCUSABLE))
        before = len(focus.events)
        Atspi.Component.grab_focus(diagram)
        focus.wait_new(before)
        program.key("Right")
        said = focus.wait_said(lambda t: " ; " in t and "t = " in t)
        report.check("lesson diagram: Right chooses the first event, said with both frames' coordinates",
                     said is not None and said.startswith("Le front du train passe devant A ; ") and "t′ = " in said,
                     repr(said))
        program.key("Right")
        second = focus.wait_said(lambda t: " ; " in t and t != said)
        report.check("lesson diagram: Right again says the next event", second is not None and second != said,
                     repr(second))
        description = diagram.get_description() or ""
        report.check("lesson diagram: its description names the events reached and the one chosen",
                     second is not None and description.startswith("Événements arrivés : ") and
                     description.endswith(f"Événement choisi : {second}."), repr(description))
        parent = diagram
        while parent is not None and parent.get_role() != Atspi.Role.FRAME:
            parent = parent.get_parent()
        tables = tables_named(parent, "Événements") if parent is not None else []
        report.check("lesson diagram: its events table is found", bool(tables))
        if tables:
            check_table_cells(report, "lesson diagram's table", tables[0], want_empty=True)
    finally:
        program.stop()


def laboratory_diagram_and_tables(x, app, report, focus):
    """The laboratory's diagram: Up chooses an event and says it; its two tables' cells are read
    with their headers."""
    program = Program(x, app, ["--lab", "train-einstein"])
    try:
        window = frame_of(report, program, "Laboratoire", "laboratory diagram")
        if window is None:
            return
        diagram = wait_showing(window, Atspi.Role.IMAGE, "Diagramme d'espace-temps du laboratoire")
        report.check("laboratory diagram: found", diagram is not None)
        if diagram is not None:
            before = len(focus.events)
            Atspi.Component.grab_focus(diagram)
            focus.wait_new(before)
            program.key("Up")
            said = focus.wait_said(lambda t: " ; rails : t = " in t)
            report.check("laboratory diagram: Up chooses the first event, said with its t and x in each frame",
                         said is not None and " ; train : t = " in said, repr(said))
            description = diagram.get_description() or ""
            report.check("laboratory diagram: its description names the event chosen",
                         said is not None and f"Événement choisi : {said}." in description, repr(description))
        tables = tables_named(window, "Événements")
        report.check("laboratory: its events table is found", bool(tables))
        if tables:
            check_table_cells(report, "laboratory's events table", tables[0], rows=6, want_empty=True)
        # An object chosen in the list fills its properties.
        objects = [o for o in find(window, Atspi.Role.LIST) if o.get_name() == "Objets du scénario"]
        report.check("laboratory: the objects list is found", bool(objects))
        properties = tables_named(window, "Propriétés de l'objet")
        report.check("laboratory: the properties table is found", bool(properties),
                     ", ".join(map(describe, find(window, Atspi.Role.TABLE))))
        if objects and properties:
            # Tab up to the list, as a user goes there, then Down to its first object.
            reached = False
            for _ in range(30):
                before = len(focus.events)
                program.key("Tab")
                got = focus.wait_new(before)
                if got is not None and got.get_name() == "Objets du scénario":
                    reached = True
                    break
            report.check("laboratory: Tab reaches the objects list", reached)
            program.key("Down")
            deadline = time.monotonic() + 10
            while Atspi.Table.get_n_rows(properties[0]) == 0 and time.monotonic() < deadline:
                focus.pump(0.1)
            check_table_cells(report, "laboratory's properties", properties[0])
    finally:
        program.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    args = parser.parse_args()
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("run_a11y.py needs a session bus: run it under dbus-run-session")
        return 2
    launcher = next((p for p in BUS_LAUNCHERS if os.path.exists(p)), None)
    if launcher is None:
        print("at-spi-bus-launcher not found (Debian package at-spi2-core)")
        return 2
    # The accessibility bus's socket goes in XDG_RUNTIME_DIR, else in one
    # fixed place under ~/.cache: a folder of this run's own keeps two runs
    # at once (two build trees, say) from meeting on one bus.
    runtime = tempfile.mkdtemp(prefix="kestravo-a11y-")
    os.environ["XDG_RUNTIME_DIR"] = runtime
    bus = subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    x = Xvfb(1366, 768)
    report = Report()
    try:
        Atspi.init()
        focus = Focus()
        main_window(x, args.app, report, focus)
        laboratory(x, args.app, report, focus)
        lesson_diagram(x, args.app, report, focus)
        laboratory_diagram_and_tables(x, args.app, report, focus)
    finally:
        x.stop()
        end_process(bus, 5)
        shutil.rmtree(runtime, ignore_errors=True)
    print(f"{report.passed} passed, {report.failed} failed")
    return 0 if report.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
