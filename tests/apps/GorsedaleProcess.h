#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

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
}
