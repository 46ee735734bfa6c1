#pragma once
// JSON as the scenario files hold it, read and written with nlohmann::json:
// written indented by four spaces, keys in order, numbers as their shortest
// text (whole numbers up to 2^53 as integers: "3", "0.1", "1e-12",
// "1e+21"); read without exceptions and never deeper than `maxDepth`
// arrays and objects inside one another, so that no file can exhaust the
// stack; a number too large for a double, like a NaN, is refused.

#include "laboratory/Language.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace laboratory {

class JsonText {
public:
    static constexpr int maxDepth = 1024;

    static std::string indented(const nlohmann::json& value);

    struct Parsed {
        std::optional<nlohmann::json> value;
        std::size_t offset = 0; // of the fault, in bytes
        std::string error;      // in `language`
    };
    static Parsed parse(const std::string& bytes, Language language);
};

} // namespace laboratory
