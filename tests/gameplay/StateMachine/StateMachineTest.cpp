/*
 * Checks StateMachine through a component that owns one and updates it every frame. SetState only
 * records a request, which the next update carries out, so the tests set a state, step the app,
 * and then compare the log of callbacks and the state time. DoorOwner writes that log, and Rig
 * hands it out piece by piece.
 */
#include "gameplay/StateMachine/StateMachine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::StateMachine;

// COUNT must stay last, as its value is the number of states given to the machine; a new state
// goes before it.
enum class Door
{
    OPEN,
    CLOSED,
    LOCKED,
    COUNT,
};

// An owner as a gameplay component would be: it runs its machine from its frame hook and logs
// every callback with the state time seen inside it.
class DoorOwner : public Platform::Component
{
public:
    StateMachine machine{Door::COUNT};
    std::vector<std::string> calls;
    std::vector<float> updateTimes;

    void OnCreated() override
    {
        Register(Door::OPEN, "open");
        Register(Door::CLOSED, "closed");
        // Registered with empty callbacks, so entering, updating and leaving it must work without
        // calling anything.
        machine.RegisterState(Door::LOCKED, {}, {}, {});
    }
    void OnFrame() override { machine.Update(); }

private:
    // The callbacks capture `this`, which holds because the machine is a member of the same owner.
    // `name` is copied, since the argument is gone by the time they run.
    void Register(Door state, const std::string& name)
    {
        machine.RegisterState(
            state, [this, name] { calls.push_back("enter " + name); },
            [this, name] {
                calls.push_back("update " + name);
                updateTimes.push_back(machine.GetStateTime());
            },
            [this, name] { calls.push_back("exit " + name); });
    }
};

struct Rig
{
    TestSupport::TestApp app;
    DoorOwner* owner = Platform::SceneObject::Create("Door")->AddComponent<DoorOwner>();

    // Swapping empties the log, so a check sees only the calls made since the previous take.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(owner->calls);
        return calls;
    }
};

TEST(StateMachineTest, WithoutAStateOnlyTimeIsCounted)
{
    Rig rig;
    rig.app.Step(3, 0.1);
    EXPECT_EQ(rig.owner->machine.GetState(), StateMachine::NO_STATE);
    EXPECT_NEAR(rig.owner->machine.GetStateTime(), 0.3f, 1e-5f);
    EXPECT_TRUE(rig.TakeCalls().empty());
}

TEST(StateMachineTest, ChangesRunExitEnterThenUpdateAtTheNextUpdate)
{
    Rig rig;
    StateMachine& machine = rig.owner->machine;

    machine.SetState(Door::OPEN);
    EXPECT_FALSE(machine.IsState(Door::OPEN)) << "carried out only at the next update";
    rig.app.Step(1, 0.1);
    EXPECT_EQ(rig.TakeCalls(), (std::vector<std::string>{"enter open", "update open"}));
    EXPECT_TRUE(machine.IsState(Door::OPEN));
    EXPECT_EQ(machine.GetLastState(), StateMachine::NO_STATE);
    // Enter and the first update share a frame, and the state time seen in that update is 0. Two
    // more steps of 0.1 then bring it to 0.2.
    EXPECT_EQ(rig.owner->updateTimes, (std::vector<float>{0.0f}));

    rig.app.Step(2, 0.1);
    EXPECT_NEAR(machine.GetStateTime(), 0.2f, 1e-5f);
    rig.TakeCalls();

    machine.SetState(Door::CLOSED);
    rig.app.Step(1, 0.1);
    EXPECT_EQ(rig.TakeCalls(), (std::vector<std::string>{"exit open", "enter closed", "update closed"}));
    EXPECT_EQ(machine.GetLastState(), static_cast<int>(Door::OPEN));
    EXPECT_EQ(machine.GetStateTime(), 0.0f);
}

// OPEN has run for 0.1 when the requests come. The second replaces the first and names the current
// state, so nothing is exited or entered, and the next step takes the time to 0.2.
TEST(StateMachineTest, OnlyTheLastRequestCountsAndTheCurrentStateIsNotReentered)
{
    Rig rig;
    StateMachine& machine = rig.owner->machine;
    machine.SetState(Door::OPEN);
    rig.app.Step(2, 0.1);
    rig.TakeCalls();

    machine.SetState(Door::CLOSED);
    machine.SetState(Door::OPEN);
    rig.app.Step(1, 0.1);
    EXPECT_EQ(rig.TakeCalls(), (std::vector<std::string>{"update open"}));
    EXPECT_NEAR(machine.GetStateTime(), 0.2f, 1e-5f) << "no re-entry, so the time goes on";
    EXPECT_EQ(machine.GetLastState(), StateMachine::NO_STATE);
}

TEST(StateMachineTest, StatesWithoutCallbacksAndRequestsFromCallbacks)
{
    Rig rig;
    StateMachine& machine = rig.owner->machine;
    machine.SetState(Door::LOCKED);
    rig.app.Step(1, 0.1);
    EXPECT_TRUE(machine.IsState(Door::LOCKED));
    EXPECT_TRUE(rig.TakeCalls().empty());

    // A request made inside an enter callback waits for the next update.
    machine.RegisterState(Door::CLOSED, [&machine] { machine.SetState(Door::OPEN); }, {}, {});
    machine.SetState(Door::CLOSED);
    rig.app.Step(1, 0.1);
    EXPECT_TRUE(machine.IsState(Door::CLOSED));
    EXPECT_EQ(machine.GetLastState(), static_cast<int>(Door::LOCKED));
    // The request from the enter callback has to survive the end of the change that ran it. This
    // step carries it out, and since the new CLOSED callbacks log nothing, only the open calls
    // appear.
    rig.app.Step(1, 0.1);
    EXPECT_TRUE(machine.IsState(Door::OPEN));
    EXPECT_EQ(rig.TakeCalls(), (std::vector<std::string>{"enter open", "update open"}));
}

// The running callback overwrites its own entry, so the machine must keep it alive until it
// returns. The first of the three steps runs the original, the other two its replacement, hence 2.
TEST(StateMachineTest, ACallbackMayReplaceItsOwnRegistration)
{
    Rig rig;
    StateMachine& machine = rig.owner->machine;
    int replacedRuns = 0;
    machine.RegisterState(Door::OPEN, {},
                          [&machine, &replacedRuns] {
                              machine.RegisterState(Door::OPEN, {}, [&replacedRuns] { ++replacedRuns; }, {});
                          },
                          {});
    machine.SetState(Door::OPEN);
    rig.app.Step(3, 0.1);
    EXPECT_EQ(replacedRuns, 2);
}

}
