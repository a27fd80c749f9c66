#include "platform/physics/PhysicsSimulation.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "platform/physics/BulletConvert.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;
using BulletConvert::ToPose;

namespace
{

// Bullet object tags: which table the object's second user index points into.
constexpr int OBJECT_KIND_BODY = 1;
constexpr int OBJECT_KIND_COLLIDER = 2;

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

glm::mat3 BoxInertia(float mass, glm::vec3 extent)
{
    const glm::vec3 sq = extent * extent;
    return glm::mat3(glm::vec3(mass / 12.0f * (sq.y + sq.z), 0.0f, 0.0f),
                     glm::vec3(0.0f, mass / 12.0f * (sq.x + sq.z), 0.0f),
                     glm::vec3(0.0f, 0.0f, mass / 12.0f * (sq.x + sq.y)));
}

}

struct PhysicsSimulation::BulletParts
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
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

void PhysicsSimulation::ApplyGravity(PhysicsBody& body)
{
    btRigidBody& rb = *body.m_body;
    if (body.m_useGravity)
    {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBullet(m_gravity));
    }
    else
    {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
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
    for (auto& collider : m_colliders.items)
    {
        if (collider && collider->m_body == id)
        {
            RemoveColliderObject(*collider);
            collider->m_body = {};
            const btTransform world = ToBullet(origin) * ToBullet(collider->m_objectPose);
            collider->m_objectPose = ToPose(world);
        }
    }
    if (body->m_inWorld)
    {
        m_world->removeRigidBody(body->m_body.get());
        body->m_inWorld = false;
    }
    m_bodies.Release(id);
    for (auto& collider : m_colliders.items)
    {
        if (collider && !collider->m_body && !collider->m_inWorld)
        {
            RefreshCollider(*collider);
        }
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

void PhysicsSimulation::RemoveColliderObject(PhysicsCollider& collider)
{
    if (collider.m_object && collider.m_inWorld)
    {
        m_world->removeCollisionObject(collider.m_object.get());
    }
    collider.m_inWorld = false;
    collider.m_object.reset();
}

void PhysicsSimulation::DetachBodyShapes(PhysicsBody& body)
{
    if (body.m_inWorld)
    {
        m_world->removeRigidBody(body.m_body.get());
        body.m_inWorld = false;
    }
    while (body.m_compound->getNumChildShapes() > 0)
    {
        body.m_compound->removeChildShapeByIndex(body.m_compound->getNumChildShapes() - 1);
    }
    body.m_body->setCollisionShape(body.m_empty.get());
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
}

void PhysicsSimulation::RebuildBody(PhysicsBody& body)
{
    if (Defer([this, id = body.m_id] {
            if (PhysicsBody* b = Body(id))
            {
                RebuildBody(*b);
            }
        }))
    {
        return;
    }
    btRigidBody& rb = *body.m_body;
    const PhysicsPose origin = body.Pose();
    DetachBodyShapes(body);
    for (PhysicsColliderId id : body.m_triggers)
    {
        if (PhysicsCollider* trigger = Collider(id))
        {
            RemoveColliderObject(*trigger);
        }
    }
    body.m_children.clear();
    body.m_triggers.clear();

    for (auto& collider : m_colliders.items)
    {
        if (!collider || collider->m_body != body.m_id || !collider->m_shape || !collider->m_enabled)
        {
            continue;
        }
        (collider->m_isTrigger ? body.m_triggers : body.m_children).push_back(collider->m_id);
    }
    const std::vector<BodyPart> parts = SolidParts(body);
    if (body.m_automaticCenterOfMass)
    {
        float totalVolume = 0.0f;
        glm::vec3 weightedCenter(0.0f);
        for (const BodyPart& part : parts)
        {
            totalVolume += part.volume;
            weightedCenter += ToGlm(part.inBody.getOrigin()) * part.volume;
        }
        body.m_centerOfMass = totalVolume > 0.0f ? weightedCenter / totalVolume : glm::vec3(0.0f);
    }
    const btTransform toCenter(btQuaternion::getIdentity(), ToBullet(-body.m_centerOfMass));
    for (const BodyPart& part : parts)
    {
        body.m_compound->addChildShape(toCenter * part.inBody, &part.collider->m_shape->Bullet());
    }
    rb.setCollisionShape(parts.empty() ? static_cast<btCollisionShape*>(body.m_empty.get()) : body.m_compound.get());
    if (!parts.empty())
    {
        btVector3 min;
        btVector3 max;
        body.m_compound->getAabb(btTransform::getIdentity(), min, max);
        const float smallest = (max - min)[(max - min).minAxis()] * 0.5f;
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.8f);
    }
    body.m_inertia = ComputeInertia(body, parts);

    const btTransform world = ToBullet(origin) * btTransform(btQuaternion::getIdentity(), ToBullet(body.m_centerOfMass));
    rb.setWorldTransform(world);
    rb.setInterpolationWorldTransform(world);

    const PhysicsMaterial material = parts.empty() ? PhysicsMaterial{} : parts.front().collider->m_material;
    rb.setFriction(material.friction);
    rb.setRestitution(material.bounciness);

    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.m_kinematic)
    {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    else
    {
        rb.setMassProps(body.m_mass, ToBullet(body.m_inertia));
    }
    // setMassProps marks a massless body static; a kinematic one must stay a moving object.
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();

    m_world->addRigidBody(&rb);
    body.m_inWorld = true;
    ApplyGravity(body);
    if (body.m_kinematic)
    {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        if (rb.getActivationState() == DISABLE_DEACTIVATION)
        {
            rb.forceActivationState(ACTIVE_TAG);
        }
        rb.activate(true);
    }

    for (PhysicsColliderId id : body.m_triggers)
    {
        PhysicsCollider& trigger = *Collider(id);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&trigger.m_shape->Bullet());
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->forceActivationState(DISABLE_DEACTIVATION);
        object->setUserIndex(OBJECT_KIND_COLLIDER);
        object->setUserIndex2(static_cast<int>(id.index));
        trigger.m_object = std::move(object);
        m_world->addCollisionObject(trigger.m_object.get());
        trigger.m_inWorld = true;
    }
    PlaceFollowers(body);
    UpdateJointFrames(body);
}

std::vector<PhysicsSimulation::BodyPart> PhysicsSimulation::SolidParts(const PhysicsBody& body) const
{
    std::vector<BodyPart> parts;
    parts.reserve(body.m_children.size());
    for (PhysicsColliderId id : body.m_children)
    {
        const PhysicsCollider& collider = *Collider(id);
        const btTransform inBody =
            ToBullet(collider.m_objectPose) * ToBullet(collider.m_shapeOffset) * collider.m_shape->Offset();
        parts.push_back({&collider, inBody, collider.m_shape->BoundsVolume()});
    }
    return parts;
}

glm::vec3 PhysicsSimulation::ComputeInertia(const PhysicsBody& body, const std::vector<BodyPart>& parts) const
{
    if (parts.empty())
    {
        return glm::vec3(body.m_mass / 6.0f);
    }
    float totalVolume = 0.0f;
    for (const BodyPart& part : parts)
    {
        totalVolume += part.volume;
    }
    // Mass is shared by bounding volume; each part's tensor is turned into the body's axes and
    // moved to the centre of mass. Bullet takes principal moments only, so the off-diagonal terms
    // of an asymmetric body are dropped.
    glm::mat3 tensor(0.0f);
    for (const BodyPart& part : parts)
    {
        const float mass = body.m_mass * part.volume / totalVolume;
        const btCollisionShape& shape = part.collider->m_shape->Bullet();
        glm::mat3 local;
        if (part.collider->m_shape->IsConvex())
        {
            btVector3 diagonal;
            shape.calculateLocalInertia(mass, diagonal);
            local = glm::mat3(glm::vec3(diagonal.x(), 0, 0), glm::vec3(0, diagonal.y(), 0), glm::vec3(0, 0, diagonal.z()));
        }
        else
        {
            btVector3 min;
            btVector3 max;
            shape.getAabb(btTransform::getIdentity(), min, max);
            local = BoxInertia(mass, ToGlm(max - min));
        }
        const glm::mat3 rotation = glm::mat3_cast(ToGlm(part.inBody.getRotation()));
        const glm::vec3 d = ToGlm(part.inBody.getOrigin()) - body.m_centerOfMass;
        tensor += rotation * local * glm::transpose(rotation) +
                  mass * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    return glm::max(glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]), glm::vec3(1.0e-6f));
}

void PhysicsSimulation::MoveCenterOfMass(PhysicsBody& body, glm::vec3 localCenter)
{
    btRigidBody& rb = *body.m_body;
    const PhysicsPose origin = body.Pose();
    const glm::vec3 oldCenter = body.m_centerOfMass;
    const glm::vec3 oldWorldCenter = body.WorldCenterOfMass();
    body.m_centerOfMass = localCenter;
    const btVector3 shift = ToBullet(oldCenter - localCenter);
    const int children = body.m_compound->getNumChildShapes();
    for (int i = 0; i < children; ++i)
    {
        btTransform child = body.m_compound->getChildTransform(i);
        child.setOrigin(child.getOrigin() + shift);
        body.m_compound->updateChildTransform(i, child, i == children - 1);
    }
    const btTransform world = ToBullet(origin) * btTransform(btQuaternion::getIdentity(), ToBullet(localCenter));
    rb.setCenterOfMassTransform(world);
    // The material keeps moving as it did; only the point that stands for it has moved.
    const glm::vec3 newWorldCenter = ToGlm(world.getOrigin());
    rb.setLinearVelocity(rb.getLinearVelocity() +
                         rb.getAngularVelocity().cross(ToBullet(newWorldCenter - oldWorldCenter)));
    body.m_inertia = ComputeInertia(body, SolidParts(body));
    if (!body.m_kinematic)
    {
        rb.setMassProps(body.m_mass, ToBullet(body.m_inertia));
        rb.updateInertiaTensor();
    }
    if (body.m_inWorld)
    {
        m_world->updateSingleAabb(&rb);
    }
    UpdateJointFrames(body);
}

void PhysicsSimulation::PlaceFollowers(const PhysicsBody& body)
{
    if (body.m_triggers.empty())
    {
        return;
    }
    const btTransform origin = ToBullet(body.Pose());
    for (PhysicsColliderId id : body.m_triggers)
    {
        PhysicsCollider* trigger = Collider(id);
        if (!trigger || !trigger->m_object)
        {
            continue;
        }
        trigger->m_object->setWorldTransform(origin * ToBullet(trigger->m_objectPose) *
                                             ToBullet(trigger->m_shapeOffset) * trigger->m_shape->Offset());
        if (trigger->m_inWorld)
        {
            m_world->updateSingleAabb(trigger->m_object.get());
        }
    }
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
    }
    self.RunStepCallbacks(PhysicsStepPhase::BeforeSolver, stepSeconds);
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
    m_events.clear();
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
    std::vector<std::function<void()>> deferred;
    deferred.swap(m_deferred);
    for (auto& change : deferred)
    {
        change();
    }
}

void PhysicsSimulation::GatherContacts()
{
    m_tracker.BeginStep();
    btDispatcher& dispatcher = *m_world->getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0)
        {
            continue;
        }
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        const bool isTrigger = !a->hasContactResponse() || !b->hasContactResponse();
        const btRigidBody* bodyA = btRigidBody::upcast(a);
        const btRigidBody* bodyB = btRigidBody::upcast(b);
        for (int j = 0; j < count; ++j)
        {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            const float distance = point.getDistance();
            if (isTrigger ? distance > 0.0f : distance > CONTACT_OFFSET)
            {
                continue;
            }
            const PhysicsColliderId colliderA = ColliderOf(a, point.m_index0);
            const PhysicsColliderId colliderB = ColliderOf(b, point.m_index1);
            if (!colliderA || !colliderB)
            {
                continue;
            }
            glm::vec3 relative(0.0f);
            if (bodyA)
            {
                relative += ToGlm(bodyA->getVelocityInLocalPoint(point.getPositionWorldOnA() -
                                                                 bodyA->getCenterOfMassPosition()));
            }
            if (bodyB)
            {
                relative -= ToGlm(bodyB->getVelocityInLocalPoint(point.getPositionWorldOnB() -
                                                                 bodyB->getCenterOfMassPosition()));
            }
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            const ContactPoint seen{ToGlm(point.getPositionWorldOnB()), normal, distance};
            m_tracker.AddTouch(colliderA, colliderB, isTrigger, seen, normal * point.getAppliedImpulse(), relative);
        }
    }
    m_tracker.EndStep(m_events);
}

PhysicsSimulation::ObjectInfo PhysicsSimulation::Describe(const btCollisionObject* object) const
{
    ObjectInfo info;
    if (!object || object->getUserIndex2() < 0)
    {
        return info;
    }
    const auto slot = static_cast<uint32_t>(object->getUserIndex2());
    if (object->getUserIndex() == OBJECT_KIND_BODY && slot < m_bodies.items.size() && m_bodies.items[slot])
    {
        const PhysicsBody& body = *m_bodies.items[slot];
        info.known = true;
        info.layer = body.m_layer;
        info.isDynamic = !body.m_kinematic;
        info.body = body.m_id;
    }
    else if (object->getUserIndex() == OBJECT_KIND_COLLIDER && slot < m_colliders.items.size() &&
             m_colliders.items[slot])
    {
        const PhysicsCollider& collider = *m_colliders.items[slot];
        const PhysicsBody* body = Body(collider.m_body);
        info.known = true;
        info.layer = collider.m_layer;
        info.isTrigger = collider.m_isTrigger;
        info.isDynamic = body && !body->m_kinematic;
        info.body = body ? body->m_id : PhysicsBodyId{};
        info.collider = collider.m_id;
    }
    return info;
}

PhysicsColliderId PhysicsSimulation::ColliderOf(const btCollisionObject* object, int childIndex) const
{
    const ObjectInfo info = Describe(object);
    if (!info.known)
    {
        return {};
    }
    if (info.collider)
    {
        return info.collider;
    }
    const PhysicsBody* body = Body(info.body);
    if (!body || body->m_children.empty())
    {
        return {};
    }
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->m_children.size())
    {
        return body->m_children[static_cast<size_t>(childIndex)];
    }
    return body->m_children.front();
}

PhysicsBodyId PhysicsSimulation::BodyOf(const btCollisionObject* object) const
{
    return Describe(object).body;
}

}
