"""The spacetime diagram under openbox on the screens a class meets (1024x768,
1366x768, 1920x1080, and 1920x1080 at QT_SCALE_FACTOR=2): Ctrl+D opens it as
a window beside the main window when the screen has room, else as a panel
docked in the main window; either way the main window and the diagram lie in
the screen and the whole stage stays uncovered beside the diagram. In full
screen (F11) and in presentation mode (F5) the stage and the diagram share
the screen side by side. Geometry comes from xwininfo and xprop, the stage
and the panel from the screenshot.
"""

import time

from window_manager import SHOWN_H, STAGE_H, STAGE_W, START_BACK, Desktop

DIAGRAM_TITLE = "^Diagramme d'espace-temps$"
SCREENS = [(1024, 768, 1), (1366, 768, 1), (1920, 1080, 1), (1920, 1080, 2)]


def outer(d, window):
    """A window's outer frame (x, y, width, height) on the screen."""
    info = d.x.window_info(window)
    out = d.x.tool("xprop", "-id", str(window), "_NET_FRAME_EXTENTS", check=False)
    left, right, top, bottom = (int(v) for v in out.split("=")[1].split(",")) if "=" in out else (0, 0, 0, 0)
    return info["x"] - left, info["y"] - top, info["width"] + left + right, info["height"] + top + bottom


def inside(rect, width, height):
    x, y, w, h = rect
    return x >= 0 and y >= 0 and x + w <= width and y + h <= height


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def find_stage(shot):
    """(left, top, zoom) of the uncovered stage, from its start colour down a
    column, the columns tried from the left (the panel may take the middle), or None."""
    for cx in range(shot.width // 16, shot.width, shot.width // 16):
        rows = [y for y in range(shot.height) if shot.pixel(cx, y) == START_BACK]
        if len(rows) < 20:
            continue
        top, bottom = rows[0], rows[-1]
        left = right = cx
        while left > 0 and shot.pixel(left - 1, top + 2) == START_BACK:
            left -= 1
        while right < shot.width - 1 and shot.pixel(right + 1, top + 2) == START_BACK:
            right += 1
        zoom = (right - left + 1) / STAGE_W
        if abs((bottom - top + 1) - SHOWN_H * zoom) <= 3:
            return left, top, zoom
    return None


def stage_rect(found):
    left, top, zoom = found
    return left, top, round(STAGE_W * zoom), round(STAGE_H * zoom)


def colours(shot, rect, step=3):
    x0, y0, w, h = rect
    return len({shot.pixel(x, y) for y in range(y0, y0 + h, step) for x in range(x0, x0 + w, step)})


def panel_beside(d, name, stage, client, shot, minimum):
    """The largest part of the client area beside the stage (right, left or
    below), which must hold the diagram: drawn (many colours) and no thinner
    than `minimum`."""
    cx, cy, cw, ch = client
    sx, sy, sw, sh = stage
    parts = {"right": (sx + sw, cy, cx + cw - (sx + sw), ch), "left": (cx, cy, sx - cx, ch),
             "below": (cx, sy + sh, cw, cy + ch - (sy + sh))}
    side, part = max(parts.items(), key=lambda p: p[1][2] * p[1][3] if p[1][2] > 0 and p[1][3] > 0 else 0)
    thick = part[2] if side != "below" else part[3]
    drawn = colours(shot, part) if part[2] > 0 and part[3] > 0 else 0
    return d.check(f"{name}: the diagram is drawn {side} of the stage, in the window", thick >= minimum and drawn >= 6,
                   f"{side} part {part}, {drawn} colours, stage {stage}, client {client}")


def wait_settled(d, timeout=10.0):
    """The stage found uncovered on two screenshots in a row, or None."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        shot = d.x.shot()
        found = find_stage(shot)
        if found is not None and found == last:
            return found, shot
        last = found
        time.sleep(0.3)
    return last, d.x.shot()


def wait_changed(d, before, timeout=10.0):
    """Waits until the diagram has taken its place: the uncovered stage found
    elsewhere than `before` (or found no more)."""
    deadline = time.monotonic() + timeout
    while find_stage(d.x.shot()) == before and time.monotonic() < deadline:
        time.sleep(0.05)


def diagram_session(app, out, report, width, height, scale):
    label = f"openbox {width}x{height}" + (f" scale {scale}" if scale != 1 else "") + " diagram"
    d = Desktop(width, height, scale, app, out, report, label)
    try:
        if not d.check("the main window appears", d.window is not None):
            return
        d.wait_stage("at start", 20.0)
        d.stage = find_stage  # the panel may cover the screen's middle column
        start = find_stage(d.x.shot())
        d.key("ctrl+d")
        # A window of its own, or a panel docked in the main window, which
        # moves the stage aside.
        window = None
        deadline = time.monotonic() + 10.0
        while time.monotonic() < deadline:
            shown = d.x.visible_windows(DIAGRAM_TITLE)
            if shown:
                window = shown[0]
                d.wait_framed(window)
                break
            if find_stage(d.x.shot()) != start:
                break
            time.sleep(0.05)
        found, shot = wait_settled(d)
        if window is None and d.x.visible_windows(DIAGRAM_TITLE):
            # The main window made room for it before it showed.
            window = d.x.visible_windows(DIAGRAM_TITLE)[0]
            d.wait_framed(window)
            found, shot = wait_settled(d)
        main = outer(d, d.window)
        d.check("Ctrl+D: the main window lies inside the screen", inside(main, width, height), f"frame {main}")
        d.stage_on_screen(shot, "with the diagram open")
        if window is not None:
            frame = outer(d, window)
            d.check("the diagram's window lies inside the screen", inside(frame, width, height), f"frame {frame}")
            d.check("the diagram's window is beside the main window, not over it", not overlap(frame, main),
                    f"diagram {frame}, main window {main}")
        elif d.check("the diagram opens docked when it has no window", found is not None):
            panel_beside(d, "docked", stage_rect(found), d.client(), shot, 150 * scale)

        before = d.client()
        for key, leave in (("F11", "Escape"), ("F5", "Escape")):
            before_key = find_stage(d.x.shot())
            d.key(key)
            full = d.wait_client(lambda c: c == (0, 0, width, height))
            d.check(f"{key}: the window takes the whole screen", full == (0, 0, width, height), f"client {full}")
            wait_changed(d, before_key)
            found, shot = wait_settled(d)
            d.stage_on_screen(shot, f"{key}, the diagram open")
            d.check(f"{key}: no diagram window over the full screen", not d.x.visible_windows(DIAGRAM_TITLE))
            if d.check(f"{key}: the stage is found", found is not None):
                stage = stage_rect(found)
                panel_beside(d, f"{key}, side by side", stage, (0, 0, width, height), shot, width // 5)
            d.key(leave)
            d.wait_client(lambda c: c[2:] == before[2:])
        d.quit_with_ctrl_q()
    finally:
        d.close()


def run(app, out, report):
    for width, height, scale in SCREENS:
        diagram_session(app, out, report, width, height, scale)
