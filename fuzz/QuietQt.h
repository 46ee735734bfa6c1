#pragma once
// Qt's warnings about the input ("unknown user type", "invalid JSON"), tens
// of thousands a run, are not findings and would slow the fuzzer down: only
// critical and fatal messages are kept, a fatal one ending the run as a crash.

#include <QString>
#include <QtGlobal>

#include <cstdio>

inline void quietQtWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
}
