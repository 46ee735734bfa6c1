"""A real X display for the end-to-end test and the start-up benchmark: an Xvfb
server on a free display, screenshots read straight from xwd's output, and
pointer clicks and window queries through xdotool and xwininfo.

Only the standard library is used; the X tools come from Debian's xvfb,
xdotool and x11-utils / x11-apps packages.
"""

import os
import re
import select
import shutil
import struct
import subprocess
import tempfile
import time

REQUIRED_TOOLS = ("Xvfb", "xdotool", "xwininfo", "xwd")


def missing_tools():
    return [t for t in REQUIRED_TOOLS if shutil.which(t) is None]


def end_process(proc, timeout):
    """Asks the process to end; kills it when it has not within `timeout` s."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Xvfb:
    """An X server of its own: Xvfb picks a free display and reports it."""

    def __init__(self, width=1024, height=768, depth=24, timeout=20.0):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x{depth}",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + timeout
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    raise RuntimeError("Xvfb did not start: " + self._stderr())
                ready, _, _ = select.select([read_fd], [], [], left)
                if ready:
                    chunk = os.read(read_fd, 16)
                    if not chunk:
                        raise RuntimeError("Xvfb closed its display pipe: " + self._stderr())
                    number += chunk
        finally:
            os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.width, self.height = width, height
        self._configs = []  # the settings folders env() made, removed by stop()

    def _stderr(self):
        try:
            self.proc.kill()
            return self.proc.communicate(timeout=5)[1].decode(errors="replace")[-2000:]
        except Exception:  # noqa: BLE001 - only for the message
            return ""

    def env(self):
        """The environment a program started on this display gets: the display, French as the
        user's language (the program follows it, and the reference frames show the French texts),
        and a settings folder of its own, empty, so that nothing one run remembers (zoom, full
        screen, window place) changes how the next one starts."""
        config = tempfile.mkdtemp(prefix="kestravo-e2e-config-")
        self._configs.append(config)
        return {"DISPLAY": self.display, "LANGUAGE": "fr", "XDG_CONFIG_HOME": config}

    def tool(self, *args, timeout=10.0, check=True):
        result = subprocess.run(list(args), env={"DISPLAY": self.display, "PATH": os.environ.get("PATH", "")},
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): "
                               f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    # --- windows -------------------------------------------------------------

    def visible_windows(self, name_regex):
        out = self.tool("xdotool", "search", "--onlyvisible", "--name", name_regex, check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, name_regex, timeout, poll=0.005):
        """The first viewable window whose name matches, polled until the deadline."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.visible_windows(name_regex)
            if found:
                return found[0]
            if time.monotonic() > deadline:
                return None
            time.sleep(poll)

    def window_info(self, window):
        """Name, place, size and map state of a window, from xwininfo."""
        out = self.tool("xwininfo", "-id", str(window), check=False)
        info = {}
        m = re.search(r'xwininfo: Window id: \S+ "(.*)"', out)
        info["name"] = m.group(1) if m else None
        for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("width", "Width"), ("height", "Height")):
            m = re.search(r"^\s*" + label + r":\s*(-?\d+)", out, re.M)
            info[key] = int(m.group(1)) if m else None
        m = re.search(r"Map State:\s*(\w+)", out)
        info["map_state"] = m.group(1) if m else None
        m = re.search(r"Override Redirect State:\s*(\w+)", out)
        info["override_redirect"] = (m.group(1) == "yes") if m else None
        return info

    def popups(self):
        """Viewable override-redirect windows (open menus), as dicts of window_info.
        A window manager's own 1x1 window off the screen (openbox keeps one) is none."""
        out = self.tool("xwininfo", "-root", "-children", check=False)
        found = []
        for m in re.finditer(r"^\s+(0x[0-9a-f]+) ", out, re.M):
            info = self.window_info(int(m.group(1), 16))
            if (info["map_state"] == "IsViewable" and info["override_redirect"]
                    and (info["width"] or 0) > 1 and (info["height"] or 0) > 1):
                info["id"] = int(m.group(1), 16)
                found.append(info)
        return found

    # --- pointer --------------------------------------------------------------

    def click(self, x, y):
        self.tool("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)))
        self.tool("xdotool", "click", "1")

    def move(self, x, y):
        self.tool("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)))

    # --- screenshots ----------------------------------------------------------

    def shot(self):
        data = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                              stdout=subprocess.PIPE, check=True, timeout=20).stdout
        return Shot(data)

    def window_shot(self, window):
        """A window's own contents (xwd -id). Under openbox a screenshot of the
        root shows some windows black (the menus, the laboratory), though
        they hold their pictures."""
        data = subprocess.run(["xwd", "-id", str(window), "-silent", "-display", self.display],
                              stdout=subprocess.PIPE, check=True, timeout=20).stdout
        return Shot(data)

    def stop(self):
        end_process(self.proc, 10)
        for config in self._configs:
            shutil.rmtree(config, ignore_errors=True)
        self._configs.clear()


def wait_progressing(take, condition, timeout, look=None, stall=20.0, cap=None):
    """Takes pictures (take()) until condition(picture) holds. A lesson plays
    frame after frame, at the pace a busy machine allows: as long as what
    look(picture) returns keeps changing, the wait goes on past `timeout`, up
    to `cap` (four times `timeout` unless given); it ends `stall` seconds
    after the last change. Returns (held, last picture, seconds waited,
    seconds since the last change)."""
    start = time.monotonic()
    cap = 4 * timeout if cap is None else cap
    last_change, seen = start, None
    while True:
        picture = take()
        now = time.monotonic()
        if condition(picture):
            return True, picture, now - start, now - last_change
        if look is not None:
            key = look(picture)
            if key != seen:
                seen, last_change = key, now
        deadline = start + timeout if look is None else min(start + cap, max(start + timeout, last_change + stall))
        if now > deadline:
            return False, picture, now - start, now - last_change
        time.sleep(0.05)


class Shot:
    """A screenshot in xwd's format: a big-endian header, a colour map and the
    pixels, 32 bits each, blue-green-red-pad in memory on a little-endian server."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        (header_size, _version, pixmap_format, depth, width, height, _xoff, byte_order, _unit, _bit_order,
         _pad, bits_per_pixel, bytes_per_line, _visual_class, red_mask, green_mask, blue_mask,
         _bits_rgb, _cmap_entries, ncolors, *_rest) = header
        # Under a window manager xwd may write three bytes a pixel.
        if pixmap_format != 2 or bits_per_pixel not in (24, 32) or depth != 24:
            raise ValueError(f"unexpected xwd layout: format {pixmap_format}, {bits_per_pixel} bpp, depth {depth}")
        if byte_order != 0 or (red_mask, green_mask, blue_mask) != (0xFF0000, 0xFF00, 0xFF):
            raise ValueError("unexpected xwd byte order or colour masks")
        self.raw = data
        self.width, self.height, self.stride = width, height, bytes_per_line
        self.offset = header_size + ncolors * 12
        self.step = bits_per_pixel // 8

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = self.offset + y * self.stride + x * self.step
        return (self.raw[i + 2], self.raw[i + 1], self.raw[i])

    def row_planes(self, x, y, width):
        """Red, green and blue bytes of width pixels from (x, y)."""
        n = self.step
        start = self.offset + y * self.stride + x * n
        row = self.raw[start:start + width * n]
        return row[2::n], row[1::n], row[0::n]

    def region_bytes(self, x, y, width, height):
        """The raw bytes of a region, to tell whether it changed between shots."""
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            return None
        n = self.step
        return b"".join(self.raw[self.offset + (y + r) * self.stride + x * n:
                                 self.offset + (y + r) * self.stride + (x + width) * n] for r in range(height))

    def region_matches(self, x, y, image):
        """True when the screen region at (x, y) holds exactly image (a Ppm)."""
        if x < 0 or y < 0 or x + image.width > self.width or y + image.height > self.height:
            return False
        return all(self.row_planes(x, y + r, image.width) == image.planes[r] for r in range(image.height))

    def region_diffs(self, x, y, image, limit=20):
        """How many pixels of the region differ from image, and the first few as
        ((column, row), screen colour, image colour)."""
        count, first = 0, []
        for r in range(image.height):
            if not (0 <= y + r < self.height):
                count += image.width
                continue
            screen = self.row_planes(x, y + r, image.width) if 0 <= x and x + image.width <= self.width else None
            if screen == image.planes[r]:
                continue
            for c in range(image.width):
                got = self.pixel(x + c, y + r)
                want = image.pixel(c, r)
                if got != want:
                    count += 1
                    if len(first) < limit:
                        first.append(((c, r), got, want))
        return count, first

    def crop_ppm(self, x, y, width, height, path):
        """Writes a region of the screen as a PPM file, for a look after a failure."""
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (width, height))
            for r in range(height):
                for c in range(width):
                    f.write(bytes(self.pixel(x + c, y + r) or (0, 0, 0)))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.raw)


class Ppm:
    """A binary PPM (P6, 8 bits), kept as one red, green and blue plane per row."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = []
        i = 0
        while len(fields) < 4:
            while data[i:i + 1].isspace():
                i += 1
            if data[i:i + 1] == b"#":
                while data[i:i + 1] not in (b"\n", b""):
                    i += 1
                continue
            j = i
            while not data[j:j + 1].isspace():
                j += 1
            fields.append(data[i:j])
            i = j
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError(f"{path}: not an 8-bit P6 file")
        self.width, self.height = int(fields[1]), int(fields[2])
        pixels = data[i + 1:]
        row_bytes = self.width * 3
        self.planes = []
        for r in range(self.height):
            row = pixels[r * row_bytes:(r + 1) * row_bytes]
            self.planes.append((row[0::3], row[1::3], row[2::3]))

    def pixel(self, x, y):
        p = self.planes[y]
        return (p[0][x], p[1][x], p[2][x])
