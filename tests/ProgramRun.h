#pragma once
// The real program run in a child process by a test: whether it ended, its
// exit status and what it wrote.

#include <QProcess>
#include <QString>

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString out, err;
};

// Waits up to `waitMs` for the started `process` (killed when it does not end
// by then) and collects what it wrote.
inline ProgramRun waitForProgram(QProcess& process, int waitMs)
{
    ProgramRun run;
    run.finished = process.waitForFinished(waitMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
