#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/UI/PopUpBase.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "monetisation/Ads/AdsRig.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AdMediationSdk.h"

namespace AdsTest
{
namespace
{

using QVGameplay::OfflineEarningsPopUp;

OfflineEarningsPopUp* Open(AdsRig& rig, std::shared_ptr<OfflineEarningsPopUp::VideoRewardButtonSettings> settings)
{
    OfflineEarningsPopUp::RegisterTemplate();
    auto* popUp = QVCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::TEMPLATE_PATH, {});
    popUp->Configure(600, 10.0f, std::move(settings));
    rig.Step(1);
    return popUp;
}

// The offline-earnings pop-up takes the earnings buttons in place of its continue button when its
// button settings exist, and keeps only the continue button without them.
TEST(OfflineEarningsButtons, TheButtonBlockReplacesContinueWhenSettingsExist)
{
    AdsRig rig;
    rig.CreateManager();
    auto settings = std::make_shared<OfflineEarningsPopUp::VideoRewardButtonSettings>();
    settings->earningsType = "offline";
    OfflineEarningsPopUp* popUp = Open(rig, settings);
    ASSERT_NE(popUp->Owner().FindChild(std::string("Panel/") + OfflineEarningsPopUp::EARNINGS_BUTTONS + "/" +
                                       QVAds::Ads::EarningsButtonsBlock::HOLDER),
              nullptr);
    EXPECT_FALSE(
        popUp->Owner().FindChild(std::string("Panel/") + OfflineEarningsPopUp::CONTINUE_BUTTON)->IsActiveSelf());
    EXPECT_EQ(rig.Driver().PressByName(QVAds::Ads::EarningsButtonsBlock::COLLECT_BUTTON),
              Platform::UiDriver::PressResult::Pressed);
    EXPECT_TRUE(popUp->IsClosing());
    ASSERT_EQ(rig.Analytics().Named("offline_earnings_collected").size(), 1u);
    EXPECT_EQ(rig.Analytics().Named("offline_earnings_collected")[0].parameters["amount"].AsInt32(), popUp->Amount());
}

TEST(OfflineEarningsButtons, WithoutSettingsOnlyContinueCollects)
{
    AdsRig rig;
    rig.CreateManager();
    OfflineEarningsPopUp* popUp = Open(rig, nullptr);
    EXPECT_EQ(Platform::SceneObject::Find(QVAds::Ads::EarningsButtonsBlock::COLLECT_BUTTON), nullptr);
    EXPECT_TRUE(
        popUp->Owner().FindChild(std::string("Panel/") + OfflineEarningsPopUp::CONTINUE_BUTTON)->IsActiveSelf());
}

// A multiplier video outlives the pop-up's close animation by far. The base amount is paid at the
// press; the extra of a watched video is paid when it ends and only then does the pop-up close. A
// video that fails or is closed early leaves the pop-up with its buttons: collect then closes it
// without paying the base a second time.
TEST(OfflineEarningsButtons, AMultiplierVideoPaysItsExtraWhenItEndsLongAfterThePress)
{
    using Block = QVAds::Ads::EarningsButtonsBlock;
    using Platform::AdUserChoice;
    struct Case
    {
        const char* name;
        const char* button;
        std::int32_t ignoreTarget;  // 0 offers the triple, a high target the double
        AdUserChoice userChoice;
        std::int32_t paid;  // the base is 100: 600 s at 10 a minute
        const char* reported;
    };
    const Case cases[] = {
        {"double watched", Block::DOUBLE_BUTTON, 100, AdUserChoice::Watch, 200, "double"},
        {"triple watched", Block::TRIPLE_BUTTON, 0, AdUserChoice::Watch, 300, "triple"},
        {"double fails to play", Block::DOUBLE_BUTTON, 100, AdUserChoice::FailToPlay, 100, "collect"},
        {"triple closed early", Block::TRIPLE_BUTTON, 0, AdUserChoice::CloseEarly, 100, "collect"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AdsRig rig;
        rig.Sdk().SetAdDurationFrames(180);
        rig.Sdk().SetUserChoice(test.userChoice);
        rig.CreateManager();
        rig.Step(5);
        auto* bank = QVGameplay::SimpleBank::Instance();
        auto settings = std::make_shared<OfflineEarningsPopUp::VideoRewardButtonSettings>();
        settings->earningsType = "offline";
        settings->adLocationDouble = "offline_double";
        settings->adLocationTriple = "offline_triple";
        settings->ignoreDoubleTargetShowTriple = test.ignoreTarget;
        const Platform::Ref<OfflineEarningsPopUp> popUp(Open(rig, settings));
        rig.Step(2);

        ASSERT_EQ(rig.Driver().PressByName(test.button), Platform::UiDriver::PressResult::Pressed);
        rig.Step(1);
        EXPECT_EQ(bank->Money(), 100);
        rig.StepSeconds(6.0);
        EXPECT_EQ(bank->Money(), test.paid);
        if (test.paid == 100)
        {
            ASSERT_NE(popUp.Get(), nullptr);
            EXPECT_FALSE(popUp->IsClosing());
            EXPECT_TRUE(rig.Analytics().Named("offline_earnings_collected").empty());
            // A failed video says so in the information pop-up, which covers the buttons.
            if (rig.Driver().FindElement(QVCore::UI::FrameworkTemplates::INFO_OK_BUTTON) != nullptr)
            {
                rig.Driver().PressByName(QVCore::UI::FrameworkTemplates::INFO_OK_BUTTON);
                rig.StepSeconds(1.0);
            }
            ASSERT_EQ(rig.Driver().PressByName(Block::COLLECT_BUTTON), Platform::UiDriver::PressResult::Pressed);
            rig.StepSeconds(1.0);
            EXPECT_EQ(bank->Money(), 100);
        }
        EXPECT_EQ(popUp.Get(), nullptr);
        EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
        const auto collected = rig.Analytics().Named("offline_earnings_collected");
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_EQ(collected[0].parameters["choice"].AsString(), test.reported);
        EXPECT_EQ(collected[0].parameters["amount"].AsInt32(), test.paid);
    }
}

}
}
