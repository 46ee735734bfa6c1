#pragma once
// A scenario's commentary as the window shows it: the one of the experiment's
// physics (the Galilean one in Galileo's, when the scenario has one), its
// "{formulas}" replaced by their values in the experiment (a quantity, γ, a
// frame's time of an event, a clock's reading there), written the way the
// language writes numbers, with at most two decimals: "13,33 ans".

#include "laboratory/Experiment.h"

#include <QString>

namespace laboratory {

class Commentary {
public:
    static constexpr int decimals = 2;

    static QString text(const Experiment& experiment, Language language);
};

} // namespace laboratory
