#pragma once
// A student's results as a small JSON file (suffix `.kestravo-results`),
// written at the end of an activity and read back by the class summary. Read
// back, it is outside input: every field is checked and capped, and a file
// that is no results file says so, by name, without a crash or a wait.

#include "activity/Results.h"

#include <string>

namespace activity {

namespace limits {
constexpr long long resultsBytes = 256 * 1024;
constexpr int studentCharacters = 100;
constexpr int scenarioCharacters = 256;
constexpr int tries = 1000;
constexpr double answerMagnitude = 1e15;
} // namespace limits

struct ResultsRead {
    Results results;
    Text error; // empty when read; the reason, in both languages, else
    bool ok() const { return error.empty(); }
};

class ResultsFile {
public:
    static constexpr const char* suffix = ".kestravo-results";

    static std::string toJson(const Results& results);
    static ResultsRead fromJson(const std::string& bytes);
    // Reads a file; the message of a failure starts with the file's name.
    static ResultsRead read(const std::string& path);
};

} // namespace activity
