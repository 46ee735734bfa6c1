"""The program in front of a class, under a real window manager (openbox,
started here on an Xvfb display of its own): the window's outer frame inside
the screen, the whole stage (picture, strip, comment panel, button row) on
screen at start, after "Ajuster à l'écran" (Ctrl+F), after a resize and in
full screen (F11, then Escape), at several screen sizes and with
QT_SCALE_FACTOR=2; and in one session the keyboard and the pointer through the
time-dilation lesson: F10 and the arrow keys choose it, Space presses the
focused "Question", and every lesson button shown after it takes a click.
A full screen left with Ctrl+Q comes back whole at the next starts, the
side windows (diagram, guide) open again after another client closed them,
and a size the user gave the window comes back at the next start.

The stage is found on the screenshot from the start colour of its picture and
strip (777 x 413 design pixels, so its zoom follows), QUIT from its design
place in the frame.
"""

import os
import shutil
import subprocess
import time

from xsession import Xvfb, end_process, wait_progressing

START_BACK = (255, 255, 200)
TRAIN_COLOUR = (255, 255, 150)
STAGE_W, STAGE_H, SHOWN_H = 777, 553, 413  # frame; picture and strip
QUIT = (680, 520, 89, 29)  # design place of QUIT in the frame
COMMENT = (0, 413, 777, 97)  # the comment panel in the frame

# (screen width, height, QT_SCALE_FACTOR): the fit checks run on each.
FIT_SCREENS = [(1024, 768, 1), (640, 480, 1), (1920, 1080, 2)]
# Screens where a remembered full screen must come back whole.
RESTART_SCREENS = [(1366, 768), (1920, 1080)]
RESTARTS = 3


def highlight_row(shot):
    """The middle row of the highlighted item of an open menu (its own
    picture), or None: the highlight is the one band of a strong colour down
    the menu's left margin."""
    column = [shot.pixel(4, y) for y in range(shot.height)]
    background = max(set(column), key=column.count)
    band = [y for y, c in enumerate(column) if c != background and max(c) - min(c) > 60]
    return (band[0] + band[-1]) // 2 if band else None


def highlighted_item(shot, count):
    """The index of the highlighted item of an open menu of `count` items of one height, or None."""
    row = highlight_row(shot)
    return None if row is None else min(count - 1, row * count // shot.height)


def dilation_started(shot, origin):
    """Whether the time-dilation lesson plays on the stage at origin: only
    it writes on the label strip under clock A (x 60)."""
    return any(max(shot.pixel(origin[0] + c, origin[1] + SHOWN_H - 33 + r) or (255,)) < 128
               for c in range(60, 76) for r in range(2, 14))


def ink(colour):
    """A pixel of a caption on a button face: small captions are drawn mostly
    in the grey of their anti-aliased edges, so anything clearly darker than
    the light face counts."""
    return colour is not None and max(colour) < 170


class Desktop:
    """Xvfb with openbox, and the program started on it (with `args`)."""

    args = []

    def __init__(self, width, height, scale, app, out, report, label):
        self.report, self.label = report, label
        self.x = Xvfb(width, height, 24)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(self.x.env(), PATH=os.environ["PATH"]),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 15
        while "window id" not in self.x.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False):
            if time.monotonic() > deadline:
                raise RuntimeError("openbox did not start")
            time.sleep(0.05)
        self.app, self.env = app, self.x.env()  # one settings folder for every start
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        self.log = open(os.path.join(out, f"kestravo-{label.replace(' ', '_')}.log"), "wb")
        self.start()

    def start(self):
        """Starts the program (again), with the settings the last run left;
        returns once openbox has framed its window (or the wait for it ended)."""
        self.proc = subprocess.Popen([self.app] + self.args, env=self.env, stdout=self.log,
                                     stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.window = self.x.wait_window("^KESTRAVO", 20.0)
        self.wait_framed(self.window)

    def wait_framed(self, window, timeout=10.0):
        """Waits until openbox has framed the window: it sets the frame's
        extents once the frame is made, and the window's place and size are
        its own from then on."""
        deadline = time.monotonic() + timeout
        while window is not None and time.monotonic() < deadline:
            if "=" in self.x.tool("xprop", "-id", str(window), "_NET_FRAME_EXTENTS", check=False):
                return True
            time.sleep(0.05)
        return False

    def check(self, name, ok, detail=""):
        return self.report.check(f"[{self.label}] {name}", ok, detail)

    def key(self, *keys):
        """Keys typed into the window, one after another. What a key opens
        takes the next one in turn; a step that must be seen before the next
        key is sent is waited for by the caller (choose_by_keys)."""
        self.x.tool("xdotool", "windowactivate", "--sync", str(self.window), check=False)
        self.x.tool("xdotool", "key", "--clearmodifiers", *keys, timeout=30.0)

    def choose_by_keys(self, name, rights, downs, items):
        """F10, Right `rights` times (the first Right opens that title's menu
        with its first item highlighted), Down `downs` times, Return: each key
        sent once what the key before it did is on the screen. True when the
        item `downs` of the menu (of `items` items) was chosen."""
        self.x.move(self.x.width - 3, self.x.height - 3)  # no item under the pointer
        cx, cy, cw, _ = self.client()
        bar = lambda shot: shot.region_bytes(cx, cy, cw, 30)  # noqa: E731 - the menu bar's titles
        before = bar(self.x.shot())
        self.key("F10")
        ok, _, _, _ = wait_progressing(self.x.shot, lambda shot: bar(shot) != before, 10.0)
        if not self.check(f"{name}: F10 highlights the first title of the menu bar", ok):
            return False
        menu = None
        for step in range(rights):
            self.key("Right")
            deadline = time.monotonic() + 10.0
            while True:
                found = self.x.popups()
                if found and (menu is None or found[0]["id"] != menu["id"] or found[0]["x"] != menu["x"]):
                    break
                if time.monotonic() > deadline:
                    found = []
                    break
                time.sleep(0.02)
            if not self.check(f"{name}: Right {step + 1} opens the menu of the next title", bool(found)):
                return False
            menu = found[0]
        for at in range(downs + 1):
            if at:
                self.key("Down")
            ok, shot, _, _ = wait_progressing(lambda: self.x.window_shot(menu["id"]),
                                              lambda sh: highlighted_item(sh, items) == at, 10.0)
            shown = highlighted_item(shot, items)
            if not self.check(f"{name}: " + (f"Down {at} highlights item {at}" if at else "the first item is highlighted"),
                              ok, f"item {shown} highlighted"):
                return False
        return self.return_closes(name)

    def wait_menu(self, timeout=10.0):
        """The first open menu once one is open and shows its highlighted item, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.x.popups()
            if found and highlight_row(self.x.window_shot(found[0]["id"])) is not None:
                return found[0]
            time.sleep(0.02)
        return None

    def choose_by_mnemonic(self, name, key, downs):
        """A menu opened by its Alt key (its first item highlighted), Down
        `downs` times, each once the highlight has moved, then Return."""
        self.key(key)
        menu = self.wait_menu()
        if not self.check(f"{name}: {key} opens its menu", menu is not None):
            return False
        for at in range(1, downs + 1):
            before = highlight_row(self.x.window_shot(menu["id"]))
            self.key("Down")
            ok, _, _, _ = wait_progressing(lambda: self.x.window_shot(menu["id"]),
                                           lambda sh: (highlight_row(sh) or 0) > before, 10.0)
            if not self.check(f"{name}: Down {at} moves the highlight down", ok):
                return False
        return self.return_closes(name)

    def return_closes(self, name):
        self.key("Return")
        deadline = time.monotonic() + 10.0
        while self.x.popups() and time.monotonic() < deadline:
            time.sleep(0.02)
        return self.check(f"{name}: Return chooses it, the menu closes", not self.x.popups())

    def client(self):
        info = self.x.window_info(self.window)
        return info["x"], info["y"], info["width"], info["height"]

    def frame_extents(self):
        out = self.x.tool("xprop", "-id", str(self.window), "_NET_FRAME_EXTENTS", check=False)
        if "=" not in out:
            return 0, 0, 0, 0
        return tuple(int(v) for v in out.split("=")[1].split(","))

    def stage(self, shot):
        """(left, top, zoom) of the stage on the screenshot, from its start
        colour across the middle column, or None."""
        cx = shot.width // 2
        rows = [y for y in range(shot.height) if shot.pixel(cx, y) == START_BACK]
        if not rows:
            return None
        top, bottom = rows[0], rows[-1]
        y = top + 2
        left = cx
        while left > 0 and shot.pixel(left - 1, y) == START_BACK:
            left -= 1
        right = cx
        while right < shot.width - 1 and shot.pixel(right + 1, y) == START_BACK:
            right += 1
        zoom = (right - left + 1) / STAGE_W
        if abs((bottom - top + 1) - SHOWN_H * zoom) > 3:
            return None  # something covers the picture
        return left, top, zoom

    def stage_on_screen(self, shot, name, fitted=False, quiet=False):
        """The whole stage inside the window's client area and the screen, and
        QUIT's caption drawn at its place."""
        real_check = self.check
        if quiet:
            self.check = lambda _name, ok, _detail="": ok
        try:
            return self._stage_on_screen(shot, name, fitted)
        finally:
            self.check = real_check

    def _stage_on_screen(self, shot, name, fitted):
        found = self.stage(shot)
        if not self.check(f"{name}: the stage is found on the screen", found is not None):
            return False
        left, top, zoom = found
        cx, cy, cw, ch = self.client()
        right, bottom = left + round(STAGE_W * zoom), top + round(STAGE_H * zoom)
        inside = (left >= max(cx, 0) and top >= max(cy, 0) and right <= min(cx + cw, shot.width)
                  and bottom <= min(cy + ch, shot.height))
        ok = self.check(f"{name}: the whole stage lies inside the window and the screen", inside,
                        f"stage ({left}, {top})-({right}, {bottom}) at zoom {zoom:.3f}, "
                        f"client {cw}x{ch}+{cx}+{cy}, screen {shot.width}x{shot.height}")
        qx, qy = round(left + QUIT[0] * zoom), round(top + QUIT[1] * zoom)
        qw, qh = round(QUIT[2] * zoom), round(QUIT[3] * zoom)
        text = sum(1 for yy in range(qy + qh // 4, qy + 3 * qh // 4) for xx in range(qx + qw // 4, qx + 3 * qw // 4)
                   if ink(shot.pixel(xx, yy)))
        ok &= self.check(f"{name}: QUIT shows its caption on screen",
                         qx + qw <= shot.width and qy + qh <= shot.height and text > 3 * zoom,
                         f"QUIT at ({qx}, {qy}) {qw}x{qh}, {text} caption pixels")
        if fitted:
            ok &= self.check(f"{name}: the stage is as large as the window allows",
                             right - left >= cw - 3 or bottom >= cy + ch - 40 * zoom,
                             f"stage {right - left}x{bottom - top} in client {cw}x{ch}")
        return ok

    def centred(self, found, client):
        """Whether the stage found stands where the program lays it out for
        the window's present size: across the middle of the client area."""
        left, _, zoom = found
        cx, _, cw, _ = client
        return abs(left + STAGE_W * zoom / 2 - (cx + cw / 2)) <= 2

    def frame_inside(self, client):
        """Whether the window's outer frame, decorations and all, lies inside the screen."""
        cx, cy, cw, ch = client
        left, right, top, bottom = self.frame_extents()
        return (cx - left >= 0 and cy - top >= 0 and cx + cw + right <= self.x.width
                and cy + ch + bottom <= self.x.height)

    def wait_stage(self, name, timeout=10.0, fitted=False, changed_from=None, quiet=False, until=None):
        """Waits for the stage to settle where the checks hold, then checks.
        Settled: the window no longer adjusting to its decorations (the
        program sizes it again once it learns them, so that its outer frame
        lies inside the screen), its place and size the same before and after
        the screenshot, the stage laid out across the middle of it and, when
        `until` is given, until(stage) true. The client area it was found in
        is kept in stage_client."""
        deadline = time.monotonic() + timeout
        while True:
            client = self.client()
            shot = self.x.shot()
            found = self.stage(shot)
            settled = (found is not None and (changed_from is None or found != changed_from)
                       and (until is None or until(found))
                       and self.client() == client and self.frame_inside(client) and self.centred(found, client))
            self.stage_client = client
            if settled and self.stage_on_screen(shot, name, fitted, quiet=True) or time.monotonic() > deadline:
                return self.stage_on_screen(shot, name, fitted, quiet), found
            time.sleep(0.1)

    def outer_frame_inside(self, name):
        cx, cy, cw, ch = self.client()
        left, right, top, bottom = self.frame_extents()
        inside = self.frame_inside((cx, cy, cw, ch))
        return self.check(f"{name}: the window's outer frame lies inside the screen", inside,
                          f"client {cw}x{ch}+{cx}+{cy}, frame extents l{left} r{right} t{top} b{bottom}, "
                          f"screen {self.x.width}x{self.x.height}")

    def wait_client(self, condition, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not condition(self.client()) and time.monotonic() < deadline:
            time.sleep(0.05)
        return self.client()

    def quit_with_ctrl_q(self):
        self.key("ctrl+q")
        try:
            code = self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        self.check("Ctrl+Q ends the program with status 0", code == 0, f"status {code}")

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        end_process(self.wm, 5)
        self.x.stop()


def fit_session(app, out, report, width, height, scale):
    label = f"openbox {width}x{height}" + (f" scale {scale}" if scale != 1 else "")
    d = Desktop(width, height, scale, app, out, report, label)
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        ok, start = d.wait_stage("at start", 20.0)
        d.outer_frame_inside("at start")

        d.key("ctrl+f")
        _, fitted = d.wait_stage("after Ctrl+F", fitted=True, changed_from=start)

        before = d.client()
        d.x.tool("xdotool", "windowsize", str(d.window), str(width * 3 // 4), str(height * 3 // 4))
        d.wait_client(lambda c: c[2:] != before[2:])
        d.wait_stage("after a resize", fitted=True, changed_from=fitted)
        resized = d.client()

        d.key("F11")
        full = d.wait_client(lambda c: c[2:] == (width, height))
        d.check("F11: the window takes the whole screen", full[2:] == (width, height), f"client {full}")
        d.wait_stage("in full screen", fitted=True)
        d.key("Escape")
        back = d.wait_client(lambda c: c[2:] == resized[2:])
        d.check("Escape: the earlier size comes back", back[2:] == resized[2:], f"{back[2:]} against {resized[2:]}")
        d.wait_stage("after full screen", fitted=True)
        d.quit_with_ctrl_q()
    finally:
        d.close()


def restart_session(app, out, report, width, height):
    """F11, Ctrl+Q, then start again, a few times: the remembered full screen
    comes back whole, the client area the whole screen (no band at the
    bottom) and the whole stage on it, fitted. Then, out of full screen in a
    narrow window, the side windows closed by another client open again with
    their keys; the size the window is left at comes back at the next start."""
    d = Desktop(width, height, 1, app, out, report, f"openbox {width}x{height} restarts")
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        d.wait_stage("at start", 20.0)
        d.key("F11")
        full = d.wait_client(lambda c: c == (0, 0, width, height))
        d.check("F11: the window takes the whole screen", full == (0, 0, width, height), f"client {full}")
        d.quit_with_ctrl_q()
        for run in range(1, RESTARTS + 1):
            d.start()
            if not d.check(f"start {run}: the main window appears", d.window is not None):
                return
            d.wait_client(lambda c: c == (0, 0, width, height))
            # What would cut it comes after the window maps: checked once the
            # stage is drawn fitted to what the window then is.
            d.wait_stage(f"start {run}, restored", 10.0, fitted=True, quiet=True)
            full = d.client()
            d.check(f"start {run}: full screen comes back whole", full == (0, 0, width, height),
                    f"client {full} on a {width}x{height} screen")
            # A band left black for good fails; one not painted yet on a busy
            # machine is given a few more seconds.
            deadline = time.monotonic() + 5.0
            while True:
                shot = d.x.shot()
                black = [y for y in range(height - 40, height)
                         if sum(1 for x in range(0, width, 4) if shot.pixel(x, y) == (0, 0, 0)) > width // 8]
                if not black or time.monotonic() > deadline:
                    break
                time.sleep(0.25)
            d.check(f"start {run}: the window is painted down to the screen's bottom edge", not black,
                    f"{len(black)} black rows at the bottom")
            if black:
                shot.save(os.path.join(out, f"restart-{width}x{height}-{run}.xwd"))
            d.wait_stage(f"start {run} in full screen", fitted=True)
            if run < RESTARTS:
                d.quit_with_ctrl_q()

        # Out of full screen and narrow, so that the diagram has room for a
        # window of its own beside the main window (else it docks in it).
        d.key("Escape")
        d.wait_client(lambda c: c[2:] != (width, height))
        # Narrow (a client moved to 0, 0 under openbox leaves the title bar
        # above the screen's edge; the next start must bring it inside).
        # Leaving full screen, the program gives the window its earlier
        # geometry back, maybe after this move: asked again until it holds.
        deadline = time.monotonic() + 20.0
        while True:
            d.x.tool("xdotool", "windowmove", str(d.window), "0", "0", check=False)
            d.x.tool("xdotool", "windowsize", str(d.window), "480", "400", check=False)
            d.wait_client(lambda c: c[2] <= 480, 3.0)
            d.wait_stage("narrow", 5.0, quiet=True)  # drawn for the size it then has
            narrow = d.client()
            if narrow[2] <= 480 or time.monotonic() > deadline:
                break
        if not d.check("out of full screen, the window takes a narrow size", narrow[2] <= 480, f"client {narrow}"):
            return
        for key, title in (("ctrl+d", "^Diagramme d'espace-temps$"), ("F1", "^Guide de la le")):
            d.key(key)
            first = d.x.wait_window(title, 10.0)
            if not d.check(f"{key} opens {title}", first is not None):
                continue
            d.x.tool("xdotool", "windowclose", str(first), check=False)
            deadline = time.monotonic() + 5
            while d.x.visible_windows(title) and time.monotonic() < deadline:
                time.sleep(0.05)
            d.key(key)
            again = d.x.wait_window(title, 10.0)
            d.check(f"{key} opens {title} again after another client closed it", again is not None)
        chosen = d.client()
        d.quit_with_ctrl_q()

        # The size the user gave the window comes back at the next start,
        # once the window manager has framed it.
        d.start()
        if not d.check("after a resize: the main window appears", d.window is not None):
            return
        d.wait_client(lambda c: c[2:] == chosen[2:])
        # What would undo it comes after the window maps: checked once the
        # stage is drawn for what the window then is.
        d.wait_stage("after a resize, at the next start", 10.0, quiet=True)
        again = d.client()
        d.check("after a resize: the size the user chose comes back at the next start", again[2:] == chosen[2:],
                f"client {again[2:]} against {chosen[2:]}")
        d.outer_frame_inside("after a resize, at the next start")
        d.quit_with_ctrl_q()
    finally:
        d.close()


def lesson_keys_session(app, out, report, refs, expect_frame_region):
    """At 1280x800 under openbox, where the stage stands at its design size:
    the time-dilation lesson chosen with F10 and the arrow keys, Space on the
    focused "Question", then a click on each lesson button shown."""
    d = Desktop(1280, 800, 1, app, out, report, "openbox 1280x800 keys")
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        ok, start = d.wait_stage("at start", 20.0)
        if not ok or start[2] != 1.0:
            d.check("the stage starts at its design size", False, f"{start}")
            return
        # The stage's place in the client area: the frame checks follow the
        # window if it moves, and say so if it changed size.
        measured = d.stage_client
        offset = (start[0] - measured[0], start[1] - measured[1])

        def origin():
            now = d.client()
            return (now[0] + offset[0], now[1] + offset[1]) if now[2:] == measured[2:] else None

        def frame_is(name, ref, timeout, region=None):
            at = origin()
            if at is None:
                return d.check(name, False, f"the window changed size since the stage was found: client "
                                            f"{measured} then, {d.client()} now")
            return expect_frame_region(d.x, at, refs[ref]["frame"], f"[{d.label}] {name}", timeout, region)

        def click(layout_name, button):
            b = next(b for b in refs[layout_name]["layout"]["buttons"] if b["name"] == button)
            at = origin() or (start[0], start[1])
            d.x.click(at[0] + b["x"] + b["w"] // 2, at[1] + b["y"] + b["h"] // 2)
            d.x.move(5, 795)

        # F10 highlights "Introduction" (a command, no menu); Right opens
        # "Sujets" on its first item; Down twice to "Relativité", Return.
        if not d.choose_by_keys("F10 and the arrow keys", 1, 2, 4):
            return
        ok, _, _, _ = wait_progressing(d.x.shot, lambda sh: dilation_started(sh, origin() or start[:2]), 15.0)
        if not d.check("F10 and the arrow keys start \"Relativité\"", ok):
            return
        if not frame_is("F10 and the arrow keys choose \"Relativité\"; it plays to its end", "dilation",
                        3.0 * 1017 / 60 + 15):
            return
        click("dilation", "cmdTimeDelation")
        frame_is("\"Interprétation\" clicked", "interpretation", 10.0)
        d.key("space")
        frame_is("Space on the focused \"Question\" shows the question (Title8)", "question", 10.0)

        # Every lesson button shown takes the pointer: each click changes the
        # comment text to that button's.
        click("question", "cmdTimeDelation")
        frame_is("a click on \"Interprétation\" beside \"Réf. Train\" shows its text again", "interpretation", 10.0,
                 COMMENT)
        click("question", "cmdQuestion")
        frame_is("a click on \"Question\" shows the question again", "question", 10.0, COMMENT)
        click("question", "cmdRefTrain")
        deadline = time.monotonic() + 15
        colour = None
        while time.monotonic() < deadline:
            at = origin() or (start[0], start[1])
            colour = d.x.shot().pixel(at[0] + 550, at[1] + 380 + 16)
            if colour == TRAIN_COLOUR:
                break
            time.sleep(0.05)
        d.check("a click on \"Réf. Train\" starts the reading in the train", colour == TRAIN_COLOUR, f"{colour}")
        d.quit_with_ctrl_q()
    finally:
        d.close()


def presentation_session(app, out, report, width=1920, height=1080):
    """"Mode présentation" (F5) under openbox: the whole screen, the stage
    alone and as large as the screen allows (no menu bar, no status bar); the
    menu bar back while the pointer rests at the top edge; Escape gives the
    window back."""
    d = Desktop(width, height, 1, app, out, report, f"openbox {width}x{height} presentation")
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        ok, start = d.wait_stage("at start", 20.0)
        before = d.client()
        # Away from where the pointer may already rest (a move to the same place never syncs).
        d.x.move(width // 2 + 17, height // 2 + 11)
        d.key("F5")
        full = d.wait_client(lambda c: c[2:] == (width, height))
        d.check("F5: the window takes the whole screen", full[2:] == (width, height), f"client {full}")
        alone = min(width / STAGE_W, height / STAGE_H)
        def alone_on_screen(found):
            return abs(found[2] - alone) < 0.01

        _, shown = d.wait_stage("in presentation mode", 10.0, fitted=True, changed_from=start, until=alone_on_screen)
        d.check("in presentation mode: the stage alone fills the screen's height or width",
                shown is not None and abs(shown[2] - alone) < 0.01, f"stage {shown}, zoom wanted {alone:.3f}")
        d.x.move(width // 2, 0)
        _, with_menus = d.wait_stage("the pointer at the top edge", 5.0, fitted=True, changed_from=shown,
                                     until=lambda found: found[2] < alone - 0.01)
        d.check("the pointer at the top edge: the menu bar comes back above the stage",
                with_menus is not None and with_menus[2] < alone - 0.01, f"stage {with_menus}")
        d.x.move(width // 2, height // 2)
        _, again = d.wait_stage("the pointer back on the stage", 5.0, fitted=True, changed_from=with_menus,
                                until=alone_on_screen)
        d.check("the pointer back on the stage: the menu bar hides again",
                again is not None and abs(again[2] - alone) < 0.01, f"stage {again}")
        d.key("Escape")
        back = d.wait_client(lambda c: c[2:] == before[2:])
        d.check("Escape: the window's size comes back", back[2:] == before[2:], f"{back[2:]} against {before[2:]}")
        d.wait_stage("after presentation mode")
        d.quit_with_ctrl_q()
    finally:
        d.close()


def make_frame_check(report, out):
    def expect_frame_region(x, origin, image, name, timeout, region=None):
        """Waits until the frame on the screen (or a region of it) is exactly the reference's."""
        rx, ry, rw, rh = region or (0, 0, image.width, image.height)

        def same(shot):
            for r in range(rh):
                want = image.planes[ry + r]
                got = shot.row_planes(origin[0] + rx, origin[1] + ry + r, rw)
                if any(g != w[rx:rx + rw] for g, w in zip(got, want)):
                    return False
            return True

        ok, shot, waited, still = wait_progressing(
            x.shot, same, timeout, look=lambda sh: sh.region_bytes(origin[0] + rx, origin[1] + ry, rw, rh))
        if ok:
            return report.check(name, True)
        base = os.path.join(out, "".join(c if c.isalnum() else "_" for c in name))
        shot.crop_ppm(origin[0], origin[1], image.width, image.height, base + ".screen.ppm")
        return report.check(name, False, f"the screen differs from the reference after {waited:.0f} s "
                            f"({still:.0f} s without a change); see {base}.screen.ppm")
    return expect_frame_region


def run(app, out, report, refs):
    expect_frame_region = make_frame_check(report, out)
    if shutil.which("openbox") is None or shutil.which("xprop") is None:
        report.check("openbox and xprop are installed", False)
        return
    lesson_keys_session(app, out, report, refs, expect_frame_region)
    for width, height in RESTART_SCREENS:
        restart_session(app, out, report, width, height)
    presentation_session(app, out, report)
    for width, height, scale in FIT_SCREENS:
        fit_session(app, out, report, width, height, scale)
