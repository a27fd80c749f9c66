#include <exception>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace Platform
{

void PhysicsWorld::DeliverContacts()
{
    // Hooks may change the world (even destroy what they touch), and one may even step it: the
    // events are taken out of the simulation for the walk, so that nothing refills them under
    // it, and DeliverTo copies what it needs before the first hook runs. A delivery started by
    // such a step walks a list of its own.
    const uint64_t step = m_simulation.StepCount();
    std::vector<ContactEvent> nested;
    std::vector<ContactEvent>& events = m_deliveryDepth == 0 ? m_delivering : nested;
    m_simulation.SwapContactEvents(events);
    for (const ContactEvent& event : events)
    {
        if (!event.isTrigger && event.phase == ContactPhase::Stay)
        {
            continue;
        }
        const Ref<Collider> first(ColliderFor(event.first));
        const Ref<Collider> second(ColliderFor(event.second));
        const Ref<Collider> firstPartner(PartnerFor(event.first));
        const Ref<Collider> secondPartner(PartnerFor(event.second));
        DeliverTo(event, true, first.Get(), secondPartner.Get());
        DeliverTo(event, false, second.Get(), firstPartner.Get());
    }
    if (m_simulation.StepCount() == step)
    {
        // Given back, so that they stay readable as the last step's and their storage serves
        // the next one.
        m_simulation.SwapContactEvents(events);
    }
    else
    {
        // A hook stepped the world, whose events the simulation holds now.
        events.clear();
    }
    if (m_deliveryDepth == 0)
    {
        // Colliders that left during this delivery have their exits in the next step.
        const uint64_t delivered = m_simulation.StepCount();
        std::erase_if(m_departed, [delivered](const Departed& departed) { return departed.stepsBefore < delivered; });
    }
}

Collider* PhysicsWorld::PartnerFor(PhysicsColliderId id) const
{
    if (Collider* live = ColliderFor(id))
    {
        return live;
    }
    for (const Departed& departed : m_departed)
    {
        if (departed.id == id)
        {
            return departed.collider.Get();
        }
    }
    return nullptr;
}

void PhysicsWorld::DeliverTo(const ContactEvent& event, bool asFirst, Collider* receiver, Collider* other)
{
    if (!receiver || (event.isTrigger && !other))
    {
        return;
    }
    const Ref<Collider> otherRef(other);
    const bool isTrigger = event.isTrigger;
    const ContactPhase phase = event.phase;

    SceneObject* objects[2] = {&receiver->Owner(), nullptr};
    if (RigidBody* body = receiver->AttachedRigidBody(); body && &body->Owner() != &receiver->Owner())
    {
        objects[1] = &body->Owner();
    }
    // The list is the world's own, kept for its storage, unless a hook has started a delivery of
    // its own (by stepping the world) while this one is running.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& receivers = m_deliveryDepth == 0 ? m_receivers : nested;
    receivers.clear();
    for (SceneObject* object : objects)
    {
        if (!object || !object->IsActiveInHierarchy())
        {
            continue;
        }
        for (size_t i = 0; i < object->ComponentCount(); ++i)
        {
            receivers.emplace_back(object->ComponentAt(i));
        }
    }

    Collision collision;
    if (!isTrigger)
    {
        collision.collider = otherRef;
        if (other)
        {
            collision.object = Ref<SceneObject>(other->Owner());
            collision.body = Ref<RigidBody>(other->AttachedRigidBody());
        }
        const float sign = asFirst ? 1.0f : -1.0f;
        collision.impulse = event.impulse * sign;
        collision.relativeVelocity = event.relativeVelocity * sign;
        collision.contacts = event.points;
        for (ContactPoint& point : collision.contacts)
        {
            point.normal *= sign;
        }
    }

    ++m_deliveryDepth;
    for (size_t i = 0; i < receivers.size(); ++i)
    {
        Component* component = receivers[i].Get();
        if (!component)
        {
            continue;
        }
        try
        {
            if (isTrigger)
            {
                Collider* live = otherRef.Get();
                if (!live)
                {
                    break;
                }
                switch (phase)
                {
                case ContactPhase::Enter:
                    component->OnTriggerEnter(*live);
                    break;
                case ContactPhase::Stay:
                    component->OnTriggerStay(*live);
                    break;
                case ContactPhase::Exit:
                    component->OnTriggerExit(*live);
                    break;
                }
            }
            else if (phase == ContactPhase::Enter)
            {
                component->OnCollisionEnter(collision);
            }
            else
            {
                component->OnCollisionExit(collision);
            }
        }
        catch (const std::exception& error)
        {
            m_app.ReportError(std::string("contact hook failed: ") + error.what());
        }
        catch (...)
        {
            m_app.ReportError("contact hook failed");
        }
    }
    --m_deliveryDepth;
}

}
