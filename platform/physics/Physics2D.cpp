/*
 * Finds overlapping trigger pairs among the listed 2D colliders and tells both sides when an
 * overlap begins or ends. Step builds the current pairs, compares them with m_contacts from the
 * step before, queues the calls, stores the new pairs and only then delivers. Colliders and
 * components are held as Refs and looked up again before use, since a hook may destroy them.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider2D.h"

namespace Platform
{

namespace
{

enum class Phase
{
    Enter,
    Exit
};

// One direction of a contact: the components on self's object hear about other, so a change of a
// pair makes two of these.
struct Call
{
    Phase phase;
    Ref<Collider2D> self;
    Ref<Collider2D> other;
};

void Deliver(const Call& call)
{
    Collider2D* self = call.self.Get();
    Collider2D* other = call.other.Get();
    if (self == nullptr || other == nullptr)
    {
        return;
    }
    // The receivers of one object are taken before any call, so a hook that adds components
    // does not change who hears this contact.
    std::vector<Ref<Component>> receivers;
    for (Component* component : self->Owner().GetComponents<Component>())
    {
        receivers.emplace_back(component);
    }
    for (const Ref<Component>& ref : receivers)
    {
        Component* component = ref.Get();
        // Looked up anew for each receiver, as the hook before may have destroyed the other
        // collider.
        Collider2D* live = call.other.Get();
        if (component == nullptr || live == nullptr || !component->IsActiveAndEnabled())
        {
            continue;
        }
        if (call.phase == Phase::Enter)
        {
            component->OnTriggerEnter2D(*live);
        }
        else
        {
            component->OnTriggerExit2D(*live);
        }
    }
}

}

bool Physics2D::Same(const Pair& pair, const Collider2D* a, const Collider2D* b)
{
    const Collider2D* x = pair.a.Get();
    const Collider2D* y = pair.b.Get();
    // Pairs have no order: removing a collider and adding it again moves it to the end of the
    // list, which can turn (A, B) into (B, A).
    return (x == a && y == b) || (x == b && y == a);
}

void Physics2D::Add(Collider2D& collider)
{
    const bool listed = std::any_of(m_colliders.begin(), m_colliders.end(),
                                    [&collider](const Ref<Collider2D>& ref) { return ref.Get() == &collider; });
    if (!listed)
    {
        m_colliders.emplace_back(&collider);
    }
}

void Physics2D::Remove(Collider2D& collider)
{
    std::erase_if(m_colliders, [&collider](const Ref<Collider2D>& ref) { return ref.Get() == &collider; });
}

void Physics2D::Step()
{
    // Drops colliders that are gone, so the dereferences below do not meet a null.
    std::erase_if(m_colliders, [](const Ref<Collider2D>& ref) { return !ref; });
    std::vector<Pair> now;
    for (std::size_t i = 0; i < m_colliders.size(); ++i)
    {
        for (std::size_t j = i + 1; j < m_colliders.size(); ++j)
        {
            const Collider2D& a = *m_colliders[i].Get();
            const Collider2D& b = *m_colliders[j].Get();
            if ((a.IsTrigger() || b.IsTrigger()) && &a.Owner() != &b.Owner() && a.Overlaps(b))
            {
                now.push_back({m_colliders[i], m_colliders[j]});
            }
        }
    }
    std::vector<Call> calls;
    for (const Pair& pair : m_contacts)
    {
        const bool still =
            std::any_of(now.begin(), now.end(), [&pair](const Pair& p) { return Same(p, pair.a.Get(), pair.b.Get()); });
        // A removed collider is missing from the new pairs and so gets its exits here; a destroyed
        // one can no longer be named and gets none.
        if (!still && pair.a && pair.b)
        {
            calls.push_back({Phase::Exit, pair.a, pair.b});
            calls.push_back({Phase::Exit, pair.b, pair.a});
        }
    }
    for (const Pair& pair : now)
    {
        const bool known = std::any_of(m_contacts.begin(), m_contacts.end(),
                                       [&pair](const Pair& p) { return Same(p, pair.a.Get(), pair.b.Get()); });
        if (!known)
        {
            calls.push_back({Phase::Enter, pair.a, pair.b});
            calls.push_back({Phase::Enter, pair.b, pair.a});
        }
    }
    // Stored before the hooks run, so a hook that asks for ContactCount sees this step's pairs.
    m_contacts = std::move(now);
    for (const Call& call : calls)
    {
        Deliver(call);
    }
}

}
