#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/LoopbackBackend.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace GorsedaleTest
{

struct RunResult
{
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the host on the data directory with `arguments` after its own. The host's cache goes under
// the system's temporary directory, so that is pointed into the test's own.
inline RunResult RunGorsedale(const StartupTest::DataDir& dir, const std::string& arguments)
{
    const std::filesystem::path root = dir.Data().parent_path();
    const std::string command = "TMPDIR='" + root.string() + "' '" + QV_GORSEDALE_PATH + "' --data-dir '" +
                                dir.Data().string() + "' " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return result;
    }
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
    {
        result.output += buffer.data();
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The value of the host summary line `name: value`, or "(absent)" when the line is not there.
inline std::string SummaryValue(const std::string& output, const std::string& name)
{
    const std::string prefix = "\n" + name + ": ";
    const std::string text = "\n" + output;
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
    {
        return "(absent)";
    }
    const std::size_t start = at + prefix.size();
    return text.substr(start, text.find('\n', start) - start);
}

// A back-end started apart from the host, as `gorsedale-backend --port N` would run it, that keeps
// the log lines of the requests it answered; `Run` runs the host against it.
class SeparateBackend
{
public:
    explicit SeparateBackend(GorsedaleBackend::LoopbackBackendOptions options = {})
    {
        options.log = [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(m_logMutex);
            m_log.push_back(line);
        };
        m_backend.emplace(std::move(options));
        m_started = m_backend->Start(m_error);
    }
    SeparateBackend(const SeparateBackend&) = delete;
    SeparateBackend& operator=(const SeparateBackend&) = delete;

    ::testing::AssertionResult Started() const
    {
        return m_started ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << m_error;
    }
    GorsedaleBackend::LoopbackBackend& Server() { return *m_backend; }
    std::string BaseAddress() const { return m_backend->BaseAddress(); }

    // Runs the host on `dir` with `--backend` naming this back-end, then `arguments`.
    RunResult Run(const StartupTest::DataDir& dir, const std::string& arguments) const
    {
        return RunGorsedale(dir, "--backend " + BaseAddress() + " " + arguments);
    }

    // Stops answering; the log is complete from here on.
    void Stop() { m_backend->Stop(); }
    bool Logged(const std::string& line)
    {
        const std::lock_guard<std::mutex> lock(m_logMutex);
        return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
    }

private:
    // Declared before the back-end, so that the log outlives the answers it still writes while
    // stopping.
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
    std::optional<GorsedaleBackend::LoopbackBackend> m_backend;
    bool m_started = false;
    std::string m_error;
};
}
