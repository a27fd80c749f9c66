/*
 * Keeps scene components and the physics simulation in agreement. Components register here and
 * hold a simulation id plus the index of their entry, while per-index tables lead from ids back to
 * components. FixedStep carries scene changes in, steps the simulation, writes poses back to the
 * transforms and then delivers contacts. Transform change stamps tell moves made by others from
 * the world's own writes, so simulated motion is not fed back as a teleport. Colliders and joints
 * that could not be created yet are tried again at the next sync.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"

namespace Platform
{

namespace
{

PhysicsPose WorldPose(const SceneObject& object)
{
    const Transform& transform = object.GetTransform();
    return {transform.Position(), transform.Rotation()};
}

// The pose of `descendant` in the unscaled frame of `ancestor`, composed from the local values so
// that it does not pick up rounding from wherever the ancestor stands in the world.
PhysicsPose RelativePose(const SceneObject& descendant, const SceneObject& ancestor)
{
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // Stops below the ancestor, whose own position and rotation are left out. When both are the
    // same object the loop does not run and the pose is the identity.
    for (const SceneObject* object = &descendant; object && object != &ancestor; object = object->Parent())
    {
        const Transform& transform = object->GetTransform();
        // Each level scales, then rotates, then translates, as the transform hierarchy does.
        position = transform.LocalPosition() + transform.LocalRotation() * (transform.LocalScale() * position);
        rotation = transform.LocalRotation() * rotation;
    }
    // The ancestor's scale goes into the position because the simulated frame has none: a child at
    // local (1,0,0) under a scale of 2 sits at (2,0,0).
    return {position * ancestor.GetTransform().LossyScale(), rotation};
}

// Grows the table as needed, leaving empty references in the gaps. A reused index overwrites its
// former owner, which is why lookups compare the full id.
template <class T>
void Store(std::vector<Ref<T>>& byIndex, uint32_t index, T& component)
{
    if (byIndex.size() <= index)
    {
        byIndex.resize(index + 1);
    }
    byIndex[index] = Ref<T>(component);
}

}

PhysicsWorld::PhysicsWorld(Application& app)
    : m_app(app)
{
}

PhysicsWorld::~PhysicsWorld()
{
    // Services outlive the scene objects, so these are normally empty; a component still holding
    // on is cut loose rather than left pointing here.
    for (ColliderEntry& entry : m_colliders)
    {
        if (Collider* collider = entry.component.Get())
        {
            collider->m_world = nullptr;
            collider->m_id = {};
        }
    }
    for (BodyEntry& entry : m_bodies)
    {
        if (RigidBody* body = entry.component.Get())
        {
            body->m_world = nullptr;
            body->m_id = {};
        }
    }
    for (const Ref<ConfigurableJoint>& joint : m_joints)
    {
        if (ConfigurableJoint* live = joint.Get())
        {
            live->m_world = nullptr;
            live->m_id = {};
        }
    }
}

PhysicsWorld* PhysicsWorld::Current()
{
    Application* app = Application::Current();
    return app ? &app->Service<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    collider.m_world = this;
    // The size before the push is the index the new entry will have.
    collider.m_entryIndex = m_colliders.size();
    m_colliders.push_back(ColliderEntry{Ref<Collider>(collider), {}, {}, {}, glm::vec3(1.0f), 0});
    ResolveCollider(m_colliders.back(), true);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    if (collider.m_id)
    {
        // Noted before the id is cleared, because ColliderFor cannot lead from the id to this
        // component afterwards.
        m_departed.push_back(Departed{collider.m_id, Ref<Collider>(collider), m_simulation.StepCount()});
    }
    m_simulation.DestroyCollider(collider.m_id);
    // Has to come before m_world is reset, since EntryOf refuses a component that no longer points
    // at this world.
    if (EntryOf(collider))
    {
        m_colliders.erase(m_colliders.begin() + static_cast<std::ptrdiff_t>(collider.m_entryIndex));
        RenumberColliders(collider.m_entryIndex);
    }
    collider.m_world = nullptr;
    collider.m_id = {};
}

// Erasing shifts the later entries down: with entry 2 of five removed, 3 and 4 become 2 and 3, and
// their components must be told or EntryOf would stop finding them.
void PhysicsWorld::RenumberColliders(size_t from)
{
    for (size_t i = from; i < m_colliders.size(); ++i)
    {
        if (Collider* collider = m_colliders[i].component.Get())
        {
            collider->m_entryIndex = i;
        }
    }
}

void PhysicsWorld::RenumberBodies(size_t from)
{
    for (size_t i = from; i < m_bodies.size(); ++i)
    {
        if (RigidBody* body = m_bodies[i].component.Get())
        {
            body->m_entryIndex = i;
        }
    }
}

// Returns an entry only if the stored index still leads to this very component. The pointer is
// into a vector, so adding or removing a collider invalidates it.
PhysicsWorld::ColliderEntry* PhysicsWorld::EntryOf(const Collider& collider)
{
    const size_t index = collider.m_entryIndex;
    if (collider.m_world != this || index >= m_colliders.size() || m_colliders[index].component.Get() != &collider)
    {
        return nullptr;
    }
    return &m_colliders[index];
}

PhysicsWorld::BodyEntry* PhysicsWorld::EntryOf(const RigidBody& body)
{
    const size_t index = body.m_entryIndex;
    if (body.m_world != this || index >= m_bodies.size() || m_bodies[index].component.Get() != &body)
    {
        return nullptr;
    }
    return &m_bodies[index];
}

// Walks up through the parents, since moving any of them moves the object too. The one change
// overlooked is the world's own write, recognised by its exact stamp. With since 100 and a written
// stamp of 120, the written object at 120 does not count, but at 125 it does, and so does a parent
// at 130.
bool PhysicsWorld::MovedSince(const SceneObject& object, uint64_t since, const SceneObject* writtenObject,
                              uint64_t writtenStamp)
{
    for (const SceneObject* current = &object; current; current = current->Parent())
    {
        const uint64_t stamp = current->GetTransform().ChangeStamp();
        if (stamp > since && !(current == writtenObject && stamp == writtenStamp))
        {
            return true;
        }
    }
    return false;
}

bool PhysicsWorld::NeedsResolve(const ColliderEntry& entry)
{
    const Collider* collider = entry.component.Get();
    if (!collider)
    {
        return false;
    }
    // Also covers an entry whose creation failed earlier: its id finds nothing, so creation is
    // tried again at each sync.
    if (!m_simulation.Collider(entry.id) || collider->Owner().Layer() != entry.layer)
    {
        return true;
    }
    // A first pass without the exception; if nothing changed at all, the body lookup below is
    // spared.
    if (!MovedSince(collider->Owner(), entry.resolvedAt, nullptr, 0))
    {
        return false;
    }
    // A body's colliders sit in its frame: the world's own writes of the body's pose move none
    // of them.
    const SceneObject* bodyObject = nullptr;
    uint64_t writtenStamp = 0;
    if (RigidBody* body = BodyFor(entry.body))
    {
        if (const BodyEntry* bodyEntry = EntryOf(*body))
        {
            bodyObject = &body->Owner();
            writtenStamp = bodyEntry->writtenStamp;
        }
    }
    return MovedSince(collider->Owner(), entry.resolvedAt, bodyObject, writtenStamp);
}

// Finds the nearest registered body, starting at the object itself. Bodies without an entry here
// are passed over, so AddBody and RemoveBody must update m_bodies before they resolve colliders.
RigidBody* PhysicsWorld::BodyOwning(const SceneObject& object)
{
    for (const SceneObject* current = &object; current; current = current->Parent())
    {
        if (RigidBody* body = current->GetComponent<RigidBody>(); body && EntryOf(*body))
        {
            return body;
        }
    }
    return nullptr;
}

// Creates the simulated collider if there is none, otherwise applies only what differs from the
// entry. With force, the shape is rebuilt even at an unchanged scale.
void PhysicsWorld::ResolveCollider(ColliderEntry& entry, bool force)
{
    Collider* collider = entry.component.Get();
    if (!collider)
    {
        return;
    }
    const SceneObject& owner = collider->Owner();
    const glm::vec3 scale = owner.GetTransform().LossyScale();
    const int32_t layer = owner.Layer();
    RigidBody* body = BodyOwning(owner);
    const PhysicsBodyId bodyId = body ? body->m_id : PhysicsBodyId{};
    // Relative to the owning body if there is one, otherwise in world space; comparing it with
    // entry.objectPose relies on the body being compared first.
    const PhysicsPose pose = body ? RelativePose(owner, body->Owner()) : WorldPose(owner);
    // The centre is in the object's local units: (0,1,0) at scale 2 becomes an offset of 2 m.
    const PhysicsPose shapeOffset{collider->m_center * scale, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};

    PhysicsCollider* simulated = m_simulation.Collider(entry.id);
    if (!simulated)
    {
        PhysicsColliderDef def;
        def.shape = collider->BuildShape();
        def.scale = scale;
        def.shapeOffset = shapeOffset;
        def.objectPose = pose;
        def.isTrigger = collider->m_isTrigger;
        def.material = collider->m_material;
        def.layer = layer;
        entry.id = m_simulation.CreateCollider(def, bodyId, pose);
        collider->m_id = entry.id;
        if (entry.id)
        {
            Store(m_colliderByIndex, entry.id.index, *collider);
        }
    }
    else
    {
        if (force || scale != entry.scale)
        {
            simulated->SetShape(collider->BuildShape(), scale);
            // The offset contains the scale, so it has to follow every change of it.
            simulated->SetShapeOffset(shapeOffset);
        }
        if (layer != entry.layer)
        {
            simulated->SetLayer(layer);
        }
        if (bodyId != simulated->Body())
        {
            // Attaching passes the new pose along, so the separate pose update is needed only when
            // the body stays the same.
            m_simulation.AttachCollider(entry.id, bodyId, pose);
        }
        else if (!(pose == entry.objectPose))
        {
            simulated->SetObjectPose(pose);
        }
    }
    entry.body = bodyId;
    entry.objectPose = pose;
    entry.scale = scale;
    entry.layer = layer;
    // Later transform changes carry a greater stamp, which is what NeedsResolve looks for.
    entry.resolvedAt = Transform::LatestChangeStamp();
}

void PhysicsWorld::ResolveCollidersUnder(const SceneObject& object)
{
    for (Collider* collider : object.GetComponentsInChildren<Collider>(true))
    {
        // Colliders that are not registered with this world have no entry and are skipped.
        if (ColliderEntry* entry = EntryOf(*collider))
        {
            ResolveCollider(*entry, false);
        }
    }
}

void PhysicsWorld::AddBody(RigidBody& body)
{
    body.m_world = this;
    PhysicsBodyDef def;
    def.pose = WorldPose(body.Owner());
    def.mass = body.m_mass;
    def.drag = body.m_drag;
    def.angularDrag = body.m_angularDrag;
    def.isKinematic = body.m_isKinematic;
    def.useGravity = body.m_useGravity;
    def.layer = body.Owner().Layer();
    body.m_id = m_simulation.CreateBody(def);
    if (body.m_id)
    {
        Store(m_bodyByIndex, body.m_id.index, body);
    }
    // The index and the entry must be in place before ResolveCollidersUnder, or BodyOwning would
    // not recognise this body and its colliders would attach elsewhere.
    body.m_entryIndex = m_bodies.size();
    m_bodies.push_back(BodyEntry{Ref<RigidBody>(body), body.m_id, {}, {}, def.layer});
    // Without a remembered pose, the first SyncBody would compare against zeros and take the
    // starting pose for a move.
    RememberWrittenPose(m_bodies.back());
    m_bodies.back().syncedAt = Transform::LatestChangeStamp();
    ResolveCollidersUnder(body.Owner());
    if (PhysicsBody* simulated = m_simulation.Body(body.m_id))
    {
        body.m_mass = simulated->Mass();
        if (body.m_centerOfMass)
        {
            // Set after the colliders are attached, so that an explicit centre has the last word.
            simulated->SetCenterOfMass(*body.m_centerOfMass);
        }
    }
    // Joints that were waiting for this body can be created now.
    ResolveJoints();
}

void PhysicsWorld::RemoveBody(RigidBody& body)
{
    m_simulation.DestroyBody(body.m_id);
    if (EntryOf(body))
    {
        m_bodies.erase(m_bodies.begin() + static_cast<std::ptrdiff_t>(body.m_entryIndex));
        RenumberBodies(body.m_entryIndex);
    }
    body.m_world = nullptr;
    body.m_id = {};
    // With the entry gone, BodyOwning passes over this body, so its colliders go to the next
    // registered body further up, or to none and a world pose.
    ResolveCollidersUnder(body.Owner());
}

void PhysicsWorld::RememberWrittenPose(BodyEntry& entry)
{
    if (RigidBody* body = entry.component.Get())
    {
        const Transform& transform = body->GetTransform();
        entry.writtenPosition = transform.Position();
        entry.writtenRotation = transform.Rotation();
    }
}

void PhysicsWorld::WriteBody(RigidBody& body)
{
    BodyEntry* entry = EntryOf(body);
    const PhysicsBody* simulated = m_simulation.Body(body.m_id);
    if (!entry || !simulated)
    {
        return;
    }
    WriteBody(body, *entry, simulated->Pose());
}

void PhysicsWorld::WriteBody(RigidBody& body, BodyEntry& entry, const PhysicsPose& pose)
{
    Transform& transform = body.GetTransform();
    transform.SetPositionAndRotation(pose.position, pose.rotation);
    // What the transform hands back is compared at the next step, so a rounding of the write
    // is never taken for a move.
    RememberWrittenPose(entry);
    entry.written = true;
    entry.writtenPose = pose;
    // The two stamps serve different ends: writtenStamp identifies this very write on the body's
    // transform, while writtenAt is the baseline after which changes to it or its parents count as
    // new.
    entry.writtenStamp = transform.ChangeStamp();
    entry.writtenAt = Transform::LatestChangeStamp();
}

void PhysicsWorld::AddJoint(ConfigurableJoint& joint)
{
    joint.m_world = this;
    // Listed even if it cannot be created yet; ResolveJoints goes through the list again when a
    // body is added and at every sync.
    m_joints.push_back(Ref<ConfigurableJoint>(joint));
    ResolveJoint(joint);
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& joint)
{
    m_simulation.DestroyJoint(joint.m_id);
    std::erase_if(m_joints, [&joint](const Ref<ConfigurableJoint>& entry) { return entry.Get() == &joint; });
    joint.m_world = nullptr;
    joint.m_id = {};
}

// Can be called repeatedly: a joint that is alive in the simulation is left alone, and one that
// has gone is created afresh from the component's definition.
void PhysicsWorld::ResolveJoint(ConfigurableJoint& joint)
{
    if (m_simulation.Joint(joint.m_id))
    {
        return;
    }
    joint.m_id = {};
    RigidBody* own = joint.GetComponent<RigidBody>();
    if (!own || !m_simulation.Body(own->m_id))
    {
        return;
    }
    PhysicsJointDef def = joint.m_def;
    def.body = own->m_id;
    def.connectedBody = {};
    // A joint meant for a second body waits until that body exists. Going on with an empty id
    // would tie it to the world instead.
    if (joint.m_hasConnectedBody)
    {
        RigidBody* connected = joint.m_connectedBody.Get();
        if (!connected || !m_simulation.Body(connected->m_id))
        {
            return;
        }
        def.connectedBody = connected->m_id;
    }
    joint.m_id = m_simulation.CreateJoint(def);
}

void PhysicsWorld::ResolveJoints()
{
    for (const Ref<ConfigurableJoint>& joint : m_joints)
    {
        if (ConfigurableJoint* live = joint.Get())
        {
            ResolveJoint(*live);
        }
    }
}

// Bodies go first and joints last, because CreateJoint derives its frames from the body poses at
// that moment and would otherwise fix them from outdated ones.
void PhysicsWorld::SyncTransforms()
{
    for (BodyEntry& entry : m_bodies)
    {
        RigidBody* body = entry.component.Get();
        PhysicsBody* simulated = body ? m_simulation.Body(entry.id) : nullptr;
        if (!simulated)
        {
            continue;
        }
        const SceneObject& owner = body->Owner();
        // The stamp of the last write is excepted, so the pose the simulation itself produced does
        // not come back as a move.
        if (MovedSince(owner, entry.syncedAt, &owner, entry.writtenStamp))
        {
            SyncBody(entry, *simulated);
        }
        const int32_t layer = owner.Layer();
        if (layer != entry.layer)
        {
            simulated->SetLayer(layer);
            entry.layer = layer;
        }
    }
    for (ColliderEntry& entry : m_colliders)
    {
        if (NeedsResolve(entry))
        {
            ResolveCollider(entry, false);
        }
    }
    ResolveJoints();
}

void PhysicsWorld::SyncBody(BodyEntry& entry, PhysicsBody& simulated)
{
    // Advanced even when the pose turns out equal, so the same change is not examined again at the
    // next sync.
    entry.syncedAt = Transform::LatestChangeStamp();
    const Transform& transform = entry.component->GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    // A newer stamp need not mean a new pose: a change of scale, or a parent moved and put back,
    // can leave it equal. Setting it again would disturb the simulated motion for nothing.
    if (position == entry.writtenPosition && rotation == entry.writtenRotation)
    {
        return;
    }
    if (simulated.IsKinematic())
    {
        simulated.MovePose({position, rotation});
    }
    else
    {
        simulated.SetPose({position, rotation});
    }
    // Without this, a later change of scale alone would still differ from the old values and apply
    // the same move twice.
    entry.writtenPosition = position;
    entry.writtenRotation = rotation;
}

// The order matters: the step must see the scene's latest changes, and contacts go out only once
// the transforms hold the new poses.
void PhysicsWorld::FixedStep(double fixedDeltaSeconds)
{
    SyncTransforms();
    m_simulation.Step(static_cast<float>(fixedDeltaSeconds));
    WriteBack();
    DeliverContacts();
}

void PhysicsWorld::WriteBack()
{
    for (BodyEntry& entry : m_bodies)
    {
        RigidBody* body = entry.component.Get();
        const PhysicsBody* simulated = body ? m_simulation.Body(entry.id) : nullptr;
        if (!simulated)
        {
            continue;
        }
        // Writing the pose that was written last, onto a transform nothing has touched since,
        // would give the same values again. A sleeping body has not moved since it was last
        // written: the step that moved it last had it awake, and so did whatever else moved it.
        const SceneObject& owner = body->Owner();
        // The written flag makes sure a body is written at least once before it can be skipped. A
        // transform changed since the last write is no longer untouched and gets the simulated
        // pose even if the body sleeps.
        const bool untouched = entry.written && !MovedSince(owner, entry.writtenAt, &owner, entry.writtenStamp);
        if (untouched && simulated->IsSleeping())
        {
            continue;
        }
        const PhysicsPose pose = simulated->Pose();
        // Catches a body that is awake but has not moved.
        if (untouched && pose == entry.writtenPose)
        {
            continue;
        }
        WriteBody(*body, entry, pose);
    }
}

// The index only finds the slot; the full id must match as well. If index 4 was reused, an id of
// generation 1 finds a component holding generation 2 and gives null.
Collider* PhysicsWorld::ColliderFor(PhysicsColliderId id) const
{
    if (!id || id.index >= m_colliderByIndex.size())
    {
        return nullptr;
    }
    Collider* collider = m_colliderByIndex[id.index].Get();
    return collider && collider->m_id == id ? collider : nullptr;
}

RigidBody* PhysicsWorld::BodyFor(PhysicsBodyId id) const
{
    if (!id || id.index >= m_bodyByIndex.size())
    {
        return nullptr;
    }
    RigidBody* body = m_bodyByIndex[id.index].Get();
    return body && body->m_id == id ? body : nullptr;
}

std::optional<RaycastHit> PhysicsWorld::ToHit(const std::optional<PhysicsHit>& hit) const
{
    if (!hit)
    {
        return std::nullopt;
    }
    // The component references may be empty although there is a hit: the body for a static
    // collider, and either one when its component can no longer be found.
    return RaycastHit{hit->point, hit->normal, hit->distance, Ref<Collider>(ColliderFor(hit->collider)),
                      Ref<RigidBody>(BodyFor(hit->body))};
}

// This and the other queries see the simulation as it stands. They do not sync first, so a
// transform moved since the last SyncTransforms is still found at its old place.
std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask, TriggerQuery triggers) const
{
    return ToHit(m_simulation.Raycast(origin, direction, maxDistance, {layerMask, triggers, {}}));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, uint32_t layerMask, TriggerQuery triggers) const
{
    return ToHit(m_simulation.SphereCast(origin, radius, direction, maxDistance, {layerMask, triggers, {}}));
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                                       TriggerQuery triggers) const
{
    std::vector<Ref<Collider>> found;
    for (PhysicsColliderId id : m_simulation.OverlapSphere(center, radius, {layerMask, triggers, {}}))
    {
        // Ids without a live component are dropped; the rest keep the simulation's order by id.
        if (Collider* collider = ColliderFor(id))
        {
            found.emplace_back(*collider);
        }
    }
    return found;
}

std::optional<PenetrationResult> PhysicsWorld::ComputePenetration(const Collider& a, glm::vec3 positionA,
                                                                  glm::quat rotationA, const Collider& b,
                                                                  glm::vec3 positionB, glm::quat rotationB) const
{
    // A collider that is not registered has an empty id, for which the simulation returns no
    // result.
    return m_simulation.ComputePenetration(a.m_id, {positionA, rotationA}, b.m_id, {positionB, rotationB});
}

}
