/*
 * Drives a ContactTracker by hand, with made-up ids and touches and no physics world, and checks
 * the contact events it gives out. A step is BeginStep, then AddTouch or RepeatPair calls, then
 * EndStep, which fills a vector with events. An event's phase comes from comparing the pairs of
 * this step with those of the step before, so each test keeps one tracker through its steps and
 * their order matters. Small helpers build the input, while the recycling test runs its own step
 * so as to hand the same vector back each time.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/ContactTracker.h"

namespace
{

using namespace Platform;

// The second field is 1 for every id made here, so these ids differ and sort by their index alone.
PhysicsColliderId Id(uint32_t index)
{
    return PhysicsColliderId{index, 1};
}

// Only the normal varies. The test that has to tell two points of a pair apart builds its
// ContactPoints itself.
ContactPoint Point(glm::vec3 normal)
{
    return ContactPoint{glm::vec3(0.0f), normal, -0.01f};
}

// Runs one whole step and returns its events in a vector of their own. EndStep thus starts from an
// empty vector here, and events kept from an earlier step are not overwritten by a later one.
std::vector<ContactEvent> Step(ContactTracker& tracker, const std::function<void(ContactTracker&)>& touches)
{
    tracker.BeginStep();
    touches(tracker);
    std::vector<ContactEvent> events;
    tracker.EndStep(events);
    return events;
}

TEST(ContactTracker, ManyPointsOfOnePairMakeOneEntrySeenFromTheLowerId)
{
    ContactTracker tracker;
    const auto events = Step(tracker, [](ContactTracker& t) {
        // Reported from the higher id's side: normals and impulses turn round.
        t.AddTouch(Id(5), Id(2), false, Point({0, 1, 0}), glm::vec3(0, 2, 0), glm::vec3(1, 0, 0));
        t.AddTouch(Id(2), Id(5), false, Point({0, -1, 0}), glm::vec3(0, -3, 0), glm::vec3(-1, 0, 0));
    });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Enter);
    EXPECT_EQ(events[0].first, Id(2));
    EXPECT_EQ(events[0].second, Id(5));
    // The first touch is turned to (0, -2, 0); the second is already seen from id 2 and adds (0,
    // -3, 0), which makes -5. Without the turn the sum would be 2 - 3 = -1.
    EXPECT_EQ(events[0].impulse, glm::vec3(0, -5, 0));
    // Both touches give this velocity once turned. Unlike the impulse it is not summed, which
    // would make -2.
    EXPECT_EQ(events[0].relativeVelocity, glm::vec3(-1, 0, 0));
    ASSERT_EQ(events[0].points.size(), 2u);
    EXPECT_EQ(events[0].points[0].normal, glm::vec3(0, -1, 0));
    EXPECT_EQ(events[0].points[1].normal, glm::vec3(0, -1, 0));
}

TEST(ContactTracker, PhasesFollowEachPairAcrossSteps)
{
    ContactTracker tracker;
    auto touchAB = [](ContactTracker& t) { t.AddTouch(Id(1), Id(2), false, Point({0, 1, 0}), {}, {}); };
    // Carries a point and an impulse of 9 so that the checks below can show that a trigger event
    // drops both.
    auto touchAC = [](ContactTracker& t) { t.AddTouch(Id(1), Id(3), true, Point({0, 1, 0}), glm::vec3(9), {}); };

    auto events = Step(tracker, [&](ContactTracker& t) { touchAB(t); });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Enter);

    events = Step(tracker, [&](ContactTracker& t) { touchAB(t); touchAC(t); });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, ContactPhase::Stay);
    EXPECT_EQ(events[1].phase, ContactPhase::Enter);
    EXPECT_TRUE(events[1].isTrigger);
    EXPECT_EQ(events[1].impulse, glm::vec3(0.0f));
    EXPECT_TRUE(events[1].points.empty());

    // Pair 1-2 is left out here. Its exit is sorted in with the other events, so it comes before
    // the stay of pair 1-3.
    events = Step(tracker, [&](ContactTracker& t) { touchAC(t); });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    EXPECT_EQ(events[0].second, Id(2));
    EXPECT_EQ(events[1].phase, ContactPhase::Stay);

    events = Step(tracker, [](ContactTracker&) {});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    EXPECT_TRUE(events[0].isTrigger);

    // An exit is given once: the step before reported it, so another empty step yields nothing and
    // the tracker holds no pair.
    EXPECT_TRUE(Step(tracker, [](ContactTracker&) {}).empty());
    EXPECT_EQ(tracker.PairCount(), 0u);
}

TEST(ContactTracker, EventsComeOutInPairOrderWhateverTheTouchOrder)
{
    ContactTracker tracker;
    const auto events = Step(tracker, [](ContactTracker& t) {
        // With the lower id first, the touches are 4-9, 1-7 and 1-4. Sorted by first id and then
        // by second, they come out as 1-4, 1-7, 4-9.
        t.AddTouch(Id(9), Id(4), false, Point({0, 1, 0}), {}, {});
        t.AddTouch(Id(1), Id(7), false, Point({0, 1, 0}), {}, {});
        t.AddTouch(Id(4), Id(1), false, Point({0, 1, 0}), {}, {});
    });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, Id(1));
    EXPECT_EQ(events[0].second, Id(4));
    EXPECT_EQ(events[1].first, Id(1));
    EXPECT_EQ(events[1].second, Id(7));
    EXPECT_EQ(events[2].first, Id(4));
    EXPECT_EQ(events[2].second, Id(9));
}

TEST(ContactTracker, APairThatTurnsIntoATriggerLeavesAndEntersAgain)
{
    ContactTracker tracker;
    Step(tracker, [](ContactTracker& t) { t.AddTouch(Id(1), Id(2), false, Point({0, 1, 0}), {}, {}); });
    // The ids are the same as in the step before, but a solid contact and a trigger do not
    // continue each other as a stay. One pair therefore gives two events in one step: the exit
    // with the old kind, then the enter with the new.
    const auto events =
        Step(tracker, [](ContactTracker& t) { t.AddTouch(Id(1), Id(2), true, Point({0, 1, 0}), {}, {}); });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    EXPECT_FALSE(events[0].isTrigger);
    EXPECT_EQ(events[1].phase, ContactPhase::Enter);
    EXPECT_TRUE(events[1].isTrigger);
}

// Events are handed back to the tracker at each step and refilled, the last one first; none may
// carry anything of the event it was before. Each step below opens with an event that takes the
// storage of one with more points.
TEST(ContactTracker, RecycledEventsCarryOnlyTheirOwnPointsAndImpulse)
{
    ContactTracker tracker;
    // Outlives the steps, so EndStep gets the last step's events back in it. The Step helper would
    // pass an empty vector and leave the reuse untested.
    std::vector<ContactEvent> events;
    auto step = [&](const std::function<void(ContactTracker&)>& touches) {
        tracker.BeginStep();
        touches(tracker);
        tracker.EndStep(events);
    };
    step([](ContactTracker& t) {
        for (int i = 0; i < 3; ++i)
        {
            t.AddTouch(Id(2), Id(3), false, Point({0, 1, 0}), glm::vec3(0, 1, 0), glm::vec3(0, -4, 0));
        }
    });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].points.size(), 3u);

    step([](ContactTracker& t) {
        t.AddTouch(Id(1), Id(2), false, Point({1, 0, 0}), glm::vec3(2, 0, 0), {});
        t.AddTouch(Id(2), Id(3), false, Point({0, 1, 0}), glm::vec3(0, 1, 0), {});
        t.AddTouch(Id(2), Id(3), false, Point({0, 1, 0}), glm::vec3(0, 1, 0), {});
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, ContactPhase::Enter);
    ASSERT_EQ(events[0].points.size(), 1u);
    EXPECT_EQ(events[0].points[0].normal, glm::vec3(1, 0, 0));
    EXPECT_EQ(events[0].impulse, glm::vec3(2, 0, 0));
    // The touch gave no velocity, so a -4 along y here would be a remnant of the event of the
    // first step.
    EXPECT_EQ(events[0].relativeVelocity, glm::vec3(0.0f));
    EXPECT_EQ(events[1].phase, ContactPhase::Stay);
    EXPECT_EQ(events[1].points.size(), 2u);
    EXPECT_EQ(events[1].impulse, glm::vec3(0, 2, 0));

    // The pair of ids 1 and 2 turns into a trigger: its exit, then a trigger enter that must have
    // neither points nor impulse, then the exit of the other pair.
    step([](ContactTracker& t) { t.AddTouch(Id(1), Id(2), true, Point({0, 1, 0}), glm::vec3(7), glm::vec3(1)); });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    // Pair 1-2 had one point and an impulse of 2 in the step before; its exit repeats neither.
    EXPECT_TRUE(events[0].points.empty());
    EXPECT_EQ(events[0].impulse, glm::vec3(0.0f));
    EXPECT_EQ(events[1].phase, ContactPhase::Enter);
    EXPECT_TRUE(events[1].isTrigger);
    EXPECT_TRUE(events[1].points.empty());
    EXPECT_EQ(events[1].impulse, glm::vec3(0.0f));
    EXPECT_EQ(events[2].phase, ContactPhase::Exit);
    EXPECT_EQ(events[2].first, Id(2));
    EXPECT_EQ(events[2].relativeVelocity, glm::vec3(0.0f));
}

// A pair asleep on both sides takes its touches of the last step again instead of reading them.
TEST(ContactTracker, ARepeatedPairStaysWithTheTouchesOfTheStepBefore)
{
    ContactTracker tracker;
    Step(tracker, [](ContactTracker& t) {
        // Both touches of this pair come from id 7's side, so the turned impulses sum to -(1 + 2)
        // = -3 along y. Their velocities differ, 3 along z and then 9 on every axis; the event
        // keeps the first, turned to -3 along z.
        t.AddTouch(Id(7), Id(2), false, ContactPoint{glm::vec3(1), glm::vec3(0, 1, 0), -0.01f}, glm::vec3(0, 1, 0),
                   glm::vec3(0, 0, 3));
        t.AddTouch(Id(3), Id(4), false, Point({0, 1, 0}), {}, {});
        t.AddTouch(Id(7), Id(2), false, ContactPoint{glm::vec3(2), glm::vec3(0, 1, 0), -0.02f}, glm::vec3(0, 2, 0),
                   glm::vec3(9));
    });
    const std::vector<ContactEvent> first = Step(tracker, [](ContactTracker& t) {
        EXPECT_TRUE(t.RepeatPair(Id(2), Id(7)));
        // Asked again in the same step (from the other side), it adds nothing more.
        EXPECT_TRUE(t.RepeatPair(Id(7), Id(2)));
        EXPECT_FALSE(t.RepeatPair(Id(1), Id(9))) << "a pair that did not touch has nothing to repeat";
        t.AddTouch(Id(3), Id(4), false, Point({0, 1, 0}), {}, {});
    });
    ASSERT_EQ(first.size(), 2u);
    const ContactEvent& repeated = first[0];
    EXPECT_EQ(repeated.phase, ContactPhase::Stay);
    EXPECT_EQ(repeated.first, Id(2));
    EXPECT_EQ(repeated.second, Id(7));
    // Two points and not four, and below an impulse of -3 and not -6, show that the second
    // RepeatPair call added nothing.
    ASSERT_EQ(repeated.points.size(), 2u);
    EXPECT_EQ(repeated.points[0].point, glm::vec3(1));
    EXPECT_EQ(repeated.points[1].point, glm::vec3(2));
    EXPECT_EQ(repeated.points[1].normal, glm::vec3(0, -1, 0));
    EXPECT_EQ(repeated.impulse, glm::vec3(0, -3, 0));
    EXPECT_EQ(repeated.relativeVelocity, glm::vec3(0, 0, -3));
    EXPECT_EQ(first[1].phase, ContactPhase::Stay);

    // Repeating a repeat gives the same again; once it is no longer repeated, it exits.
    const std::vector<ContactEvent> second = Step(tracker, [](ContactTracker& t) { t.RepeatPair(Id(2), Id(7)); });
    // Pair 3-4 was neither touched nor repeated in this step, so its exit stands beside the stay
    // of the repeated pair.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].phase, ContactPhase::Stay);
    EXPECT_EQ(second[0].points.size(), 2u);
    EXPECT_EQ(second[0].impulse, glm::vec3(0, -3, 0));
    EXPECT_EQ(second[1].phase, ContactPhase::Exit);
    EXPECT_EQ(second[1].first, Id(3));

    const std::vector<ContactEvent> third = Step(tracker, [](ContactTracker&) {});
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].phase, ContactPhase::Exit);
    EXPECT_EQ(tracker.PairCount(), 0u);
}

// With id 3 on both sides there is no partner to report, so the step gives no event at all.
TEST(ContactTracker, ATouchOfAColliderWithItselfIsIgnored)
{
    ContactTracker tracker;
    EXPECT_TRUE(Step(tracker, [](ContactTracker& t) {
                    t.AddTouch(Id(3), Id(3), false, Point({0, 1, 0}), {}, {});
                }).empty());
}

}
