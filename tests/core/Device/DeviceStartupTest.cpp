/*
 * Boots the app through its start scene and checks what start-up leaves in place for the device:
 * services on named scene objects, a reaction to memory warnings and a stored haptics switch. Each
 * case makes a data directory, then an app over it, then boots, and looks components up after
 * that. The restart case runs two apps in turn over one directory, which lets the second see the
 * first one's setting.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/Scenes/BootScene.h"
#include "core/Bootstrap.h"
#include "core/Device/AppDelegateLoudspeaker.h"
#include "core/Device/DeviceSettingsManager.h"
#include "core/Haptics/HapticsManager.h"
#include "core/Zazoruze.h"
#include "platform/device/AppEventBroadcast.h"
#include "platform/device/HapticFeedback.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using QVHaptics::Haptics::HapticsManager;
using QVHaptics::Haptics::HapticType;

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// The ASSERT macros return from the enclosing void function, so a failure here ends Boot but not
// the test that called it.
void Boot()
{
    BootScene::Register();
    ASSERT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
    ASSERT_TRUE(QVCore::Bootstrap::Instance());
}

template<class T>
T* ComponentOn(std::string_view objectName)
{
    Platform::SceneObject* object = Platform::SceneObject::Find(objectName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

TEST(DeviceStartupTest, StartUpMakesTheDeviceServicesOnTheirNamedObjectsAndStartsTheRelay)
{
    StartupTest::DataDir dir;
    auto app = dir.MakeApp();
    Boot();

    EXPECT_NE(ComponentOn<QVCore::Utils::AppDelegateLoudspeaker>("AppDelegateLoudspeaker"), nullptr);
    EXPECT_NE(ComponentOn<QVCore::Utils::DeviceSettingsManager>("DeviceSettingsManager"), nullptr);
    EXPECT_NE(ComponentOn<HapticsManager>("Haptics"), nullptr);
    EXPECT_TRUE(app->Service<Platform::AppEventBroadcast>().IsStarted());
    EXPECT_NE(QVCore::Zazoruze::Localisation(), nullptr);
    EXPECT_NE(QVCore::Zazoruze::Haptics(), nullptr);
}

TEST(DeviceStartupTest, AMemoryWarningFromTheDeviceUnloadsUnreferencedAssets)
{
    StartupTest::DataDir dir;
    auto app = dir.MakeApp();
    int made = 0;
    // The factory counts its own runs, so `made` tells a cached asset from a rebuilt one: 1 after
    // two loads, 2 after the unload.
    Platform::Resources::RegisterAsset<int>("Test/Counter", [&made] { return std::make_shared<int>(++made); });
    Boot();
    // The results are dropped at once, so the test itself holds no reference that would keep the
    // asset loaded.
    Platform::Resources::LoadAsset<int>("Test/Counter");
    Platform::Resources::LoadAsset<int>("Test/Counter");
    EXPECT_EQ(made, 1);

    app->Service<Platform::AppEventBroadcast>().Feed(Platform::AppEvent::MemoryWarning);
    app->StepFrame(FRAME_SECONDS);
    Platform::Resources::LoadAsset<int>("Test/Counter");

    EXPECT_EQ(made, 2);
}

TEST(DeviceStartupTest, TheHapticsSwitchSurvivesARestartOfTheApp)
{
    // Declared outside the inner block so that it outlives the first app, which is destroyed
    // before the second is made.
    StartupTest::DataDir dir;
    {
        auto app = dir.MakeApp();
        Boot();
        HapticsManager* haptics = ComponentOn<HapticsManager>("Haptics");
        ASSERT_NE(haptics, nullptr);
        EXPECT_TRUE(haptics->Enabled());
        haptics->SetEnabled(false);
        app->SetPaused(true);
    }

    auto app = dir.MakeApp();
    Boot();
    HapticsManager* haptics = ComponentOn<HapticsManager>("Haptics");
    ASSERT_NE(haptics, nullptr);
    EXPECT_FALSE(haptics->Enabled());
    haptics->Trigger(HapticType::SUCCESS);
    EXPECT_TRUE(app->Service<Platform::HapticFeedback>().Pulses().empty());
}

}
