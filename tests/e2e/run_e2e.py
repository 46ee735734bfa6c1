#!/usr/bin/env python3
"""End-to-end test of the real program on a real X server.

Starts Xvfb at 1024x768x24 on a free display and the real kestravo binary
with nothing but DISPLAY and LANGUAGE=fr in its environment, drives it with pointer clicks
(xdotool) on the menu bar, its menus and the buttons, and checks what the
screen shows (xwd screenshots):

  - the window: its title, that it fills the screen, where the frame lies;
  - the picture at start, sky, ground, label strip and clocks while a train
    lesson plays;
  - the frame at the end of every lesson and after every lesson button,
    pixel for pixel against the frame kestravo_e2e_reference renders
    offscreen through the same commands (picture, labels, comment text and
    buttons, all as the user sees them);
  - a lesson chosen while another plays, and "QUIT" during an animation (its
    question: Escape keeps the lesson, Enter quits);
  - the status bar's position slider dragged with the pointer: the frame
    reached and the number the status bar writes, against the reference run's
    same drag;
  - the program ending when another client destroys its window, and when the
    X server goes away;
  - the spacetime diagram (diagram_dock.py) under openbox at 1024x768,
    1366x768, 1920x1080 and 1920x1080 at scale 2: a window beside the main
    window or a panel docked in it, in the screen and off the stage; side by
    side with the stage in full screen and in presentation mode;
  - the worksheet dialog (worksheet_dialog.py) under openbox at 1024x768 and
    1366x768: Ctrl+P opens it inside the screen, Escape closes it;
  - the laboratory window (laboratory.py): opened from the menu by the
    keyboard while a lesson plays and by --lab, played to its end, its β
    slider dragged;
  - with a clipboard manager running (clipboard_keeper, built for the test),
    "Copier l'image" then "QUIT": the image is still on the clipboard.

Lessons play at the normal pace, so the whole run takes a few minutes. Every
wait has a deadline; nothing sleeps for a fixed time to let things settle. A
frame check waits past its deadline while the picture keeps changing (a
lesson plays on at a slower pace on a busy machine) and gives up once the
picture has stood still for 20 s. scripts/e2e_loop.sh runs the whole test N
times in a row, on a loaded machine if asked.

  run_e2e.py --app build/kestravo --reference build/tests/kestravo_e2e_reference \
             --clipboard-keeper build/tests/kestravo_e2e_clipboard_keeper --out DIR

Prints PASS or FAIL for each check and exits non-zero when one failed.
"""

import argparse
import json
import os
import select
import shutil
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Ppm, Xvfb, missing_tools, wait_progressing  # noqa: E402
import window_manager  # noqa: E402
import diagram_dock  # noqa: E402
import worksheet_dialog  # noqa: E402
import laboratory  # noqa: E402

SCREEN_W, SCREEN_H = 1024, 768
PICTURE_W, PICTURE_H, STRIP_H = 777, 380, 33
FRAME_RATE = 60.0

START_BACK = (255, 255, 200)
GROUND = (100, 255, 100)
SKY_TOP = (138, 138, 255)      # the top row of the picture, y = 380
HORIZON_WHITE = (255, 255, 255)  # the row just above the horizon, y = 146
TRAIN_COLOUR = (255, 255, 150)   # the interior view's strip
MAGENTA = (255, 0, 255)          # a running clock's face in the rails lessons

# The reference run: the same commands, in the same order, as the checks below.
# Each dump holds what the window shows once the command before it is done.
REFERENCE_STEPS = [
    "dump:start",
    "menu2:0", "dump:rails",
    "button:cmdTrain", "dump:train",
    "menu2:1", "dump:length",
    "menu2:2", "dump:dilation",
    "button:cmdTimeDelation", "dump:interpretation",
    "button:cmdQuestion", "dump:question",
    "button:cmdRefTrain", "dump:reftrain",
    "menu3:0", "dump:sim0",
    "menu3:1", "dump:sim1",
    "menu3:2", "dump:sim2",
    # "Relativité" chosen while "Mesure d'une longueur" plays; when the chosen
    # lesson starts does not change how the outer one ends.
    "during:120:menu2:2", "menu2:1", "dump:nested",
    # Paused, the status bar's slider dragged from 80 % to 30 % of its width:
    # the ended lesson plays again up to the frame the slider then names.
    "drag:0.8:0.3:dragged",
]
DRAG_FROM, DRAG_TO = 0.8, 0.3

# Frames of each lesson, for the deadlines only.
FRAMES = {"rails": 1365, "train": 828, "length": 1365, "dilation": 1017, "reftrain": 738,
          "sim0": 974, "sim1": 224, "sim2": 1150}


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        print(f"{'PASS' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)
        return ok


def lesson_deadline(frames):
    # Three times the paced duration, and some; the frame checks wait longer
    # while the picture keeps changing (wait_progressing), as a lesson on a
    # busy machine plays on at a slower pace.
    return 3.0 * frames / FRAME_RATE + 15.0


def wait_for(x, condition, timeout, interval=0.05):
    """Screenshots until condition(shot) holds or the deadline passes; returns
    (held, last shot)."""
    deadline = time.monotonic() + timeout
    while True:
        shot = x.shot()
        if condition(shot):
            return True, shot
        if time.monotonic() > deadline:
            return False, shot
        time.sleep(interval)


def dark(colour):
    return colour is not None and max(colour) < 128


def runs(values, gap):
    """Groups sorted integers into [first, last] runs with gaps of at most gap."""
    out = []
    for v in values:
        if out and v - out[-1][1] <= gap:
            out[-1][1] = v
        else:
            out.append([v, v])
    return out


class Session:
    """The real program on the display, and where its parts lie on the screen."""

    def __init__(self, x, app, out, report, log_name="kestravo.log"):
        self.x, self.out, self.report = x, out, report
        self.log = open(os.path.join(out, log_name), "wb")
        self.started = time.monotonic()
        self.proc = subprocess.Popen([app], env=x.env(), stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL)
        self.window = None
        self.menubar_height = None
        self.origin = None  # the frame's top-left corner on the screen
        self.menu_items = []  # [first, last] columns of each menu bar title

    # --- where things are ------------------------------------------------------

    def to_screen(self, x, y):
        """A point of the picture in its scale units (y up from the bottom) to the screen."""
        return self.origin[0] + int(x), self.origin[1] + PICTURE_H - int(y)

    def picture_colour(self, shot, x, y):
        return shot.pixel(*self.to_screen(x, y))

    def strip_colour(self, shot, x):
        return shot.pixel(self.origin[0] + x, self.origin[1] + PICTURE_H + STRIP_H // 2)

    def measure_menubar(self, shot):
        """The menu bar ends with a line across the window; the titles are the
        groups of dark text pixels above it."""
        background = shot.pixel(SCREEN_W - 3, 0)
        line = next((y for y in range(1, 80) if shot.pixel(SCREEN_W - 3, y) != background), None)
        if line is None:
            return False
        self.menubar_height = line + 1
        columns = [c for c in range(SCREEN_W) if any(dark(shot.pixel(c, y)) for y in range(line))]
        self.menu_items = runs(columns, 7)
        return True

    def popup_rows(self, popup, shot):
        """The text rows of an open menu, as [top, bottom] screen rows, one per item."""
        rows = [y for y in range(popup["y"] + 2, popup["y"] + popup["height"] - 2)
                if any(dark(shot.pixel(c, y)) for c in range(popup["x"] + 3, popup["x"] + popup["width"] - 20))]
        return runs(rows, 2)

    def wait_popups(self, count, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            found = self.x.popups()
            if len(found) >= count:
                return found
            if time.monotonic() > deadline:
                return found
            time.sleep(0.01)

    # --- commands --------------------------------------------------------------

    def open_topics(self, name):
        """Clicks "Sujets", the second title of the menu bar, and returns its menu
        with the rows of its four items."""
        left, right = self.menu_items[1]
        self.x.click((left + right) // 2, self.menubar_height // 2)
        popups = self.wait_popups(1)
        ok, shot = wait_for(self.x, lambda s: popups and len(self.popup_rows(popups[0], s)) == 4, 5.0)
        if not self.report.check(f"{name}: the menu \"Sujets\" opens with its four items", ok,
                                 f"menus open: {len(popups)}"
                                 + (f", item rows {self.popup_rows(popups[0], shot)}" if popups else "")):
            return None
        menu = popups[0]
        self.report.check(f"{name}: the menu opens under its title, below the menu bar",
                          menu["y"] == self.menubar_height and menu["x"] <= left <= menu["x"] + menu["width"],
                          f"menu at ({menu['x']}, {menu['y']}), menu bar height {self.menubar_height}")
        return menu, self.popup_rows(menu, shot)

    def choose_topic(self, name, index):
        opened = self.open_topics(name)
        if not opened:
            return False
        menu, rows = opened
        top, bottom = rows[index]
        self.x.click(menu["x"] + menu["width"] // 3, (top + bottom) // 2)
        return True

    def choose_signal_case(self, name, index):
        opened = self.open_topics(name)
        if not opened:
            return False
        menu, rows = opened
        top, bottom = rows[3]  # "Encore Simultanéité"
        self.x.click(menu["x"] + menu["width"] // 3, (top + bottom) // 2)
        popups = self.wait_popups(2)
        sub = [p for p in popups if p["id"] != menu["id"]]
        ok, shot = wait_for(self.x, lambda s: sub and len(self.popup_rows(sub[0], s)) == 3, 5.0)
        if not self.report.check(f"{name}: the submenu \"Encore Simultanéité\" opens beside it with three items",
                                 ok and sub[0]["x"] >= menu["x"] + menu["width"] - 10,
                                 f"menus open: {len(popups)}"):
            return False
        rows = self.popup_rows(sub[0], shot)
        top, bottom = rows[index]
        self.x.click(sub[0]["x"] + sub[0]["width"] // 3, (top + bottom) // 2)
        return True

    def click_button(self, layout, name):
        button = next(b for b in layout["buttons"] if b["name"] == name)
        self.x.click(self.origin[0] + button["x"] + button["w"] // 2, self.origin[1] + button["y"] + button["h"] // 2)
        # Off the button again, so it is not drawn in its hovered state.
        self.x.move(SCREEN_W - 4, SCREEN_H - 4)

    # --- checks ----------------------------------------------------------------

    def expect_frame(self, name, reference, timeout):
        """Waits until the frame on the screen is exactly the reference frame:
        within `timeout`, or later while the frame keeps changing."""
        image = reference["frame"]
        x, y = self.origin
        ok, shot, waited, still = wait_progressing(self.x.shot, lambda s: s.region_matches(x, y, image), timeout,
                                            look=lambda s: s.region_bytes(x, y, image.width, image.height))
        detail = ""
        if not ok:
            count, first = shot.region_diffs(x, y, image)
            base = os.path.join(self.out, name.replace(" ", "_").replace("/", "_"))
            shot.save(base + ".screen.xwd")
            shot.crop_ppm(x, y, image.width, image.height, base + ".screen.ppm")
            detail = (f"{count} pixels differ after {waited:.0f} s ({still:.0f} s without a change), "
                      f"first {first[:5]}; see {base}.screen.ppm")
        self.report.check(f"{name}: the frame shows what the reference run shows", ok, detail)
        return ok, shot

    def clock_face(self, shot, x, y):
        """The four points 9 units from a clock's centre on the diagonals."""
        return [self.picture_colour(shot, x + dx, y + dy) for dx, dy in ((6, 6), (-6, 6), (-6, -6), (6, -6))]

    def finish(self, timeout=10.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def load_references(tool, out):
    ref_dir = os.path.join(out, "reference")
    subprocess.run([tool, ref_dir] + REFERENCE_STEPS, check=True, timeout=600,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    refs = {}
    for step in REFERENCE_STEPS:
        if step.startswith("dump:") or step.startswith("drag:"):
            name = step.split(":")[-1]
            with open(os.path.join(ref_dir, name + ".json")) as f:
                layout = json.load(f)
            refs[name] = {"layout": layout, "frame": Ppm(os.path.join(ref_dir, name + ".frame.ppm")),
                          "position": Ppm(os.path.join(ref_dir, name + ".position.ppm"))}
    return refs


def picture_columns(shot):
    """The frame's place at start: the picture's top row is the first of its
    colour, and its columns on that row."""
    rows = [y for y in range(SCREEN_H) if shot.pixel(SCREEN_W // 2, y) == START_BACK]
    top = rows[0]
    return top, [c for c in range(SCREEN_W) if shot.pixel(c, top + 5) == START_BACK]


def check_window(s, report):
    x = s.x
    s.window = x.wait_window("^KESTRAVO$", 20.0)
    if not report.check("the main window appears", s.window is not None):
        return False
    info = x.window_info(s.window)
    report.check("the window is titled KESTRAVO", info["name"] == "KESTRAVO", f"title {info['name']!r}")
    report.check("the window fills the 1024x768 screen",
                 (info["x"], info["y"], info["width"], info["height"]) == (0, 0, SCREEN_W, SCREEN_H),
                 f"{info['width']}x{info['height']}+{info['x']}+{info['y']}")

    # The picture shows its start colour once the window is painted.
    ok, shot = wait_for(x, lambda sh: sh.pixel(SCREEN_W // 2, SCREEN_H // 3) == START_BACK, 20.0)
    if not report.check("the picture is painted in (255, 255, 200) after start", ok,
                        f"centre of the screen {shot.pixel(SCREEN_W // 2, SCREEN_H // 3)}"):
        return False
    if not report.check("the menu bar is found", s.measure_menubar(shot) and len(s.menu_items) >= 2,
                        f"height {s.menubar_height}, titles at columns {s.menu_items}"):
        return False

    top, cols = picture_columns(shot)
    s.origin = (cols[0], top)
    expected = (124, 72 + s.menubar_height)
    report.check("the frame lies at (124, 72 + menu bar height) in the window", s.origin == expected,
                 f"top-left corner at {s.origin}, menu bar {s.menubar_height} pixels high, expected {expected}")
    # At start the picture and the strip under it share that colour.
    height = next((y for y in range(top, SCREEN_H) if shot.pixel(SCREEN_W // 2, y) != START_BACK), SCREEN_H) - top
    report.check("the picture and the label strip are 777 x (380 + 33) pixels",
                 (cols[-1] - cols[0] + 1, height) == (PICTURE_W, PICTURE_H + STRIP_H),
                 f"{cols[-1] - cols[0] + 1} x {height}")
    return True


def play_rails(s, refs, report):
    """The relative-speed lesson seen from the rails, watched while it plays."""
    name = "Mesure de la vitesse relative"
    if not s.choose_topic(name, 0):
        return False
    x = s.x

    def scene(shot):
        return (s.picture_colour(shot, 300, 380) == SKY_TOP and s.picture_colour(shot, 300, 50) == GROUND)

    ok, shot = wait_for(x, scene, 15.0, interval=0.02)
    report.check(f"{name}: sky and ground are drawn", ok,
                 f"top row {s.picture_colour(shot, 300, 380)}, y 146 {s.picture_colour(shot, 300, 146)}, "
                 f"ground {s.picture_colour(shot, 300, 50)}")
    report.check(f"{name}: the sky is white just above the horizon",
                 s.picture_colour(shot, 300, 146) == HORIZON_WHITE
                 and s.picture_colour(shot, 300, 147) == (254, 254, 255),
                 f"y 146 {s.picture_colour(shot, 300, 146)}, y 147 {s.picture_colour(shot, 300, 147)}")
    report.check(f"{name}: the label strip is green", s.strip_colour(shot, 550) == GROUND,
                 f"{s.strip_colour(shot, 550)}")
    face = s.clock_face(shot, 60, 20)
    report.check(f"{name}: clock A runs first, its face filled", face.count(MAGENTA) >= 2, f"face samples {face}")

    # A stops when the front of the train reaches it (frame 214): an open ring.
    def ring(sh):
        f = s.clock_face(sh, 60, 20)
        return MAGENTA not in f and f.count(GROUND) >= 3

    ok, shot = wait_for(x, ring, lesson_deadline(300))
    report.check(f"{name}: stopped clock A is an open ring on the ground", ok,
                 f"face samples {s.clock_face(shot, 60, 20)}")
    ok, _ = s.expect_frame(name, refs["rails"], lesson_deadline(FRAMES["rails"]))
    return ok


def play_train_frame(s, refs, report):
    name = "Référentiel Train"
    s.click_button(refs["rails"]["layout"], "cmdTrain")
    ok, shot = wait_for(s.x, lambda sh: s.strip_colour(sh, 550) == TRAIN_COLOUR, 15.0, interval=0.02)
    report.check(f"{name}: the strip takes the train colour while the inside of a car is shown", ok,
                 f"{s.strip_colour(shot, 550)}")
    ok, _ = s.expect_frame(name, refs["train"], lesson_deadline(FRAMES["train"]))
    return ok


def play_menu_lesson(s, refs, report, name, index, ref_name, submenu=False):
    chosen = s.choose_signal_case(name, index) if submenu else s.choose_topic(name, index)
    if not chosen:
        return False
    ok, _ = s.expect_frame(name, refs[ref_name], lesson_deadline(FRAMES[ref_name]))
    return ok


def play_button_sequence(s, refs, report):
    """Relativité, then Interprétation, Question and Réf. Train."""
    if not play_menu_lesson(s, refs, report, "Relativité", 2, "dilation"):
        return False
    s.click_button(refs["dilation"]["layout"], "cmdTimeDelation")
    s.expect_frame("Interprétation", refs["interpretation"], 10.0)
    s.click_button(refs["interpretation"]["layout"], "cmdQuestion")
    s.expect_frame("Question", refs["question"], 10.0)
    s.click_button(refs["question"]["layout"], "cmdRefTrain")
    ok, _ = s.expect_frame("Réf. Train", refs["reftrain"], lesson_deadline(FRAMES["reftrain"]))
    return ok


def play_nested(s, refs, report):
    """"Relativité" chosen from the menu while "Mesure d'une longueur" plays."""
    name = "a lesson chosen during another"
    x = s.x
    if not s.choose_topic(name + " (outer)", 1):
        return False
    # The outer lesson is under way: its picture changes from shot to shot.
    first = x.shot()
    ok, shot = wait_for(x, lambda sh: s.picture_colour(sh, 300, 50) == GROUND
                        and not sh.region_matches(s.origin[0], s.origin[1], refs["length"]["frame"])
                        and sh.raw != first.raw, 15.0)
    report.check(f"{name}: the outer lesson plays", ok)
    if not s.choose_topic(name + " (inner)", 2):
        return False
    # Only the time-dilation lesson writes on the strip under clock A (x 60);
    # the moving-length lesson's one label lies under its clock at x 388.
    def inner_started(sh):
        return any(dark(sh.pixel(s.origin[0] + c, s.origin[1] + PICTURE_H + r))
                   for c in range(60, 76) for r in range(2, 14))

    ok, shot = wait_for(x, inner_started, 15.0, interval=0.02)
    report.check(f"{name}: the chosen lesson starts inside the running one", ok)
    # The inner lesson plays to its end, then the outer one resumes with its
    # own stage and ends as it does alone.
    ok, _ = s.expect_frame(name + ", then the first one ends", refs["nested"],
                           lesson_deadline(FRAMES["dilation"] + FRAMES["length"]))
    return ok


def quit_during_animation(s, refs, report):
    name = "QUIT during an animation"
    if not s.choose_signal_case(name, 2):
        return False
    first = s.x.shot()
    ok, _ = wait_for(s.x, lambda sh: sh.raw != first.raw, 15.0, interval=0.02)
    report.check(f"{name}: the rockets move", ok)
    layout = refs["sim2"]["layout"]
    # A lesson is in progress: QUIT asks first, and Escape keeps the lesson.
    s.click_button(layout, "cmdQuit")
    question = s.x.wait_window("^Quitter KESTRAVO$", 10.0)
    report.check(f"{name}: QUIT asks before ending the lesson", question is not None)
    if question is None:
        return False
    s.x.tool("xdotool", "windowfocus", "--sync", str(question))
    s.x.tool("xdotool", "key", "Escape")
    gone, _ = wait_for(s.x, lambda sh: not s.x.visible_windows("^Quitter KESTRAVO$"), 10.0)
    report.check(f"{name}: Escape closes the question", gone)
    # Twice changed: the first change may be only the question's place
    # painted over, the second is the animation's.
    ok = True
    for _ in range(2):
        still = s.x.shot()
        moved, _ = wait_for(s.x, lambda sh: sh.raw != still.raw, 15.0, interval=0.02)
        ok &= moved
    report.check(f"{name}: after Escape the program runs on and the rockets still move",
                 ok and s.proc.poll() is None, f"status {s.proc.poll()}")
    # Asked again, Enter quits.
    s.x.tool("xdotool", "windowfocus", "--sync", str(s.window))
    s.click_button(layout, "cmdQuit")
    question = s.x.wait_window("^Quitter KESTRAVO$", 10.0)
    report.check(f"{name}: asked again", question is not None)
    if question is None:
        return False
    s.x.tool("xdotool", "windowfocus", "--sync", str(question))
    clicked = time.monotonic()
    s.x.tool("xdotool", "key", "Return")
    code = s.finish(timeout=10.0)
    elapsed = time.monotonic() - clicked
    report.check(f"{name}: the program ends with status 0", code == 0,
                 f"status {code}, {elapsed:.2f} s after Enter")
    # Through a normal return from main(): with no clipboard manager, at
    # once, not after the seconds a wait for one would take (a busy machine
    # may still take a moment to end a process).
    report.check(f"{name}: it ends at once, not after a wait", code is not None and elapsed <= 2.0,
                 f"{elapsed:.3f} s")
    report.check(f"{name}: its window is gone", not s.x.visible_windows("^KESTRAVO$"))


def open_animation_menu(s, name):
    """Clicks "Animation", the fourth title of the menu bar (after Introduction,
    Sujets and Laboratoire); returns its menu and item rows."""
    if not s.report.check(f"{name}: the menu bar has an \"Animation\" title", len(s.menu_items) >= 4,
                          f"titles at columns {s.menu_items}"):
        return None
    left, right = s.menu_items[3]
    s.x.click((left + right) // 2, s.menubar_height // 2)
    popups = s.wait_popups(1)
    ok, shot = wait_for(s.x, lambda sh: popups and len(s.popup_rows(popups[0], sh)) >= 5, 5.0)
    if not s.report.check(f"{name}: the menu \"Animation\" opens", ok, f"menus open: {len(popups)}"):
        return None
    return popups[0], s.popup_rows(popups[0], shot)


def seek_with_slider(s, refs, report):
    """Paused from the menu, the slider in the status bar dragged with the
    pointer: the frame reached and the number in the status bar are exactly
    what the reference run shows after the same drag."""
    name = "the position slider dragged"
    opened = open_animation_menu(s, name)
    if not opened:
        return False
    menu, rows = opened
    top, bottom = rows[0]  # "Pause / Reprendre"
    s.x.click(menu["x"] + menu["width"] // 3, (top + bottom) // 2)
    wait_for(s.x, lambda sh: not s.x.popups(), 5.0)

    ref = refs["dragged"]
    slider = ref["layout"]["slider"]
    # The status bar lies along the bottom of the window, which fills the screen.
    left, row = SCREEN_W - slider["right"], SCREEN_H - slider["bottom"] + slider["h"] // 2

    def at(fraction):
        return left + int(fraction * slider["w"])

    s.x.move(at(DRAG_FROM), row)
    s.x.tool("xdotool", "mousedown", "1")
    for i in range(1, 5):
        s.x.move(at(DRAG_FROM + (DRAG_TO - DRAG_FROM) * i / 4), row)
    s.x.tool("xdotool", "mouseup", "1")
    s.x.move(SCREEN_W - 4, SCREEN_H // 2)

    ok, _ = s.expect_frame(name, ref, 15.0)
    # The reference's text, found near where its label lies from the window's
    # bottom-right corner (the status bar's size grip may shift it a little).
    position = ref["layout"]["position"]
    px, py = SCREEN_W - position["right"], SCREEN_H - position["bottom"]
    image = ref["position"]

    def reads(sh):
        return any(sh.region_matches(px + dx, py + dy, image) for dy in range(-4, 5) for dx in range(-40, 41))

    shown, shot = wait_for(s.x, reads, 5.0)
    detail = ""
    if not shown:
        base = os.path.join(s.out, "status_position")
        shot.crop_ppm(px - 40, py - 4, image.width + 80, image.height + 8, base + ".screen.ppm")
        detail = f"see {base}.screen.ppm"
    report.check(f"{name}: the status bar reads \"{ref['layout']['position_text']}\"", shown, detail)

    # Playing again, from the menu: the lesson goes on from there.
    opened = open_animation_menu(s, name + ", then resumed")
    if opened:
        menu, rows = opened
        top, bottom = rows[0]
        s.x.click(menu["x"] + menu["width"] // 3, (top + bottom) // 2)
        first = s.x.shot()
        moving, _ = wait_for(s.x, lambda sh: not sh.region_matches(s.origin[0], s.origin[1], ref["frame"])
                             and sh.raw != first.raw, 10.0)
        report.check(f"{name}: resumed, the lesson plays on from the frame reached", moving)
    return ok and shown


def ends_by_itself(x, app, out, report, name, start, end_it):
    """A fresh program on the display: start(s) plays a lesson, end_it(s)
    takes the program's window or display away; returns its exit status, or
    None when it did not end within 10 s."""
    os.makedirs(out, exist_ok=True)
    s = Session(x, app, out, report)
    try:
        if not check_window(s, report) or not start(s):
            return None
        first = x.shot()
        ok, _ = wait_for(x, lambda sh: sh.raw != first.raw, 15.0, interval=0.02)
        report.check(f"{name}: the lesson plays", ok)
        end_it(s)
        return s.finish(timeout=10.0)
    finally:
        s.kill()


def ends_when_window_destroyed(x, app, out, report):
    """Another client destroys the main window while a lesson plays (as
    `xdotool windowclose` does): the program ends by itself, with status 0."""
    name = "the window destroyed by another client"
    code = ends_by_itself(x, app, out, report, name, lambda s: s.choose_signal_case(name, 2),
                          lambda s: x.tool("xdotool", "windowclose", str(s.window)))
    report.check(f"{name}: the program ends with status 0", code == 0, f"status {code}")


def ends_when_server_goes(x, app, out, report):
    """The X server goes away while a lesson plays: the program ends by itself
    soon after, by exiting rather than by a signal. Stops the server."""
    name = "the X server gone"
    code = ends_by_itself(x, app, out, report, name, lambda s: s.choose_topic(name, 1), lambda s: x.stop())
    report.check(f"{name}: the program ends by itself, not by a signal", code is not None and code >= 0,
                 f"status {code}")


def clipboard_png(x):
    """The clipboard's image/png as xclip reads it, or None."""
    env = dict(x.env(), PATH=os.environ.get("PATH", ""))
    try:
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
    except subprocess.TimeoutExpired:
        return None
    return result.stdout if result.returncode == 0 and result.stdout.startswith(b"\x89PNG\r\n\x1a\n") else None


def png_size(data):
    return struct.unpack(">II", data[16:24]) if data and len(data) >= 24 else None


def copy_survives_quit(x, app, keeper_path, refs, out, report):
    """"Copier l'image" (Ctrl+C), then "QUIT", with a clipboard manager
    running: the program hands its clipboard over as it ends, so the image is
    still there to paste."""
    name = "copy, then QUIT"
    if not report.check(f"{name}: xclip and the test's clipboard manager are at hand",
                        shutil.which("xclip") and keeper_path and os.access(keeper_path, os.X_OK),
                        f"xclip {shutil.which('xclip')}, clipboard manager {keeper_path}"):
        return
    keeper_log = open(os.path.join(out, "clipboard_keeper.log"), "wb")
    keeper = subprocess.Popen([keeper_path], env=x.env(), stdout=subprocess.PIPE, stderr=keeper_log,
                              stdin=subprocess.DEVNULL)
    s = None
    try:
        ready, _, _ = select.select([keeper.stdout], [], [], 10.0)
        if not report.check(f"{name}: the clipboard manager runs",
                            ready and keeper.stdout.readline().strip() == b"ready"):
            return
        s = Session(x, app, out, report, log_name="kestravo-clipboard.log")
        s.window = x.wait_window("^KESTRAVO$", 20.0)
        painted, shot = wait_for(x, lambda sh: sh.pixel(SCREEN_W // 2, SCREEN_H // 3) == START_BACK, 20.0)
        if not report.check(f"{name}: the program starts", s.window is not None and painted):
            return
        top, cols = picture_columns(shot)
        s.origin = (cols[0], top)

        x.tool("xdotool", "windowfocus", "--sync", str(s.window))
        x.tool("xdotool", "key", "ctrl+c")
        deadline = time.monotonic() + 10.0
        before = clipboard_png(x)
        while before is None and time.monotonic() < deadline:
            time.sleep(0.05)
            before = clipboard_png(x)
        frame = (PICTURE_W, 553)  # the picture, the strip, the comment and the buttons
        if not report.check(f"{name}: the program puts a PNG of the whole stage on the clipboard",
                            png_size(before) == frame, f"size {png_size(before)}, expected {frame}"):
            return

        clicked = time.monotonic()
        s.click_button(refs["start"]["layout"], "cmdQuit")
        code = s.finish(timeout=10.0)
        elapsed = time.monotonic() - clicked
        report.check(f"{name}: the program ends with status 0", code == 0,
                     f"status {code}, {elapsed:.2f} s after the click")
        after = clipboard_png(x)
        report.check(f"{name}: the image is still on the clipboard, kept by the clipboard manager",
                     after == before,
                     "" if after == before else "nothing on the clipboard" if after is None
                     else f"{len(after)} bytes, not the copied image")
    finally:
        if s:
            s.kill()
        keeper.kill()
        keeper.wait()
        keeper_log.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--clipboard-keeper", help="the test's clipboard manager (clipboard_keeper)")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    report = Report()
    missing = missing_tools()
    if not report.check("the X tools are installed", not missing, "missing: " + ", ".join(missing) if missing else ""):
        return 1
    refs = load_references(args.reference, args.out)

    x = Xvfb(SCREEN_W, SCREEN_H, 24)
    print(f"Xvfb on display {x.display}", flush=True)
    s = Session(x, args.app, args.out, report)
    try:
        if check_window(s, report):
            s.expect_frame("start", refs["start"], 10.0)
            play_rails(s, refs, report)
            play_train_frame(s, refs, report)
            play_menu_lesson(s, refs, report, "Mesure d'une longueur en mouvement", 1, "length")
            play_button_sequence(s, refs, report)
            play_menu_lesson(s, refs, report, "Cas non relativiste", 0, "sim0", submenu=True)
            play_menu_lesson(s, refs, report, "Cas relativiste, réf. astronautes", 1, "sim1", submenu=True)
            play_menu_lesson(s, refs, report, "Cas relativiste, réf. labo", 2, "sim2", submenu=True)
            play_nested(s, refs, report)
            seek_with_slider(s, refs, report)
            quit_during_animation(s, refs, report)
        report.check("the program did not crash", s.proc.poll() in (None, 0), f"status {s.proc.poll()}")
        s.kill()
        ends_when_window_destroyed(x, args.app, os.path.join(args.out, "destroyed"), report)
        copy_survives_quit(x, args.app, args.clipboard_keeper, refs, args.out, report)
        ends_when_server_goes(x, args.app, os.path.join(args.out, "server-gone"), report)
    finally:
        s.kill()
        x.stop()
    window_manager.run(args.app, args.out, report, refs)
    if shutil.which("openbox") is not None and shutil.which("xprop") is not None:
        diagram_dock.run(args.app, args.out, report)
        worksheet_dialog.run(args.app, args.out, report)
    laboratory.run(args.app, args.reference, os.path.join(args.out, "laboratory"), report)
    print(f"{report.passed} passed, {report.failed} failed", flush=True)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
