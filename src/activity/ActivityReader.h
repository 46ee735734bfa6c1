#pragma once
// Reads a scenario's `activity` field (docs/SCENARIO_FORMAT.md, "Activities")
// and writes it back. Every field is checked like the scenario's own: caps on
// steps, texts and tolerances, and every id must name a frame, event, clock
// or train of the scenario, else the message names the unknown one.

#include "activity/Activity.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace activity {

// The ids of the scenario an activity may refer to.
struct References {
    std::vector<std::string> frames;
    std::vector<std::string> events; // named events, flashes (any object that is an event)
    std::vector<std::string> clocks; // clocks, trains and travellers: whatever reads a time
    std::vector<std::string> trains; // what has a length
};

struct ActivityRead {
    Activity activity;
    // Empty when the activity is read; else where and what, in both
    // languages: "activity.steps[1].event : aucun événement ne s'appelle « A »".
    Text error;
    bool ok() const { return error.empty(); }
};

class ActivityReader {
public:
    // `path` is where the field sits in its file, for the messages.
    static ActivityRead read(const nlohmann::json& field, const References& references,
                             const std::string& path = "activity");
};


} // namespace activity
