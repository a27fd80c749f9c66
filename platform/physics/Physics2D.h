#pragma once

#include <vector>

#include "platform/engine/FrameService.h"
#include "platform/engine/Ref.h"

namespace Platform
{

class Application;
class Collider2D;

// The 2D trigger service of an application (see Collider2D): made by the first enabled 2D collider,
// it keeps the enabled colliders and the overlapping trigger pairs, and after each fixed step
// compares every pair (a plain all-pairs test: scenes hold a handful of 2D triggers) and delivers
// the enters and exits. Main thread only.
class Physics2D final : public FrameService
{
public:
    explicit Physics2D(Application&) {}

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // Runs the search and the calls now (the fixed step does this).
    void Step();
    std::size_t ContactCount() const { return m_contacts.size(); }

    void FixedStep(double) override { Step(); }

private:
    struct Pair
    {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };
    static bool Same(const Pair& pair, const Collider2D* a, const Collider2D* b);

    std::vector<Ref<Collider2D>> m_colliders;
    std::vector<Pair> m_contacts;
};

}
