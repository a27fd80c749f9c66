/*
 * Builds a hanging bridge from two fixed ramps and a chain of hinged slats. Build places the
 * object and turns a span into field values, then BuildBridge clears the old parts, settles the
 * slat count and pitch, and makes the near ramp, the slats and the far ramp in that order. Each
 * slat is laid between two points of the sag curve, and the distance between them is stored at the
 * slat's index. JoinSlats runs last, because it needs every body in place and reads those stored
 * distances.
 */
#include "vehicle/Course/ObstacleSuspensionBridge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "vehicle/Course/BridgeSlat.h"
#include "vehicle/Course/SuspensionBridgeJoint.h"

namespace
{

constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
constexpr float RAMP_THICKNESS = 0.4f;
// The slats' hinge axis in their own frame: their long side, across the span.
constexpr glm::vec3 SLAT_HINGE_AXIS{0.0f, 0.0f, 1.0f};
// The shortest plank worth laying, as a share of the wanted pitch.
constexpr float MIN_PITCH_SHARE = 0.5f;

// The weak pointer lets all bridges share one material without keeping it alive: once the last
// holder lets go it is freed, and the next call makes a new one.
std::shared_ptr<Platform::Material> WoodMaterial()
{
    static std::weak_ptr<Platform::Material> shared;
    std::shared_ptr<Platform::Material> material = shared.lock();
    if (!material)
    {
        material = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, "BridgeWood");
        material->SetMainColour({0.55f, 0.38f, 0.22f, 1.0f});
        shared = material;
    }
    return material;
}

// A box collider with a matching model on the object.
void AddBox(Platform::SceneObject& object, const glm::vec3& size)
{
    object.AddComponent<Platform::BoxCollider>()->SetSize(size);
    object.AddComponent<Platform::MeshFilter>()->SetSharedMesh(Platform::MeshShapes::Box(size));
    object.AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(WoodMaterial());
}

// Null means there is no such template, and callers then make a plain part or leave the model out.
Platform::SceneObject* FromTemplate(const std::string& path, Platform::SceneObject& parent)
{
    if (path.empty() || !Platform::Resources::HasTemplate(path))
    {
        return nullptr;
    }
    return Platform::Resources::Instantiate(path, &parent);
}

}

ObstacleSuspensionBridge* ObstacleSuspensionBridge::Build(Platform::SceneObject* parent, const Span& span)
{
    const glm::vec3 along = span.end - span.start;
    const float length = glm::length(along);
    Platform::SceneObject* object = Platform::SceneObject::Create("SuspensionBridge", parent);
    auto* bridge = object->AddComponent<ObstacleSuspensionBridge>();
    // The component is added before the span is checked because its default ramp length and
    // spacing set the limit. With 2 m ramps and a 1 m spacing, a span without a slat count must be
    // longer than 4.5 m, and one with a count longer than 4 m.
    const float deck = length - 2.0f * bridge->m_jointsSpacing;
    const float shortest = span.slatCount > 0 ? 0.0f : bridge->m_spacing * MIN_PITCH_SHARE;
    // The negated comparison also rejects a NaN length, and the second test an infinite one.
    // Passing both makes the division by the length below valid.
    if (!(deck > shortest) || !std::isfinite(length))
    {
        Platform::DestroyNow(object);
        return nullptr;
    }
    Platform::Transform& transform = object->GetTransform();
    transform.SetPosition(span.start);
    // A nearly vertical span would be parallel to the usual up direction and leave the facing
    // without a defined roll, so another axis stands in.
    const glm::vec3 up = std::abs(glm::dot(along / length, UP)) > 0.99f ? glm::vec3{0.0f, 0.0f, 1.0f} : UP;
    transform.LookAt(span.end, up);
    bridge->m_width = span.width;
    if (span.slatCount > 0)
    {
        // A fixed count stretches the spacing and leaves m_length at 0: a 20 m span with 8 slats
        // has 16 m of deck, so the spacing becomes 2 m and Length() still gives 20.
        bridge->m_numberOfSlats = span.slatCount;
        bridge->m_spacing = deck / static_cast<float>(span.slatCount);
    }
    else
    {
        bridge->m_length = length;
    }
    bridge->BuildBridge();
    return bridge;
}

float ObstacleSuspensionBridge::Length() const
{
    if (m_length > 0.0f)
    {
        return m_length;
    }
    return 2.0f * m_jointsSpacing + static_cast<float>(std::max(m_numberOfSlats, 0)) * m_spacing;
}

Platform::SceneObject& ObstacleSuspensionBridge::ParentOrChild(Platform::Ref<Platform::SceneObject>& parent,
                                                               const char* name)
{
    if (Platform::SceneObject* live = parent.Get())
    {
        return *live;
    }
    Platform::SceneObject* made = Platform::SceneObject::Create(name, &Owner());
    // Remembered so that a rebuild uses the same parent again; Clear leaves the parents alone.
    parent = Platform::Ref<Platform::SceneObject>(made);
    return *made;
}

void ObstacleSuspensionBridge::BuildBridge()
{
    Clear();
    std::int32_t count = m_numberOfSlats;
    m_slatPitch = m_spacing;
    if (m_length > 0.0f && m_spacing > 0.0f)
    {
        const float deck = m_length - 2.0f * m_jointsSpacing;
        // The count is rounded and the pitch then adjusted to fill the deck exactly: a length of
        // 20.4 m leaves 16.4 m, which gives 16 slats at a pitch of 1.025 m.
        count = static_cast<std::int32_t>(std::lround(deck / m_spacing));
        count = std::max(count, deck > m_spacing * MIN_PITCH_SHARE ? 1 : 0);
        m_slatPitch = count > 0 ? deck / static_cast<float>(count) : 0.0f;
    }
    // Nothing fits, so the bridge stays empty after the clearing above.
    if (count <= 0 || !(m_slatPitch > 0.0f))
    {
        return;
    }
    Platform::SceneObject& ramps = ParentOrChild(m_rampsParent, "Ramps");
    Platform::SceneObject& slats = ParentOrChild(m_slatsParent, "Slats");
    Platform::RigidBody* nearRamp = MakeRamp(ramps, m_jointsSpacing * 0.5f, false);
    for (std::int32_t i = 0; i < count; ++i)
    {
        const float from = m_jointsSpacing + m_slatPitch * static_cast<float>(i);
        const float to = from + m_slatPitch;
        // Both hinges lie on the curve, so one slat's far hinge meets the next one's near hinge.
        // Their distance is a little more than the pitch, which gives the chain its slack.
        const glm::vec3 fromHinge{0.0f, DeckHeightAt(from), from};
        const glm::vec3 toHinge{0.0f, DeckHeightAt(to), to};
        if (BridgeSlat* slat = MakeSlat(slats, static_cast<std::size_t>(i), fromHinge, toHinge))
        {
            m_slats.emplace_back(slat);
            m_hingeSpacings.push_back(glm::length(toHinge - fromHinge));
        }
    }
    Platform::RigidBody* farRamp = MakeRamp(ramps, Length() - m_jointsSpacing * 0.5f, true);
    JoinSlats(nearRamp, farRamp);
}

// Parts that are already gone are skipped. The slats and their hinge distances are matched by
// index, so both lists must be emptied together.
void ObstacleSuspensionBridge::Clear()
{
    for (const Platform::Ref<BridgeSlat>& slat : m_slats)
    {
        if (BridgeSlat* live = slat.Get())
        {
            Platform::DestroyNow(&live->Owner());
        }
    }
    for (const Platform::Ref<Platform::RigidBody>& ramp : m_ramps)
    {
        if (Platform::RigidBody* live = ramp.Get())
        {
            Platform::DestroyNow(&live->Owner());
        }
    }
    m_slats.clear();
    m_hingeSpacings.clear();
    m_ramps.clear();
}

Platform::RigidBody* ObstacleSuspensionBridge::MakeRamp(Platform::SceneObject& parent, float alongSpan, bool far)
{
    Platform::SceneObject* ramp = FromTemplate(m_physicsRampTemplate, parent);
    if (ramp == nullptr)
    {
        ramp = Platform::SceneObject::Create(far ? "FarRamp" : "NearRamp", &parent);
        AddBox(*ramp, {m_width, RAMP_THICKNESS, m_jointsSpacing});
    }
    Platform::Transform& transform = ramp->GetTransform();
    // Lowered by half its thickness, which puts the top of the plain box at height 0, level with
    // the deck's ends.
    transform.SetLocalPosition({0.0f, -RAMP_THICKNESS * 0.5f, alongSpan});
    transform.SetLocalRotation(glm::angleAxis(glm::radians(far ? DEGREES_180 : 0.0f), UP));
    if (Platform::SceneObject* model = FromTemplate(m_rampModelTemplate, *ramp))
    {
        model->GetTransform().SetLocalPosition({0.0f, RAMP_THICKNESS * 0.5f, 0.0f});
    }
    auto* body = ramp->GetComponent<Platform::RigidBody>();
    if (body == nullptr)
    {
        body = ramp->AddComponent<Platform::RigidBody>();
    }
    // The ramps carry the whole deck: nothing may move them.
    body->SetKinematic(true);
    m_ramps.emplace_back(body);
    return body;
}

float ObstacleSuspensionBridge::DeckHeightAt(float alongSpan) const
{
    const float deck = Length() - 2.0f * m_jointsSpacing;
    if (!(deck > 0.0f))
    {
        return 0.0f;
    }
    // The curve is a parabola over the slatted part, and the clamp keeps it at 0 over the ramps.
    // For a 16 m deck and a sag of 0.03, the middle (u = 0.5) hangs at -4 * 0.03 * 16 * 0.25 =
    // -0.48 m.
    const float u = std::clamp((alongSpan - m_jointsSpacing) / deck, 0.0f, 1.0f);
    return -4.0f * m_sagRatio * deck * u * (1.0f - u);
}

BridgeSlat* ObstacleSuspensionBridge::MakeSlat(Platform::SceneObject& parent, std::size_t index, glm::vec3 fromHinge,
                                               glm::vec3 toHinge)
{
    const glm::vec3 chord = toHinge - fromHinge;
    const float length = glm::length(chord);
    Platform::SceneObject* object = nullptr;
    if (!m_slatTemplates.empty())
    {
        // The index wraps around the list: with 3 templates, slat 4 uses template 1.
        object = FromTemplate(m_slatTemplates[index % m_slatTemplates.size()], parent);
    }
    if (object == nullptr)
    {
        object = Platform::SceneObject::Create("Slat", &parent);
        // Local x runs along the span once the slat is turned below, z across it.
        AddBox(*object, {std::max(length - m_slatGap, length * MIN_PITCH_SHARE), m_slatThickness, m_width});
    }
    // A quarter turn puts the slat's left towards the start, where its from joint is; the tilt about
    // the across axis lays it along its piece of the curve.
    const glm::quat tilt = glm::angleAxis(std::atan2(-chord.y, chord.z), glm::vec3{1.0f, 0.0f, 0.0f});
    // The quarter turn is applied first and the tilt second; swapping the factors would tilt the
    // slat about the wrong axis. A drop of 0.1 m over 1 m tilts it about 5.7 degrees downwards.
    const glm::quat rotation = tilt * glm::angleAxis(glm::radians(-DEGREES_180 * 0.5f), UP);
    Platform::Transform& transform = object->GetTransform();
    transform.SetLocalRotation(rotation);
    // Moved down along the slat's own up direction, so that its top face, not its centre, lies on
    // the line between the hinges.
    transform.SetLocalPosition((fromHinge + toHinge) * 0.5f - rotation * UP * (m_slatThickness * 0.5f));
    auto* body = object->GetComponent<Platform::RigidBody>();
    if (body == nullptr)
    {
        body = object->AddComponent<Platform::RigidBody>();
        // Only a body made here gets this mass; a template's body keeps its own.
        body->SetMass(m_slatMass);
    }
    auto* slat = object->GetComponent<BridgeSlat>();
    if (slat == nullptr)
    {
        slat = object->AddComponent<BridgeSlat>();
    }
    slat->SetRigidbody(body);
    return slat;
}

void ObstacleSuspensionBridge::JoinSlats(Platform::RigidBody* nearRamp, Platform::RigidBody* farRamp)
{
    // Each hinge line is made once: a slat's from joint ties it to the piece before it, and only the
    // last slat's to joint is used (to the far ramp). A second joint on a shared line would fight
    // the first in the solver.
    Platform::RigidBody* previous = nearRamp;
    for (std::size_t i = 0; i < m_slats.size(); ++i)
    {
        BridgeSlat* slat = m_slats[i].Get();
        Platform::SceneObject& object = slat->Owner();
        auto* joints = object.GetComponent<SuspensionBridgeJoint>();
        if (joints == nullptr)
        {
            joints = object.AddComponent<SuspensionBridgeJoint>();
        }
        const glm::vec3 here = object.GetTransform().Position();
        joints->SetupFromJoint(previous, here, m_hingeSpacings[i]);
        // A bridge of one slat gets both joints on that slat.
        if (i + 1 == m_slats.size())
        {
            joints->SetupToJoint(farRamp, here, m_hingeSpacings[i]);
        }
        joints->SetAxis(SLAT_HINGE_AXIS);
        for (Platform::ConfigurableJoint* joint : {joints->FromJoint(), joints->ToJoint()})
        {
            // Slats before the last have no to joint set up here, so either pointer may be null.
            if (joint != nullptr)
            {
                joint->SetAngularXMotion(Platform::JointMotion::Limited);
                joint->SetAngularXLimits(-m_swingLimit, m_swingLimit);
            }
        }
        // The next slat hangs from this body, so the slats must be visited in order from the near
        // ramp.
        previous = slat->rigidbody();
    }
}
