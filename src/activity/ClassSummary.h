#pragma once
// What the class thought: the results files of one activity gathered from a
// folder, step by step — the share of right answers, the answers given (a
// histogram for numbers), the mean confidence of right and of wrong answers,
// the common mistakes met — and the files left out, each with its reason.

#include "activity/Activity.h"
#include "activity/Mistake.h"
#include "activity/Results.h"

#include <string>
#include <utility>
#include <vector>

namespace activity {

namespace limits {
constexpr int folderFiles = 10000; // results files read from one folder
constexpr int histogramBins = 10;
} // namespace limits

struct Bin {
    double low = 0;
    double high = 0; // the last bin holds its high end
    int count = 0;
};

struct StepSummary {
    int step = 0;
    Kind kind = Kind::Number;
    int answered = 0;
    int right = 0;
    double meanConfidenceRight = 0; // NaN without a right answer
    double meanConfidenceWrong = 0; // NaN without a wrong one
    std::vector<Bin> histogram;     // Number
    // Order and Choice: each answer given ("2", "1 = 2 < 3"), most given first.
    std::vector<std::pair<std::string, int>> answers;
    std::vector<std::pair<Mistake, int>> mistakes; // most met first
    double shareRight() const { return answered ? double(right) / answered : 0; }
};

struct SkippedFile {
    std::string file; // its name in the folder
    Text reason;
};

struct ClassSummary {
    std::string scenario;
    Text activity;
    int steps = 0;
    std::vector<std::string> students; // as typed, in the order of the files' names
    std::vector<StepSummary> perStep;
    std::vector<SkippedFile> skipped;
    // Not empty when the folder cannot be read at all.
    Text error;
    // More results files than limits::folderFiles: those after it by name were not read.
    int unread = 0;

    // The summary of results already read, named by file (in that order).
    // The activity summarised is the one most files are of (the first such
    // by name on a tie); the files of another are left out as foreign, and
    // a second file of the same student (same name once blanks and case are
    // set aside) as a duplicate.
    static ClassSummary of(const std::vector<std::pair<std::string, Results>>& files);
    // Reads the folder's `*.kestravo-results` files (not its subfolders) by
    // name; the damaged are left out with their reason.
    static ClassSummary ofFolder(const std::string& folder);

    // The table, its headers first, then one row a step: what csv() writes
    // and the PDF shows, in the language's words and numbers.
    std::vector<std::vector<std::string>> rows(Language language) const;
    // As CSV: one line a step; in French with ';' and decimal commas.
    std::string csv(Language language) const;
};

} // namespace activity
