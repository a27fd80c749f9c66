/*
 * Gathers touches for a step, groups them by collider pair and compares the pairs with the last
 * step's to produce Enter, Stay and Exit events. Touches and repeated pairs must come between
 * BeginStep, which drops whatever was gathered, and EndStep, which reports and then keeps the step
 * as the previous one. Pairs hold indices into the run list, and runs hold indices into the touch
 * list, so the three belong together.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace Platform
{

void ContactTracker::BeginStep()
{
    m_touches.clear();
    m_runs.clear();
}

ContactEvent& ContactTracker::NextEvent(std::vector<ContactEvent>& out)
{
    if (m_spare.empty())
    {
        return out.emplace_back();
    }
    // A recycled event still carries its old values, so both callers overwrite its fields and
    // clear its points; clearing keeps the list's capacity for reuse.
    out.push_back(std::move(m_spare.back()));
    m_spare.pop_back();
    return out.back();
}

// The pair must come from m_current after the runs are sorted, because its indices are looked up
// in m_runs and m_touches, not in the previous step's lists.
void ContactTracker::AddTouchEvent(std::vector<ContactEvent>& out, const Pair& pair, ContactPhase phase)
{
    ContactEvent& event = NextEvent(out);
    event.phase = phase;
    event.isTrigger = pair.isTrigger;
    event.first = pair.key.first;
    event.second = pair.key.second;
    // The velocity is the one the pair first came with; a trigger touch never pushes, so a pair
    // with any trigger part has neither impulse nor points.
    event.relativeVelocity = m_touches[m_runs[pair.begin].begin].relativeVelocity;
    event.impulse = glm::vec3(0.0f);
    event.points.clear();
    if (pair.isTrigger)
    {
        return;
    }
    for (uint32_t run = pair.begin; run < pair.end; ++run)
    {
        for (uint32_t i = m_runs[run].begin; i < m_runs[run].end; ++i)
        {
            event.impulse += m_touches[i].impulse;
            event.points.push_back(m_touches[i].point);
        }
    }
}

void ContactTracker::AddExitEvent(std::vector<ContactEvent>& out, const Pair& pair)
{
    ContactEvent& event = NextEvent(out);
    event.phase = ContactPhase::Exit;
    event.isTrigger = pair.isTrigger;
    event.first = pair.key.first;
    event.second = pair.key.second;
    event.impulse = glm::vec3(0.0f);
    event.relativeVelocity = glm::vec3(0.0f);
    event.points.clear();
}

void ContactTracker::EndStep(std::vector<ContactEvent>& out)
{
    // Comes first, so that the old events' storage is ready for the ones made below.
    Recycle(out);
    // Sorted in place rather than kept in a map, so that no step allocates; a pair's runs keep
    // the order they came in, and so do its points and the sum of its impulses.
    std::sort(m_runs.begin(), m_runs.end(), [](const Run& x, const Run& y) {
        // std::sort does not keep equal keys in order, so the start index breaks the tie.
        return x.key != y.key ? x.key < y.key : x.begin < y.begin;
    });
    m_current.clear();
    for (uint32_t run = 0; run < m_runs.size(); ++run)
    {
        // Sorted runs of one pair are neighbours: keys A, A, B give A the runs [0, 2) and B the
        // runs [2, 3).
        if (m_current.empty() || m_current.back().key != m_runs[run].key)
        {
            m_current.push_back(Pair{m_runs[run].key, false, false, run, run});
        }
        Pair& pair = m_current.back();
        for (uint32_t i = m_runs[run].begin; i < m_runs[run].end; ++i)
        {
            // One trigger touch makes the whole pair a trigger pair.
            pair.isTrigger = pair.isTrigger || m_touches[i].isTrigger;
        }
        pair.end = run + 1;
    }

    auto previous = m_previous.begin();
    auto current = m_current.begin();
    // Walks both sorted lists together, taking the smaller key each time. Last step's P, Q against
    // this step's Q, R gives Exit P, Stay Q, Enter R.
    while (previous != m_previous.end() || current != m_current.end())
    {
        if (current == m_current.end() || (previous != m_previous.end() && previous->key < current->key))
        {
            AddExitEvent(out, *previous);
            ++previous;
        }
        else if (previous == m_previous.end() || current->key < previous->key)
        {
            AddTouchEvent(out, *current, ContactPhase::Enter);
            ++current;
        }
        else
        {
            // A pair that changes between trigger and solid ends as the old kind and starts as the
            // new one within the same step.
            if (previous->isTrigger != current->isTrigger)
            {
                AddExitEvent(out, *previous);
                AddTouchEvent(out, *current, ContactPhase::Enter);
            }
            else
            {
                AddTouchEvent(out, *current, ContactPhase::Stay);
            }
            ++previous;
            ++current;
        }
    }
    // Pairs, touches and runs are swapped together, as the pairs' indices would otherwise point
    // into the wrong lists.
    m_previous.swap(m_current);
    m_previousTouches.swap(m_touches);
    m_previousRuns.swap(m_runs);
    m_current.clear();
    m_touches.clear();
    m_runs.clear();
}

bool ContactTracker::RepeatPair(PhysicsColliderId a, PhysicsColliderId b)
{
    // Same key order as AddTouch uses, so either argument order finds the pair.
    if (b < a)
    {
        std::swap(a, b);
    }
    const Key key{a, b};
    // The binary search relies on m_previous being sorted by key, as EndStep leaves it.
    const auto found = std::lower_bound(m_previous.begin(), m_previous.end(), key,
                                        [](const Pair& pair, const Key& wanted) { return pair.key < wanted; });
    if (found == m_previous.end() || found->key != key)
    {
        return false;
    }
    if (found->repeated)
    {
        return true;
    }
    // A second call for the pair in this step then succeeds without adding its touches twice.
    // EndStep replaces the list, so the mark lasts no longer.
    found->repeated = true;
    const auto begin = static_cast<uint32_t>(m_touches.size());
    for (uint32_t run = found->begin; run < found->end; ++run)
    {
        const Run& from = m_previousRuns[run];
        m_touches.insert(m_touches.end(), m_previousTouches.begin() + from.begin, m_previousTouches.begin() + from.end);
    }
    // The copied touches lie side by side, so one run covers them even if the last step had
    // several: runs of 2 and 1 touches copied at index 5 become [5, 8).
    m_runs.push_back(Run{key, begin, static_cast<uint32_t>(m_touches.size())});
    return true;
}

void ContactTracker::Recycle(std::vector<ContactEvent>& events)
{
    for (ContactEvent& event : events)
    {
        m_spare.push_back(std::move(event));
    }
    events.clear();
}

void ContactTracker::Clear()
{
    // The spare events stay, since they hold only storage for reuse.
    m_touches.clear();
    m_runs.clear();
    m_previousTouches.clear();
    m_previousRuns.clear();
    m_previous.clear();
    m_current.clear();
}

}
