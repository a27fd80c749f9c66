/*
 * Adds steps that react to the game: waiting for a condition, branching, looping, driving and
 * quitting. ReadCondition turns fields into a HostCondition, which the steps then test frame by
 * frame against HostGameWatch or the located elements. The lists inside "if" and "repeat" are held
 * by NestedSteps; each start gives a HostScriptRunner of its own, which AdvanceRound moves on by
 * one frame whenever the outer step advances. Failures and quit requests travel outwards the same
 * way, from the inner runner to the context of the step that holds it.
 */
#include "apps/gorsedale/HostGameSteps.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/gorsedale/HostGameWatch.h"
#include "apps/gorsedale/HostScript.h"
#include "apps/gorsedale/HostScriptRunner.h"
#include "apps/gorsedale/HostStepKinds.h"
#include "platform/input/InputService.h"

namespace
{

// Steps inside steps, at most this deep, so that a hostile script cannot exhaust the stack.
constexpr int32_t MAX_NESTING = 12;
// Limits both the "times" of a repeat and a "levelsDone" count. It has to fit an int32_t, since
// ReadCondition narrows to that type after checking against it.
constexpr int32_t MAX_ROUNDS = 1000000;
constexpr int32_t MAX_WITHIN_FRAMES = 1000000;
constexpr double MAX_STEER_PIXELS = 2000.0;
constexpr double MAX_STEER_SECONDS = 3600.0;
// Where the throttle finger goes when the wheel is not there: low on a 1080 x 1920 screen, clear
// of the HUD's buttons.
constexpr glm::vec2 DEFAULT_DRIVE_POINT{540.0f, 560.0f};
constexpr const char* WHEEL_OBJECT = "SteeringWheel";
// Frames the throttle finger stays up under a first-time hint.
constexpr int32_t HINT_RELEASE_FRAMES = 45;

// How many nested lists are being parsed on this thread right now. Parse functions take no depth
// argument, so this is how an inner NestedSteps::Read learns how deep it is.
thread_local int32_t t_nesting = 0;

// Borrows the target's own wording, so that a name in a condition reads like a target in the other
// steps.
std::string Quoted(const std::string& text)
{
    return HostTarget{text, {}}.Describe();
}

// A test that can be asked again on any frame. Screen, PopUp, Element and LevelsDone look at the
// state of the moment and can turn false again, except as the level count only grows; Event and
// StageEnd ask whether something was raised since a given frame. Screen, PopUp and Element need
// one entry in `names`, as names[0] is read unchecked. A default-built condition means stage end,
// which DriveStep uses.
struct HostCondition
{
    enum class Kind
    {
        Screen,
        PopUp,
        Event,
        StageEnd,
        Element,
        LevelsDone,
    };
    Kind kind = Kind::StageEnd;
    std::vector<std::string> names;  // screen, pop-up, element or events
    int32_t levels = 0;              // for LevelsDone; 0 means "all"

    std::string Describe() const
    {
        switch (kind)
        {
        case Kind::Screen:
            return "screen " + Quoted(names[0]);
        case Kind::PopUp:
            return "pop-up " + Quoted(names[0]);
        case Kind::Element:
            return "element " + Quoted(names[0]);
        case Kind::StageEnd:
            return "stage end";
        case Kind::LevelsDone:
            return levels == 0 ? std::string("all levels done") : std::to_string(levels) + " levels done";
        case Kind::Event:
            break;
        }
        std::string text = "event";
        for (const std::string& name : names)
        {
            // Addresses are compared rather than texts, so a name listed twice still gets its " or
            // " the second time: "event A or A".
            text += (&name == &names.front() ? " " : " or ") + name;
        }
        return text;
    }

    // `since` matters to Event and StageEnd only; the other kinds ignore it.
    bool Holds(HostStepContext& context, int32_t since) const
    {
        const HostGameWatch& watch = HostGameWatch::Instance();
        switch (kind)
        {
        case Kind::Screen:
            return HostGameWatch::ReadTopScreen() == names[0];
        case Kind::PopUp:
            return HostGameWatch::ReadTopPopUp() == names[0];
        case Kind::Element:
            // A plain look at this moment: an element that cannot be located makes the condition
            // false and does not fail the step.
            return context.Locate(HostTarget{names[0], {}}).has_value();
        case Kind::LevelsDone:
            // At least, not exactly: with levels 3, a count of 4 holds too. For "all" the target
            // is asked from the watch at each check.
            return watch.LevelsCompleted() >= (levels == 0 ? watch.LevelTarget() : levels);
        case Kind::StageEnd:
            // One of the three is enough, so a game over ends the wait just as a completed stage
            // does.
            return watch.RaisedSince("StageComplete", since) || watch.RaisedSince("LevelComplete", since) ||
                   watch.RaisedSince("GameOver", since);
        case Kind::Event:
            for (const std::string& name : names)
            {
                if (watch.RaisedSince(name, since))
                {
                    return true;
                }
            }
            return false;
        }
        return false;
    }
};

const char* const CONDITION_FIELDS = "one of \"screen\", \"popUp\", \"element\", \"event\", \"stageEnd\" and "
                                     "\"levelsDone\"";

// Unknown names are refused while parsing, with the known ones listed, because a misspelt event
// would otherwise show up only as a wait that runs out.
bool ReadEventName(HostStepFields& fields, const Dynamic& value, std::vector<std::string>& out)
{
    if (!value.IsString() || !HostGameWatch::IsEventName(value.AsString()))
    {
        std::string known;
        for (const std::string& name : HostGameWatch::EventNames())
        {
            known += (known.empty() ? "" : ", ") + name;
        }
        return fields.Fail("field \"event\" must name a game event (" + known + ") or list them");
    }
    out.emplace_back(value.AsString());
    return true;
}

// Reads the one condition among the fields; `required` makes its absence an error.
bool ReadCondition(HostStepFields& fields, std::optional<HostCondition>& out, bool required)
{
    using Kind = HostCondition::Kind;
    // Counted by presence before any value is read, so two conditions are refused whatever they
    // contain, and the reads below can share one `condition` without overwriting each other.
    int32_t given = 0;
    for (const char* field : {"screen", "popUp", "element", "event", "stageEnd", "levelsDone"})
    {
        given += fields.Has(field) ? 1 : 0;
    }
    if (given > 1)
    {
        return fields.Fail(std::string("use ") + CONDITION_FIELDS);
    }
    if (given == 0)
    {
        // With `required` false, absence succeeds and leaves `out` empty.
        return !required || fields.Fail(std::string("a condition is missing: ") + CONDITION_FIELDS);
    }
    HostCondition condition;
    for (const auto& [field, kind] :
         {std::pair{"screen", Kind::Screen}, std::pair{"popUp", Kind::PopUp}, std::pair{"element", Kind::Element}})
    {
        std::string name;
        if (!fields.ReadText(field, name))
        {
            return false;
        }
        if (!name.empty())
        {
            condition.kind = kind;
            condition.names = {name};
        }
    }
    if (const Dynamic* event = fields.ReadValue("event"))
    {
        condition.kind = Kind::Event;
        // A single name and a list fill the same vector, and one bad item refuses the whole list.
        if (const DynamicList* list = event->AsList())
        {
            for (const Dynamic& item : *list)
            {
                if (!ReadEventName(fields, item, condition.names))
                {
                    return false;
                }
            }
        }
        else if (!ReadEventName(fields, *event, condition.names))
        {
            return false;
        }
        if (condition.names.empty())
        {
            return fields.Fail("field \"event\" lists no event");
        }
    }
    if (const Dynamic* stageEnd = fields.ReadValue("stageEnd"))
    {
        // False is refused because no kind here can express "the stage has not ended".
        if (!stageEnd->IsBool() || !stageEnd->AsBool())
        {
            return fields.Fail("field \"stageEnd\" must be true");
        }
        condition.kind = Kind::StageEnd;
    }
    if (const Dynamic* levels = fields.ReadValue("levelsDone"))
    {
        condition.kind = Kind::LevelsDone;
        const bool all = levels->IsString() && levels->AsString() == "all";
        const int64_t count = levels->AsInt64(0);
        // The range is checked on the 64-bit value before it is narrowed, so 4294967297 is refused
        // instead of wrapping to 1.
        if (!all && (!levels->IsInteger() || count < 1 || count > MAX_ROUNDS))
        {
            return fields.Fail("field \"levelsDone\" must be \"all\" or a whole number from 1 to " +
                               std::to_string(MAX_ROUNDS));
        }
        condition.levels = all ? 0 : static_cast<int32_t>(count);
    }
    out = std::move(condition);
    return true;
}

// Reads a nested condition table such as "until": {"popUp": "PopUpLastChance"}, refusing fields
// it does not know.
bool ReadConditionTable(HostStepFields& fields, const char* name, std::optional<HostCondition>& out)
{
    const DynamicTable* table = nullptr;
    if (!fields.ReadTable(name, table) || table == nullptr)
    {
        // No table and no error means the optional field was left out: the result is true and
        // `out` stays empty. With an error recorded the result is false.
        return table != nullptr || fields.Error().empty();
    }
    HostStepFields inner(*table);
    if (!ReadCondition(inner, out, true))
    {
        return fields.Fail(std::string("field \"") + name + "\": " + inner.Error());
    }
    // The nested table has a HostStepFields of its own, so its unread fields are looked for here,
    // and its errors are copied to the outer fields with the outer field's name in front.
    if (std::optional<std::string> unread = inner.FirstUnread())
    {
        return fields.Fail(std::string("field \"") + name + "\": unknown field " + *unread);
    }
    return true;
}

// A list of steps held by a step: kept as data and parsed afresh for each round, since a step
// object runs once. Parsed once at load so that a bad inner step fails the script there.
class NestedSteps
{
public:
    bool Read(HostStepFields& fields, const char* name)
    {
        const DynamicList* list = nullptr;
        if (!fields.ReadList(name, list))
        {
            return false;
        }
        // A missing list is accepted and leaves Present() false. For "then" and "else" that means
        // nothing to do; ParseRepeat demands its list with Require first.
        if (list == nullptr)
        {
            return true;
        }
        // Parsing a script starts at 0, so twelve lists inside one another pass and the thirteenth
        // is refused before its steps are looked at.
        if (t_nesting >= MAX_NESTING)
        {
            return fields.Fail("steps are nested deeper than " + std::to_string(MAX_NESTING));
        }
        m_steps = *list;
        m_present = true;
        std::string error;
        // The parsed script is dropped; only success or the error text counts here.
        if (!Parse(error))
        {
            return fields.Fail(std::string("field \"") + name + "\": " + error);
        }
        return true;
    }

    bool Present() const { return m_present; }

    // A runner for one round from the step's current frame; none (with `error` set) when the
    // steps no longer parse.
    std::unique_ptr<HostScriptRunner> Start(HostStepContext& context, int32_t firstFrame, const std::string& name,
                                            std::string& error) const
    {
        // Called from a step's Advance, outside any parsing, so the nesting count starts from 0
        // again. What lies below this list is shallower than the tree that passed at load, so the
        // depth limit does not trip here.
        std::optional<HostScript> script = Parse(error);
        if (!script)
        {
            return nullptr;
        }
        return std::make_unique<HostScriptRunner>(context.App(), std::move(*script), context.FrameSeconds(),
                                                  context.BackgroundSpender(), firstFrame, name);
    }

private:
    std::optional<HostScript> Parse(std::string& error) const
    {
        // Raised just around the call, because the Read of an inner list runs inside it; without
        // the matching decrement, lists side by side would count as nested.
        ++t_nesting;
        std::optional<HostScript> script = ParseHostSteps(m_steps, HostStepKinds::Standard(), error);
        --t_nesting;
        return script;
    }

    DynamicList m_steps;
    bool m_present = false;
};

// Runs one round of nested steps within a step's frame: Running while they run, Done when they
// finished (or asked to quit, which the step passes on), Failed with their failure.
HostStepStatus AdvanceRound(HostStepContext& context, HostScriptRunner& runner)
{
    // The runner gets the frame number of the whole run, not the count within this step, in line
    // with the first frame it was started with.
    runner.BeforeFrame(context.Frame());
    // Failure is asked about first, so a failed round is not taken for a finished one.
    if (runner.HasFailed())
    {
        return context.Fail(runner.Failure());
    }
    if (runner.QuitRequested())
    {
        context.RequestQuit();
        return HostStepStatus::Done;
    }
    return runner.IsFinished() ? HostStepStatus::Done : HostStepStatus::Running;
}

class AwaitStep final : public HostScriptStep
{
public:
    explicit AwaitStep(HostCondition condition) : m_condition(std::move(condition)) {}

    std::string Describe() const override { return "await " + m_condition.Describe(); }

    HostStepStatus Advance(HostStepContext& context) override
    {
        // Events count from the context's SinceFrame(), not from this call, so one raised between
        // two checks is not missed.
        if (m_condition.Holds(context, context.SinceFrame()))
        {
            return HostStepStatus::Done;
        }
        // The condition is tested before the time limit, so it may still come true on the last
        // frame. With a timeout of 3, the calls at step frames 0 and 1 wait and the one at 2
        // fails.
        if (context.FramesInStep() + 1 < context.TimeoutFrames())
        {
            return HostStepStatus::Running;
        }
        return context.Fail("no " + m_condition.Describe() + " within " + std::to_string(context.TimeoutFrames()) +
                            " frames");
    }

private:
    HostCondition m_condition;
};

// Decides once: after a branch has started, the condition is not looked at again, even if it
// changes while the branch runs.
class IfStep final : public HostScriptStep
{
public:
    IfStep(HostCondition condition, int32_t withinFrames, NestedSteps then, NestedSteps otherwise)
        : m_condition(std::move(condition)), m_withinFrames(withinFrames), m_then(std::move(then)),
          m_else(std::move(otherwise))
    {
    }

    std::string Describe() const override { return "if " + m_condition.Describe(); }

    HostStepStatus Advance(HostStepContext& context) override
    {
        if (!m_branch)
        {
            const bool holds = m_condition.Holds(context, context.SinceFrame());
            // "else" is taken only when the time is up. A `within` of 1 decides at step frame 0; a
            // `within` of 30 keeps testing up to step frame 29. A condition that holds earlier
            // starts "then" at once.
            if (!holds && context.FramesInStep() + 1 < m_withinFrames)
            {
                return HostStepStatus::Running;
            }
            const NestedSteps& chosen = holds ? m_then : m_else;
            if (!chosen.Present())
            {
                return HostStepStatus::Done;
            }
            std::string error;
            // The branch counts from the frame after SinceFrame(), not from the current one, so
            // the frames spent waiting for the condition belong to its range. Its first advance
            // follows below in the same frame.
            m_branch = chosen.Start(context, context.SinceFrame() + 1, holds ? "then step" : "else step", error);
            if (!m_branch)
            {
                return context.Fail(error);
            }
        }
        return AdvanceRound(context, *m_branch);
    }

private:
    HostCondition m_condition;
    int32_t m_withinFrames;
    NestedSteps m_then;
    NestedSteps m_else;
    std::unique_ptr<HostScriptRunner> m_branch;
};

// Runs its list round after round, with a fresh runner for each. The end conditions are tested
// between rounds only, so a round that has begun is not cut short by "until".
class RepeatStep final : public HostScriptStep
{
public:
    RepeatStep(std::optional<HostCondition> until, int32_t times, NestedSteps steps)
        : m_until(std::move(until)), m_times(times), m_steps(std::move(steps))
    {
    }

    std::string Describe() const override
    {
        return "repeat" + (m_until ? " until " + m_until->Describe() : std::string()) +
               (m_times > 0 ? " at most " + std::to_string(m_times) + " times" : std::string());
    }

    HostStepStatus Advance(HostStepContext& context) override
    {
        if (!m_round)
        {
            // Tested before the first round too, so a condition that already holds gives no rounds
            // at all. Events count from the start of the whole repeat, so one raised early in a
            // round still ends the loop afterwards. With m_times 2, rounds 1 and 2 run and the
            // third visit finds m_rounds at 2 and is done; 0 means no limit.
            if ((m_until && m_until->Holds(context, context.SinceFrame())) || (m_times > 0 && m_rounds >= m_times))
            {
                return HostStepStatus::Done;
            }
            std::string error;
            // The first round counts from where the repeat itself began, later ones from the frame
            // after the previous round ended.
            m_round = m_steps.Start(context, m_rounds == 0 ? context.SinceFrame() + 1 : m_nextFirst,
                                    "round " + std::to_string(m_rounds + 1) + " step", error);
            if (!m_round)
            {
                return context.Fail(error);
            }
            ++m_rounds;
        }
        const HostStepStatus status = AdvanceRound(context, *m_round);
        // A quit comes back as Done with the request set on the context; returning here keeps it
        // from being taken for the end of an ordinary round.
        if (status == HostStepStatus::Failed || context.QuitRequested())
        {
            return status;
        }
        if (status == HostStepStatus::Done)
        {
            m_round.reset();
            // The next round, or the final check, comes with the next call, so a round takes at
            // least one frame and an empty or instant list cannot loop within a single one.
            m_nextFirst = context.Frame() + 1;
        }
        // The limit covers all rounds together, and it is also checked on the frame in which a
        // round ends.
        if (context.FramesInStep() + 1 >= context.TimeoutFrames())
        {
            return context.Fail("not done within " + std::to_string(context.TimeoutFrames()) + " frames after " +
                                std::to_string(m_rounds) + " rounds");
        }
        return HostStepStatus::Running;
    }

private:
    std::optional<HostCondition> m_until;
    int32_t m_times;
    NestedSteps m_steps;
    std::unique_ptr<HostScriptRunner> m_round;
    int32_t m_rounds = 0;
    int32_t m_nextFirst = 1;
};

// Holds finger 0 down as the throttle and sways it for steering. On each call the finger is either
// lifted (end, pop-up or hint), put down, or moved; m_down says whether this step has put it down.
class DriveStep final : public HostScriptStep
{
public:
    DriveStep(std::optional<HostCondition> until, HostTarget at, double steerPixels, double steerSeconds)
        : m_until(std::move(until)), m_at(std::move(at)), m_steerPixels(steerPixels), m_steerSeconds(steerSeconds)
    {
    }

    std::string Describe() const override
    {
        return "drive until " + (m_until ? m_until->Describe() : std::string("stage end or pop-up"));
    }

    HostStepStatus Advance(HostStepContext& context) override
    {
        Platform::InputService& input = context.Input();
        // Without "until", a default condition stands in, which is stage end.
        const bool ended = m_until ? m_until->Holds(context, context.SinceFrame())
                                   : HostCondition{}.Holds(context, context.SinceFrame());
        // Any pop-up ends the step, even when "until" has not been met, so Done alone does not
        // tell a script that its condition came true.
        const bool popUp = HostGameWatch::ReadTopPopUp() != "none";
        // A first-time hint that slows the game while the throttle is held asks the player to let
        // go: the finger comes up for a moment, as a player's would.
        if (HostGameWatch::Instance().RaisedSince("ShowFTUE", context.Frame() - 1))
        {
            // Seen at step frame 100, the hint keeps the finger up to frame 144, and from 145 it
            // may go down again. A further hint in that time moves the end on.
            m_liftedUntil = context.FramesInStep() + HINT_RELEASE_FRAMES;
        }
        const bool lifted = context.FramesInStep() < m_liftedUntil;
        if (ended || popUp || lifted)
        {
            // m_down guards a finger that an earlier step left held: if the drive ends on its
            // first call, that finger is not lifted.
            if (m_down && input.GetFinger(0))
            {
                input.QueueUp(input.Finger(0).position, 0);
            }
            // A pop-up takes the touches: the script deals with it, then drives on.
            if (ended || popUp)
            {
                return HostStepStatus::Done;
            }
            // Makes the first call after the lift go through the branch that puts the finger down.
            m_down = false;
        }
        else if (!m_down || !input.GetFinger(0))
        {
            // Also after the game reset the input (as it does when an advert ends): a player would
            // put the finger back down.
            const std::optional<glm::vec2> wheel = context.Locate(HostTarget{WHEEL_OBJECT, {}});
            // The wheel wins over "at" whenever it can be located; "at" comes next, then the
            // default point.
            const std::optional<glm::vec2> at = context.Locate(m_at);
            m_origin = wheel ? *wheel : at.value_or(DEFAULT_DRIVE_POINT);
            input.QueueDown(m_origin, 0);
            m_down = true;
            // Restarting the clock with every down makes the sway begin at offset 0, so the finger
            // does not jump on its first move.
            m_downFrame = context.FramesInStep();
        }
        else if (m_steerPixels > 0.0)
        {
            const double seconds = (context.FramesInStep() - m_downFrame) * context.FrameSeconds();
            // A sine around the down point: with 200 pixels and 4 seconds, the x offset is 200
            // after 1 second, 0 after 2 and -200 after 3. It is added to m_origin rather than to
            // the last position, so offsets do not pile up.
            const double offset = m_steerPixels * std::sin(2.0 * std::numbers::pi * seconds / m_steerSeconds);
            input.QueueMove(m_origin + glm::vec2(static_cast<float>(offset), 0.0f), 0);
        }
        // Frames with the finger lifted for a hint count towards the limit as well.
        if (context.FramesInStep() + 1 >= context.TimeoutFrames())
        {
            return context.Fail("no " + (m_until ? m_until->Describe() : std::string("stage end")) + " within " +
                                std::to_string(context.TimeoutFrames()) + " frames");
        }
        return HostStepStatus::Running;
    }

private:
    std::optional<HostCondition> m_until;
    HostTarget m_at;
    double m_steerPixels;
    double m_steerSeconds;
    bool m_down = false;
    int32_t m_downFrame = 0;
    int32_t m_liftedUntil = 0;
    glm::vec2 m_origin{0.0f};
};

class QuitStep final : public HostScriptStep
{
public:
    std::string Describe() const override { return "quit"; }

    HostStepStatus Advance(HostStepContext& context) override
    {
        // Only leaves a request on the context. Inside nested steps, AdvanceRound repeats it for
        // the enclosing step.
        context.RequestQuit();
        return HostStepStatus::Done;
    }
};

std::unique_ptr<HostScriptStep> ParseAwait(HostStepFields& fields)
{
    std::optional<HostCondition> condition;
    if (!ReadCondition(fields, condition, true))
    {
        return nullptr;
    }
    return std::make_unique<AwaitStep>(std::move(*condition));
}

// The condition stands among the step's own fields here, while repeat and drive take theirs from a
// nested "until" table.
std::unique_ptr<HostScriptStep> ParseIf(HostStepFields& fields)
{
    std::optional<HostCondition> condition;
    int32_t within = 1;
    NestedSteps then;
    NestedSteps otherwise;
    if (!ReadCondition(fields, condition, true) || !fields.ReadWhole("within", within, 1, MAX_WITHIN_FRAMES) ||
        !then.Read(fields, "then") || !otherwise.Read(fields, "else"))
    {
        return nullptr;
    }
    return std::make_unique<IfStep>(std::move(*condition), within, std::move(then), std::move(otherwise));
}

std::unique_ptr<HostScriptStep> ParseRepeat(HostStepFields& fields)
{
    std::optional<HostCondition> until;
    // Since the field accepts 1 and up, 0 can only mean that "times" was left out.
    int32_t times = 0;
    NestedSteps steps;
    if (!fields.Require("steps") || !steps.Read(fields, "steps") || !ReadConditionTable(fields, "until", until) ||
        !fields.ReadWhole("times", times, 1, MAX_ROUNDS))
    {
        return nullptr;
    }
    // Without either there would be nothing but the timeout to end the loop, so this is refused at
    // load.
    if (!until && times == 0)
    {
        fields.Fail("a repeat needs \"until\" or \"times\"");
        return nullptr;
    }
    return std::make_unique<RepeatStep>(std::move(until), times, std::move(steps));
}

std::unique_ptr<HostScriptStep> ParseDrive(HostStepFields& fields)
{
    std::optional<HostCondition> until;
    // A target made of a point with no name, so a drive without "at" still has a place for the
    // finger.
    HostTarget at{{}, DEFAULT_DRIVE_POINT};
    double steer = 0.0;
    double steerSeconds = 4.0;
    if (!ReadConditionTable(fields, "until", until) || !fields.ReadTarget("at", at) ||
        !fields.ReadNumber("steer", steer, 0.0, MAX_STEER_PIXELS) ||
        !fields.ReadNumber("steerSeconds", steerSeconds, 0.0, MAX_STEER_SECONDS, true))
    {
        return nullptr;
    }
    return std::make_unique<DriveStep>(std::move(until), std::move(at), steer, steerSeconds);
}

std::unique_ptr<HostScriptStep> ParseQuit(HostStepFields&)
{
    return std::make_unique<QuitStep>();
}

}

// Steps of these kinds may stand inside one another's lists, as nested lists are parsed with
// HostStepKinds::Standard().
void RegisterGameSteps(HostStepKinds& kinds)
{
    kinds.Register("await", ParseAwait);
    kinds.Register("if", ParseIf);
    kinds.Register("repeat", ParseRepeat);
    kinds.Register("drive", ParseDrive);
    kinds.Register("quit", ParseQuit);
}
