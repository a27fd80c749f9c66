#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/engine/Application.h"
#include "support/TempDirectory.h"

namespace TestSupport {

// A fresh application for one test: its own temporary data and cache directories (removed
// afterwards), a fixed random seed, a fixed epoch clock and an error sink that records instead of
// printing. Step it by hand with a fixed delta.
//
// The fixture is strict about engine errors: when it ends (after the application is gone, so that
// errors of destruction hooks count too), every recorded error that the test neither declared with
// `ExpectError` nor took with `TakeErrors` fails the test with its text. A test that hands in its
// own `errorSink` answers for its errors itself.
class TestApp {
public:
    static constexpr double FRAME_SECONDS = 0.02;
    static constexpr int64_t EPOCH_MILLISECONDS = 1700000000000;  // 2023-11-14T22:13:20Z

    explicit TestApp(Platform::ApplicationConfig config = {})
    {
        if (config.dataDir.empty()) {
            config.dataDir = m_root / "data";
        }
        if (config.cacheDir.empty()) {
            config.cacheDir = m_root / "cache";
        }
        if (!config.epochMillisecondsClock) {
            config.epochMillisecondsClock = [] { return EPOCH_MILLISECONDS; };
        }
        if (!config.utcOffsetMinutes) {
            config.utcOffsetMinutes = [] { return 0; };
        }
        if (config.randomSeed == 0) {
            config.randomSeed = 12345;
        }
        if (!config.errorSink) {
            config.errorSink = [this](const std::string& text) { m_errors.push_back(text); };
        }
        m_app = std::make_unique<Platform::Application>(std::move(config));
    }

    ~TestApp()
    {
        m_app.reset();
        for (const std::string& error : m_errors) {
            const bool expected =
                std::any_of(m_expectedErrors.begin(), m_expectedErrors.end(),
                            [&error](const std::string& part) { return error.find(part) != std::string::npos; });
            if (!expected) {
                ADD_FAILURE() << "unexpected engine error: " << error;
            }
        }
    }

    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    Platform::Application& App() { return *m_app; }
    Platform::Application* operator->() { return m_app.get(); }

    // Runs `frames` frames of `deltaSeconds` each.
    void Step(int frames = 1, double deltaSeconds = FRAME_SECONDS) { m_app->StepFrames(frames, deltaSeconds); }

    const std::filesystem::path& Root() const { return m_root.Path(); }
    // Every error recorded so far, those already declared expected included.
    const std::vector<std::string>& Errors() const { return m_errors; }
    // Declares that errors containing `part` belong to the test, however many there are (none
    // included); the declaration holds for the rest of the fixture's life.
    void ExpectError(std::string part) { m_expectedErrors.push_back(std::move(part)); }
    // The errors recorded so far, handed to the caller to check and cleared from the fixture.
    std::vector<std::string> TakeErrors() { return std::exchange(m_errors, {}); }

private:
    TempDirectory m_root;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_expectedErrors;
    std::unique_ptr<Platform::Application> m_app;
};

}
