#include "activity/ClassSummary.h"

#include "activity/ResultsFile.h"
#include "activity/Shown.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <numeric>

namespace activity {

namespace {

// The name a student is known by: blanks trimmed and run together, letters
// of ASCII in lower case.
std::string studentKey(const std::string& name)
{
    std::string key;
    bool blank = false;
    for (char c : name) {
        if (c == ' ' || c == '\t') {
            blank = !key.empty();
            continue;
        }
        if (blank)
            key += ' ';
        blank = false;
        key += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return key;
}

std::string activityKey(const Results& r)
{
    return r.scenario + '\n' + r.activity.fr + '\n' + r.activity.en + '\n' + std::to_string(r.steps);
}

// "2 < 1 = 3": the events, numbered from 1 as the question lists them, in the order given.
std::string orderLabel(const std::vector<int>& ranks)
{
    const std::vector<int> dense = Judge::denseRanks(ranks);
    std::vector<int> events(dense.size());
    std::iota(events.begin(), events.end(), 0);
    std::stable_sort(events.begin(), events.end(), [&](int a, int b) { return dense[a] < dense[b]; });
    std::string label;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0)
            label += dense[events[i]] == dense[events[i - 1]] ? " = " : " < ";
        label += std::to_string(events[i] + 1);
    }
    return label;
}

std::vector<Bin> histogram(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const double low = values.front();
    const double high = values.back();
    const long distinct = std::distance(values.begin(), std::unique(values.begin(), values.end()));
    const int bins = int(std::min<long>(limits::histogramBins, distinct));
    std::vector<Bin> result(static_cast<std::size_t>(bins));
    const double width = (high - low) / bins;
    for (int i = 0; i < bins; ++i) {
        result[std::size_t(i)].low = low + i * width;
        result[std::size_t(i)].high = i == bins - 1 ? high : low + (i + 1) * width;
    }
    return result;
}

void fill(std::vector<Bin>& bins, double value)
{
    if (bins.empty())
        return;
    const double low = bins.front().low;
    const double width = bins.size() > 1 ? bins[1].low - low : 0;
    std::size_t index = width > 0 ? std::size_t(std::max(0.0, std::floor((value - low) / width))) : 0;
    bins[std::min(index, bins.size() - 1)].count++;
}

template <typename Key>
std::vector<std::pair<Key, int>> mostFirst(const std::map<Key, int>& counts)
{
    std::vector<std::pair<Key, int>> list(counts.begin(), counts.end());
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}

// The kind of answer as the summary's reader says it.
Text kindWords(Kind kind)
{
    switch (kind) {
    case Kind::Number: return {"nombre", "number"};
    case Kind::Order: return {"ordre", "order"};
    case Kind::Choice: return {"choix", "choice"};
    case Kind::Spot: return {"place", "place"};
    case Kind::Line: return {"simultanéité", "simultaneity"};
    }
    return {};
}

std::string cell(const std::string& text, char separator)
{
    if (text.find_first_of(std::string("\"\n\r") + separator) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

ClassSummary ClassSummary::of(const std::vector<std::pair<std::string, Results>>& files)
{
    ClassSummary summary;
    if (files.empty())
        return summary;
    // The activity most files are of.
    std::map<std::string, int> count;
    for (const auto& [name, results] : files)
        ++count[activityKey(results)];
    std::string chosen;
    int most = 0;
    for (const auto& [name, results] : files) {
        const int n = count[activityKey(results)];
        if (n > most) {
            most = n;
            chosen = activityKey(results);
        }
    }
    std::map<std::string, std::string> seen; // student's key, file
    std::vector<const Results*> kept;
    for (const auto& [name, results] : files) {
        if (activityKey(results) != chosen) {
            summary.skipped.push_back(
                {name,
                 {"réponses à une autre activité (« " + results.activity.fr + " », " + results.scenario + ")",
                  "answers to another activity (“" + results.activity.en + "”, " + results.scenario + ")"}});
            continue;
        }
        const auto [where, fresh] = seen.emplace(studentKey(results.student), name);
        if (!fresh) {
            summary.skipped.push_back({name,
                                       {"l'élève « " + results.student + " » a déjà ses réponses dans « "
                                            + where->second + " »",
                                        "the student “" + results.student + "” already has answers in “"
                                            + where->second + "”"}});
            continue;
        }
        kept.push_back(&results);
        if (summary.students.empty()) {
            summary.scenario = results.scenario;
            summary.activity = results.activity;
            summary.steps = results.steps;
        }
        summary.students.push_back(results.student);
    }

    for (int step = 0; step < summary.steps; ++step) {
        StepSummary s;
        s.step = step;
        std::vector<double> numbers;
        std::map<std::string, int> answers;
        std::map<Mistake, int> mistakes;
        double confidenceRight = 0;
        double confidenceWrong = 0;
        bool kindSet = false;
        for (const Results* results : kept)
            for (const StepResult& r : results->answers) {
                if (r.step != step)
                    continue;
                // The kind of the first file counts; a file that says another is damaged for this step.
                if (!kindSet) {
                    s.kind = r.kind;
                    kindSet = true;
                } else if (r.kind != s.kind) {
                    continue;
                }
                ++s.answered;
                if (r.right) {
                    ++s.right;
                    confidenceRight += r.confidence;
                } else {
                    confidenceWrong += r.confidence;
                }
                if (r.mistake)
                    ++mistakes[*r.mistake];
                if (r.kind == Kind::Number)
                    numbers.push_back(r.answer.number);
                else if (r.kind == Kind::Choice)
                    ++answers[std::to_string(r.answer.choice + 1)];
                else if (r.kind == Kind::Order)
                    ++answers[orderLabel(r.answer.ranks)];
            }
        const double nan = std::numeric_limits<double>::quiet_NaN();
        s.meanConfidenceRight = s.right ? confidenceRight / s.right : nan;
        s.meanConfidenceWrong = s.answered > s.right ? confidenceWrong / (s.answered - s.right) : nan;
        s.histogram = histogram(numbers);
        for (double v : numbers)
            fill(s.histogram, v);
        s.answers = mostFirst(answers);
        s.mistakes = mostFirst(mistakes);
        summary.perStep.push_back(std::move(s));
    }
    return summary;
}

ClassSummary ClassSummary::ofFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        ClassSummary summary;
        summary.error = {folder + " : ce n'est pas un dossier", folder + ": not a folder"};
        return summary;
    }
    std::vector<std::string> names;
    int unread = 0;
    const std::string suffix = ResultsFile::suffix;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::error_code kindError;
        if (it->is_directory(kindError))
            continue;
        names.push_back(name);
    }
    if (error && names.empty()) {
        ClassSummary summary;
        summary.error = {folder + " : impossible de lire le dossier (" + error.message() + ")",
                         folder + ": cannot read the folder (" + error.message() + ")"};
        return summary;
    }
    std::sort(names.begin(), names.end());
    if (names.size() > std::size_t(limits::folderFiles)) {
        unread = int(names.size()) - limits::folderFiles;
        names.resize(std::size_t(limits::folderFiles));
    }
    std::vector<std::pair<std::string, Results>> files;
    std::vector<SkippedFile> damaged;
    for (const std::string& name : names) {
        ResultsRead read = ResultsFile::read((fs::path(folder) / name).string());
        if (read.ok())
            files.emplace_back(name, std::move(read.results));
        else
            damaged.push_back({name, read.error});
    }
    ClassSummary summary = of(files);
    summary.unread = unread;
    summary.skipped.insert(summary.skipped.begin(), damaged.begin(), damaged.end());
    std::stable_sort(summary.skipped.begin(), summary.skipped.end(),
                     [](const SkippedFile& a, const SkippedFile& b) { return a.file < b.file; });
    return summary;
}

std::vector<std::vector<std::string>> ClassSummary::rows(Language language) const
{
    const bool french = language == Language::French;
    auto number = [&](double v, int decimals) { return std::isnan(v) ? std::string() : fixed(v, decimals, language); };
    std::vector<std::vector<std::string>> table;
    table.push_back(french ? std::vector<std::string>{"étape", "sorte", "réponses", "justes", "part juste",
                                                      "confiance moyenne des justes", "confiance moyenne des fausses",
                                                      "erreurs", "réponses données"}
                           : std::vector<std::string>{"step", "kind", "answers", "right", "share right",
                                                      "mean confidence of right", "mean confidence of wrong",
                                                      "mistakes", "answers given"});
    for (const StepSummary& s : perStep) {
        std::string mistakesCell;
        for (const auto& [mistake, n] : s.mistakes)
            mistakesCell += (mistakesCell.empty() ? "" : " | ") + mistakeName(mistake).in(language) + " : "
                + std::to_string(n);
        if (!french)
            for (std::size_t at; (at = mistakesCell.find(" : ")) != std::string::npos;)
                mistakesCell.replace(at, 3, ": ");
        std::string given;
        for (const Bin& bin : s.histogram)
            given += (given.empty() ? "" : " | ") + fixed(bin.low, 3, language) + (french ? " à " : " to ")
                + fixed(bin.high, 3, language) + (french ? " : " : ": ") + std::to_string(bin.count);
        for (const auto& [answer, n] : s.answers)
            given += (given.empty() ? "" : " | ") + answer + (french ? " : " : ": ") + std::to_string(n);
        // A step nobody answered says no kind: the results files name it with each answer.
        table.push_back({std::to_string(s.step + 1), s.answered ? kindWords(s.kind).in(language) : "",
                         std::to_string(s.answered), std::to_string(s.right),
                         number(s.answered ? s.shareRight() : std::nan(""), 3), number(s.meanConfidenceRight, 2),
                         number(s.meanConfidenceWrong, 2), mistakesCell, given});
    }
    return table;
}

std::string ClassSummary::csv(Language language) const
{
    const char separator = language == Language::French ? ';' : ',';
    std::string out;
    for (const std::vector<std::string>& row : rows(language)) {
        for (std::size_t c = 0; c < row.size(); ++c)
            out += (c ? std::string(1, separator) : std::string()) + cell(row[c], separator);
        out += "\n";
    }
    return out;
}

} // namespace activity
