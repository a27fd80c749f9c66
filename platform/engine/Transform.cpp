/*
 * Keeps position, rotation and scale relative to the parent and derives world values on request by
 * walking up the owners' parents, with no cached matrix, so the cost of a world query grows with
 * depth. World setters convert into the parent's space and store the local result. Each change
 * made here ends in a new stamp from a process-wide counter, which lets other code detect it
 * without comparing values.
 */
#include "platform/engine/Transform.h"

#include <atomic>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

namespace {

// One count for every transform of the process, so that a stamp kept from one transform can be
// compared with any other's (a parent's).
std::atomic<uint64_t> s_changeStamps{0};

// Gives null for a root, whose local values are then its world values.
const Transform* ParentOf(const SceneObject& owner)
{
    const SceneObject* parent = owner.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

}

uint64_t Transform::LatestChangeStamp()
{
    return s_changeStamps.load(std::memory_order_relaxed);
}

void Transform::MarkChanged()
{
    // fetch_add returns the count before the addition, so adding 1 yields this change's own
    // number, starting at 1. Relaxed order keeps the numbers unique but does not publish the
    // transform's data to other threads. Children are not stamped, so whoever caches a world value
    // must check the ancestors' stamps too.
    m_changeStamp = s_changeStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    m_localRotation = glm::normalize(rotation);
    MarkChanged();
}

glm::vec3 Transform::LocalEulerAngles() const
{
    // Qualified because the member function Rotation hides the namespace's name inside this class.
    return Platform::Rotation::ToEuler(m_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    m_localRotation = Platform::Rotation::FromEuler(degrees);
    MarkChanged();
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    // Applies right to left: scale, rotation, then translation. With position (10,0,0), scale 2
    // and no rotation, point (1,0,0) lands on (12,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    const Transform* parent = ParentOf(*m_owner);
    return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const
{
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const
{
    const Transform* parent = ParentOf(*m_owner);
    return parent != nullptr ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& position)
{
    const Transform* parent = ParentOf(*m_owner);
    // The inverse exists only while no ancestor has a zero scale component.
    m_localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    MarkChanged();
}

glm::quat Transform::Rotation() const
{
    const Transform* parent = ParentOf(*m_owner);
    return parent != nullptr ? glm::normalize(parent->Rotation() * m_localRotation) : m_localRotation;
}

void Transform::SetRotation(const glm::quat& rotation)
{
    const Transform* parent = ParentOf(*m_owner);
    // World is parent times local, so the parent's inverse goes on the left: a parent turned 90
    // degrees and a wanted 120 about the same axis store 30.
    m_localRotation =
        glm::normalize(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
    MarkChanged();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const
{
    return Platform::Rotation::ToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees)
{
    SetRotation(Platform::Rotation::FromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const
{
    const Transform* parent = ParentOf(*m_owner);
    // Multiplies per component and ignores rotations between the levels, so it is approximate when
    // a rotated child sits under an unevenly scaled parent.
    return parent != nullptr ? parent->LossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::Forward() const
{
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Transform::Right() const
{
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::Up() const
{
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Transform::SetForward(const glm::vec3& direction)
{
    SetRotation(Platform::Rotation::LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const
{
    // Rotation alone, so the length is kept; TransformVector also applies scale.
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const
{
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const
{
    // The zero w drops the translation while rotation and scale still apply.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo)
{
    // A Self offset is turned but not scaled, so its length is in world units.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo)
{
    const glm::quat turn = Platform::Rotation::FromEuler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes and needs no parent; the
        // world case multiplies on the left of the world rotation.
        m_localRotation = glm::normalize(m_localRotation * turn);
        MarkChanged();
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo)
{
    const glm::quat turn = Platform::Rotation::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        m_localRotation = glm::normalize(m_localRotation * turn);
        MarkChanged();
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees)
{
    const glm::quat turn = Platform::Rotation::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: position (3,0,0) about (1,0,0) by 180 degrees around Y goes
    // to (-1,0,0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp)
{
    const glm::vec3 direction = target - Position();
    // A target at this position gives no direction to face, so the rotation and the stamp stay as
    // they are.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    SetRotation(Platform::Rotation::LookRotation(direction, worldUp));
}

Transform* Transform::Parent() const
{
    SceneObject* parent = m_owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

std::size_t Transform::ChildCount() const
{
    return m_owner->ChildCount();
}

Transform* Transform::Child(std::size_t index) const
{
    SceneObject* child = m_owner->Child(index);
    return child != nullptr ? &child->GetTransform() : nullptr;
}

Transform* Transform::Find(const char* path) const
{
    // A null path is searched as an empty one, since building a string_view from null is
    // undefined.
    SceneObject* found = m_owner->FindChild(path != nullptr ? std::string_view(path) : std::string_view());
    return found != nullptr ? &found->GetTransform() : nullptr;
}

}
