#pragma once
// A student's way through a scenario's activity, free of widgets: the step
// asked, its right value as the laboratory computes it (ActivityKey), the
// answers judged (activity::Judge), the tries, and the results saved at the
// end (activity::ResultsFile). LabActivityDialog shows it.

#include "activity/Judge.h"
#include "activity/Results.h"
#include "laboratory/ActivityKey.h"
#include "laboratory/Scenario.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class LabActivityRun {
public:
    // The scenario must hold an activity; `scenario` names it in the results
    // (its file, or its built-in name).
    LabActivityRun(const laboratory::Scenario& scenario, const QString& name);

    const activity::Activity& activity() const { return m_activity; }
    int steps() const { return int(m_activity.steps.size()); }
    int current() const { return m_current; }
    bool finished() const { return m_current >= steps(); }
    const activity::Step& step() const { return m_activity.steps[std::size_t(m_current)]; }
    // The values the step asked is about (none for a choice).
    const activity::Expected& expected() const { return m_expected; }
    const laboratory::ActivityKey& key() const { return *m_key; }

    // The step asked has been answered (and not retried since).
    bool answered() const { return m_answered; }
    int tries() const { return m_tries; }
    // Judges the answer; `seconds`: since the step was first asked.
    activity::Verdict answer(const activity::Answer& answer, int confidence, double seconds);
    const activity::Verdict& verdict() const { return m_verdict; }
    // The answer was wrong and the step allows another try.
    bool mayRetry() const;
    void retry();
    // On to the next step once this one is answered; false at the end.
    bool next();

    // What was answered so far, in the steps' order.
    activity::Results results(const QString& student) const;
    const std::vector<activity::StepResult>& answers() const { return m_answers; }

private:
    void ask();

    activity::Activity m_activity;
    QString m_name;
    std::unique_ptr<laboratory::ActivityKey> m_key;
    int m_current = 0;
    activity::Expected m_expected;
    activity::Verdict m_verdict;
    bool m_answered = false;
    int m_tries = 1;
    std::vector<activity::StepResult> m_answers;
};
