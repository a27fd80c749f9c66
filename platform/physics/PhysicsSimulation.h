#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;

namespace Platform
{

// The Bullet world with its bodies, colliders and joints, addressed by checked ids. Knows nothing
// of scene objects; PhysicsWorld binds it to components.
//
// Determinism: one Bullet step per Step(dt), no clock, ids handed out in creation order, bodies
// and step callbacks visited in id and registration order, contacts reported in pair order. Two
// simulations fed the same calls produce bit-identical poses and events.
//
// Main thread only. Inside a step only step callbacks run; there they may read and push bodies and
// cast, while structural changes (create, destroy, shapes, flags) wait until the step ends.
class PhysicsSimulation
{
public:
    // Contacts closer than this count as touching, metres (as the solver sees them coming).
    static constexpr float CONTACT_OFFSET = 0.01f;
    // Casts with no limit stop here, metres; far beyond any stage.
    static constexpr float MAX_CAST_DISTANCE = 100000.0f;

    PhysicsSimulation();
    ~PhysicsSimulation();
    PhysicsSimulation(const PhysicsSimulation&) = delete;
    PhysicsSimulation& operator=(const PhysicsSimulation&) = delete;

    PhysicsLayers& Layers() { return m_layers; }
    const PhysicsLayers& Layers() const { return m_layers; }

    // m/s^2; default (0, -9.81, 0).
    glm::vec3 Gravity() const { return m_gravity; }
    void SetGravity(glm::vec3 gravity);

    // Whether casts with TriggerQuery::UseGlobal hit triggers; default true.
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    // Empty id when called inside a step.
    PhysicsBodyId CreateBody(const PhysicsBodyDef& def);
    // Its colliders stay, static where they are; its joints are destroyed. Stale ids do nothing.
    void DestroyBody(PhysicsBodyId id);
    PhysicsBody* Body(PhysicsBodyId id);
    const PhysicsBody* Body(PhysicsBodyId id) const;

    // A collider, static at def.objectPose, or part of `body` with its object at `objectInBody`
    // (pose in the body frame). Empty id when called inside a step.
    PhysicsColliderId CreateCollider(const PhysicsColliderDef& def, PhysicsBodyId body = {},
                                     const PhysicsPose& objectInBody = {});
    void DestroyCollider(PhysicsColliderId id);
    PhysicsCollider* Collider(PhysicsColliderId id);
    const PhysicsCollider* Collider(PhysicsColliderId id) const;
    // Moves a collider into `body` (object pose in the body frame) or, with an empty or stale body,
    // out of any body (object pose in the world).
    void AttachCollider(PhysicsColliderId id, PhysicsBodyId body, const PhysicsPose& objectPose);

    // Empty id when the def's body is missing or a body is joined to itself.
    PhysicsJointId CreateJoint(const PhysicsJointDef& def);
    void DestroyJoint(PhysicsJointId id);
    PhysicsJoint* Joint(PhysicsJointId id);

    // Runs `callback(stepSeconds)` inside every step, in registration order within its phase.
    // Removing a callback (even from inside one) stops it from the next call on.
    PhysicsStepCallbackId AddStepCallback(PhysicsStepPhase phase, std::function<void(float)> callback);
    void RemoveStepCallback(PhysicsStepCallbackId id);

    // Advances the world by one step of `stepSeconds` (> 0; otherwise nothing happens) and gathers
    // the step's contacts into ContactEvents().
    void Step(float stepSeconds);
    bool IsStepping() const { return m_stepping; }
    uint64_t StepCount() const { return m_stepCount; }
    // The contacts of the last step, one entry per touching (or just separated) collider pair.
    const std::vector<ContactEvent>& ContactEvents() const { return m_events; }
    // Trades the last step's contacts for what `events` holds, which then count as the last
    // step's (and are recycled at the next step). For a caller that walks the contacts while
    // code that may step runs: it swaps them out, walks its own list and swaps them back.
    void SwapContactEvents(std::vector<ContactEvent>& events) { m_events.swap(events); }

    // Queries. Directions need not be unit length (a zero direction hits nothing); distances are
    // metres, capped at MAX_CAST_DISTANCE. A collider the cast starts inside is not hit.
    std::optional<PhysicsHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      const PhysicsQueryFilter& filter = {}) const;
    // The first collider a sphere of `radius` meets when moved from `origin` along `direction`;
    // the hit's distance is how far the centre travelled, its point the touching point.
    std::optional<PhysicsHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                         const PhysicsQueryFilter& filter = {}) const;
    // Colliders overlapping the sphere, in id order.
    std::vector<PhysicsColliderId> OverlapSphere(glm::vec3 center, float radius,
                                                 const PhysicsQueryFilter& filter = {}) const;
    // How far collider A, with its object at poseA, must move to leave collider B at poseB; empty
    // when they do not overlap or cannot be tested (two non-convex shapes, a missing shape). Each
    // collider's own shape offset applies; their current places in the world are not used.
    std::optional<PenetrationResult> ComputePenetration(PhysicsColliderId a, const PhysicsPose& poseA,
                                                        PhysicsColliderId b, const PhysicsPose& poseB) const;

    // For code that steps with the world (the vehicle package): the Bullet world itself.
    btDiscreteDynamicsWorld& BulletWorld() const { return *m_world; }
    // The collider a Bullet object (and compound child index, or -1) stands for; empty if none.
    PhysicsColliderId ColliderOf(const btCollisionObject* object, int childIndex) const;
    // The body a Bullet object belongs to; empty for a static collider.
    PhysicsBodyId BodyOf(const btCollisionObject* object) const;

private:
    friend class PhysicsBody;
    friend class PhysicsCollider;

    // Bullet object tags: which table the object's second user index points into.
    static constexpr int OBJECT_KIND_BODY = 1;
    static constexpr int OBJECT_KIND_COLLIDER = 2;
    class OverlapFilter;
    class QueryGate;
    struct BulletParts;

    template <class T, class IdT>
    struct Table
    {
        std::vector<std::unique_ptr<T>> items;
        std::vector<uint32_t> generations;
        std::vector<uint32_t> freeSlots;

        T* Find(IdT id) const
        {
            if (!id || id.index >= items.size() || generations[id.index] != id.generation)
            {
                return nullptr;
            }
            return items[id.index].get();
        }

        // Freed slots are reused last-freed first, so ids depend only on the order of calls.
        IdT Allocate()
        {
            uint32_t index = 0;
            if (!freeSlots.empty())
            {
                index = freeSlots.back();
                freeSlots.pop_back();
            }
            else
            {
                index = static_cast<uint32_t>(items.size());
                items.emplace_back();
                generations.push_back(1);
            }
            return IdT{index, generations[index]};
        }

        void Release(IdT id)
        {
            items[id.index].reset();
            generations[id.index] = generations[id.index] == UINT32_MAX ? 1 : generations[id.index] + 1;
            freeSlots.push_back(id.index);
        }
    };

    struct StepCallback
    {
        PhysicsStepCallbackId id;
        PhysicsStepPhase phase = PhysicsStepPhase::BeforeSolver;
        std::function<void(float)> callback;
        bool removed = false;
    };

    struct BodyPart
    {
        const PhysicsCollider* collider = nullptr;
        btTransform inBody; // the Bullet shape in the body frame
        float volume = 0.0f;
    };

    struct ObjectInfo
    {
        bool known = false;
        int32_t layer = 0;
        bool isTrigger = false;
        bool isDynamic = false;
        PhysicsBodyId body{};
        PhysicsColliderId collider{}; // empty for a body's compound
    };

    static void PreTick(btDynamicsWorld* world, float stepSeconds);
    static void PostTick(btDynamicsWorld* world, float stepSeconds);
    void RunStepCallbacks(PhysicsStepPhase phase, float stepSeconds);

    // Rebuilds the body's compound, mass, inertia and triggers, and puts it back into the world.
    void RebuildBody(PhysicsBody& body);
    // Puts a static collider into the world as it now is, or takes it out; a body's collider
    // rebuilds its body.
    void RefreshCollider(PhysicsCollider& collider);
    void RemoveColliderObject(PhysicsCollider& collider);
    void WakeBodiesNear(const btCollisionObject& object);
    // Takes the body out of the world and empties its compound, so that a shape can be freed.
    void DetachBodyShapes(PhysicsBody& body);
    std::vector<BodyPart> SolidParts(const PhysicsBody& body) const;
    glm::vec3 ComputeInertia(const PhysicsBody& body, const std::vector<BodyPart>& parts) const;
    // Moves the centre of mass without taking the body out of the world; allowed inside a step.
    void MoveCenterOfMass(PhysicsBody& body, glm::vec3 localCenter);
    void PlaceFollowers(const PhysicsBody& body);
    void ApplyGravity(PhysicsBody& body);
    void UpdateJointFrames(const PhysicsBody& body);
    void BuildJointConstraint(PhysicsJoint& joint);
    void RemoveJointsOf(PhysicsBodyId body);
    bool Defer(std::function<void()> change);
    void GatherContacts();
    ObjectInfo Describe(const btCollisionObject* object) const;
    PhysicsColliderId ColliderOf(const ObjectInfo& info, int childIndex) const;

    std::unique_ptr<BulletParts> m_bullet;
    btDiscreteDynamicsWorld* m_world = nullptr;
    std::unique_ptr<OverlapFilter> m_filter;
    PhysicsLayers m_layers;
    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
    bool m_queriesHitTriggers = true;

    Table<PhysicsBody, PhysicsBodyId> m_bodies;
    Table<PhysicsCollider, PhysicsColliderId> m_colliders;
    Table<PhysicsJoint, PhysicsJointId> m_joints;
    std::vector<StepCallback> m_stepCallbacks;
    std::vector<StepCallback> m_pendingStepCallbacks; // added during a step, run from the next
    uint32_t m_nextStepCallback = 1;

    ContactTracker m_tracker;
    std::vector<ContactEvent> m_events;
    std::vector<std::function<void()>> m_deferred;
    std::vector<std::function<void()>> m_running; // the deferred changes being carried out
    bool m_stepping = false;
    uint64_t m_stepCount = 0;
};

}
