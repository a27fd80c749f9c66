#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;
using GorsedaleTest::SummaryValue;

// The size of the first off-screen image the run made: the one start-up applied.
std::string FirstImage(const std::string& output)
{
    const std::string line = "creating new RT, size: width = ";
    const std::size_t at = output.find(line);
    if (at == std::string::npos)
    {
        return "(none)";
    }
    const std::size_t start = at + line.size();
    return output.substr(start, output.find('\n', start) - start);
}

// Host frame times drive the render size and tree distance; each run starts from what the last one
// on the same data directory saved.
TEST(GorsedaleQualityRunTest, RenderSizeAndTreeDistanceCarryOverFromRunToRun)
{
    struct Run
    {
        const char* arguments;
        const char* firstImage;  // what start-up applied
        const char* renderSize;  // what the run left
        const char* treeDistance;
    };
    // 40 frames a second step the image up to the full screen; 10 step it back to half and bring the
    // trees in by 10 every half second; 20 sit between the thresholds and change nothing, run after
    // run.
    const std::vector<Run> runs = {
        {"--dt 0.025", "540 height = 960", "1080x1920", "280"},
        {"--dt 0.1 --frames 100", "1080 height = 1920", "540x960", "100"},
        {"--dt 0.05", "540 height = 960", "540x960", "100"},
        {"--dt 0.05", "540 height = 960", "540x960", "100"},
    };
    StartupTest::DataDir dir;
    std::string qualityLevel;
    for (const Run& run : runs)
    {
        const RunResult result = RunGorsedale(dir, std::string("--backend offline ") + run.arguments);
        ASSERT_EQ(result.exitCode, 0) << run.arguments << "\n" << result.output;
        EXPECT_EQ(FirstImage(result.output), run.firstImage) << run.arguments << "\n" << result.output;
        EXPECT_EQ(SummaryValue(result.output, "render size"), run.renderSize) << run.arguments;
        EXPECT_EQ(SummaryValue(result.output, "tree distance"), run.treeDistance) << run.arguments;
        // Graphics memory above the threshold: the level is the platform's own, the same every run.
        const std::string level = SummaryValue(result.output, "quality level");
        EXPECT_NE(level, "(absent)");
        EXPECT_NE(level, "0") << run.arguments;
        if (qualityLevel.empty())
        {
            qualityLevel = level;
        }
        EXPECT_EQ(level, qualityLevel) << run.arguments;
    }
}

}
