#include "platform/physics/ContactTracker.h"

namespace Platform
{

void ContactTracker::BeginStep()
{
    m_current.clear();
}

void ContactTracker::AddTouch(PhysicsColliderId a, PhysicsColliderId b, bool isTrigger, const ContactPoint& point,
                              glm::vec3 impulseOnA, glm::vec3 relativeVelocity)
{
    if (a == b)
    {
        return;
    }
    ContactPoint seen = point;
    if (b < a)
    {
        std::swap(a, b);
        seen.normal = -seen.normal;
        impulseOnA = -impulseOnA;
        relativeVelocity = -relativeVelocity;
    }
    auto [it, inserted] = m_current.try_emplace(Key{a, b});
    Pair& pair = it->second;
    if (inserted)
    {
        pair.isTrigger = isTrigger;
        pair.relativeVelocity = relativeVelocity;
    }
    // A pair is solid only if every part of it is; a trigger touch never pushes.
    pair.isTrigger = pair.isTrigger || isTrigger;
    if (!pair.isTrigger)
    {
        pair.impulse += impulseOnA;
        pair.points.push_back(seen);
    }
    else
    {
        pair.impulse = glm::vec3(0.0f);
        pair.points.clear();
    }
}

void ContactTracker::EndStep(std::vector<ContactEvent>& out)
{
    auto exitOf = [](const Key& key, const Pair& pair) {
        ContactEvent event;
        event.phase = ContactPhase::Exit;
        event.isTrigger = pair.isTrigger;
        event.first = key.first;
        event.second = key.second;
        return event;
    };
    auto touchOf = [](const Key& key, Pair& pair, ContactPhase phase) {
        ContactEvent event;
        event.phase = phase;
        event.isTrigger = pair.isTrigger;
        event.first = key.first;
        event.second = key.second;
        event.impulse = pair.impulse;
        event.relativeVelocity = pair.relativeVelocity;
        event.points = std::move(pair.points);
        pair.points.clear();
        return event;
    };

    auto previous = m_previous.begin();
    auto current = m_current.begin();
    while (previous != m_previous.end() || current != m_current.end())
    {
        if (current == m_current.end() || (previous != m_previous.end() && previous->first < current->first))
        {
            out.push_back(exitOf(previous->first, previous->second));
            ++previous;
        }
        else if (previous == m_previous.end() || current->first < previous->first)
        {
            out.push_back(touchOf(current->first, current->second, ContactPhase::Enter));
            ++current;
        }
        else
        {
            if (previous->second.isTrigger != current->second.isTrigger)
            {
                out.push_back(exitOf(previous->first, previous->second));
                out.push_back(touchOf(current->first, current->second, ContactPhase::Enter));
            }
            else
            {
                out.push_back(touchOf(current->first, current->second, ContactPhase::Stay));
            }
            ++previous;
            ++current;
        }
    }
    m_previous.swap(m_current);
    m_current.clear();
}

void ContactTracker::Clear()
{
    m_previous.clear();
    m_current.clear();
}

}
