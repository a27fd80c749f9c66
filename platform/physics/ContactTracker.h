#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace Platform
{

// Turns the touches found in each step into one event per collider pair: Enter the first step a
// pair touches, Stay while it goes on, Exit the first step it no longer does. Events come out
// ordered by pair, so that dispatch order never depends on the solver's internals. A collider that
// is destroyed or leaves the world simply stops touching, so its partners get their Exit.
//
// Storage is kept from step to step (the touches, the pairs and the events' point lists), so a run
// of steps that touches no more than an earlier one did allocates nothing.
class ContactTracker
{
public:
    // Forgets the touches gathered for the step in progress.
    void BeginStep();

    // One touching point of colliders a and b. `point.normal` points from b towards a; the
    // impulse is the solver's impulse on a; the velocity is a's minus b's at the point. A pair's
    // velocity is that of its first touch in the step: the velocities of later touches are not
    // read.
    void AddTouch(PhysicsColliderId a, PhysicsColliderId b, bool isTrigger, const ContactPoint& point,
                  glm::vec3 impulseOnA, glm::vec3 relativeVelocity);

    // Repeats for the step in progress every touch that colliders a and b made in the last step,
    // for a pair known not to have changed since (both sides asleep all along); false, and
    // nothing added, when the last step had no such pair. A pair is repeated once per step.
    bool RepeatPair(PhysicsColliderId a, PhysicsColliderId b);

    // Replaces what `out` holds with this step's events and keeps this step's pairs for the next
    // one. The events `out` held are recycled (see Recycle).
    void EndStep(std::vector<ContactEvent>& out);

    // Empties `events`, keeping their storage for the events of a later EndStep.
    void Recycle(std::vector<ContactEvent>& events);

    // Forgets every pair without reporting Exits.
    void Clear();

    size_t PairCount() const { return m_previous.size(); }

private:
    using Key = std::pair<PhysicsColliderId, PhysicsColliderId>;

    struct Touch
    {
        bool isTrigger = false;
        ContactPoint point;
        glm::vec3 impulse{0.0f};
        glm::vec3 relativeVelocity{0.0f};
    };

    // Touches of one pair that came one after another: m_touches[begin, end).
    struct Run
    {
        Key key;
        uint32_t begin = 0;
        uint32_t end = 0;
    };

    // A pair of one step: its runs are m_runs[begin, end) once they are sorted.
    struct Pair
    {
        Key key;
        bool isTrigger = false;
        bool repeated = false; // a pair of the last step whose touches this step has taken again
        uint32_t begin = 0;
        uint32_t end = 0;
    };

    ContactEvent& NextEvent(std::vector<ContactEvent>& out);
    void AddTouchEvent(std::vector<ContactEvent>& out, const Pair& pair, ContactPhase phase);
    void AddExitEvent(std::vector<ContactEvent>& out, const Pair& pair);

    std::vector<Touch> m_touches; // in the order they came
    std::vector<Run> m_runs;
    std::vector<Touch> m_previousTouches; // the last step's, which its pairs point into
    std::vector<Run> m_previousRuns;
    std::vector<Pair> m_previous; // by key
    std::vector<Pair> m_current;  // by key
    std::vector<ContactEvent> m_spare;
};

// Inline: the step calls it once per contact point.
inline void ContactTracker::AddTouch(PhysicsColliderId a, PhysicsColliderId b, bool isTrigger, const ContactPoint& point,
                                     glm::vec3 impulseOnA, glm::vec3 relativeVelocity)
{
    if (a == b)
    {
        return;
    }
    const auto index = static_cast<uint32_t>(m_touches.size());
    // Filled field by field where it will stay; building the touch aside and copying it in costs
    // more than the rest of the call.
    Touch& touch = m_touches.emplace_back();
    touch.isTrigger = isTrigger;
    touch.point = point;
    touch.impulse = impulseOnA;
    touch.relativeVelocity = relativeVelocity;
    if (b < a)
    {
        std::swap(a, b);
        touch.point.normal = -touch.point.normal;
        touch.impulse = -touch.impulse;
        touch.relativeVelocity = -touch.relativeVelocity;
    }
    const Key key{a, b};
    if (!m_runs.empty() && m_runs.back().key == key && m_runs.back().end == index)
    {
        ++m_runs.back().end;
    }
    else
    {
        m_runs.push_back(Run{key, index, index + 1});
    }
}

}
