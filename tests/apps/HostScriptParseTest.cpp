/*
 * Checks how script text becomes a list of steps, and which message a refused text leaves behind.
 * Refusals are compared as whole strings, while accepted scripts are checked through each step's
 * description and its timing. One test also extends the table of kinds, to show that the parser
 * takes its kinds from the table it is handed.
 */
#include "apps/gorsedale/HostScript.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Returns no value on a refusal and leaves the message in error, which the callers compare or
// print.
std::optional<HostScript> Parse(const std::string& text, std::string& error)
{
    return ParseHostScript(text, HostStepKinds::Standard(), error);
}

// Unlike a table that mixes good and bad texts, every row here must be refused, so reason is never
// empty.
struct BadScript
{
    std::string name;
    std::string text;
    std::string reason;  // the whole one-line message
};

TEST(HostScriptParseTest, BadScriptsAreRefusedWithTheStepAndTheReason)
{
    const std::vector<BadScript> cases = {
        {"not JSON", "@", "the script is not readable JSON"},
        {"empty text", "", "the script is not readable JSON"},
        {"an object instead of a list", R"({"kind": "back"})", "the script must be a JSON list of steps"},
        {"a step that is not an object", R"([{"kind": "back"}, 3])", "step 2: a step must be a JSON object"},
        {"no kind", R"([{"target": "A"}])", R"(step 1: field "kind" is missing)"},
        {"a kind that is not text", R"([{"kind": 4}])", R"(step 1: field "kind" must be a non-empty text)"},
        {"an unknown kind", R"([{"kind": "jump"}])",
         R"(step 1: unknown kind "jump" (kinds: await, back, drag, drive, hold, if, pause, press, quit, release, repeat))"},
        {"a press without a target", R"([{"kind": "press"}])", R"(step 1 (press): field "target" is missing)"},
        {"a target of one coordinate", R"([{"kind": "hold", "target": [3]}])",
         R"(step 1 (hold): field "target" must be an object name or a screen point [x, y] within 1e+06 pixels)"},
        {"a target point out of range", R"([{"kind": "hold", "target": [3, 2e7]}])",
         R"(step 1 (hold): field "target" must be an object name or a screen point [x, y] within 1e+06 pixels)"},
        {"an empty target name", R"([{"kind": "press", "target": ""}])",
         R"(step 1 (press): field "target" must be an object name or a screen point [x, y] within 1e+06 pixels)"},
        {"a finger out of range", R"([{"kind": "press", "target": "A", "finger": 10}])",
         R"(step 1 (press): field "finger" must be a whole number from 0 to 9)"},
        {"a fractional frame count", R"([{"kind": "drag", "from": "A", "to": "B", "frames": 2.5}])",
         R"(step 1 (drag): field "frames" must be a whole number from 1 to 1000000)"},
        {"a drag without an end", R"([{"kind": "drag", "from": "A"}])", R"(step 1 (drag): field "to" is missing)"},
        {"a pause of no time", R"([{"kind": "pause", "seconds": 0}])",
         R"(step 1 (pause): field "seconds" must be a number above 0 up to 3.1536e+07)"},
        {"a pause given as text", R"([{"kind": "pause", "seconds": "2"}])",
         R"(step 1 (pause): field "seconds" must be a number above 0 up to 3.1536e+07)"},
        {"frame 0", R"([{"kind": "back", "frame": 0}])",
         R"(step 1 (back): field "frame" must be a whole number from 1 to 100000000)"},
        {"a negative wait", R"([{"kind": "back", "wait": -1}])",
         R"(step 1 (back): field "wait" must be a whole number from 0 to 100000000)"},
        {"a time-out of no frames", R"([{"kind": "back"}, {"kind": "press", "target": "A", "timeout": 0}])",
         R"(step 2 (press): field "timeout" must be a whole number from 1 to 100000000)"},
        {"two ways to begin", R"([{"kind": "back", "frame": 3, "waitSeconds": 1}])",
         R"(step 1 (back): use one of "frame", "wait" and "waitSeconds")"},
        {"a misspelt field", R"([{"kind": "press", "target": "A", "frmae": 3}])",
         R"(step 1 (press): unknown field "frmae")"},
        {"a field of another kind", R"([{"kind": "back", "target": "A"}])", R"(step 1 (back): unknown field "target")"},
        {"control characters in a name", "[{\"kind\": \"press\\u0007\"}]",
         "step 1: unknown kind \"press?\" (kinds: await, back, drag, drive, hold, if, pause, press, quit, release, "
         "repeat)"},
    };
    for (const BadScript& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared afresh for each row, so a message from an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(Parse(c.text, error).has_value());
        EXPECT_EQ(error, c.reason);
    }
}

TEST(HostScriptParseTest, StepsKeepTheirOrderTimingAndTargets)
{
    std::string error;
    // The six steps differ in how they begin: at a frame, after a wait in frames, after a wait in
    // seconds, or with no timing given. The checks below rely on their positions, so a step
    // inserted here shifts the indices.
    const std::optional<HostScript> script = Parse(R"([
        {"kind": "press", "target": "PlayButton", "timeout": 20, "holdFrames": 2},
        {"kind": "hold", "target": [10.5, 20], "frame": 30, "finger": 2},
        {"kind": "release", "finger": 2, "waitSeconds": 0.5},
        {"kind": "drag", "from": "Knob", "to": [300, 40], "frames": 8, "wait": 3},
        {"kind": "back"},
        {"kind": "pause", "seconds": 1.5}
    ])",
                                                   error);
    ASSERT_TRUE(script.has_value()) << error;
    std::vector<std::string> described;
    for (const HostScriptEntry& entry : script->steps)
    {
        // The kind is stored in the entry beside the step, so the text before the colon comes from
        // the parser and the rest from the step itself.
        described.push_back(entry.kind + ": " + entry.step->Describe());
    }
    // Numbers print without trailing zeros, and a finger is named only for the steps that set one
    // in the script.
    EXPECT_EQ(described, (std::vector<std::string>{
                             R"(press: press "PlayButton")",
                             "hold: hold (10.5, 20) with finger 2",
                             "release: release with finger 2",
                             R"(drag: drag "Knob" to (300, 40))",
                             "back: back",
                             "pause: pause 1.5 s",
                         }));
    EXPECT_EQ(script->steps[0].timing.timeoutFrames, 20);
    EXPECT_EQ(script->steps[1].timing.atFrame, 30);
    // The hold gives no "timeout", so it must fall back to the default rather than to zero.
    EXPECT_EQ(script->steps[1].timing.timeoutFrames, HostStepTiming::DEFAULT_TIMEOUT_FRAMES);
    // A wait in seconds becomes frames only when the frame length is known: 0.5 s at 1/60 s a
    // frame is 30 frames. The drag's "wait" of 3 is already in frames and stays 3.
    EXPECT_EQ(script->steps[2].timing.WaitFramesAt(1.0 / 60.0), 30);
    EXPECT_EQ(script->steps[3].timing.WaitFramesAt(1.0 / 60.0), 3);
    // A step without "frame" leaves atFrame empty; 0 could not be mistaken for a setting, as the
    // parser accepts frames from 1 only.
    EXPECT_FALSE(script->steps[4].timing.atFrame.has_value());
}

TEST(HostScriptParseTest, AKindAddedToTheTableIsParsedWithoutTheParserKnowingIt)
{
    class MarkStep : public HostScriptStep
    {
    public:
        explicit MarkStep(std::string label) : m_label(std::move(label)) {}
        std::string Describe() const override { return "mark " + m_label; }
        // Needed to make the class concrete; the test parses and describes the step but never
        // advances it.
        HostStepStatus Advance(HostStepContext&) override { return HostStepStatus::Done; }

    private:
        std::string m_label;
    };
    // A copy of the standard table, so the kind registered next exists in this object alone.
    HostStepKinds kinds = HostStepKinds::Standard();
    kinds.Register("mark", [](HostStepFields& fields) -> std::unique_ptr<HostScriptStep> {
        std::string label;
        // Require comes first so that an absent label is reported as missing; ReadText is then not
        // called. Returning nullptr makes the parser refuse the script, with "step 1 (mark): " put
        // before the reason.
        if (!fields.Require("label") || !fields.ReadText("label", label))
        {
            return nullptr;
        }
        return std::make_unique<MarkStep>(label);
    });

    std::string error;
    std::optional<HostScript> script =
        ParseHostScript(R"([{"kind": "mark", "label": "here", "wait": 2}, {"kind": "back"}])", kinds, error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->steps[0].step->Describe(), "mark here");
    // The factory never reads "wait": timing fields are handled by the parser for any kind,
    // including one it has not met before.
    EXPECT_EQ(script->steps[0].timing.waitFrames, 2);

    EXPECT_FALSE(ParseHostScript(R"([{"kind": "mark"}])", kinds, error).has_value());
    EXPECT_EQ(error, R"(step 1 (mark): field "label" is missing)");
    // Parse asks for the standard table again, where "mark" must still be unknown.
    EXPECT_FALSE(Parse(R"([{"kind": "mark", "label": "here"}])", error).has_value())
        << "the standard table is untouched";
}

TEST(HostScriptParseTest, AnEmptyListIsAScriptOfNoSteps)
{
    std::string error;
    // An empty list differs from empty text, which is refused as unreadable JSON: here a script is
    // returned and its steps are empty.
    const std::optional<HostScript> script = Parse("[]", error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_TRUE(script->steps.empty());
}

}
