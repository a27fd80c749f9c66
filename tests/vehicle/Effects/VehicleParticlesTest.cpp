/*
 * Drives the truck's one-shot upgrade bursts and its body dirt on a rigged truck. Upgrade events
 * are sent by name, frames are stepped, and the bursts are counted among the siblings of the model
 * they are copied from. The dirt test reads the sections and their shuffled order straight from
 * the manager. Frame counts follow from the model's own duration, so they adapt when the effect's
 * length changes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/SceneObject.h"
#include "tests/vehicle/Truck/TruckRig.h"
#include "vehicle/Effects/BodyDirtManager.h"
#include "vehicle/Effects/TruckEffects.h"
#include "vehicle/Effects/VehicleParticles.h"

namespace
{

// The bursts playing beside the model: active copies carrying a particle system.
int LiveBursts(const VehicleParticles& particles)
{
    const Platform::SceneObject* parent = particles.m_upgradeVFXModel->Parent();
    int count = 0;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
    {
        const Platform::SceneObject* child = parent->Child(i);
        // The model is a sibling of its own copies and must not be counted. A copy waiting to be
        // destroyed is still a child of the parent, so it is left out as well.
        if (child != particles.m_upgradeVFXModel.Get() && child->IsActiveSelf() && !child->IsPendingDestroy() &&
            child->GetComponent<Platform::ParticleSystem>() != nullptr)
        {
            ++count;
        }
    }
    return count;
}

TEST(VehicleParticlesTest, EngineAndFuelUpgradesPlayOverlappingBurstsThatGoAfterTheirDuration)
{
    TruckTest::TruckRig rig;
    QuaggerVehicle* truck = rig.AddTruck({0.0f, 1.5f, 0.0f});
    ASSERT_NE(truck, nullptr);
    auto* particles = truck->GetComponent<VehicleParticles>();
    ASSERT_NE(particles, nullptr);
    ASSERT_TRUE(particles->m_upgradeVFXModel);
    EXPECT_FALSE(particles->m_upgradeVFXModel->IsActiveSelf()) << "the model itself never plays";
    const float duration =
        particles->m_upgradeVFXModel->GetComponent<Platform::ParticleSystem>()->Main().durationSeconds;
    // The cast rounds down, which is why the last wait below adds two frames.
    const int durationFrames = static_cast<int>(duration / TestSupport::TestApp::FRAME_SECONDS);
    rig.Step();

    QVGameplay::UpgradeManager::UpgradeUpgraded.Send("offline_earnings");
    rig.Step();
    EXPECT_EQ(LiveBursts(*particles), 0) << "offline earnings play nothing";

    QVGameplay::UpgradeManager::UpgradeUpgraded.Send("fuel");
    // With a duration of 50 frames, the second burst starts 16 frames after the first, well inside
    // its life.
    rig.Step(durationFrames / 3);
    QVGameplay::UpgradeManager::UpgradeUpgraded.Send("fuel");
    rig.Step();
    EXPECT_EQ(LiveBursts(*particles), 2) << "two quick upgrades overlap";
    const Platform::SceneObject* parent = particles->m_upgradeVFXModel->Parent();
    const Platform::ParticleSystem* first = nullptr;
    // Siblings without a particle system give null, so the search runs on until it meets a burst.
    for (size_t i = 0; i < parent->ChildCount() && first == nullptr; ++i)
    {
        if (parent->Child(i) != particles->m_upgradeVFXModel.Get())
        {
            first = parent->Child(i)->GetComponent<Platform::ParticleSystem>();
        }
    }
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->ParticleCount(), 0) << "a burst really plays";

    // The first goes once its duration has passed, the second a third of it later.
    rig.Step(durationFrames - durationFrames / 3);
    // With 50 frames, the first burst has now had 16 + 1 + 34 = 51 frames and is gone, while the
    // second has had 35 and still plays.
    EXPECT_EQ(LiveBursts(*particles), 1);
    QVGameplay::UpgradeManager::UpgradeUpgraded.Send("engine");
    rig.Step();
    EXPECT_EQ(LiveBursts(*particles), 2);
    rig.Step(durationFrames + 2);
    EXPECT_EQ(LiveBursts(*particles), 0);
    // Two for fuel and one for engine; the offline earnings event added nothing to the total.
    EXPECT_EQ(particles->BurstsPlayed(), 3);
}

TEST(VehicleParticlesTest, DestroyedTruckNoLongerListens)
{
    TruckTest::TruckRig rig;
    QuaggerVehicle* truck = rig.AddTruck({0.0f, 1.5f, 0.0f});
    ASSERT_NE(truck, nullptr);
    // DestroyNow takes effect at once, so the event below is sent with the component already gone.
    // Nothing is asserted afterwards: the test passes when neither the event nor the following
    // frames reach it.
    Platform::DestroyNow(&truck->Owner());
    QVGameplay::UpgradeManager::UpgradeUpgraded.Send("engine");
    rig.Step(2);
}

TEST(BodyDirtManagerTest, EverySectionStartsHiddenInAShuffledOrder)
{
    TruckTest::TruckRig rig;
    QuaggerVehicle* truck = rig.AddTruck({0.0f, 1.5f, 0.0f});
    ASSERT_NE(truck, nullptr);
    rig.Step();
    auto* dirt = truck->Owner().FindChild(TruckEffects::BODY_DIRT_NAME)->GetComponent<BodyDirtManager>();
    ASSERT_NE(dirt, nullptr);
    ASSERT_EQ(dirt->m_bodyDirtSections.size(), static_cast<size_t>(TruckEffects::Data{}.bodyDirtSections));
    std::vector<const Platform::SceneObject*> order;
    for (const Platform::Ref<Platform::SceneObject>& section : dirt->m_bodyDirtSections)
    {
        EXPECT_FALSE(section->IsActiveSelf());
    }
    for (const Platform::Ref<Platform::SceneObject>& section : dirt->ShuffledSections())
    {
        order.push_back(section.Get());
        // The order is random, so only membership is checked here, and the size below.
        EXPECT_NE(std::find_if(dirt->m_bodyDirtSections.begin(), dirt->m_bodyDirtSections.end(),
                               [&](const auto& s) { return s.Get() == section.Get(); }),
                  dirt->m_bodyDirtSections.end());
    }
    EXPECT_EQ(order.size(), dirt->m_bodyDirtSections.size());
    // The distance is drawn at random, so only its range can be tested.
    EXPECT_GE(dirt->DistanceToNextDirtSection(), 0.1f);
    EXPECT_LE(dirt->DistanceToNextDirtSection(), 0.3f);
    rig.Step(50);
    EXPECT_EQ(dirt->ActivatedSectionCount(), 0) << "the body stays clean";
}

}
