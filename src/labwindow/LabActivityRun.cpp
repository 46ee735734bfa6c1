#include "labwindow/LabActivityRun.h"

#include <algorithm>

LabActivityRun::LabActivityRun(const laboratory::Scenario& scenario, const QString& name)
    : m_activity(scenario.activity.value_or(activity::Activity{}))
    , m_name(name)
    , m_key(std::make_unique<laboratory::ActivityKey>(scenario))
{
    ask();
}

void LabActivityRun::ask()
{
    m_answered = false;
    m_tries = 1;
    m_verdict = {};
    m_expected = {};
    if (!finished() && step().kind != activity::Kind::Choice)
        m_expected = m_key->expected(step());
}

activity::Verdict LabActivityRun::answer(const activity::Answer& answer, int confidence, double seconds)
{
    if (finished() || m_answered)
        return m_verdict;
    m_verdict = activity::Judge::judge(step(), m_expected, answer);
    m_answered = true;
    activity::StepResult result;
    result.step = m_current;
    result.kind = step().kind;
    result.answer = answer;
    result.confidence = std::clamp(confidence, 1, 5);
    result.right = m_verdict.right;
    result.mistake = m_verdict.mistake;
    result.seconds = std::max(0.0, seconds);
    result.tries = m_tries;
    // The last answer given counts.
    if (!m_answers.empty() && m_answers.back().step == m_current)
        m_answers.back() = result;
    else
        m_answers.push_back(result);
    return m_verdict;
}

bool LabActivityRun::mayRetry() const
{
    return !finished() && m_answered && !m_verdict.right && step().retries;
}

void LabActivityRun::retry()
{
    if (!mayRetry())
        return;
    m_answered = false;
    m_verdict = {};
    ++m_tries;
}

bool LabActivityRun::next()
{
    if (finished() || !m_answered)
        return false;
    ++m_current;
    ask();
    return !finished();
}

activity::Results LabActivityRun::results(const QString& student) const
{
    activity::Results results;
    results.student = student.trimmed().toStdString();
    results.scenario = m_name.toStdString();
    results.activity = m_activity.title;
    results.steps = steps();
    results.answers = m_answers;
    return results;
}
