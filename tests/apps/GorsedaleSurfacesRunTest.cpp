#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;

// The number on the summary line `name: value`; -1 when the line is absent.
long long SummaryNumber(const std::string& output, const std::string& name)
{
    const std::string prefix = "\n" + name + ": ";
    const std::size_t at = ("\n" + output).find(prefix);
    if (at == std::string::npos)
    {
        return -1;
    }
    return std::stoll(output.substr(at + prefix.size() - 1));
}

// The deformation theme's first stage with finger 0 held after the start: the surfaces along the
// drive are built, those left behind unloaded, and only the window's meshes stay alive.
TEST(GorsedaleSurfacesRunTest, HoldingTheThrottleOnAQuarryStageStreamsItsSurfaces)
{
    StartupTest::DataDir dir;
    const std::filesystem::path script = dir.Data().parent_path() / "drive.json";
    std::filesystem::create_directories(script.parent_path());
    std::ofstream(script) << R"([
        {"kind": "press", "target": "GDPRTickButton"},
        {"kind": "press", "target": "GDPRAcceptButton"},
        {"kind": "press", "target": "GDPRCloseButton"},
        {"kind": "press", "target": "PlayButton", "wait": 30},
        {"kind": "hold", "target": [540, 700], "finger": 0, "wait": 200}
    ])";
    const RunResult result =
        RunGorsedale(dir, "--backend offline --frames 1500 --start-at 1:0 --input-script '" + script.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("\ninput script: 5 steps done"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\nsaved pair: 1:0"), std::string::npos) << result.output;
    const long long built = SummaryNumber(result.output, "surfaces built");
    const long long unloaded = SummaryNumber(result.output, "surfaces unloaded");
    const long long live = SummaryNumber(result.output, "surface meshes live");
    EXPECT_GT(built, 3) << result.output;
    EXPECT_GT(unloaded, 0) << result.output;
    // A render and a collider mesh for each surface of the window, at most: seven tiles.
    EXPECT_GT(live, 0) << result.output;
    EXPECT_LE(live, 2 * 7) << result.output;
}

}
