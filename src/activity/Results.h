#pragma once
// What one student answered to an activity: saved at its end, gathered by
// the teacher's class summary (ClassSummary.h).

#include "activity/Activity.h"
#include "activity/Judge.h"
#include "activity/Mistake.h"

#include <optional>
#include <string>
#include <vector>

namespace activity {

struct StepResult {
    int step = 0; // from 0, in the activity's order
    Kind kind = Kind::Number;
    Answer answer;      // the last one given
    int confidence = 3; // 1 (a guess) to 5 (sure)
    bool right = false;
    std::optional<Mistake> mistake;
    double seconds = 0; // from the question to the last answer
    int tries = 1;
    bool operator==(const StepResult& other) const
    {
        return step == other.step && kind == other.kind && answer == other.answer && confidence == other.confidence
            && right == other.right && mistake == other.mistake && seconds == other.seconds && tries == other.tries;
    }
};

struct Results {
    std::string student; // the name as typed
    std::string scenario; // the scenario's file or built-in name
    Text activity;        // its title
    int steps = 0;        // how many steps the activity has
    std::vector<StepResult> answers; // the steps answered, each once, in the order of the steps
    bool operator==(const Results& other) const
    {
        return student == other.student && scenario == other.scenario && activity == other.activity
            && steps == other.steps && answers == other.answers;
    }
};

} // namespace activity
