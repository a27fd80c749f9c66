/*
 * Drives the haptics manager on a simulated device and judges it by the pulses recorded in the
 * app's haptic feedback service. Each test makes a manager, triggers single pulses or bursts, and
 * reads the running pulse total. Bursts advance only as frames are stepped, so the burst tests
 * alternate between starting a routine, stepping frames and counting. The on/off switch is also
 * followed through save data and a restart of the app.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Haptics/HapticsAndroid.h"
#include "core/Haptics/HapticsManager.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/HapticFeedback.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/Stats/FrameworkRig.h"

namespace
{

using QVHaptics::Haptics::HapticsManager;
using QVHaptics::Haptics::HapticType;

// Fifty frames make one second of app time, and a 0.1 second burst setting covers five frames.
constexpr double FRAME_SECONDS = 0.02;

// A run of the app with the core services registered and a haptics manager on its "Haptics"
// object, on a device with the given memory.
class HapticsManagerTest : public ::testing::Test
{
protected:
    // The memory goes into the device profile before the manager is created and initialised, so
    // the manager sees the test's value whenever it reads it. Other profile fields keep their
    // values, since the profile is read, changed and written back. A second call adds another
    // manager object and does not remove the first.
    HapticsManager& MakeManager(std::int32_t memoryMB = 4096)
    {
        Platform::DeviceProfile profile = m_rig.App().Service<Platform::DeviceInfo>().Profile();
        profile.systemMemoryMB = memoryMB;
        m_rig.App().Service<Platform::DeviceInfo>().SetProfile(profile);
        Platform::SceneObject* object = Platform::SceneObject::Create(std::string(HapticsManager::OBJECT_NAME));
        HapticsManager* manager = object->AddComponent<HapticsManager>();
        manager->Initialise();
        return *manager;
    }

    // This is a running total for the app, not a count per manager, so tests that make several
    // managers must compare differences.
    std::size_t Pulses() { return m_rig.App().Service<Platform::HapticFeedback>().Pulses().size(); }
    void Step(int frames = 1) { m_rig.App().StepFrames(frames, FRAME_SECONDS); }

    ServicesTest::FrameworkRig m_rig;
};

TEST_F(HapticsManagerTest, OnlyDevicesWithEnoughMemoryAreSupported)
{
    // The pair 1023 and 1024 pins the limit: 1024 MB is the smallest amount that counts as
    // supported.
    const std::vector<std::pair<std::int32_t, bool>> cases = {{512, false}, {1023, false}, {1024, true}, {8192, true}};
    for (const auto& [memory, supported] : cases)
    {
        HapticsManager& manager = MakeManager(memory);
        // Pulses from earlier cases stay in the total. By the 8192 case it already stands at 1, so
        // only the difference shows what this manager did.
        const std::size_t before = Pulses();
        manager.Trigger(HapticType::HEAVY);
        EXPECT_EQ(manager.Supported(), supported) << memory;
        EXPECT_EQ(Pulses() - before, supported ? 1u : 0u) << memory;
    }
}

TEST_F(HapticsManagerTest, EveryTypeGivesTheVirtualKeyPulse)
{
    HapticsManager& manager = MakeManager();
    // The cast relies on the enum running without gaps from 0 to FAIL. Eight pulses for eight
    // values puts FAIL at 7; a type added after it would not be covered by this loop.
    for (std::int32_t type = 0; type <= static_cast<std::int32_t>(HapticType::FAIL); ++type)
    {
        manager.Trigger(static_cast<HapticType>(type));
    }
    const auto& pulses = m_rig.App().Service<Platform::HapticFeedback>().Pulses();
    ASSERT_EQ(pulses.size(), 8u);
    for (const auto& pulse : pulses)
    {
        EXPECT_EQ(pulse.feedbackConstant, Platform::HapticFeedback::VIRTUAL_KEY);
    }
}

TEST_F(HapticsManagerTest, NoPulseBeforeInitialiseOrWhileSwitchedOff)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(std::string(HapticsManager::OBJECT_NAME));
    HapticsManager* uninitialised = object->AddComponent<HapticsManager>();
    // Triggering before Initialise must be harmless. Its lack of a pulse is checked by the zero
    // total further down, which covers this call and the switched-off one together.
    uninitialised->Trigger(HapticType::LIGHT);
    EXPECT_FALSE(uninitialised->Supported());

    HapticsManager& manager = MakeManager();
    EXPECT_TRUE(manager.Enabled());
    manager.SetEnabled(false);
    manager.Trigger(HapticType::LIGHT);
    EXPECT_EQ(Pulses(), 0u);

    manager.SetEnabled(true);
    manager.Trigger(HapticType::LIGHT);
    EXPECT_EQ(Pulses(), 1u);
}

TEST_F(HapticsManagerTest, TheSwitchIsSavedInItsBucketAndSurvivesARestart)
{
    MakeManager().SetEnabled(false);
    // The default passed here is true, so reading false proves that the switch was really stored.
    EXPECT_FALSE(m_rig.SaveData().GetBool(QVCore::SaveData::BucketHaptic::HAPTIC_ENABLED, {}, true));

    m_rig.Restart();

    // The new manager is never told about the switch; it can only have learned the false value
    // from save data.
    HapticsManager& afterRestart = MakeManager();
    EXPECT_FALSE(afterRestart.Enabled());
    afterRestart.Trigger(HapticType::SELECTION);
    EXPECT_EQ(Pulses(), 0u);
}

TEST_F(HapticsManagerTest, ABurstOfZeroGivesNoPulse)
{
    HapticsManager& manager = MakeManager();
    manager.TriggerBurst(0, 0.1f, HapticType::MEDIUM, false);
    // Ten frames are 0.2 seconds, twice the 0.1 passed to the burst, so a late pulse would have
    // time to appear.
    Step(10);
    EXPECT_EQ(Pulses(), 0u);
}

TEST_F(HapticsManagerTest, ABurstGivesItsPulsesSpreadOverTime)
{
    HapticsManager& manager = MakeManager();
    const Platform::RoutineHandle burst = manager.TriggerBurst(5, 0.1f, HapticType::MEDIUM, true);
    // The first pulse is given inside the TriggerBurst call itself, before any frame is stepped.
    EXPECT_EQ(Pulses(), 1u);

    // The cap of 100 frames, or 2 seconds, keeps a burst that never ends from hanging the test;
    // the check after the loop then fails instead.
    for (int frame = 0; frame < 100 && burst.IsRunning(); ++frame)
    {
        Step();
    }
    EXPECT_FALSE(burst.IsRunning());
    const auto& pulses = m_rig.App().Service<Platform::HapticFeedback>().Pulses();
    ASSERT_EQ(pulses.size(), 5u);
    for (std::size_t i = 1; i < pulses.size(); ++i)
    {
        // Strictly rising frame numbers mean that no two pulses share a frame.
        EXPECT_GT(pulses[i].frame, pulses[i - 1].frame);
        // Two frames of slack allow for waits that end on frame boundaries: the largest gap
        // accepted is 0.1 + 2 * 0.02 = 0.14 seconds.
        EXPECT_LE(pulses[i].realtimeSeconds - pulses[i - 1].realtimeSeconds, 0.1 + 2 * FRAME_SECONDS);
    }
}

TEST_F(HapticsManagerTest, AScaledBurstWaitsWhileTimeIsFrozenAndARealTimeOneGoesOn)
{
    HapticsManager& manager = MakeManager();
    m_rig.App().SetTimeScale(0.0);
    // The last argument chooses the clock: false follows scaled time, true follows real time. With
    // the scale at 0 this burst gives its immediate pulse and then stalls for the whole second.
    manager.TriggerBurst(3, 0.1f, HapticType::MEDIUM, false);
    Step(50);
    EXPECT_EQ(Pulses(), 1u);

    manager.TriggerBurst(3, 0.1f, HapticType::MEDIUM, true);
    Step(50);
    // The stalled burst still accounts for 1 pulse and the real-time burst adds all 3, giving 4.
    EXPECT_EQ(Pulses(), 4u);

    m_rig.App().SetTimeScale(1.0);
    Step(50);
    // Once time runs again, the stalled burst gives its remaining 2 pulses, so it was paused and
    // not dropped: 4 + 2 = 6.
    EXPECT_EQ(Pulses(), 6u);
}

TEST_F(HapticsManagerTest, ABurstEndsWithItsManager)
{
    HapticsManager& manager = MakeManager();
    const Platform::RoutineHandle burst = manager.TriggerBurst(50, 0.1f, HapticType::MEDIUM, true);
    Platform::Destroy(&manager.Owner());
    Step(100);
    EXPECT_FALSE(burst.IsRunning());
    // The total need not be zero, since the first pulse comes before the manager is destroyed; it
    // only has to stop short of the full 50.
    EXPECT_LT(Pulses(), 50u);
}

}
