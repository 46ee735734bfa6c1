// A folder of 1,000 results files of a ten-step activity (numbers, orders
// and choices, some with a mistake, names and times of their own), written
// once; then the class summary read from it three times, the first run and
// the slowest reported beside the goal of 2 s.
#include "ActivityBench.h"

#include "activity/ClassSummary.h"
#include "activity/ResultsFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace activity;

namespace {

constexpr int Files = 1000;
constexpr int Steps = 10;

Results student(int n)
{
    Results r;
    r.student = "Élève n° " + std::to_string(n);
    r.scenario = "train-einstein";
    r.activity = {"Le train d'Einstein", "Einstein's train"};
    r.steps = Steps;
    for (int step = 0; step < Steps; ++step) {
        StepResult s;
        s.step = step;
        s.kind = step % 3 == 0 ? Kind::Number : step % 3 == 1 ? Kind::Order : Kind::Choice;
        const unsigned mix = unsigned(n * 2654435761u + unsigned(step) * 40503u);
        s.right = mix % 3 != 0;
        if (s.kind == Kind::Number)
            s.answer.number = 2.5 + (mix % 97) / 10.0;
        else if (s.kind == Kind::Order)
            s.answer.ranks = {int(mix % 2), int(mix / 2 % 2), 1};
        else
            s.answer.choice = int(mix % 4);
        if (!s.right && mix % 2)
            s.mistake = s.kind == Kind::Order ? Mistake::OrderOfReceptions : Mistake::Reception;
        s.confidence = 1 + int(mix % 5);
        s.seconds = 5 + mix % 120;
        s.tries = 1 + int(mix % 3);
        r.answers.push_back(s);
    }
    return r;
}

} // namespace

void activityRows()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "kestravo_bench: no temporary folder for the results files\n");
        return;
    }
    for (int n = 0; n < Files; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "/eleve-%04d%s", n, ResultsFile::suffix);
        std::ofstream(dir.path().toStdString() + name, std::ios::binary) << ResultsFile::toJson(student(n));
    }
    double worst = 0;
    double first = 0;
    std::size_t students = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ClassSummary summary = ClassSummary::ofFolder(dir.path().toStdString());
        const double ms = timer.nsecsElapsed() / 1e6;
        students = summary.students.size();
        if (run == 0)
            first = ms;
        worst = std::max(worst, ms);
    }
    std::printf("%-34s %9.2f ms first %9.2f ms worst (goal 2000 ms): %s, %zu students x %d steps\n",
                "class summary of 1000 results", first, worst, worst <= 2000 && students == Files ? "met" : "NOT MET",
                students, Steps);
}
