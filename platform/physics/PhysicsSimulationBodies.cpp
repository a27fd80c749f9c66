/*
 * Keeps each Bullet rigid body in line with the colliders attached to it. RebuildBody takes the
 * body out of the world, sorts its colliders into solid parts and triggers, derives centre of
 * mass, compound, sweep limits and inertia in that order, and puts it back. Solid parts share one
 * compound whose origin is the centre of mass, while each trigger is an object of its own that
 * PlaceFollowers moves to the body's pose. MoveCenterOfMass edits the compound in place instead,
 * so the body stays in the world.
 */
#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsSimulation.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;
using BulletConvert::ToPose;

namespace
{

// Takes full side lengths, not halves: mass 12 with sides (1, 2, 3) gives moments (13, 10, 5).
glm::mat3 BoxInertia(float mass, glm::vec3 extent)
{
    const glm::vec3 sq = extent * extent;
    return glm::mat3(glm::vec3(mass / 12.0f * (sq.y + sq.z), 0.0f, 0.0f),
                     glm::vec3(0.0f, mass / 12.0f * (sq.x + sq.z), 0.0f),
                     glm::vec3(0.0f, 0.0f, mass / 12.0f * (sq.x + sq.y)));
}

}

// Bullet hands the world's gravity to bodies without the flag, so a body that opts out needs both
// the flag and a zero of its own. Bullet turns the acceleration into a force using the current
// mass, so this belongs after setMassProps.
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

void PhysicsSimulation::DetachBodyShapes(PhysicsBody& body)
{
    if (body.m_inWorld)
    {
        m_world->removeRigidBody(body.m_body.get());
        body.m_inWorld = false;
    }
    // Bullet fills a removed child's slot with the last child, so removing from the end moves
    // nothing.
    while (body.m_compound->getNumChildShapes() > 0)
    {
        body.m_compound->removeChildShapeByIndex(body.m_compound->getNumChildShapes() - 1);
    }
    body.m_body->setCollisionShape(body.m_empty.get());
}

void PhysicsSimulation::RebuildBody(PhysicsBody& body)
{
    // The deferred change holds the id, not the reference: the body may be destroyed before it
    // runs, and the lookup then finds nothing.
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
    // Read before the centre of mass changes; the new transform is built from this pose, so the
    // body's origin stays put however the centre moves.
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

    // Slot order fixes the order of m_children, which is also the order of the compound's
    // children. ColliderOf relies on this to turn a Bullet child index into a collider.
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
        // Volumes 1 at x = 0 and 3 at x = 2 put the centre at x = 1.5. Without any volume it falls
        // back to the body's origin.
        body.m_centerOfMass = totalVolume > 0.0f ? weightedCenter / totalVolume : glm::vec3(0.0f);
    }
    // Bullet turns a body about its transform's origin, so the parts are shifted to make that
    // origin the centre of mass.
    const btTransform toCenter(btQuaternion::getIdentity(), ToBullet(-body.m_centerOfMass));
    for (const BodyPart& part : parts)
    {
        body.m_compound->addChildShape(toCenter * part.inBody, &part.collider->m_shape->Bullet());
    }
    rb.setCollisionShape(parts.empty() ? static_cast<btCollisionShape*>(body.m_empty.get()) : body.m_compound.get());
    if (!parts.empty())
    {
        // A body that moves more than half its thickness in a step is swept, so that it cannot
        // pass through a thin surface mesh between two steps.
        btVector3 min;
        btVector3 max;
        body.m_compound->getAabb(btTransform::getIdentity(), min, max);
        // The thinnest side decides: bounds of 2 x 1 x 0.4 give a threshold of 0.2 and a swept
        // sphere of radius 0.16.
        const float halfThickness = (max - min)[(max - min).minAxis()] * 0.5f;
        rb.setCcdMotionThreshold(halfThickness);
        rb.setCcdSweptSphereRadius(halfThickness * 0.8f);
    }
    body.m_inertia = ComputeInertia(body, parts);

    const btTransform world = ToBullet(origin) * btTransform(btQuaternion::getIdentity(), ToBullet(body.m_centerOfMass));
    rb.setWorldTransform(world);
    // Bullet reads a kinematic body's velocity from the difference between these two transforms; a
    // stale one would turn a shifted centre into motion.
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

    // Flags and mass must be final by now, since Bullet picks the default collision group and its
    // list of moving bodies from them on adding.
    m_world->addRigidBody(&rb);
    body.m_inWorld = true;
    ApplyGravity(body);
    // activate() cannot leave this state, so it has to be forced.
    if (rb.getActivationState() == DISABLE_DEACTIVATION)
    {
        rb.forceActivationState(ACTIVE_TAG);
    }
    // A kinematic body falls asleep too once it has stood still for a while, so that a stage full
    // of fences costs nothing while they stand; a move wakes it (PhysicsBody::MovePose).
    rb.activate(true);

    for (PhysicsColliderId id : body.m_triggers)
    {
        PhysicsCollider& trigger = *Collider(id);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&trigger.m_shape->Bullet());
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both sides are asleep; a trigger that stays active keeps its
        // contacts with sleeping bodies fresh.
        object->forceActivationState(DISABLE_DEACTIVATION);
        // Describe reads this pair back: the kind names the table, the second index the slot.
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
        // Applied right to left: the shape's own offset, the collider's offset, then the object's
        // pose in the body.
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
        // The inertia of a solid cube with sides of one metre.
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
        // Bullet computes no usable inertia for triangle meshes, so a non-convex shape counts as
        // its bounding box.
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
        // The second term is the parallel axis theorem: mass 2 at d = (3, 0, 0) adds (0, 18, 18)
        // to the diagonal.
        tensor += rotation * local * glm::transpose(rotation) +
                  mass * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    // Bullet takes a zero moment as infinite and would lock rotation about that axis.
    return glm::max(glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]), glm::vec3(1.0e-6f));
}

void PhysicsSimulation::MoveCenterOfMass(PhysicsBody& body, glm::vec3 localCenter)
{
    btRigidBody& rb = *body.m_body;
    const PhysicsPose origin = body.Pose();
    const glm::vec3 oldCenter = body.m_centerOfMass;
    const glm::vec3 oldWorldCenter = body.WorldCenterOfMass();
    body.m_centerOfMass = localCenter;
    // Children move opposite to the centre: raising it by 1 lowers them by 1 in the compound, and
    // the raised transform leaves them in place in the world.
    const btVector3 shift = ToBullet(oldCenter - localCenter);
    const int children = body.m_compound->getNumChildShapes();
    for (int i = 0; i < children; ++i)
    {
        btTransform child = body.m_compound->getChildTransform(i);
        child.setOrigin(child.getOrigin() + shift);
        // Only the last child triggers the recalculation of the compound's bounds.
        body.m_compound->updateChildTransform(i, child, i == children - 1);
    }
    const btTransform world = ToBullet(origin) * btTransform(btQuaternion::getIdentity(), ToBullet(localCenter));
    rb.setCenterOfMassTransform(world);
    // The material keeps moving as it did; only the point that stands for it has moved.
    const glm::vec3 newWorldCenter = ToGlm(world.getOrigin());
    // Spinning at 2 rad/s about z, a centre moved 1 m along x gains 2 m/s along y.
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
        // The body was not re-added, so its broadphase box must be refreshed by hand.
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
        // A listed trigger may have been destroyed or have lost its object since the last rebuild.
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

}
