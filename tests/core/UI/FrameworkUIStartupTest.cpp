/*
 * Boots the framework in two ways: through the boot scene, and through a scene that holds nothing
 * but the bootstrap component. The fixture sets a 1080 x 1920 screen, registers the boot scene and
 * loads it, so its tests begin with the core service, the canvas and the input gate already made.
 * The last test builds its own application and checks that the same core calls fall back quietly
 * when neither canvas nor input gate exists.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/Scenes/BootScene.h"
#include "core/Bootstrap.h"
#include "core/Input/QVInputController.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpInfo.h"
#include "core/Zazoruze.h"
#include "platform/device/Reachability.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiDriver.h"
#include "support/TestApp.h"

namespace
{

using QVCore::Zazoruze;

class FrameworkUIStartupTest : public ::testing::Test
{
protected:
    // The scene has to be registered before it can be loaded by name. A failed load is reported
    // with EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    FrameworkUIStartupTest()
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        BootScene::Register();
        EXPECT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
    }

    TestSupport::TestApp m_app;
};

TEST_F(FrameworkUIStartupTest, StartUpMakesTheCanvasTheInputGateAndTheRules)
{
    QVCore::CoreAccess* core = Zazoruze::Core();
    ASSERT_NE(core, nullptr);
    Platform::SceneObject* canvas = core->GetCanvas().Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Name(), BootScene::CANVAS_OBJECT_NAME);
    Platform::SceneObject* gate = Platform::SceneObject::Find(QVCore::Input::QVInputController::OBJECT_NAME);
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->GetComponent<QVCore::Input::QVInputController>(), nullptr);

    EXPECT_TRUE(core->CheckForConnectionToPlay({}));
    EXPECT_FALSE(core->IsAirplaneMode());
    m_app.App().Service<Platform::Reachability>().Set(Platform::NetworkType::None);
    EXPECT_TRUE(core->IsAirplaneMode());
    EXPECT_TRUE(core->CheckForConnectionToPlay({})) << "no remote rule: play goes on";

    // No frame is stepped before the count is read, so the callback has to run inside the call
    // itself.
    int finished = 0;
    core->TryShowIDFAPopUp([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
}

TEST_F(FrameworkUIStartupTest, InfoPopUpOpensOnTheBootCanvasAndClosesByName)
{
    int closed = 0;
    Zazoruze::Core()->ShowPopUpInfo([&closed] { ++closed; }, std::string("Offline"));
    auto* popUp = Platform::SceneManager::FindFirst<QVCore::UI::PopUpInfo>(false);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->Owner().Parent(), Zazoruze::Core()->GetCanvas().Get());
    m_app.Step();
    Platform::UiDriver driver(m_app.App());
    EXPECT_EQ(driver.PressByName(QVCore::UI::FrameworkTemplates::INFO_OK_BUTTON),
              Platform::UiDriver::PressResult::Pressed);
    // Closing may take several frames. The limit of 60 turns a pop-up that stays open into a
    // failed check below instead of an endless loop.
    for (int i = 0; i < 60 && QVCore::UI::PopUpBase::IsTherePopupActive(); ++i)
    {
        m_app.Step();
    }
    EXPECT_EQ(closed, 1);
}

TEST(FrameworkUIWithoutInterfacesTest, EveryFrameworkUIRowFallsBack)
{
    TestSupport::TestApp app;
    Platform::SceneManager::RegisterScene("Bare", [](Platform::Scene) {
        Platform::SceneObject::Create("StartUp")->AddComponent<QVCore::Bootstrap>();
    });
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Bare"));
    QVCore::CoreAccess* core = Zazoruze::Core();
    ASSERT_NE(core, nullptr);
    EXPECT_FALSE(core->GetCanvas());
    EXPECT_EQ(Platform::SceneObject::Find(QVCore::Input::QVInputController::OBJECT_NAME), nullptr);
    // A press is queued and a frame is run, so the false answer below comes from the absent input
    // gate and not from a lack of input.
    app.App().Service<Platform::InputService>().QueueDown({10.0f, 10.0f});
    app.Step();
    EXPECT_FALSE(core->GetMouseButton(0));
    core->ShowPopUpInfo({});
    EXPECT_FALSE(QVCore::UI::PopUpBase::IsTherePopupActive());
    app.App().Service<Platform::Reachability>().Set(Platform::NetworkType::None);
    EXPECT_TRUE(core->CheckForConnectionToPlay({}));
}

}
