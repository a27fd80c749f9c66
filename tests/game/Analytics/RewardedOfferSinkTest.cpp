#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Dynamic.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/ScreenManager.h"
#include "game/Analytics/InGameRVOfferedAnalytics.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/game/Flow/MainSceneResultsRig.h"
#include "tests/gameplay/AnalyticsRecorder.h"

namespace
{

using GameManagerTest::MainSceneRig;
using PressResult = Platform::UiDriver::PressResult;
using QVAds::Ads::EarningsButtonsBlock;

// The main scene on stage 1 of the first level, booted with recording sinks in the analytics hub,
// so that what the placed offer buttons send is read where the stream would receive it.
// Made first: the recorder outlives the application, whose hub holds it weakly.
struct RecorderFirst
{
    std::optional<GameplayTest::AnalyticsRecorder> m_recorder;
};

class RecordedOffers : private RecorderFirst, public GameManagerTest::MainSceneResultsRig
{
public:
    RecordedOffers() : MainSceneResultsRig({.level = 0, .stage = 1, .beforeBoot = [this] { m_recorder.emplace(); }}) {}

    // The offers that reached the schema sink, as their tables.
    std::vector<Dynamic::Table> Offers() const
    {
        std::vector<Dynamic::Table> found;
        for (const auto& event : m_recorder->Schemas())
        {
            const Dynamic::Table* table = event.data.AsTable();
            const Dynamic* type = table != nullptr ? table->Find("event_info_type") : nullptr;
            if (type != nullptr && type->AsString() == InGameRVOfferedAnalytics::EVENT_NAME)
            {
                found.push_back(*table);
            }
        }
        return found;
    }
};

std::string Text(const Dynamic::Table& event, const char* key)
{
    const Dynamic* value = event.Find(key);
    return value != nullptr ? std::string(value->AsString()) : std::string("<absent>");
}

std::int32_t Int(const Dynamic::Table& event, const char* key)
{
    const Dynamic* value = event.Find(key);
    return value != nullptr ? value->AsInt32(-999) : -999;
}

// One offer of `reward` sent for the button's holder, with the saved pair when the offer first ran
// and the answer given.
void ExpectOneOffer(const RecordedOffers& offers, const std::string& reward, std::int32_t stage,
                    const std::string& response)
{
    std::vector<Dynamic::Table> sent;
    for (const Dynamic::Table& offer : offers.Offers())
    {
        if (Text(offer, "generic_string_0") == reward)
        {
            sent.push_back(offer);
        }
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Int(sent[0], "generic_int_0"), 0);
    EXPECT_EQ(Int(sent[0], "generic_int_1"), stage);
    EXPECT_EQ(Text(sent[0], "generic_string_1"), response);
}

enum class Offer
{
    RECOVER,     // the last-chance pop-up after a flip
    REFILL,      // the out-of-fuel pop-up
    MULTIPLIER,  // the checkpoint screen's double or triple
};

// Where an offer was put on screen: its button, what it offers, the object whose end sends it and
// the stage saved when it first ran.
struct OpenOffer
{
    const char* button = nullptr;
    std::string reward;
    Platform::Ref<Platform::SceneObject> holder;
    std::int32_t stage = 0;
};

OpenOffer Open(RecordedOffers& offers, Offer offer)
{
    MainSceneRig& rig = offers.Rig();
    if (offer == Offer::MULTIPLIER)
    {
        EXPECT_EQ(offers.Press("PlayButton"), PressResult::Pressed);
        EXPECT_TRUE(
            rig.StepUntil([] { return MainSceneRig::TopScreen().find("CheckPointReachedScreen") != std::string::npos; },
                          60 * 40));
        EXPECT_TRUE(rig.StepUntil(
            [&] {
                return offers.Shown(EarningsButtonsBlock::DOUBLE_BUTTON) ||
                       offers.Shown(EarningsButtonsBlock::TRIPLE_BUTTON);
            },
            60 * 10));
        const bool triple = offers.Shown(EarningsButtonsBlock::TRIPLE_BUTTON);
        QVUserInterface::Screen* screen = QVUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        // The result screen comes after the stage pair has moved on.
        return {triple ? EarningsButtonsBlock::TRIPLE_BUTTON : EarningsButtonsBlock::DOUBLE_BUTTON,
                triple ? "triple" : "double", screen != nullptr ? &screen->Owner() : nullptr, 2};
    }
    auto& lastChance = *MainSceneRig::GameBlock().lastChanceSettings;
    lastChance.displayAfterPercentageDistance = 50;
    lastChance.recoverTimer = 10'000;
    GameplayEvents::SendGameStartedEvent();
    rig.Truck().PlaceAt(0.6f);
    rig.Step();
    if (offer == Offer::RECOVER)
    {
        rig.Run().TruckFlipped(&rig.Truck().Owner());
        rig.Step();
        auto* popUp = Platform::SceneManager::FindFirst<PopUpLastChance>(false);
        return {PopUpLastChance::RECOVER_BUTTON, "recover", popUp != nullptr ? &popUp->Owner() : nullptr, 1};
    }
    auto* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpOutOfFuel>(PopUpOutOfFuel::TEMPLATE_PATH, {});
    rig.Step();
    return {PopUpOutOfFuel::REFILL_BUTTON, "refill", popUp != nullptr ? &popUp->Owner() : nullptr, 1};
}

// Each placed offer sends one event when its pop-up or screen goes: "accept" after a press of its
// button, "decline" when it was left alone.
TEST(RewardedOfferSinkTest, APlacedOfferSendsAcceptAfterAPressAndDeclineOtherwise)
{
    for (const Offer offer : {Offer::RECOVER, Offer::REFILL, Offer::MULTIPLIER})
    {
        for (const bool press : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "offer " << static_cast<int>(offer) << (press ? " pressed" : " left"));
            RecordedOffers offers;
            const OpenOffer open = Open(offers, offer);
            ASSERT_TRUE(open.holder);
            offers.Rig().Step();
            EXPECT_TRUE(offers.Offers().empty()) << "sent only when the offer's holder goes";
            if (press)
            {
                ASSERT_EQ(offers.Press(open.button), PressResult::Pressed);
            }
            if (open.holder)
            {
                Platform::DestroyNow(open.holder.Get());
            }
            ExpectOneOffer(offers, open.reward, open.stage, press ? "accept" : "decline");
        }
    }
}

}
