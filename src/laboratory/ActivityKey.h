#pragma once
// The answer key of a scenario's activity: for each step, the right value as
// the laboratory computes it from the scenario as it now is (its quantities
// set), and the values the common mistakes would give, handed to the
// activity's judge through its AnswerKey interface.

#include "activity/AnswerKey.h"
#include "laboratory/Experiment.h"

#include <memory>

namespace laboratory {

class ActivityKey : public activity::AnswerKey {
public:
    // Computes the scenario in its physics, and in Galileo's for the
    // mistakes of a Galilean answer.
    explicit ActivityKey(const Scenario& scenario);

    activity::Expected expected(const activity::Step& step) const override;

    const Experiment& experiment() const { return m_experiment; }
    // An event of the scenario by its id (a named event or a flash); null
    // when the experiment has none.
    const Event* event(const std::string& id) const;
    int frame(const std::string& id) const;

private:
    Experiment m_experiment;
    std::unique_ptr<Experiment> m_galilean; // when the scenario's physics is Einstein's
};

} // namespace laboratory
