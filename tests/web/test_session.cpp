// The browser page's session: what it hands the page is what the desktop
// shows — the command line's events table, the window's table for every
// observer and physics, the reader's messages — and bad input leaves the
// scenario shown as it was.
#include "web/Session.h"

#include "web/CoreText.h"

#include "desktop/LaboratoryEvents.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabText.h"
#include "laboratory/BuiltInScenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using laboratory::Physics;
using web::Session;

namespace {

Session opened(const std::string& name)
{
    Session session;
    EXPECT_EQ(session.open(name), "") << name;
    return session;
}

// The desktop window's table for the same experiment, frame and language.
std::string windowTable(const laboratory::Scenario& scenario, Physics physics, int frame)
{
    const laboratory::Experiment experiment(scenario, physics);
    LabEventsModel model;
    model.show(&experiment, frame);
    return model.toTsv().toStdString();
}

laboratory::Scenario scenarioOf(const Session& session)
{
    const laboratory::ReadResult read =
        laboratory::ScenarioReader::fromJson(web::modelBytes(session.scenarioFile()));
    EXPECT_TRUE(read.ok()) << web::utf8(read.error);
    return read.scenario.value_or(laboratory::Scenario{});
}

} // namespace

TEST(WebSession, EventsTsvIsTheCommandLinesForEveryBuiltIn)
{
    for (const std::string& name : Session::builtIns()) {
        const Session session = opened(name);
        const LaboratoryEvents::Answer desktop = LaboratoryEvents::table(QString::fromStdString(name), "fr");
        ASSERT_TRUE(desktop.error.isEmpty()) << name;
        EXPECT_EQ(session.eventsTsv(), desktop.text.toStdString()) << name;
    }
}

TEST(WebSession, TableIsTheWindowsForEveryFrameAndPhysics)
{
    for (const std::string& name : Session::builtIns()) {
        Session session = opened(name);
        const laboratory::Scenario scenario = scenarioOf(session);
        for (Physics physics : {Physics::Einstein, Physics::Galilee}) {
            session.setPhysics(physics);
            for (int frame = 0; frame < int(scenario.frames.size()); ++frame) {
                session.chooseFrame(frame);
                EXPECT_EQ(session.tableTsv(), windowTable(scenario, physics, frame))
                    << name << " frame " << frame << (physics == Physics::Galilee ? " Galileo" : "");
            }
        }
    }
}

TEST(WebSession, QuantitiesAreSetAsTheCommandLineSetsThem)
{
    Session session = opened("jumeaux");
    const auto state = session.state();
    ASSERT_FALSE(state["quantities"].empty());
    const std::string name = state["quantities"][0]["name"];
    const double min = state["quantities"][0]["min"], max = state["quantities"][0]["max"];
    const double value = (min + max) / 2;
    session.chooseFrame(1);
    session.setTime(session.state()["times"]["to"].get<double>() / 2);
    const double time = session.time();
    EXPECT_EQ(session.setQuantity(name, value), "");
    const LaboratoryEvents::Answer desktop =
        LaboratoryEvents::table("jumeaux", "fr", {{web::modelText(name), value}});
    EXPECT_EQ(session.eventsTsv(), desktop.text.toStdString());
    // The observer and the time stay (the time within the new span).
    EXPECT_EQ(session.frame(), 1);
    const auto times = session.state()["times"];
    EXPECT_DOUBLE_EQ(session.time(), std::clamp(time, times["from"].get<double>(), times["to"].get<double>()));

    // Out of its limits, or no such quantity: the reader's message, nothing changes.
    const std::string before = session.eventsTsv();
    const laboratory::ReadResult refused =
        laboratory::ScenarioReader::withValues(scenarioOf(session), {{web::modelText(name), max + 1}});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(session.setQuantity(name, max + 1), web::utf8(refused.error));
    EXPECT_NE(session.setQuantity("nothing-of-the-kind", 1), "");
    EXPECT_EQ(session.eventsTsv(), before);
}

TEST(WebSession, ARefusedFileGivesTheReadersMessageAndKeepsTheScenario)
{
    Session session = opened("doppler");
    const std::string before = session.eventsTsv();
    const std::string files[] = {"", "{", "[]", "{\"title\": 3}", std::string(2 * 1024 * 1024, ' '),
                                 std::string(100000, '[')};
    for (const std::string& file : files) {
        const laboratory::ReadResult read = laboratory::ScenarioReader::fromJson(web::modelBytes(file));
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(session.open(file), web::utf8(read.error)) << file.substr(0, 20);
        EXPECT_EQ(session.eventsTsv(), before);
    }
    // A word that names no built-in: the message says which exist.
    EXPECT_EQ(session.open("jumeau"), web::utf8(laboratory::BuiltInScenarios::load(web::modelText("jumeau")).error));
    EXPECT_EQ(session.eventsTsv(), before);
}

TEST(WebSession, ObserverTimeAndWordsAsTheWindowWritesThem)
{
    Session session = opened("train-einstein");
    session.setFreeBeta(0.6);
    auto state = session.state();
    EXPECT_EQ(state["frame"], -1);
    EXPECT_EQ(state["betaSpoken"], "β = 0,60 ; γ = 1,25");
    EXPECT_EQ(state["betaText"], "β = 0,60   γ = 1,250");
    EXPECT_EQ(state["observerSaid"], "Observateur : β libre, β = 0,60, γ = 1,25");
    session.setLanguage(laboratory::Language::English);
    EXPECT_EQ(session.state()["betaSpoken"], "β = 0.60; γ = 1.25");

    session.setFreeBeta(2);
    EXPECT_DOUBLE_EQ(session.beta(), Session::MaxBeta);
    session.setFreeBeta(std::nan(""));
    EXPECT_DOUBLE_EQ(session.beta(), Session::MaxBeta);

    const auto times = session.state()["times"];
    session.setTime(1e300);
    EXPECT_DOUBLE_EQ(session.time(), times["to"].get<double>());
    session.restart();
    EXPECT_DOUBLE_EQ(session.time(), times["from"].get<double>());
    session.step(1);
    EXPECT_DOUBLE_EQ(session.time(), times["from"].get<double>() + session.state()["step"].get<double>());
    EXPECT_FALSE(session.advance(1e9));
    EXPECT_DOUBLE_EQ(session.time(), times["to"].get<double>());
}

TEST(WebSession, DiagramLinesAreTheObserversWorldlines)
{
    for (Physics physics : {Physics::Einstein, Physics::Galilee}) {
        Session session = opened("train-einstein");
        session.setPhysics(physics);
        session.chooseFrame(1);
        const auto diagram = session.diagram();
        int light = 0, trainEnds = 0;
        for (const auto& line : diagram["lines"]) {
            const auto& points = line["points"];
            ASSERT_GE(points.size(), 2u);
            const double dt = points.back()[0].get<double>() - points.front()[0].get<double>();
            const double dx = points.back()[1].get<double>() - points.front()[1].get<double>();
            if (line["kind"] == "light" && physics == Physics::Einstein) {
                ++light;
                EXPECT_NEAR(std::abs(dx), std::abs(dt), 1e-9); // at c for every observer
            }
            if (line["kind"] == "train") {
                ++trainEnds;
                EXPECT_NEAR(dx, 0, 1e-9); // the train rests in frame 1
            }
        }
        if (physics == Physics::Einstein) {
            EXPECT_GT(light, 0);
        }
        EXPECT_GT(trainEnds, 0);
        // Every event within the spans the diagram covers.
        for (const auto& e : diagram["events"]) {
            EXPECT_GE(e["t"].get<double>(), diagram["times"]["from"].get<double>());
            EXPECT_LE(e["t"].get<double>(), diagram["times"]["to"].get<double>());
        }
    }
}

TEST(WebSession, NumbersAreWrittenAsTheWindowWritesThem)
{
    const double values[] = {0, -0.004, 0.005, -0.5, 1.005, 2.675, 999.995, 1234.5, -98765.4321, 1e6, 0.125, 3e-7};
    for (laboratory::Language language : {laboratory::Language::French, laboratory::Language::English})
        for (double value : values) {
            EXPECT_EQ(web::number(value, language), labtext::number(value, language).toStdString()) << value;
            for (int decimals : {0, 1, 2, 3})
                EXPECT_EQ(web::fixed(value, decimals, language), labtext::fixed(value, decimals, language).toStdString())
                    << value << " to " << decimals;
        }
}
