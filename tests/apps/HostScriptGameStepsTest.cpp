/*
 * Feeds script texts built around await, if, repeat and drive steps to ParseHostScript with the
 * standard kinds and checks what comes back. A table pairs each text with its exact message, so
 * rewording a refusal, or changing the events or conditions it quotes, means editing the rows here
 * too. Two further tests cover nesting depth and script files read from the source tree.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale/HostScript.h"

namespace
{

// Rows of the table fill these fields by position, so their order must match the initialisers.
struct Case
{
    std::string name;
    std::string text;
    std::string reason;  // the whole one-line message; empty when the script parses
};

TEST(HostScriptGameStepsTest, GameStepsParseOrAreRefusedWithTheStepAndTheReason)
{
    // A fault inside a nested list is reported from the outside in, and each list counts its own
    // steps from 1: a press without a target inside a repeat reads "step 1 (repeat): field
    // "steps": step 1 (press): ...".
    const std::vector<Case> cases = {
        {"await a screen", R"([{"kind": "await", "screen": "StartScreen", "timeout": 60}])", ""},
        {"await any of two events", R"([{"kind": "await", "event": ["GameOver", "LevelComplete"]}])", ""},
        {"a nested repeat with a condition table",
         R"([{"kind": "repeat", "until": {"levelsDone": "all"}, "steps": [
              {"kind": "if", "popUp": "PopUpGDPR", "within": 30, "then": [{"kind": "press", "target": "A"}]},
              {"kind": "drive", "steer": 20}]}, {"kind": "quit"}])",
         ""},
        {"await without a condition", R"([{"kind": "await"}])",
         R"(step 1 (await): a condition is missing: one of "screen", "popUp", "element", "event", "stageEnd" and "levelsDone")"},
        {"two conditions", R"([{"kind": "await", "screen": "A", "popUp": "B"}])",
         R"(step 1 (await): use one of "screen", "popUp", "element", "event", "stageEnd" and "levelsDone")"},
        {"an unknown event", R"([{"kind": "await", "event": "Explode"}])",
         "step 1 (await): field \"event\" must name a game event (CountdownFinished, CountdownStarted, "
         "EndOfLevelReached, FuelRefilled, GameOver, GameStarted, HideFTUE, LevelComplete, LevelGenerated, "
         "RecoveredVehicle, Respawn, RestartedGame, ShowFTUE, StageComplete, TruckFlipped) or list them"},
        {"an empty event list", R"([{"kind": "await", "event": []}])",
         R"(step 1 (await): field "event" lists no event)"},
        {"stage end false", R"([{"kind": "await", "stageEnd": false}])",
         R"(step 1 (await): field "stageEnd" must be true)"},
        {"levels of none", R"([{"kind": "await", "levelsDone": 0}])",
         R"(step 1 (await): field "levelsDone" must be "all" or a whole number from 1 to 1000000)"},
        {"a repeat without an end", R"([{"kind": "repeat", "steps": []}])",
         R"(step 1 (repeat): a repeat needs "until" or "times")"},
        {"a repeat without steps", R"([{"kind": "repeat", "times": 2}])",
         R"(step 1 (repeat): field "steps" is missing)"},
        {"a bad step inside", R"([{"kind": "repeat", "times": 2, "steps": [{"kind": "press"}]}])",
         R"(step 1 (repeat): field "steps": step 1 (press): field "target" is missing)"},
        {"a misspelt field inside a condition table", R"([{"kind": "drive", "until": {"screen": "A", "scren": "B"}}])",
         R"(step 1 (drive): field "until": unknown field "scren")"},
        {"a condition that is not a table", R"([{"kind": "drive", "until": "StartScreen"}])",
         R"(step 1 (drive): field "until" must be a JSON object)"},
        {"then that is not a list", R"([{"kind": "if", "screen": "A", "then": {"kind": "back"}}])",
         R"(step 1 (if): field "then" must be a JSON list)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<HostScript> script = ParseHostScript(c.text, HostStepKinds::Standard(), error);
        // One empty reason stands for two demands: a script is returned, and the error text is
        // still empty after the success.
        EXPECT_EQ(script.has_value(), c.reason.empty());
        EXPECT_EQ(error, c.reason);
    }
}

TEST(HostScriptGameStepsTest, StepsNestedTooDeepAreRefusedNotRecursedWithoutEnd)
{
    std::string text = R"([{"kind": "back"}])";
    // Each wrapping repeat is valid by itself, with both "times" and "steps", so 40 of them around
    // one back step leave the depth as the sole ground for refusal.
    for (int i = 0; i < 40; ++i)
    {
        // Builds from the inside out: the first pass gives [{"kind": "repeat", "times": 1,
        // "steps": [{"kind": "back"}]}], which the next pass wraps whole.
        text = R"([{"kind": "repeat", "times": 1, "steps": )" + text + "}]";
    }
    std::string error;
    EXPECT_FALSE(ParseHostScript(text, HostStepKinds::Standard(), error).has_value());
    // Matches only part of the message, so the depth it quotes may change as long as 40 repeats
    // still exceed it.
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}

TEST(HostScriptGameStepsTest, TheShippedScriptsParse)
{
    // The names are listed by hand: another script added to that directory is not checked until
    // its name is added here.
    for (const char* name : {"full", "quick"})
    {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_TRUE(LoadHostScript(std::string(QV_SOURCE_DIR) + "/assets/Autoplay/" + name + ".json",
                                   HostStepKinds::Standard(), error)
                        .has_value())
            << error;
    }
}

}
