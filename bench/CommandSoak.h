#pragma once
// Memory over a long session: every command of the main window again and
// again, unpaced, with the resident memory read at the start, after the first
// cycle and at the end.

class MainForm;

class CommandSoak {
public:
    explicit CommandSoak(MainForm& main);

    // One pass over every command, with the spacetime diagram open beside
    // the lessons: each lesson through its menu item and its buttons, the
    // time line moved while one plays (a second back and forward, start,
    // end), pause, step and speed, zoom in, out, fitted and original, full
    // screen on and off, copy of the stage, the language switched during a
    // lesson and between lessons, the diagram turned to the other frame, the
    // introduction and the help windows opened and closed.
    void cycle();

    // Cycles for about `seconds`; prints the resident memory and returns the
    // growth after the first cycle in MiB.
    double run(double seconds);

    // The resident memory of this process now, in MiB.
    static double residentMiB();

private:
    MainForm& m_main;
};
