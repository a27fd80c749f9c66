#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform {

class SceneObject;

enum class Space {
    World,
    Self,
};

// Position, rotation and scale of a scene object relative to its parent. Axes: +X right, +Y up,
// +Z forward. Angles in degrees; Euler angles apply Z, then X, then Y (roll, pitch, yaw).
// Lengths in metres. Part of its scene object (never outlives it). Main thread only.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *m_owner; }

    glm::vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& position)
    {
        m_localPosition = position;
        MarkChanged();
    }
    glm::quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& scale)
    {
        m_localScale = scale;
        MarkChanged();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring any shear that rotated, non-uniformly scaled parents produce.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the object so that its forward axis points along `direction` (world space).
    void SetForward(const glm::vec3& direction);

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    // Points take position, rotation and scale; directions only rotation (length kept);
    // vectors rotation and scale.
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    // Turns the object so that forward points at `target` and up is as close to `worldUp` as it can be.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    // Every change of the local values (and every change of parent) stamps the transform with a
    // number above any stamp handed out before; a transform never changed has stamp 0. Whoever
    // keeps LatestChangeStamp() can later tell whether a transform, or any of its parents, has
    // changed since. Stamps say nothing about whether the values differ.
    uint64_t ChangeStamp() const { return m_changeStamp; }
    static uint64_t LatestChangeStamp();
    void MarkChanged();

    Transform* Parent() const;
    std::size_t ChildCount() const;
    Transform* Child(std::size_t index) const;
    // A descendant by a "/"-separated path of child names, e.g. "Body/Wheel"; null when absent.
    Transform* Find(const char* path) const;

private:
    SceneObject* m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    uint64_t m_changeStamp = 0;
};

}
