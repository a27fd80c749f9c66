#include <gtest/gtest.h>

#include <filesystem>

#include "core/Bootstrap.h"
#include "core/Input/QVInputController.h"
#include "core/Interface/CoreInputInterface.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/Zazoruze.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/Ads/AdsInterface.h"
#include "monetisation/Ads/AdsManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AdMediationSdk.h"
#include "support/TestApp.h"

namespace
{

Platform::ApplicationConfig WithAssets()
{
    Platform::ApplicationConfig config;
    config.assetsDir = std::filesystem::path(QV_SOURCE_DIR) / "assets";
    return config;
}

// Start-up's advert step with the shipped offline settings: the manager on its own kept object,
// registered in the hub, its provider starting the SDK, and the input gate following its events.
TEST(AdsStartup, TheAdvertStepRegistersTheManagerAndLinksTheInputGate)
{
    TestSupport::TestApp app(WithAssets());
    Platform::SceneObject* startUp = Platform::SceneObject::Create("StartUp");
    startUp->SetActive(false);
    auto* ads = startUp->AddComponent<QVAds::Interface::AdsInterface>();
    ads->SetRewardAdBlocker(QVCore::UI::FrameworkTemplates::REWARD_AD_BLOCKER_PATH);
    auto* input = startUp->AddComponent<QVCore::Interface::CoreInputInterface>();
    auto* bootstrap = startUp->AddComponent<QVCore::Bootstrap>();
    bootstrap->SetAdsInterface(ads);
    bootstrap->SetInputInterface(input);
    startUp->SetActive(true);
    app.Step(3);

    ASSERT_EQ(bootstrap->GetStartupError(), "");
    Platform::SceneObject* managerObject = Platform::SceneObject::Find(QVAds::Ads::AdsManager::OBJECT_NAME);
    ASSERT_NE(managerObject, nullptr);
    auto* manager = managerObject->GetComponent<QVAds::Ads::AdsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->ProviderCount(), 1u);
    EXPECT_TRUE(app->Service<Platform::AdMediationSdk>().IsSdkInitialized());
    ASSERT_NE(QVCore::Zazoruze::Ads(), nullptr);
    EXPECT_FALSE(QVCore::Zazoruze::Ads()->IsAdShowing());

    auto* gate = Platform::SceneObject::Find(QVCore::Input::QVInputController::OBJECT_NAME)
                     ->GetComponent<QVCore::Input::QVInputController>();
    QVAds::Ads::AdEvents::SendAdStartedShowEvent();
    EXPECT_TRUE(gate->IsInterstitialShowing());
    QVAds::Ads::AdEvents::SendAdShownEvent("GameWon");
    EXPECT_FALSE(gate->IsInterstitialShowing());

    // The pause fan-out reaches the manager's providers; nothing of it may throw or stop start-up.
    app->SetPaused(true);
    app->SetPaused(false);
    app.Step(1);
}

}
