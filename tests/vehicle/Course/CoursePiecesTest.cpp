/*
 * Runs four kinds of course piece in a physics world: a finish trigger, a breakable fence, path
 * points raised over terrain and a spline populator. Each test builds its scene by hand and sets
 * component fields directly, then steps the app or calls the component, and reads the result back.
 * The fixture supplies the app, the layers, a ground block and a truck-like body. Where terrain
 * matters, the ground is created and given a step before the tested code looks for it.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/Flow/GameplayEvents.h"
#include "game/Flow/Layers.h"
#include "game/Flow/Tags.h"
#include "game/Levels/LevelManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/spline/SplineComponent.h"
#include "support/TestApp.h"
#include "vehicle/Course/Finish.h"
#include "vehicle/Course/ObstacleFence.h"
#include "vehicle/Course/PositionSplineAboveTerrain.h"
#include "vehicle/Course/SplinePopulator.h"

namespace
{

using Platform::SceneObject;

constexpr double DT = 0.02;

class CoursePiecesTest : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so m_app already exists here. The layers must
    // be added before TerrainLayer looks one up by name.
    CoursePiecesTest() { Layers::AddTo(Platform::PhysicsWorld::Current()->Layers()); }

    std::int32_t TerrainLayer() const
    {
        return Platform::PhysicsWorld::Current()->Layers().NameToLayer(Layers::TERRAIN);
    }
    // A flat terrain block with its top at y 2.
    void Ground()
    {
        SceneObject* ground = SceneObject::Create("Ground");
        ground->SetLayer(TerrainLayer());
        // Centre -8 plus half of 20 puts the top at 2. The block reaches 100 from the origin in x
        // and z, so a point at x 500 has no ground under it.
        ground->GetTransform().SetPosition({0, -8, 0});
        ground->AddComponent<Platform::BoxCollider>()->SetSize({200, 20, 200});
    }
    // A stand-in truck body: the run loop's tag on a dynamic body with two colliders.
    Platform::RigidBody* Truck(glm::vec3 position)
    {
        SceneObject* truck = SceneObject::Create("Truck");
        truck->SetTag(Tags::VEHICLE);
        truck->GetTransform().SetPosition(position);
        auto* body = truck->AddComponent<Platform::RigidBody>();
        body->SetMass(1500);
        // Without gravity the body keeps its height, so tests need no floor under it.
        body->SetUseGravity(false);
        truck->AddComponent<Platform::BoxCollider>()->SetSize({2, 1, 4});
        // The cab has no body of its own, so its collider counts towards the truck's body.
        SceneObject* cab = SceneObject::Create("Cab", truck);
        cab->GetTransform().SetLocalPosition({0, 1, 0});
        cab->AddComponent<Platform::BoxCollider>();
        return body;
    }

    TestSupport::TestApp m_app;
};

TEST_F(CoursePiecesTest, FinishCompletesTheStageOnceForTheTruckOnly)
{
    // The reader is set on the class, not the fixture, so it would outlast this test if the last
    // line did not clear it.
    LevelManager::SetRunLoopReader({.driving = [] { return true; }});
    int ends = 0;
    Platform::EventConnection counted = GameplayEvents::EndOfLevelReachedEvent.Connect([&ends] { ++ends; });
    SceneObject* finishObject = SceneObject::Create("Finish");
    finishObject->AddComponent<Platform::BoxCollider>()->SetTrigger(true);
    finishObject->GetComponent<Platform::BoxCollider>()->SetSize({10, 10, 1});
    auto* finish = finishObject->AddComponent<Finish>();
    // A body without the tag and a loose collider pass without effect.
    SceneObject* rock = SceneObject::Create("Rock");
    rock->AddComponent<Platform::RigidBody>()->SetUseGravity(false);
    rock->AddComponent<Platform::SphereCollider>();
    SceneObject::Create("Loose")->AddComponent<Platform::SphereCollider>();
    m_app.Step(2, DT);
    EXPECT_FALSE(finish->Triggered());
    // Both of the truck's colliders enter in the same step.
    Truck({0, 0, 0});
    m_app.Step(3, DT);
    EXPECT_TRUE(finish->Triggered());
    EXPECT_EQ(ends, 1);
    LevelManager::SetRunLoopReader({});
}

TEST_F(CoursePiecesTest, FenceSlowsTheTruckAndFallsApartIntoEqualPieces)
{
    SceneObject* fenceObject = SceneObject::Create("Fence");
    fenceObject->GetTransform().SetPosition({0, 0, 6});
    auto* fenceBody = fenceObject->AddComponent<Platform::RigidBody>();
    fenceBody->SetMass(100);
    fenceBody->SetDrag(0.4f);
    for (int i = 0; i < 4; ++i)
    {
        SceneObject* piece = SceneObject::Create("Piece", fenceObject);
        // Centres at x -1.5, -0.5, 0.5 and 1.5 make an unbroken fence from -2 to 2; the truck, 2
        // wide, meets the middle pair.
        piece->GetTransform().SetLocalPosition({static_cast<float>(i) - 1.5f, 0.5f, 0});
        piece->AddComponent<Platform::BoxCollider>()->SetSize({1, 1, 0.2f});
    }
    auto* fence = fenceObject->AddComponent<ObstacleFence>();
    fence->PopulatePieces();
    ASSERT_EQ(fence->m_pieces.size(), 4u);
    Platform::RigidBody* truck = Truck({0, 0, 0});
    m_app.Step();
    // The body was left dynamic above, so it is the fence component that holds it still until the
    // hit.
    EXPECT_TRUE(fenceBody->IsKinematic());
    truck->SetVelocity({0, 0, 10});
    // The truck's nose at z 2 has 3.9 to go to the fence's near face at 5.9. The frame limit turns
    // a fence that never detaches into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 40 && !fence->Detached(); ++frame)
    {
        m_app.Step();
    }
    ASSERT_TRUE(fence->Detached());
    const glm::vec3 velocity = truck->Velocity();
    EXPECT_NEAR(velocity.z, 3.0f, 0.1f);
    EXPECT_NEAR(glm::length(glm::vec2(velocity.x, velocity.y)), 0.0f, 0.1f);
    for (const Platform::Ref<Platform::Collider>& piece : fence->m_pieces)
    {
        const auto* body = piece->Owner().GetComponent<Platform::RigidBody>();
        ASSERT_NE(body, nullptr);
        // The mass of 100 is shared out, 25 to each of four pieces, while drag is carried over
        // whole.
        EXPECT_FLOAT_EQ(body->Mass(), 25.0f);
        EXPECT_FLOAT_EQ(body->Drag(), 0.4f);
        EXPECT_EQ(piece->Owner().Layer(), 0);
    }
}

TEST_F(CoursePiecesTest, PathPointsAreLiftedOverTheTerrain)
{
    Ground();
    SceneObject* path = SceneObject::Create("Path");
    SceneObject* over = SceneObject::Create("Over", path);
    over->GetTransform().SetPosition({3, 40, 3});
    SceneObject* under = SceneObject::Create("Under", path);
    under->GetTransform().SetPosition({-3, -20, 0});
    SceneObject* beyond = SceneObject::Create("Beyond", path);
    beyond->GetTransform().SetPosition({500, 7, 0});
    m_app.Step();
    path->AddComponent<PositionSplineAboveTerrain>();
    m_app.Step();
    // Ground top 2 plus a clearance of 5, left at the component's default, gives 7 from either
    // starting height.
    EXPECT_NEAR(over->GetTransform().Position().y, 7.0f, 1e-3f);
    EXPECT_NEAR(under->GetTransform().Position().y, 7.0f, 1e-3f) << "a point below the ground is raised too";
    EXPECT_EQ(beyond->GetTransform().Position(), glm::vec3(500, 7, 0));
}

TEST_F(CoursePiecesTest, PopulatorPlacesMiddleTemplatesEverySpacing)
{
    Ground();
    SceneObject* pathObject = SceneObject::Create("Path");
    auto* spline = pathObject->AddComponent<Platform::SplineComponent>(std::vector<glm::vec3>{{0, 2, 0}, {0, 2, 3.5f}});
    auto* populator = pathObject->AddComponent<SplinePopulator>();
    populator->m_spline = Platform::Ref<Platform::SplineComponent>(spline);
    // The field takes a bit mask despite its name: layer 3, say, would become 1u << 3 = 8.
    populator->m_groundCollisionLayer = 1u << static_cast<std::uint32_t>(TerrainLayer());
    populator->m_middleTemplates = {"Cone", "Post"};
    populator->m_splineSeparation = 2;
    m_app.Step();

    populator->UpdatePopulation(false);
    ASSERT_EQ(populator->InstanceCount(), 6);
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i)
    {
        const SceneObject* object = populator->Instances()[static_cast<std::size_t>(i)].Get();
        const glm::vec3 position = object->GetTransform().Position();
        // At the default spacing, points fall at z 1, 2 and 3 on the 3.5 long spline. Each takes a
        // pair of objects, so with whole-number division i = 4 and 5 both give 1 + 2 = 3.
        EXPECT_NEAR(position.z, static_cast<float>(1 + i / 2), 1e-3f) << i;
        EXPECT_NEAR(std::abs(position.x), 2.0f, 1e-3f) << i;
        EXPECT_NEAR(position.y, 2.0f, 1e-3f) << "dropped onto the ground";
        names.push_back(object->Name());
    }
    // The template changes per point, not per object, so both sides of a pair match.
    EXPECT_EQ(names, (std::vector<std::string>{"Cone", "Cone", "Post", "Post", "Cone", "Cone"}));

    // The middle index carries over; created objects are reused and extras destroyed.
    const Platform::Ref<SceneObject> first = populator->Instances()[0];
    // With no separation each point takes one object instead of a pair: 3 rather than 6.
    populator->m_splineSeparation = 0;
    populator->UpdatePopulation(false);
    EXPECT_EQ(populator->InstanceCount(), 3);
    EXPECT_EQ(populator->Instances().size(), 3u);
    EXPECT_EQ(populator->Instances()[0], first);

    populator->m_spacing = 0;
    populator->m_startTemplates = {"Gate"};
    // Unlike the reuse above, passing true leaves the old first object gone when the call returns,
    // though one slot is still filled.
    populator->UpdatePopulation(true);
    EXPECT_EQ(populator->InstanceCount(), 1) << "a spacing of 0 places no middle templates";
    EXPECT_FALSE(first);
}

}
