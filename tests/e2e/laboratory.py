"""The laboratory window on a real display, under openbox (Xvfb 1280x800, an
empty settings folder and LANGUAGE=fr for every start):

  - while the time-dilation lesson plays, Alt+L then the entry's underlined
    letter "l" ("Ouvrir cette leçon dans le laboratoire") opens the laboratory
    on the lesson: its window appears with the lesson's title, is not blank,
    and its diagram shows the worldline colours;
  - started with --lab dilatation, the window appears; "Lecture" clicked with
    the pointer plays the scenario to its end, where the time label reads what
    the reference run (kestravo_e2e_reference lab:...) shows at the end; the
    observer's β slider dragged with the pointer changes the γ label;
  - every window comes back: the laboratory (Ctrl+L), its worksheet dialog
    (Ctrl+P in the laboratory), the introduction (Alt+I), the guide (F1), the
    manual and the keys (from the menu Aide), each destroyed by another client
    (xdotool windowclose) and then closed through the window manager (Alt+F4
    under openbox), open again by the same command each time.

The window's own picture is read with xwd -id (a screenshot of the root
shows it black under openbox). The reference renders the window offscreen at the client size measured here,
so the controls are found where the real window has them.
"""

import json
import re
import os
import subprocess
import time

from window_manager import Desktop, dilation_started
from xsession import Ppm, wait_progressing

LINE_COLOUR = (40, 70, 140)    # LabDiagramView: worldlines
EVENT_COLOUR = (0, 0, 0)       # LabDiagramView: events' dots (and their names, and the numbers)
NOW_COLOUR = (120, 40, 0)      # LabDiagramView: the "maintenant" line
TRACK_COLOUR = (90, 80, 70)    # LabSceneView: the track


class LabDesktop(Desktop):
    """The program started with arguments of its own on openbox."""

    def __init__(self, args, *rest):
        self.args = args
        super().__init__(*rest)


def near(colour, wanted, tolerance=24):
    return colour is not None and all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def count_colour(shot, left, top, width, height, wanted, step=1):
    return sum(1 for y in range(top, top + height, step) for x in range(left, left + width, step)
               if near(shot.pixel(x, y), wanted))


def count_dots(shot, left, top, width, height, wanted):
    """Pixels inside a filled dot of the colour: the whole 3x3 square around
    them of it, which the thin strokes of text in the same colour never are."""
    return sum(1 for y in range(top + 1, top + height - 1) for x in range(left + 1, left + width - 1)
               if all(near(shot.pixel(x + dx, y + dy), wanted, 8) for dy in (-1, 0, 1) for dx in (-1, 0, 1)))


def lab_window(d, title, timeout=20.0):
    """The laboratory window's client area (x, y, w, h) once it is shown and painted."""
    # The title as a pattern: xdotool matches the window name in the X
    # server's encoding, where the dash may not come through as UTF-8.
    pattern = re.sub(r"[^\x00-\x7f]+", ".*", title)
    window = d.x.wait_window("^" + pattern + "$", timeout)
    if window is None:
        return None, None
    d.wait_framed(window)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        info = d.x.window_info(window)
        if info["map_state"] == "IsViewable" and info["width"] and info["width"] > 100:
            return window, (info["x"], info["y"], info["width"], info["height"])
        time.sleep(0.05)
    return window, None


def matches_near(shot, x, y, image, slack=3):
    return any(shot.region_matches(x + dx, y + dy, image) for dy in range(-slack, slack + 1)
               for dx in range(-slack, slack + 1))


def wait_shot(d, window, condition, timeout):
    """The window's own picture (under openbox a screenshot of the root shows
    it black) until condition holds or the deadline passes."""
    ok, shot, _, _ = wait_progressing(lambda: d.x.window_shot(window), condition, timeout)
    return ok, shot


def lesson_from_menu(app, out, report):
    d = LabDesktop([], 1280, 800, 1, app, out, report, "laboratory from the menu")
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        ok, start = d.wait_stage("at start", 20.0)
        if not ok:
            return
        # "Relativité" from the keyboard, as a teacher does; it plays for about 17 s.
        if not d.choose_by_keys("\"Relativité\" from the keyboard", 1, 2, 4):
            return
        ok, _, _, _ = wait_progressing(d.x.shot, lambda sh: dilation_started(sh, start[:2]), 15.0)
        if not d.check("\"Relativité\" plays", ok):
            return
        d.key("alt+l")
        deadline = time.monotonic() + 10.0
        while not d.x.popups() and time.monotonic() < deadline:
            time.sleep(0.02)
        if not d.check("Alt+L opens the menu \"Laboratoire\"", bool(d.x.popups())):
            return
        d.key("l")
        title = "Laboratoire — Leçon : la dilatation du temps"
        window, client = lab_window(d, title)
        if not d.check(f"Alt+L, then \"l\", opens \"{title}\" while the lesson plays", client is not None):
            return
        x, y, w, h = 0, 0, client[2], client[3]  # in the window's own picture
        ok, shot = wait_shot(d, window, lambda s: count_colour(s, x + w // 2, y, w // 2, h // 2, LINE_COLOUR, 2) > 20,
                             10.0)
        colours = {shot.pixel(x + i, y + j) for i in range(0, w, 7) for j in range(0, h, 7)}
        d.check("the laboratory window is not blank", len(colours) >= 12, f"{len(colours)} colours sampled")
        d.check("its diagram (right half of the views) draws the worldlines", ok,
                f"{count_colour(shot, x + w // 2, y, w // 2, h // 2, LINE_COLOUR, 2)} worldline pixels")
        d.check("its diagram marks the lesson's events",
                count_dots(shot, x + w // 2, y, w // 2, h // 2, EVENT_COLOUR) > 4,
                f"{count_dots(shot, x + w // 2, y, w // 2, h // 2, EVENT_COLOUR)} pixels inside dots")
        d.check("its scene (left part) draws the track",
                count_colour(shot, x, y, w // 2, h // 2, TRACK_COLOUR, 1) > 20)
        d.quit_with_ctrl_q()
    finally:
        d.close()


def lab_from_command_line(app, reference, out, report):
    d = LabDesktop(["--lab", "dilatation"], 1280, 800, 1, app, out, report, "laboratory --lab")
    try:
        title = "Laboratoire — La dilatation du temps"
        window, client = lab_window(d, title)
        if not d.check(f"--lab dilatation opens \"{title}\"", client is not None):
            return
        screen_x, screen_y, w, h = client
        x, y = 0, 0  # in the window's own picture
        ref_dir = os.path.join(out, "lab-reference")
        subprocess.run([reference, ref_dir, f"lab:dilatation:{w}:{h}:lab"], check=True, timeout=120,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        with open(os.path.join(ref_dir, "lab.json")) as f:
            layout = json.load(f)
        time0 = Ppm(os.path.join(ref_dir, "lab.time0.ppm"))
        time1 = Ppm(os.path.join(ref_dir, "lab.time1.ppm"))
        gamma0 = Ppm(os.path.join(ref_dir, "lab.gamma0.ppm"))
        tl, gl = layout["time_label"], layout["gamma_label"]

        ok, shot = wait_shot(d, window, lambda s: matches_near(s, x + tl["x"], y + tl["y"], time0), 10.0)
        if not d.check("the time label reads the start as the reference run does", ok,
                       f"label at ({x + tl['x']}, {y + tl['y']}); see lab-start.screen.ppm"):
            shot.crop_ppm(x, y, w, h, os.path.join(out, "lab-start.screen.ppm"))
            return
        play = layout["play"]
        d.x.click(screen_x + play["x"] + play["w"] // 2, screen_y + play["y"] + play["h"] // 2)
        d.x.move(5, 795)
        te = layout["time_label_end"]  # the label's width follows its text
        ok, shot = wait_shot(d, window, lambda s: matches_near(s, x + te["x"], y + te["y"], time1), 60.0)
        if not d.check("\"Lecture\" clicked: the scenario plays to its end, the time label at the end", ok):
            shot.crop_ppm(0, 0, w, h, os.path.join(out, "lab-end.screen.ppm"))

        d.check("the γ label reads β = 0 at first", matches_near(shot, x + gl["x"], y + gl["y"], gamma0))
        slider = layout["beta_slider"]
        row = screen_y + slider["y"] + slider["h"] // 2
        centre = screen_x + slider["x"] + slider["w"] // 2  # β = 0: the handle in the middle
        d.x.move(centre, row)
        d.x.tool("xdotool", "mousedown", "1")
        for i in range(1, 5):
            d.x.move(centre + i * slider["w"] // 10, row)
        d.x.tool("xdotool", "mouseup", "1")
        d.x.move(5, 795)
        ok, shot = wait_shot(d, window, lambda s: not matches_near(s, x + gl["x"], y + gl["y"], gamma0), 10.0)
        d.check("the β slider dragged with the pointer changes the γ label", ok)
        d.check("the laboratory window is still shown", lab_window(d, title, 2.0)[1] is not None)
        d.quit_with_ctrl_q()
    finally:
        d.close()


def keys_to(d, window, *keys):
    """Keys typed into one window (what a key opens takes the next one in turn)."""
    d.x.tool("xdotool", "windowactivate", "--sync", str(window), check=False)
    d.x.tool("xdotool", "key", "--clearmodifiers", *keys, timeout=30.0)


def shown_names(d):
    """The names of the windows shown, for a message."""
    return [d.x.window_info(w)["name"] for w in d.x.visible_windows(".")]


def wait_gone(d, window, timeout=10.0):
    """True once the window is no longer viewable (or no longer there)."""
    deadline = time.monotonic() + timeout
    while d.x.window_info(window)["map_state"] == "IsViewable":
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def windows_come_back(app, out, report):
    """Each window destroyed by another client, then closed through the window
    manager, opens again by its own command."""
    d = LabDesktop([], 1280, 800, 1, app, out, report, "windows come back")
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        main = d.window
        lab = {"window": None}

        def in_lab(*keys):
            keys_to(d, lab["window"], *keys)

        def worksheet_dialog():
            # The program learns of a dialog destroyed from outside a moment
            # after the window goes; until then the dialog's modality holds
            # and the laboratory drops the keys. Ctrl+P again until the
            # dialog shows: once it does, it takes the keys, and it has no
            # Ctrl+P of its own.
            deadline = time.monotonic() + 20.0
            while time.monotonic() < deadline:
                in_lab("ctrl+p")
                if d.x.wait_window("^Fiche d.exercices$", 3.0) is not None:
                    return

        # (what, how it opens, its title as a pattern)
        windows = [
            ("the laboratory", lambda: d.key("ctrl+l"), "^Laboratoire .* Nouveau laboratoire$"),
            ("the worksheet dialog", worksheet_dialog, "^Fiche d.exercices$"),
            ("the introduction", lambda: d.key("alt+i"), "^Introduction$"),
            ("the guide", lambda: d.key("F1"), "^Guide de la le"),
            # Aide opens on "Guide de la leçon", then "Manuel", then "Raccourcis clavier".
            ("the manual", lambda: d.choose_by_mnemonic("the manual", "alt+d", 1), "^Manuel de KESTRAVO$"),
            ("the keys", lambda: d.choose_by_mnemonic("the keys", "alt+d", 2), "^Raccourcis clavier$"),
        ]
        for what, opens, title in windows:
            opens()
            window = d.x.wait_window(title, 20.0)
            if not d.check(f"{what} opens", window is not None):
                continue
            if what == "the laboratory":
                lab["window"] = window
            for way, gone in (("destroyed by another client",
                               lambda w: d.x.tool("xdotool", "windowclose", str(w), check=False)),
                              ("closed through the window manager", lambda w: keys_to(d, w, "alt+F4"))):
                gone(window)
                if not d.check(f"{what} {way}: it goes", wait_gone(d, window)):
                    break
                if what == "the laboratory":
                    lab["window"] = None
                if what == "the worksheet dialog":
                    # Its modality went with it: the laboratory takes keys again.
                    lab["window"] = d.x.wait_window("^Laboratoire", 5.0) or lab["window"]
                opens()
                again = d.x.wait_window(title, 20.0)
                if not d.check(f"{what} {way}: its command opens it again", again is not None,
                               "" if again else f"windows shown: {shown_names(d)}"):
                    break
                window = again
                if what == "the laboratory":
                    lab["window"] = again
            # Done with it: closed as a user would, the laboratory kept for its dialog.
            if what != "the laboratory" and window is not None:
                keys_to(d, window, "alt+F4")
                wait_gone(d, window)
        d.window = main
        d.check("the program runs on", d.proc.poll() is None, f"status {d.proc.poll()}")
        d.quit_with_ctrl_q()
    finally:
        d.close()


def run(app, reference, out, report):
    os.makedirs(out, exist_ok=True)
    lesson_from_menu(app, out, report)
    lab_from_command_line(app, reference, out, report)
    windows_come_back(app, out, report)
