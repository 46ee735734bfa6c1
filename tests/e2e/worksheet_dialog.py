"""The worksheet dialog under openbox on the small screens of a classroom
(1024x768 and 1366x768): Ctrl+P opens "Fiche d'exercices" inside the screen,
its frame and title bar included, so that its buttons are on screen; Escape
closes it and the program goes on. Geometry comes from xwininfo and xprop.
"""

import time

from diagram_dock import inside, outer
from window_manager import Desktop

DIALOG_TITLE = "^Fiche d'exercices$"
SCREENS = [(1024, 768), (1366, 768)]


def dialog_session(app, out, report, width, height):
    d = Desktop(width, height, 1, app, out, report, f"openbox {width}x{height} worksheet")
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        d.wait_stage("at start", 20.0)
        d.key("ctrl+p")
        # The lesson's stops are played in a process apart before the dialog shows.
        dialog = d.x.wait_window(DIALOG_TITLE, 30.0)
        if d.check("Ctrl+P opens the worksheet dialog", dialog is not None):
            # Placed by the window manager: its frame read until inside, or the deadline.
            deadline = time.monotonic() + 5
            frame = outer(d, dialog)
            while not inside(frame, width, height) and time.monotonic() < deadline:
                time.sleep(0.05)
                frame = outer(d, dialog)
            d.check("the dialog lies inside the screen, its buttons with it", inside(frame, width, height),
                    f"frame {frame}")
            # Typed into the dialog: the main window is not to be activated while it is open.
            d.x.tool("xdotool", "windowactivate", "--sync", str(dialog), check=False)
            d.x.tool("xdotool", "key", "--clearmodifiers", "Escape", timeout=30.0)
            deadline = time.monotonic() + 10
            while d.x.visible_windows(DIALOG_TITLE) and time.monotonic() < deadline:
                time.sleep(0.05)
            d.check("Escape closes the dialog", not d.x.visible_windows(DIALOG_TITLE))
        d.quit_with_ctrl_q()
    finally:
        d.close()


def run(app, out, report):
    for width, height in SCREENS:
        dialog_session(app, out, report, width, height)
