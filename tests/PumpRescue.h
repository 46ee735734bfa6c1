#pragma once
// Gets a test out of a paused pump that never returns: after a while it
// resumes the pump and writes "rescued" into the test's log, so the test
// fails instead of hanging.

#include "platform/EventPump.h"

#include <QTimer>

#include <string>
#include <vector>

class PumpRescue {
public:
    explicit PumpRescue(std::vector<std::string>& log, int afterMs = 20000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [&log] {
            log.push_back("rescued");
            EventPump::instance().setPaused(false);
        });
        m_timer.start(afterMs);
    }
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
};
