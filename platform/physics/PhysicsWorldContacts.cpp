#include <exception>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace Platform
{

void PhysicsWorld::DeliverContacts()
{
    // Hooks may change the world (even destroy what they touch), so they work from a copy.
    const std::vector<ContactEvent> events = m_simulation.ContactEvents();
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
    m_departed.clear();
}

Collider* PhysicsWorld::PartnerFor(PhysicsColliderId id) const
{
    if (Collider* live = ColliderFor(id))
    {
        return live;
    }
    for (const auto& [departedId, collider] : m_departed)
    {
        if (departedId == id)
        {
            return collider.Get();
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

    std::vector<Ref<SceneObject>> objects{Ref<SceneObject>(receiver->Owner())};
    if (RigidBody* body = receiver->AttachedRigidBody(); body && &body->Owner() != &receiver->Owner())
    {
        objects.emplace_back(body->Owner());
    }
    std::vector<Ref<Component>> receivers;
    for (const Ref<SceneObject>& object : objects)
    {
        if (!object->IsActiveInHierarchy())
        {
            continue;
        }
        for (size_t i = 0; i < object->ComponentCount(); ++i)
        {
            receivers.emplace_back(object->ComponentAt(i));
        }
    }

    Collision collision;
    if (!event.isTrigger)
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

    for (const Ref<Component>& target : receivers)
    {
        Component* component = target.Get();
        if (!component)
        {
            continue;
        }
        try
        {
            if (event.isTrigger)
            {
                Collider* live = otherRef.Get();
                if (!live)
                {
                    return;
                }
                switch (event.phase)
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
            else if (event.phase == ContactPhase::Enter)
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
}

}
