#include "platform/physics/PhysicsSimulation.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/TriangleContactFilter.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;
using BulletConvert::ToPose;

namespace
{

// Bullet multiplies the two surfaces' values by default; the mean keeps a grippy tyre grippy on a
// slippery road instead of making every pair slipperier than either side.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Called by Bullet for each new contact with a mesh or field collider. Which side is the triangle
// is not known here; the utility ignores a call whose first object is not one.
bool SmoothInternalEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                         const btCollisionObjectWrapper* wrap1, int part1, int index1)
{
    btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
    btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
    return true;
}

// Meshes and fields are the surfaces that want smooth contacts (their objects ask for the edge
// callback above).
bool WantsSmoothContacts(const btCollisionObject* object)
{
    return (object->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) != 0;
}

// Clipping a box or hull against each triangle face by face (see PhysicsShape) keeps a box that
// lands on a mesh seam from being spun by a lopsided pair of deepest points, but it costs many
// times the default contact search; only pairs with a mesh or a field pay for it.
void DispatchPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool clipFaces = WantsSmoothContacts(a) || WantsSmoothContacts(b);
    if (clipFaces == info.m_enableSatConvex)
    {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    btDispatcherInfo pairInfo = info;
    pairInfo.m_enableSatConvex = clipFaces;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, pairInfo);
}

}

struct PhysicsSimulation::BulletParts
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    TriangleContactFilter triangleFilter{configuration, dispatcher};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

class PhysicsSimulation::OverlapFilter : public btOverlapFilterCallback
{
public:
    explicit OverlapFilter(const PhysicsSimulation& simulation)
        : m_simulation(simulation)
    {
    }

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const ObjectInfo a = m_simulation.Describe(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const ObjectInfo b = m_simulation.Describe(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a.known || !b.known)
        {
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        }
        if (a.body && a.body == b.body)
        {
            return false;
        }
        if (!a.body && !b.body)
        {
            return false;
        }
        if (!a.isDynamic && !b.isDynamic && !a.isTrigger && !b.isTrigger)
        {
            return false;
        }
        return m_simulation.m_layers.LayersCollide(a.layer, b.layer);
    }

private:
    const PhysicsSimulation& m_simulation;
};

PhysicsSimulation::PhysicsSimulation()
    : m_bullet(std::make_unique<BulletParts>())
    , m_world(&m_bullet->world)
    , m_filter(std::make_unique<OverlapFilter>(*this))
{
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
    gContactAddedCallback = &SmoothInternalEdges;
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    m_world->getDispatchInfo().m_enableSatConvex = false;
    m_bullet->dispatcher.setNearCallback(&DispatchPair);
    // Bullet refreshes the bounds of every object each step by default; only awake ones move on
    // their own, and whatever moves a sleeping or static object here refreshes its bounds.
    m_world->setForceUpdateAllAabbs(false);
    m_world->setGravity(ToBullet(m_gravity));
    m_world->setInternalTickCallback(&PhysicsSimulation::PreTick, this, true);
    m_world->setInternalTickCallback(&PhysicsSimulation::PostTick, this, false);
}

PhysicsSimulation::~PhysicsSimulation()
{
    for (auto& joint : m_joints.items)
    {
        if (joint && joint->m_constraint)
        {
            m_world->removeConstraint(joint->m_constraint.get());
        }
    }
    m_joints.items.clear();
    for (auto& collider : m_colliders.items)
    {
        if (collider)
        {
            RemoveColliderObject(*collider);
        }
    }
    m_colliders.items.clear();
    for (auto& body : m_bodies.items)
    {
        if (body && body->m_inWorld)
        {
            m_world->removeRigidBody(body->m_body.get());
        }
    }
    m_bodies.items.clear();
}

void PhysicsSimulation::SetGravity(glm::vec3 gravity)
{
    m_gravity = gravity;
    m_world->setGravity(ToBullet(gravity));
    // Bullet only updates awake bodies; a sleeping one would wake into the old gravity.
    for (auto& body : m_bodies.items)
    {
        if (body)
        {
            ApplyGravity(*body);
        }
    }
}

PhysicsBodyId PhysicsSimulation::CreateBody(const PhysicsBodyDef& def)
{
    if (m_stepping)
    {
        return {};
    }
    const PhysicsBodyId id = m_bodies.Allocate();
    m_bodies.items[id.index].reset(new PhysicsBody(*this, id, def));
    PhysicsBody& body = *m_bodies.items[id.index];
    body.m_body->setUserIndex(OBJECT_KIND_BODY);
    body.m_body->setUserIndex2(static_cast<int>(id.index));
    RebuildBody(body);
    return id;
}

void PhysicsSimulation::DestroyBody(PhysicsBodyId id)
{
    if (Defer([this, id] { DestroyBody(id); }))
    {
        return;
    }
    PhysicsBody* body = Body(id);
    if (!body)
    {
        return;
    }
    RemoveJointsOf(id);
    const PhysicsPose origin = body->Pose();
    std::vector<PhysicsCollider*> released;
    for (auto& collider : m_colliders.items)
    {
        if (collider && collider->m_body == id)
        {
            RemoveColliderObject(*collider);
            collider->m_body = {};
            const btTransform world = ToBullet(origin) * ToBullet(collider->m_objectPose);
            collider->m_objectPose = ToPose(world);
            released.push_back(collider.get());
        }
    }
    if (body->m_inWorld)
    {
        m_world->removeRigidBody(body->m_body.get());
        body->m_inWorld = false;
    }
    m_bodies.Release(id);
    for (PhysicsCollider* collider : released)
    {
        RefreshCollider(*collider);
    }
}

PhysicsBody* PhysicsSimulation::Body(PhysicsBodyId id)
{
    return m_bodies.Find(id);
}

const PhysicsBody* PhysicsSimulation::Body(PhysicsBodyId id) const
{
    return m_bodies.Find(id);
}

PhysicsColliderId PhysicsSimulation::CreateCollider(const PhysicsColliderDef& def, PhysicsBodyId body,
                                                    const PhysicsPose& objectInBody)
{
    if (m_stepping)
    {
        return {};
    }
    const PhysicsColliderId id = m_colliders.Allocate();
    m_colliders.items[id.index].reset(new PhysicsCollider(*this, id, def));
    PhysicsCollider& collider = *m_colliders.items[id.index];
    collider.m_shape = PhysicsShape::Create(def.shape, def.scale);
    if (Body(body))
    {
        collider.m_body = body;
        collider.m_objectPose = objectInBody;
    }
    RefreshCollider(collider);
    return id;
}

void PhysicsSimulation::DestroyCollider(PhysicsColliderId id)
{
    if (Defer([this, id] { DestroyCollider(id); }))
    {
        return;
    }
    PhysicsCollider* collider = Collider(id);
    if (!collider)
    {
        return;
    }
    const PhysicsBodyId bodyId = collider->m_body;
    RemoveColliderObject(*collider);
    PhysicsBody* body = Body(bodyId);
    if (body)
    {
        DetachBodyShapes(*body);
    }
    collider->m_body = {};
    collider->m_shape.reset();
    if (body)
    {
        RebuildBody(*body);
    }
    m_colliders.Release(id);
}

PhysicsCollider* PhysicsSimulation::Collider(PhysicsColliderId id)
{
    return m_colliders.Find(id);
}

const PhysicsCollider* PhysicsSimulation::Collider(PhysicsColliderId id) const
{
    return m_colliders.Find(id);
}

void PhysicsSimulation::AttachCollider(PhysicsColliderId id, PhysicsBodyId bodyId, const PhysicsPose& objectPose)
{
    if (Defer([this, id, bodyId, objectPose] { AttachCollider(id, bodyId, objectPose); }))
    {
        return;
    }
    PhysicsCollider* collider = Collider(id);
    if (!collider)
    {
        return;
    }
    PhysicsBody* oldBody = Body(collider->m_body);
    PhysicsBody* newBody = Body(bodyId);
    RemoveColliderObject(*collider);
    collider->m_body = newBody ? bodyId : PhysicsBodyId{};
    collider->m_objectPose = objectPose;
    if (oldBody && oldBody != newBody)
    {
        RebuildBody(*oldBody);
    }
    RefreshCollider(*collider);
}

void PhysicsSimulation::WakeBodiesNear(const btCollisionObject& object)
{
    struct Waker : btBroadphaseAabbCallback
    {
        bool process(const btBroadphaseProxy* proxy) override
        {
            if (btRigidBody* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
            {
                if (!body->isStaticOrKinematicObject())
                {
                    body->activate(true);
                }
            }
            return true;
        }
    };
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 slack(CONTACT_OFFSET, CONTACT_OFFSET, CONTACT_OFFSET);
    Waker waker;
    m_world->getBroadphase()->aabbTest(min - slack, max + slack, waker);
}

void PhysicsSimulation::RemoveColliderObject(PhysicsCollider& collider)
{
    if (collider.m_object && collider.m_inWorld)
    {
        // Bodies asleep on a static collider would hang in the air once it is gone.
        if (!Body(collider.m_body))
        {
            WakeBodiesNear(*collider.m_object);
        }
        m_world->removeCollisionObject(collider.m_object.get());
    }
    collider.m_inWorld = false;
    collider.m_object.reset();
}

void PhysicsSimulation::RefreshCollider(PhysicsCollider& collider)
{
    if (Defer([this, id = collider.m_id] {
            if (PhysicsCollider* c = Collider(id))
            {
                RefreshCollider(*c);
            }
        }))
    {
        return;
    }
    if (PhysicsBody* body = Body(collider.m_body))
    {
        RebuildBody(*body);
        return;
    }
    RemoveColliderObject(collider);
    if (!collider.m_shape || !collider.m_enabled)
    {
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&collider.m_shape->Bullet());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_isTrigger)
    {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (!collider.m_shape->IsConvex())
    {
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    }
    object->setCollisionFlags(flags);
    // Bullet tests every pair that has one active side, and a plain collision object starts
    // active and stays so: it would keep testing the bodies asleep on it every step. Static
    // objects sleep, as Bullet's own static bodies do; a body that moves still meets them.
    object->forceActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(ToBullet(collider.m_objectPose) * ToBullet(collider.m_shapeOffset) *
                              collider.m_shape->Offset());
    object->setFriction(collider.m_material.friction);
    object->setRestitution(collider.m_material.bounciness);
    object->setUserIndex(OBJECT_KIND_COLLIDER);
    object->setUserIndex2(static_cast<int>(collider.m_id.index));
    collider.m_object = std::move(object);
    m_world->addCollisionObject(collider.m_object.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    collider.m_inWorld = true;
    WakeBodiesNear(*collider.m_object);
}

bool PhysicsSimulation::Defer(std::function<void()> change)
{
    if (!m_stepping)
    {
        return false;
    }
    m_deferred.push_back(std::move(change));
    return true;
}

PhysicsStepCallbackId PhysicsSimulation::AddStepCallback(PhysicsStepPhase phase, std::function<void(float)> callback)
{
    if (!callback)
    {
        return {};
    }
    const PhysicsStepCallbackId id{0, m_nextStepCallback++};
    if (m_stepping)
    {
        m_pendingStepCallbacks.push_back({id, phase, std::move(callback)});
    }
    else
    {
        m_stepCallbacks.push_back({id, phase, std::move(callback)});
    }
    return id;
}

void PhysicsSimulation::RemoveStepCallback(PhysicsStepCallbackId id)
{
    for (auto* list : {&m_stepCallbacks, &m_pendingStepCallbacks})
    {
        for (StepCallback& entry : *list)
        {
            if (entry.id == id)
            {
                // Cleared after the step, never while the callback may be running.
                entry.removed = true;
            }
        }
    }
}

void PhysicsSimulation::RunStepCallbacks(PhysicsStepPhase phase, float stepSeconds)
{
    for (StepCallback& entry : m_stepCallbacks)
    {
        if (entry.phase == phase && !entry.removed)
        {
            entry.callback(stepSeconds);
        }
    }
}

void PhysicsSimulation::PreTick(btDynamicsWorld* world, float stepSeconds)
{
    auto& self = *static_cast<PhysicsSimulation*>(world->getWorldUserInfo());
    for (auto& body : self.m_bodies.items)
    {
        if (body && !body->m_kinematic && body->m_body->isActive())
        {
            body->ApplyDrag(stepSeconds);
        }
        if (body)
        {
            body->RememberStepStart();
        }
    }
    self.RunStepCallbacks(PhysicsStepPhase::BeforeSolver, stepSeconds);
    // Nothing runs between here and Bullet's search for contacts.
    for (auto& body : self.m_bodies.items)
    {
        if (body)
        {
            body->m_asleepAtCollision = !body->m_body->isActive();
        }
    }
}

void PhysicsSimulation::PostTick(btDynamicsWorld* world, float stepSeconds)
{
    auto& self = *static_cast<PhysicsSimulation*>(world->getWorldUserInfo());
    self.RunStepCallbacks(PhysicsStepPhase::AfterSolver, stepSeconds);
}

void PhysicsSimulation::Step(float stepSeconds)
{
    if (!(stepSeconds > 0.0f) || !std::isfinite(stepSeconds) || m_stepping)
    {
        return;
    }
    m_tracker.Recycle(m_events);
    for (auto& body : m_bodies.items)
    {
        if (body)
        {
            PlaceFollowers(*body);
        }
    }
    m_stepping = true;
    m_world->stepSimulation(stepSeconds, 0, stepSeconds);
    // Bounds are refreshed only at the next step's collision pass; casts made between steps
    // must see the bodies where they are now.
    m_world->updateAabbs();
    for (auto& body : m_bodies.items)
    {
        if (body)
        {
            PlaceFollowers(*body);
        }
    }
    GatherContacts();
    m_stepping = false;
    ++m_stepCount;

    std::erase_if(m_stepCallbacks, [](const StepCallback& entry) { return entry.removed; });
    for (StepCallback& entry : m_pendingStepCallbacks)
    {
        if (!entry.removed)
        {
            m_stepCallbacks.push_back(std::move(entry));
        }
    }
    m_pendingStepCallbacks.clear();
    if (m_deferred.empty())
    {
        return;
    }
    // Walked from a second list that keeps its storage, so that nothing a change does to the
    // first (the step is over, so none should defer) can move the list under the walk.
    m_running.swap(m_deferred);
    for (auto& change : m_running)
    {
        change();
    }
    m_running.clear();
}

}
