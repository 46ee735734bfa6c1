// Whatever the bytes, the scenario reader answers with a scenario or a
// message, and what it accepts can be computed, tabled and written back:
// the experiment in both physics (the laboratory switches between them), its
// events table sorted by every frame and written out as text, and the
// writer's JSON read again into the same scenario; an activity's answer key.

#include "QuietQt.h"

#include "activity/Judge.h"
#include "laboratory/ActivityKey.h"
#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "scenario fuzzer: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

void computeAndTable(const laboratory::Scenario& scenario, laboratory::Physics physics)
{
    const laboratory::Experiment experiment(scenario, physics);
    laboratory::EventsTable table(experiment, laboratory::Language::English);
    if (table.rows().size() != experiment.events().size())
        fail("the events table does not hold every event");
    for (int frame = 0; frame < int(experiment.frames().size()); ++frame)
        table.sortByTime(frame);
    table.sortAsListed();
    if (table.toTsv().isEmpty())
        fail("the events table writes no text");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The reader's messages go through tr(); Qt wants its application object.
    quietQtWarnings();
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const laboratory::ReadResult read = laboratory::ScenarioReader::fromJson(json);
    if (!read.ok()) {
        if (read.error.isEmpty())
            fail("a refused scenario came without a message");
        return 0;
    }
    if (!read.error.isEmpty())
        fail("an accepted scenario came with a message:", read.error);
    const laboratory::Scenario& scenario = *read.scenario;

    const laboratory::ReadResult again = laboratory::ScenarioReader::fromJson(laboratory::ScenarioWriter::toJson(scenario));
    if (!again.ok())
        fail("the writer's JSON of an accepted scenario is refused:", again.error);
    if (!(*again.scenario == scenario))
        fail("the writer's JSON reads back into another scenario");

    computeAndTable(scenario, laboratory::Physics::Einstein);
    computeAndTable(scenario, laboratory::Physics::Galilee);
    // Every step of an activity is computed, or says why it cannot be, and judged.
    if (scenario.activity) {
        const laboratory::ActivityKey key(scenario);
        for (const activity::Step& step : scenario.activity->steps) {
            const activity::Expected expected = key.expected(step);
            if (!expected.ok() && expected.problem.en.empty())
                fail("a step that cannot be computed says nothing");
            activity::Answer answer;
            answer.ranks.assign(step.events.size(), 0);
            activity::Judge::judge(step, expected, answer);
        }
    }
    return 0;
}
