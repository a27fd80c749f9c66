#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/FrameService.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsSimulation.h"

namespace Platform
{

class Application;
class Collider;
class Component;
class ConfigurableJoint;
class RigidBody;
class SceneObject;

struct RaycastHit
{
    glm::vec3 point{0.0f};  // world, metres
    glm::vec3 normal{0.0f}; // unit, facing the cast's origin
    float distance = 0.0f;  // metres along the cast
    Ref<Collider> collider;
    Ref<RigidBody> body; // empty for a static collider
};

// The application's physics: the scene's colliders and bodies in one PhysicsSimulation, stepped
// in the frame loop's fixed step. Each fixed step it
//   1. takes the transforms of static colliders and of bodies that code has moved (kinematic
//      bodies are moved along, dynamic ones teleported) and the objects' layers;
//   2. simulates one step (step callbacks of the simulation run inside it);
//   3. writes each body's pose to its object's transform;
//   4. delivers the step's contacts to the components' contact hooks (below).
// Nothing calls game code from inside the solver. Steps 1 and 3 cost what moved: a transform is
// read again only when it, or one of its parents, has changed since it was last read (see
// Transform::ChangeStamp), and a body's pose is written only when the step moved it.
//
// Contact hooks go to every component of the touching collider's object and, when the collider
// is part of a body on another object, of the body's object, while that object is active. A pair
// gives at most one call per hook and step. Triggers get enter, stay and exit; solid pairs get
// collision enter and exit, with the impulse of the step, the points and the velocity before the
// step, seen from the receiver. A partner that leaves the world (disabled, inactive) while
// touching, a contact hook of its own included, gives its partners their exits at the next step;
// one that is destroyed gives collision exits with empty handles and no trigger exit, since there
// is no collider left to name. While the hooks run, the world holds the step's events, and
// Simulation().ContactEvents() is empty; a hook that steps the world has that step's contacts
// delivered before the rest of the step it was called from.
//
// Main thread only. Made on first use through Application::Service.
class PhysicsWorld : public FrameService
{
public:
    explicit PhysicsWorld(Application& app);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current application, made on first use; null without an application.
    static PhysicsWorld* Current();

    PhysicsSimulation& Simulation() { return m_simulation; }
    const PhysicsSimulation& Simulation() const { return m_simulation; }
    PhysicsLayers& Layers() { return m_simulation.Layers(); }
    const PhysicsLayers& Layers() const { return m_simulation.Layers(); }

    glm::vec3 Gravity() const { return m_simulation.Gravity(); }
    void SetGravity(glm::vec3 gravity) { m_simulation.SetGravity(gravity); }
    // Whether casts hit triggers unless they say otherwise; default true.
    bool QueriesHitTriggers() const { return m_simulation.QueriesHitTriggers(); }
    void SetQueriesHitTriggers(bool hit) { m_simulation.SetQueriesHitTriggers(hit); }

    // Casts see colliders where the last step (or SyncTransforms) left them. An infinite distance
    // is capped at PhysicsSimulation::MAX_CAST_DISTANCE.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = ALL_LAYERS_MASK,
                                      TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         uint32_t layerMask = ALL_LAYERS_MASK,
                                         TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    std::vector<Ref<Collider>> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = ALL_LAYERS_MASK,
                                             TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    // Penetration of two enabled colliders if their objects stood at the given poses.
    std::optional<PenetrationResult> ComputePenetration(const Collider& a, glm::vec3 positionA, glm::quat rotationA,
                                                        const Collider& b, glm::vec3 positionB,
                                                        glm::quat rotationB) const;

    // Takes moved transforms into the simulation now rather than at the next step.
    void SyncTransforms();

    // Frame phase 2.
    void FixedStep(double fixedDeltaSeconds) override;

    // The components behind simulation ids; null when gone.
    Collider* ColliderFor(PhysicsColliderId id) const;
    RigidBody* BodyFor(PhysicsBodyId id) const;

private:
    friend class Collider;
    friend class ConfigurableJoint;
    friend class RigidBody;

    struct ColliderEntry
    {
        Ref<Collider> component;
        PhysicsColliderId id;
        PhysicsBodyId body;
        PhysicsPose objectPose;
        glm::vec3 scale{1.0f};
        int32_t layer = 0;
        uint64_t resolvedAt = 0; // Transform::LatestChangeStamp() when last resolved
    };

    struct BodyEntry
    {
        Ref<RigidBody> component;
        PhysicsBodyId id;
        glm::vec3 writtenPosition{0.0f};
        glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
        int32_t layer = 0;
        uint64_t syncedAt = 0;     // Transform::LatestChangeStamp() when its transform was last read
        uint64_t writtenStamp = 0; // its transform's stamp right after the last write
        uint64_t writtenAt = 0;    // Transform::LatestChangeStamp() then
        bool written = false;
        PhysicsPose writtenPose;   // the simulated pose written last
    };

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Re-reads the collider's body, pose, scale and layer from the scene.
    void ResolveCollider(ColliderEntry& entry, bool force);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    // The nearest body in the world on the object or above it.
    RigidBody* BodyOwning(const SceneObject& object);
    // Whether what ResolveCollider reads of the entry's collider may have changed since.
    bool NeedsResolve(const ColliderEntry& entry);
    // Whether the transform of `object`, or of one of its parents, changed after `since`; the
    // transform of `writtenObject` counts as unchanged while it still has `writtenStamp` (the
    // world's own write of a body's pose).
    static bool MovedSince(const SceneObject& object, uint64_t since, const SceneObject* writtenObject,
                           uint64_t writtenStamp);
    void ResolveCollidersUnder(const SceneObject& object);
    void RememberWrittenPose(BodyEntry& entry);
    // Takes a transform that code has changed into the simulation.
    void SyncBody(BodyEntry& entry, PhysicsBody& simulated);
    // Writes the body's pose to its object's transform now.
    void WriteBody(RigidBody& body);
    void WriteBody(RigidBody& body, BodyEntry& entry, const PhysicsPose& pose);
    // After an entry left its list: the entries from `from` on have moved down.
    void RenumberColliders(size_t from);
    void RenumberBodies(size_t from);
    void AddJoint(ConfigurableJoint& joint);
    void RemoveJoint(ConfigurableJoint& joint);
    // Makes the joint in the simulation if it is missing and its bodies are there.
    void ResolveJoint(ConfigurableJoint& joint);
    void ResolveJoints();
    BodyEntry* EntryOf(const RigidBody& body);
    ColliderEntry* EntryOf(const Collider& collider);
    void WriteBack();
    void DeliverContacts();
    void DeliverTo(const ContactEvent& event, bool asFirst, Collider* receiver, Collider* other);
    // A live collider, or one that left the world since the last delivery (as the other side of
    // its exits).
    Collider* PartnerFor(PhysicsColliderId id) const;
    std::optional<RaycastHit> ToHit(const std::optional<PhysicsHit>& hit) const;

    Application& m_app;
    PhysicsSimulation m_simulation;
    // In the order they entered the world, which is the order they are synchronised in. Each
    // component knows its entry's place (m_entryIndex).
    std::vector<ColliderEntry> m_colliders;
    std::vector<BodyEntry> m_bodies;
    std::vector<Ref<ConfigurableJoint>> m_joints;
    // Simulation slot index to component, checked against the component's id when read.
    std::vector<Ref<Collider>> m_colliderByIndex;
    std::vector<Ref<RigidBody>> m_bodyByIndex;
    struct Departed
    {
        PhysicsColliderId id;
        Ref<Collider> collider;
        uint64_t stepsBefore = 0; // the simulation's step count when it left: its exits come in the next step
    };
    // Colliders that left the world and whose exits have not yet been delivered, so that their
    // partners' exits can still name them.
    std::vector<Departed> m_departed;
    // The events being delivered, taken from the simulation for the delivery and given back after
    // it, so that a hook that steps the world cannot refill them under the delivery.
    std::vector<ContactEvent> m_delivering;
    // The components a contact is delivered to, kept between deliveries for their storage.
    std::vector<Ref<Component>> m_receivers;
    int32_t m_deliveryDepth = 0;
};

}
