#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace Platform
{

// Turns the touches found in each step into one event per collider pair: Enter the first step a
// pair touches, Stay while it goes on, Exit the first step it no longer does. Events come out
// ordered by pair, so that dispatch order never depends on the solver's internals. A collider that
// is destroyed or leaves the world simply stops touching, so its partners get their Exit.
class ContactTracker
{
public:
    // Forgets the touches gathered for the step in progress.
    void BeginStep();

    // One touching point of colliders a and b. `point.normal` points from b towards a; the
    // impulse is the solver's impulse on a; the velocity is a's minus b's at the point.
    void AddTouch(PhysicsColliderId a, PhysicsColliderId b, bool isTrigger, const ContactPoint& point,
                  glm::vec3 impulseOnA, glm::vec3 relativeVelocity);

    // Appends this step's events to `out` and keeps this step's pairs for the next one.
    void EndStep(std::vector<ContactEvent>& out);

    // Forgets every pair without reporting Exits.
    void Clear();

    size_t PairCount() const { return m_previous.size(); }

private:
    using Key = std::pair<PhysicsColliderId, PhysicsColliderId>;

    struct Pair
    {
        bool isTrigger = false;
        glm::vec3 impulse{0.0f};
        glm::vec3 relativeVelocity{0.0f};
        std::vector<ContactPoint> points;
    };

    std::map<Key, Pair> m_previous;
    std::map<Key, Pair> m_current;
};

}
