#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/Flow/GameplayEvents.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/vehiclephysics/VehicleInputProvider.h"
#include "tests/vehicle/Truck/TruckRig.h"
#include "vehicle/Course/BridgeSlat.h"
#include "vehicle/Course/ObstacleSuspensionBridge.h"
#include "vehicle/Course/SuspensionBridgeJoint.h"

namespace
{

using Platform::SceneObject;

// The near bank ends at z 0, the far bank starts at z GAP; the pit between them is open.
constexpr float GAP = 12.0f;
constexpr float BANK = 100.0f;

ObstacleSuspensionBridge::Span GapSpan()
{
    ObstacleSuspensionBridge::Span span;
    span.start = {0.0f, 0.0f, 0.0f};
    span.end = {0.0f, 0.0f, GAP};
    span.width = 5.0f;
    return span;
}

glm::vec3 SlatPosition(const ObstacleSuspensionBridge& bridge, std::size_t i)
{
    return bridge.Slats()[i]->Owner().GetTransform().Position();
}

TEST(SuspensionBridgeTest, BuildLaysSlatsBetweenTwoRampsEachHingedToThePieceBefore)
{
    TestSupport::TestApp app;
    app->Service<Platform::PhysicsWorld>();
    ObstacleSuspensionBridge* bridge = ObstacleSuspensionBridge::Build(nullptr, GapSpan());
    ASSERT_NE(bridge, nullptr);
    // 8 m of deck between the 2 m ramps, at the 1 m pitch.
    ASSERT_EQ(bridge->Slats().size(), 8u);
    ASSERT_EQ(bridge->Ramps().size(), 2u);
    EXPECT_FLOAT_EQ(bridge->SlatPitch(), 1.0f);
    EXPECT_FLOAT_EQ(bridge->Length(), GAP);
    for (const auto& ramp : bridge->Ramps())
    {
        EXPECT_TRUE(ramp->IsKinematic());
    }
    app.Step(1);

    // Hung from the ramps, the deck has hardly moved after a step.
    for (std::size_t i = 0; i < bridge->Slats().size(); ++i)
    {
        BridgeSlat& slat = *bridge->Slats()[i].Get();
        const glm::vec3 at = SlatPosition(*bridge, i);
        EXPECT_NEAR(at.z, 2.0f + 0.5f + static_cast<float>(i), 0.02f) << i;
        EXPECT_NEAR(at.y, bridge->DeckHeightAt(at.z) - bridge->m_slatThickness * 0.5f, 0.01f) << i;
        // The slat's left points back to the start along the curve, its length across the span.
        const Platform::Transform& frame = slat.Owner().GetTransform();
        EXPECT_GT(glm::dot(frame.TransformDirection({-1, 0, 0}), glm::vec3(0, 0, -1)), 0.97f) << i;
        EXPECT_NEAR(std::abs(frame.TransformDirection({0, 0, 1}).x), 1.0f, 1e-4f) << i;

        const auto* joints = slat.Owner().GetComponent<SuspensionBridgeJoint>();
        ASSERT_NE(joints, nullptr) << i;
        const Platform::ConfigurableJoint* from = joints->FromJoint();
        ASSERT_NE(from, nullptr) << i;
        Platform::RigidBody* before = i == 0 ? bridge->Ramps()[0].Get() : bridge->Slats()[i - 1]->rigidbody();
        EXPECT_EQ(from->ConnectedBody(), before) << i;
        EXPECT_TRUE(from->SimulationId()) << "holds " << i;
        // Half the way to the hinge shared with the piece before, a little over half the pitch on
        // the curve.
        EXPECT_NEAR(from->Anchor().x, -0.5f, 0.01f) << i;
        EXPECT_LE(from->Anchor().x, -0.5f) << i;
        EXPECT_EQ(from->Anchor().y, 0.0f) << i;
        EXPECT_EQ(from->Axis(), glm::vec3(0.0f, 0.0f, 1.0f)) << i;
        EXPECT_EQ(from->AngularXMotion(), Platform::JointMotion::Limited) << i;
        EXPECT_EQ(from->AngularYMotion(), Platform::JointMotion::Locked) << i;
        EXPECT_EQ(from->XMotion(), Platform::JointMotion::Locked) << i;
        // Only the last slat closes the chain, on its right, to the far ramp.
        const Platform::ConfigurableJoint* to = joints->ToJoint();
        if (i + 1 < bridge->Slats().size())
        {
            EXPECT_EQ(to, nullptr) << i;
        }
        else
        {
            ASSERT_NE(to, nullptr);
            EXPECT_EQ(to->ConnectedBody(), bridge->Ramps()[1].Get());
            EXPECT_EQ(to->Anchor(), -from->Anchor());
        }
    }

    // Rebuilding replaces the pieces rather than adding to them.
    bridge->BuildBridge();
    app.Step(1);
    EXPECT_EQ(bridge->Slats().size(), 8u);
    EXPECT_EQ(bridge->Owner().GetComponentsInChildren<BridgeSlat>().size(), 8u);
    EXPECT_EQ(bridge->Owner().GetComponentsInChildren<Platform::ConfigurableJoint>().size(), 9u);
}

TEST(SuspensionBridgeTest, SpanSetsTheCountOrRefusesWhenTooShort)
{
    struct Case
    {
        const char* name;
        float length;
        int slatCount;
        std::size_t slats;  // 0: refused
        float pitch;
    };
    for (const Case& c : {Case{"pitch fitted", 10.3f, 0, 6, 6.3f / 6.0f}, Case{"count given", 12.0f, 5, 5, 8.0f / 5.0f},
                          Case{"one short plank", 4.6f, 0, 1, 0.6f}, Case{"ramps only", 4.2f, 0, 0, 0.0f},
                          Case{"shorter than the ramps", 3.0f, 3, 0, 0.0f}})
    {
        TestSupport::TestApp app;
        ObstacleSuspensionBridge::Span span = GapSpan();
        span.end = {0.0f, 0.0f, c.length};
        span.slatCount = c.slatCount;
        ObstacleSuspensionBridge* bridge = ObstacleSuspensionBridge::Build(nullptr, span);
        if (c.slats == 0)
        {
            EXPECT_EQ(bridge, nullptr) << c.name;
            EXPECT_EQ(SceneObject::Find("SuspensionBridge"), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(bridge, nullptr) << c.name;
        EXPECT_EQ(bridge->Slats().size(), c.slats) << c.name;
        EXPECT_NEAR(bridge->SlatPitch(), c.pitch, 1e-4f) << c.name;
        EXPECT_NEAR(bridge->Length(), c.length, 1e-4f) << c.name;
        const glm::vec3 farRamp = bridge->Ramps()[1]->Owner().GetTransform().Position();
        EXPECT_NEAR(farRamp.z, c.length - bridge->m_jointsSpacing * 0.5f, 1e-3f) << c.name;
    }
}

TEST(SuspensionBridgeTest, TemplatesTakeThePlaceOfThePlainPiecesAndAreHingedTheSameWay)
{
    TestSupport::TestApp app;
    app->Service<Platform::PhysicsWorld>();
    // A slat template with its own body and slat, and a ramp template without a body.
    Platform::Resources::RegisterTemplate("Test/IronSlat", [](SceneObject& root) {
        root.AddComponent<Platform::BoxCollider>()->SetSize({0.9f, 0.2f, 5.0f});
        root.AddComponent<Platform::RigidBody>()->SetMass(30.0f);
        root.AddComponent<BridgeSlat>();
    });
    Platform::Resources::RegisterTemplate("Test/StoneRamp", [](SceneObject& root) {
        root.AddComponent<Platform::BoxCollider>()->SetSize({5.0f, 0.4f, 2.0f});
    });
    SceneObject* object = SceneObject::Create("Bridge");
    auto* bridge = object->AddComponent<ObstacleSuspensionBridge>();
    bridge->m_slatTemplates = {"Test/IronSlat", "Missing/Slat"};
    bridge->m_physicsRampTemplate = "Test/StoneRamp";
    bridge->m_rampModelTemplate = "Missing/Model";
    bridge->BuildBridge();
    ASSERT_EQ(bridge->Slats().size(), 5u);
    for (std::size_t i = 0; i < bridge->Slats().size(); ++i)
    {
        BridgeSlat& slat = *bridge->Slats()[i].Get();
        // Every other template is missing: a plain plank stands in for it.
        EXPECT_EQ(slat.rigidbody()->Mass(), i % 2 == 0 ? 30.0f : bridge->m_slatMass) << i;
        EXPECT_EQ(slat.rigidbody(), slat.Owner().GetComponent<Platform::RigidBody>()) << i;
        ASSERT_NE(slat.Owner().GetComponent<SuspensionBridgeJoint>(), nullptr) << i;
        EXPECT_NE(slat.Owner().GetComponent<SuspensionBridgeJoint>()->FromJoint(), nullptr) << i;
    }
    for (const auto& ramp : bridge->Ramps())
    {
        EXPECT_TRUE(ramp->IsKinematic());
        EXPECT_NEAR(ramp->Owner().GetComponent<Platform::BoxCollider>()->Size().z, 2.0f, 1e-6f);
    }
    EXPECT_NEAR(bridge->Ramps()[1]->Owner().GetTransform().Position().z, bridge->Length() - 1.0f, 1e-4f);
}

TEST(SuspensionBridgeTest, ASlopedSpanFacesItsEndAndLocalBoundsAreTurned)
{
    TestSupport::TestApp app;
    ObstacleSuspensionBridge::Span span;
    span.start = {10.0f, 2.0f, 5.0f};
    span.end = {22.0f, 3.0f, 5.0f};
    span.width = 4.0f;
    ObstacleSuspensionBridge* bridge = ObstacleSuspensionBridge::Build(nullptr, span);
    ASSERT_NE(bridge, nullptr);
    const Platform::Transform& frame = bridge->Owner().GetTransform();
    EXPECT_NEAR(glm::dot(frame.Forward(), glm::normalize(span.end - span.start)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(SlatPosition(*bridge, 0) - span.start), 2.5f, 0.15f);

    // A plank long along its own z (the width), its piece of the curve along x: the box reads turned.
    BridgeSlat& slat = *bridge->Slats()[0].Get();
    const glm::vec3 plank = slat.Owner().GetComponent<Platform::BoxCollider>()->Size();
    EXPECT_NEAR(plank.z, span.width, 1e-5f);
    EXPECT_NEAR(plank.x, bridge->SlatPitch() - bridge->m_slatGap, 0.02f);
    const Platform::Bounds bounds = slat.GetLocalBounds();
    EXPECT_NEAR(bounds.extents.x, plank.z * 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, plank.x * 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, plank.y * 0.5f, 1e-4f);

    // A mesh off to one side, on a child, grows the box from the origin out to it.
    SceneObject* trim = SceneObject::Create("Trim", &slat.Owner());
    trim->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto mesh = std::make_shared<Platform::Mesh>();
    mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}});
    trim->AddComponent<Platform::MeshFilter>()->SetSharedMesh(mesh);
    EXPECT_NEAR(slat.GetLocalBounds().Max().y, 1.5f, 1e-4f);
}

// Full throttle straight ahead, in place of the finger (no run loop here).
class FullThrottle final : public Platform::VehicleInputProvider
{
public:
    float Throttle() override { return 1.0f; }
};

struct Crossing
{
    float lowest = 1e9f;     // the truck's lowest height over the gap
    float reached = -1e9f;   // its furthest z
    float sag = 0.0f;        // the most any slat went under where it hung before the truck came
    float endHeight = 0.0f;  // the truck's height two seconds after it passed the far bank's edge
    float upright = 0.0f;    // the up component of its up direction then
    float restSag = 0.0f;    // the same two seconds after the crossing, up or down
};

// The largest move of a slat below (or, with `eitherWay`, above) its height in `hung`.
float LargestDrop(const ObstacleSuspensionBridge* bridge, const std::vector<float>& hung, bool eitherWay)
{
    float largest = 0.0f;
    for (std::size_t i = 0; bridge != nullptr && i < hung.size(); ++i)
    {
        const float drop = hung[i] - SlatPosition(*bridge, i).y;
        largest = std::max(largest, eitherWay ? std::abs(drop) : drop);
    }
    return largest;
}

// The real truck at full throttle from the near bank towards the far one, over the gap with or
// without a bridge.
Crossing DriveOverTheGap(bool withBridge)
{
    TruckTest::TruckRig rig;
    rig.AddGround({-BANK * 0.5f, 0.0f, -BANK}, BANK);
    rig.AddGround({-BANK * 0.5f, 0.0f, GAP}, BANK);
    ObstacleSuspensionBridge* bridge = withBridge ? ObstacleSuspensionBridge::Build(nullptr, GapSpan()) : nullptr;
    QuaggerVehicle* truck = rig.AddTruck({0.0f, 1.5f, -25.0f});
    EXPECT_NE(truck, nullptr);
    Crossing crossing;
    if (truck == nullptr)
    {
        return crossing;
    }
    rig.Step(200);
    std::vector<float> hung;
    for (std::size_t i = 0; bridge != nullptr && i < bridge->Slats().size(); ++i)
    {
        hung.push_back(SlatPosition(*bridge, i).y);
    }
    GameplayEvents::SendCountdownFinishedEvent();
    auto* throttle = truck->Owner().AddComponent<FullThrottle>();
    truck->m_vehicleController->InputHandler().SetProvider(throttle);
    for (int frame = 0; frame < 600 && crossing.reached < GAP + 15.0f; ++frame)
    {
        rig.Step();
        const glm::vec3 at = truck->Owner().GetTransform().Position();
        crossing.reached = std::max(crossing.reached, at.z);
        if (at.z > 0.0f && at.z < GAP)
        {
            crossing.lowest = std::min(crossing.lowest, at.y);
        }
        crossing.sag = std::max(crossing.sag, LargestDrop(bridge, hung, false));
    }
    rig.Step(120);
    crossing.endHeight = truck->Owner().GetTransform().Position().y;
    crossing.upright = truck->Owner().GetTransform().Up().y;
    crossing.restSag = LargestDrop(bridge, hung, true);
    return crossing;
}

TEST(SuspensionBridgeTest, TheTruckCrossesAGapOnTheJointedSlatsAndFallsInWithoutThem)
{
    const Crossing bridged = DriveOverTheGap(true);
    std::printf("bridge: truck down to %.2f m, deepest slat %.2f m, %.2f m at rest\n", bridged.lowest, bridged.sag,
                bridged.restSag);
    EXPECT_GT(bridged.reached, GAP + 15.0f);
    EXPECT_NEAR(bridged.endHeight, 0.0f, 0.5f) << "on the far bank";
    EXPECT_GT(bridged.upright, 0.9f);
    EXPECT_GT(bridged.lowest, -1.0f) << "never in the pit";
    // The deck gives under the truck, as a hung deck does, holds it, and hangs straight again after.
    EXPECT_GT(bridged.sag, 0.2f);
    EXPECT_LT(bridged.sag, 1.5f);
    EXPECT_LT(bridged.restSag, 0.1f);

    const Crossing open = DriveOverTheGap(false);
    EXPECT_LT(open.lowest, -2.0f) << "the gap is real";
    EXPECT_LT(open.endHeight, -2.0f);
}

}
