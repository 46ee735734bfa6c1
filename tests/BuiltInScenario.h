#pragma once
// A built-in laboratory scenario, read as the program reads it.
#include "laboratory/BuiltInScenarios.h"

#include <gtest/gtest.h>

inline laboratory::Scenario builtInScenario(const QString& name)
{
    const laboratory::ReadResult read = laboratory::BuiltInScenarios::open(name);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.scenario.value_or(laboratory::Scenario{});
}
