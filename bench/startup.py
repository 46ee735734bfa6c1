#!/usr/bin/env python3
"""The real program on a real X server (Xvfb, 1024x768x24): how soon its
window is on screen after start, and what CPU it uses while a lesson plays at
the normal pace.

  bench/startup.py --app build/kestravo [--runs N] [--seconds S] [--no-projector]
  bench/startup.py --app build/kestravo --vs OTHER/kestravo [--topic N] [--pairs N]

Start-up, over N runs: the time from starting the process to its window
being mapped (xdotool polled every few milliseconds), and to the picture
showing its start colour in a screenshot (screenshots take some 30 ms each,
so that figure is coarser).

Playback: "Mesure de la vitesse relative" chosen from the menu with pointer
clicks; from a third of the way in (7.5 s, the train in the picture), the
CPU time of the program (user + system, from /proc) over S seconds of wall
time, in % of one core, with the X server's own share beside it.

A/B: with --vs OTHER_APP, the playback measure of the lesson --topic N
(0 relative speed, 1 moving length, 2 time dilation) for this build and the
other in turn, --pairs times, with each pair's ratio and the medians. With
--together, the two play at once, each on an X server of its own, and are
measured over the same seconds, so that the machine's slow and fast phases
fall on both alike.

Projector: the same measure on screens of 1920x1080 and 3840x2160, the
program started with --fullscreen --lesson N (the stage fitted to the
screen), from 7.5 s into the lesson (3 s for the time-dilation lesson, which
lasts 17 s): the relative-speed lesson at 1920x1080, and the three train
lessons the command line starts at 3840x2160, each beside the goal of 5 % of
a core.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from run_e2e import Report, Session, check_window  # noqa: E402
from xsession import Xvfb  # noqa: E402

START_BACK = (255, 255, 200)
TICKS = os.sysconf("SC_CLK_TCK")
FOUR_K_GOAL = 5.0  # % of one core for a train lesson fitted to a 3840x2160 screen


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def startup(x, app, runs):
    mapped, painted = [], []
    for _ in range(runs):
        t0 = time.monotonic()
        proc = subprocess.Popen([app], env=x.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if x.wait_window("^KESTRAVO$", 20.0, poll=0.002) is None:
                raise RuntimeError("the window did not appear")
            mapped.append(time.monotonic() - t0)
            while x.shot().pixel(512, 256) != START_BACK:
                if time.monotonic() - t0 > 20:
                    raise RuntimeError("the picture was not painted")
            painted.append(time.monotonic() - t0)
        finally:
            proc.kill()
            proc.wait()
        time.sleep(0.2)
    return mapped, painted


def start_lesson(x, app, out, topic, log_name="kestravo.log"):
    report = Report()
    s = Session(x, app, out, report, log_name)
    if not check_window(s, report) or not s.choose_topic("bench", topic):
        s.kill()
        raise RuntimeError("could not start the lesson")
    return s


def playback(x, app, seconds, out, topic=0):
    s = start_lesson(x, app, out, topic)
    try:
        time.sleep(7.5)
        pid, server = s.proc.pid, x.proc.pid
        w0, c0, x0 = time.monotonic(), cpu_seconds(pid), cpu_seconds(server)
        time.sleep(seconds)
        w1, c1, x1 = time.monotonic(), cpu_seconds(pid), cpu_seconds(server)
        if s.proc.poll() is not None:
            raise RuntimeError("the program ended during the measure")
        return 100 * (c1 - c0) / (w1 - w0), 100 * (x1 - x0) / (w1 - w0)
    finally:
        s.kill()


def projector(app, width, height, seconds, lesson=1, skip=7.5):
    x = Xvfb(width, height, 24)
    proc = subprocess.Popen([app, "--fullscreen", "--lesson", str(lesson)], env=x.env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if x.wait_window("^KESTRAVO$", 20.0) is None:
            raise RuntimeError("the window did not appear")
        time.sleep(skip)
        w0, c0, x0 = time.monotonic(), cpu_seconds(proc.pid), cpu_seconds(x.proc.pid)
        time.sleep(seconds)
        w1, c1, x1 = time.monotonic(), cpu_seconds(proc.pid), cpu_seconds(x.proc.pid)
        if proc.poll() is not None:
            raise RuntimeError("the program ended during the measure")
        return 100 * (c1 - c0) / (w1 - w0), 100 * (x1 - x0) / (w1 - w0)
    finally:
        proc.kill()
        proc.wait()
        x.stop()


def together(args, first, second, xs):
    """Both builds play the lesson at once, each on its own X server, and are
    measured over the same seconds: a slow or fast phase of the machine falls
    on both. The one started second is measured from 7.5 s into its lesson,
    the first a little later into its own."""
    sessions = []
    try:
        for x, app, log in ((xs[0], first, "first.log"), (xs[1], second, "second.log")):
            sessions.append(start_lesson(x, app, args.out, args.topic, log))
        time.sleep(7.5)
        pids = [s.proc.pid for s in sessions]
        w0, c0 = time.monotonic(), [cpu_seconds(p) for p in pids]
        time.sleep(args.seconds)
        w1, c1 = time.monotonic(), [cpu_seconds(p) for p in pids]
        if any(s.proc.poll() is not None for s in sessions):
            raise RuntimeError("a program ended during the measure")
        return [100 * (b - a) / (w1 - w0) for a, b in zip(c0, c1)]
    finally:
        for s in sessions:
            s.kill()


def compare(args):
    xs = [Xvfb(1024, 768, 24) for _ in range(2 if args.together else 1)]
    label = " (together)" if args.together else ""

    def pair(i):
        if not args.together:
            return (playback(xs[0], args.app, args.seconds, args.out, args.topic)[0],
                    playback(xs[0], args.vs, args.seconds, args.out, args.topic)[0])
        # Which starts first alternates, so neither is always later into its lesson.
        if i % 2 == 0:
            a, b = together(args, args.app, args.vs, xs)
        else:
            b, a = together(args, args.vs, args.app, xs)
        return a, b

    ours, theirs = [], []
    try:
        for i in range(args.pairs):
            a, b = pair(i)
            ours.append(a)
            theirs.append(b)
            print(f"pair {i + 1}{label}: {a:.1f} % against {b:.1f} % of one core (ratio {a / b:.2f})", flush=True)
    finally:
        for x in xs:
            x.stop()
    a, b = statistics.median(ours), statistics.median(theirs)
    played = " played together" if args.together else ""
    print(f"medians over {args.pairs} pairs{played}: {a:.2f} % against {b:.2f} % (ratio {a / b:.2f})")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--seconds", type=float, default=10.0, help="at most 14")
    parser.add_argument("--out", default="/tmp/kestravo-startup")
    parser.add_argument("--no-projector", action="store_true", help="skip the full-screen measures")
    parser.add_argument("--vs", help="another build to measure in turn with this one (playback only)")
    parser.add_argument("--topic", type=int, default=0, help="the lesson of the A/B measure: 0, 1 or 2")
    parser.add_argument("--pairs", type=int, default=4)
    parser.add_argument("--together", action="store_true",
                        help="with --vs: both builds play at once, on two X servers, measured over the same seconds")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.vs:
        return compare(args)

    x = Xvfb(1024, 768, 24)
    try:
        mapped, painted = startup(x, args.app, args.runs)
        ms = lambda v: f"{v * 1000:.0f} ms"  # noqa: E731
        print(f"start-up over {args.runs} runs (median, min, max):")
        print(f"  window mapped      {ms(statistics.median(mapped))}, {ms(min(mapped))}, {ms(max(mapped))}")
        print(f"  picture painted    {ms(statistics.median(painted))}, {ms(min(painted))}, {ms(max(painted))}")
        own, server = playback(x, args.app, args.seconds, args.out)
        print(f"paced playback, {args.seconds:.0f} s of the relative-speed lesson:")
        print(f"  kestravo CPU       {own:.1f} % of one core (X server {server:.1f} %)")
    finally:
        x.stop()
    if not args.no_projector:
        own, server = projector(args.app, 1920, 1080, args.seconds)
        print(f"full screen 1920x1080, {args.seconds:.0f} s of the relative-speed lesson:")
        print(f"  kestravo CPU       {own:.1f} % of one core (X server {server:.1f} %)")
        # The train lessons the command line starts, each while its train
        # runs (the time-dilation lesson lasts 17 s).
        for lesson, name, skip in ((1, "relative-speed", 7.5), (2, "moving-length", 7.5), (3, "time-dilation", 3.0)):
            seconds = min(args.seconds, 12.0)
            own, server = projector(args.app, 3840, 2160, seconds, lesson, skip)
            met = "met" if own <= FOUR_K_GOAL else "NOT MET"
            print(f"full screen 3840x2160, {seconds:.0f} s of the {name} lesson:")
            print(f"  kestravo CPU       {own:.1f} % of one core (X server {server:.1f} %), "
                  f"goal <= {FOUR_K_GOAL:.0f} %: {met}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
