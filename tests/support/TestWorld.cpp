/*
 * Sets up each test with the same random seed and a log sink that copies lines into the fixture,
 * then undoes the sink afterwards.
 */
#include "tests/support/TestWorld.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"

TestWorld::TestWorld() {
    engine::Prefs::Install(nullptr);
    engine::Random::Seed(1);
    _previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
        logLines.emplace_back(line);
        if (level == engine::LogLevel::Error)
            errorLines.emplace_back(line);
    });
}

TestWorld::~TestWorld() {
    // Shutdown comes first so that anything it logs still reaches the fixture's sink.
    runtime.Shutdown();
    engine::Log::SetSink(std::move(_previousSink));
}
