#pragma once
// Writes an activity as a scenario's `activity` field: what ActivityReader
// reads back unchanged, with nothing that stays at its default.

#include "activity/Activity.h"

#include <nlohmann/json_fwd.hpp>

namespace activity {

class ActivityWriter {
public:
    static nlohmann::json toJson(const Activity& activity);
};

} // namespace activity
