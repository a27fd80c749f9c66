/*
 * Plays whole visits to the prize box through its buttons: opening with three keys, pressing
 * chests, watching videos for more keys, and collecting. A typical test sets the saved key count,
 * opens the box through PrizeManager, reads the chests' values as they open and then checks money,
 * saved counters and the closing event. The settings objects are shared between the fixture and
 * the installed document, so a test alters the box's rules by writing to m_box. Waiting is done in
 * game time, with steps chosen against the delays of the popup and the adverts.
 */
#include "gameplay/PrizeBox/PopUpPrizeBox.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/UI/FrameworkTemplates.h"
#include "gameplay/AnalyticsRecorder.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/ExtrasRig.h"
#include "gameplay/PrizeBox/PrizeBoxCell.h"
#include "gameplay/PrizeBox/PrizeManager.h"
#include "gameplay/Upgrades/UpgradeRig.h"
#include "monetisation/Ads/AdsInterface.h"
#include "monetisation/Ads/AdsManager.h"
#include "platform/device/Reachability.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/monetisation/Ads/AdsRig.h"

namespace
{

using QVGameplay::CosmeticManager;
using QVGameplay::PopUpPrizeBox;
using QVGameplay::PrizeManager;
using Settings = QVGameSettings::GameSettings::GameSettings;
using Press = Platform::UiDriver::PressResult;

constexpr int VIDEO_FRAMES = 20;
// From the more-keys press to the answer of a watched video, and of a skipped one: the advert
// layer waits a while for a late reward before it reports the skip.
constexpr double WATCHED_ANSWER_SECONDS = 1.5;
constexpr double SKIPPED_ANSWER_SECONDS = 8.0;

std::vector<std::string> AllKeys()
{
    std::vector<std::string> keys = GameplayTest::ExtrasRig::Keys();
    const std::vector<std::string> cosmetics = GameplayTest::UpgradeRig::Keys();
    keys.insert(keys.end(), cosmetics.begin(), cosmetics.end());
    return keys;
}

// The prize box over a catalogue of the default truck and the paints A and B (A with an image),
// a ladder of 10 to 90 in steps of 10, a no-thanks delay of 2.5 s and scripted rewarded videos of
// VIDEO_FRAMES frames from the stand-in advert SDK. By default no top prize is scheduled or forced.
class PopUpPrizeBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { StartDevice(); }

    // Runs for the first start and again after each Restart. It makes a new settings document each
    // time but puts the same m_box and m_cosmeticSettings into it, so changes a test made to them
    // carry over to the restarted device.
    void StartDevice()
    {
        m_document = AdsTest::AdsRig::DefaultSettings();
        m_document->gameplaySettings = std::make_shared<Settings::GameplaySettings>();
        m_document->gameplaySettings->prizeBoxSettings = m_box;
        m_document->gameplaySettings->cosmeticSettings = m_cosmeticSettings;
        m_rig.InstallSettings(m_document);
        CosmeticManager::Instance()->SetCatalogue("truck",
                                                  {{.clientID = "default"},
                                                   {.clientID = "A", .displayImage = m_paint},
                                                   {.clientID = "B"}},
                                                  {.clientID = "default"});
        EnableAdverts();
        // The event's two values are whether a cosmetic was won and how many coins were paid. The
        // connection is kept in m_closed, and a restart replaces it with a new one.
        m_closed = PopUpPrizeBox::PopUpClosed.Connect(
            [this](bool cosmetic, std::int64_t amount) { m_closings.emplace_back(cosmetic, amount); });
        m_rig.Step(5);
    }

    void Restart()
    {
        m_rig.Restart();
        StartDevice();
    }

    // Configuration, network and video length are set before the manager is initialised, and the
    // manager is registered through InitialiseAdsZazoruze only after that. The Interfaces object
    // must already exist with its CoreUIInterface, as neither lookup is checked for null.
    void EnableAdverts()
    {
        Platform::Application& app = m_rig.App();
        app.Service<Platform::SdkConfiguration>().LoadText(AdsTest::SdkConfigText());
        app.Service<Platform::Reachability>().Set(Platform::NetworkType::Wifi);
        app.Service<Platform::AdMediationSdk>().SetAdDurationFrames(VIDEO_FRAMES);
        Platform::SceneObject* interfaces = Platform::SceneObject::Find("Interfaces");
        auto* ads = interfaces->AddComponent<QVAds::Interface::AdsInterface>();
        ads->SetRewardAdBlocker(QVCore::UI::FrameworkTemplates::REWARD_AD_BLOCKER_PATH);
        interfaces->GetComponent<QVCore::Interface::CoreUIInterface>()->SetInfoPopUp(
            QVCore::UI::FrameworkTemplates::INFO_POPUP_PATH);
        auto* manager =
            Platform::SceneObject::Create(QVAds::Ads::AdsManager::OBJECT_NAME)->AddComponent<QVAds::Ads::AdsManager>();
        manager->Initialise(Platform::Ref<Platform::Component>(ads));
        QVCore::Zazoruze::InitialiseAdsZazoruze(Platform::Ref<QVAds::Ads::AdsManager>(manager));
    }

    // The choice stays in force until it is set again: one Watch covers both videos of the
    // two-video test. The tests set it before they press the button that starts the video.
    void UserChoice(Platform::AdUserChoice choice)
    {
        m_rig.App().Service<Platform::AdMediationSdk>().SetUserChoice(choice);
    }

    static void GiveKeys(int keys) { Quorvin::SetInt(PrizeManager::PRIZE_BOX_KEYS, keys); }

    // Asks for the box, steps one frame and looks for the popup among the direct children of
    // Canvas. Null means that the request was refused, even if an earlier box is still showing, or
    // that no popup was found. The callback adds to m_callbacks when control comes back from the
    // box.
    PopUpPrizeBox* Open()
    {
        const bool opened = PrizeManager::Instance()->TryDoUnlockFlow([this] { ++m_callbacks; });
        m_rig.Step();
        Platform::SceneObject* canvas = Platform::SceneObject::Find("Canvas");
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
        {
            if (auto* popUp = canvas->Child(i)->GetComponent<PopUpPrizeBox>())
            {
                return opened ? popUp : nullptr;
            }
        }
        return nullptr;
    }

    // Pressed means that the button took the press, not that the chest opened: a chest pressed
    // without a key also answers Pressed.
    Press PressChest(int index)
    {
        return m_rig.Driver().PressByName(std::string(PopUpPrizeBox::CELL_NAME) + std::to_string(index));
    }
    // Presses the chests and lets each opening play out; the top prize's announcement closes by
    // itself after its 2 s.
    std::vector<int> OpenChests(PopUpPrizeBox& popUp, const std::vector<int>& chests)
    {
        std::vector<int> values;
        for (int index : chests)
        {
            EXPECT_EQ(PressChest(index), Press::Pressed) << "chest " << index;
            const QVGameplay::PrizeBoxCell* cell = popUp.Cells()[static_cast<std::size_t>(index)].Get();
            // A chest that stayed closed gives -100, which is neither a ladder amount nor the -1
            // of the top prize, so a refused opening shows up in the comparison.
            values.push_back(cell->IsOpen() ? cell->PrizeValue() : -100);
            m_rig.StepSeconds(cell->PrizeValue() == QVGameplay::PrizeBoxCell::TOP_PRIZE ? 2.6 : 0.7);
        }
        return values;
    }

    // An element that is missing and one that is inactive both count as not shown.
    bool Shown(const char* name) const
    {
        Platform::SceneObject* object = m_rig.Driver().FindElement(name);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    int KeysShown() const
    {
        int shown = 0;
        for (int i = 0; i < PopUpPrizeBox::NUMBER_OF_KEYS; ++i)
        {
            shown += Shown((std::string(PopUpPrizeBox::KEY_NAME) + std::to_string(i)).c_str()) ? 1 : 0;
        }
        return shown;
    }
    static std::int64_t Money() { return QVGameplay::SimpleBank::Instance()->Money(); }
    static int Saved(std::string_view key) { return Quorvin::GetInt(key, 0); }

    // Mutable so that the const helpers can use its driver. As the first member it is built before
    // the others and destroyed after them.
    mutable GameplayTest::GameplayRig m_rig{GameplayTest::GameplayRig::Options{.extraKeys = AllKeys()}};
    std::shared_ptr<Settings> m_document;
    std::shared_ptr<Settings::PrizeBoxSettings> m_box = [] {
        auto box = std::make_shared<Settings::PrizeBoxSettings>();
        box->enabled = true;
        box->giveKeyEveryX = 5;
        box->prizeOrder = {10, 20, 30, 40, 50, 60, 70, 80, 90};
        // Past the ladder's end its last three amounts, 70, 80 and 90, come round again. A visit
        // that starts at position 3 therefore gets 40 to 90 and then 70, 80 and 90 once more; with
        // the second visit's double pay that is 80 to 180, then 140, 160 and 180.
        box->repeatLastXPrizeOrder = 3;
        // Far above the number of visits a test plays, so no top prize is forced unless a test
        // lowers it.
        box->forceCosmeticAfterX = 100;
        box->adLocation = "PrizeBox";
        box->timeBeforeNoThanksAppears = 2500;
        box->prizeOrderScalar = 1.0f;
        return box;
    }();
    std::shared_ptr<Settings::CosmeticSettings> m_cosmeticSettings = [] {
        auto settings = std::make_shared<Settings::CosmeticSettings>();
        settings->cosmeticUnlockOrder = {"default", "A", "B"};
        return settings;
    }();
    std::shared_ptr<Platform::Sprite> m_paint = std::make_shared<Platform::Sprite>(Platform::Sprite{.name = "PaintA"});
    std::vector<std::pair<bool, std::int64_t>> m_closings;
    Platform::EventConnection m_closed;
    int m_callbacks = 0;
};

TEST_F(PopUpPrizeBoxTest, TheBoxOpensOnlyWithThreeKeysAndNeverTwice)
{
    GiveKeys(2);
    EXPECT_FALSE(PrizeManager::Instance()->TryDoUnlockFlow([this] { ++m_callbacks; }));
    EXPECT_EQ(m_callbacks, 1) << "too few keys hand control straight back";

    GiveKeys(3);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(PopUpPrizeBox::IsShowing());
    // The first box is still up, and its own callback is still due when it closes. Running the
    // refused request's callback here would hand control back too early.
    EXPECT_FALSE(PrizeManager::Instance()->TryDoUnlockFlow([this] { ++m_callbacks; }));
    EXPECT_EQ(m_callbacks, 1) << "a second box is refused without the callback";
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_FALSE(Shown(PopUpPrizeBox::MORE_KEYS_BUTTON));
    EXPECT_FALSE(Shown(PopUpPrizeBox::CLOSE_BUTTON));

    m_box->enabled = false;
    PrizeManager::Instance()->TryDoUnlockFlow({});
    EXPECT_EQ(m_callbacks, 1);
}

TEST_F(PopUpPrizeBoxTest, AVisitOfThreeChestsPaysTheirOpeningOrderAndItsSavedValuesSurviveARestart)
{
    GameplayTest::AnalyticsRecorder analytics;
    auto sounds = std::make_shared<QVAudio::AudioSoundList>();
    sounds->PrizeBoxCoins = AudioTest::MakeClip("PrizeBoxCoins", 0.5);
    m_rig.StartAudio(sounds);
    GiveKeys(3);
    PopUpPrizeBox* popUp = Open();
    ASSERT_NE(popUp, nullptr);
    // Whichever chest is pressed, the n-th opening pays the n-th ladder amount.
    EXPECT_EQ(OpenChests(*popUp, {4, 0, 8}), (std::vector<int>{10, 20, 30}));
    // The fourth press finds the button but no key, so the chest stays shut and no fourth coin
    // sound starts.
    EXPECT_EQ(PressChest(5), Press::Pressed);
    EXPECT_FALSE(popUp->Cells()[5].Get()->IsOpen()) << "no key left";
    EXPECT_EQ(KeysShown(), 0);
    EXPECT_EQ(m_rig.SoundsStarted("PrizeBoxCoins"), 3u);

    // The offer: more keys at once, the close button after the no-thanks delay (2 s of 2500 ms).
    EXPECT_TRUE(Shown(PopUpPrizeBox::MORE_KEYS_BUTTON));
    EXPECT_FALSE(Shown(PopUpPrizeBox::CLOSE_BUTTON));
    // At 1.5 s and then 2.1 s after the last opening has played out, the checks stand on either
    // side of the 2 s delay.
    m_rig.StepSeconds(1.5);
    EXPECT_FALSE(Shown(PopUpPrizeBox::CLOSE_BUTTON));
    m_rig.StepSeconds(0.6);
    ASSERT_TRUE(Shown(PopUpPrizeBox::CLOSE_BUTTON));
    ASSERT_EQ(m_rig.Driver().PressByName(PopUpPrizeBox::CLOSE_BUTTON), Press::Pressed);
    m_rig.StepSeconds(0.5);

    EXPECT_FALSE(PopUpPrizeBox::IsShowing());
    EXPECT_EQ(m_callbacks, 1);
    EXPECT_EQ(Money(), 60);
    EXPECT_EQ(m_closings, (std::vector<std::pair<bool, std::int64_t>>{{false, 60}}));
    const auto events = analytics.Named("prize_screen");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters["attempts"].AsInt32(), 1);
    EXPECT_EQ(events[0].parameters["currency_earned"].AsInt32(), 60);
    EXPECT_EQ(events[0].parameters["cosmetic_id"].AsString(), "");

    Restart();
    EXPECT_EQ(Saved(PrizeManager::PRIZE_BOX_KEYS), 0);
    EXPECT_EQ(Saved(PrizeManager::PRIZE_BOX_CURRENT_INDEX), 3);
    EXPECT_EQ(Saved(PrizeManager::VISITS), 1);
    EXPECT_EQ(Saved(PrizeManager::VISITS_NO_COSMETIC), 1);
    EXPECT_EQ(Money(), 60);
    // The second visit starts at ladder position 3 and pays two multiples.
    EXPECT_EQ(PrizeManager::Instance()->GetNextUnlocks(),
              (std::array<std::int32_t, 9>{80, 100, 120, 140, 160, 180, 140, 160, 180}));
}

TEST_F(PopUpPrizeBoxTest, TwoVideosGiveNineChestsAndTheVisitCollectsItselfTwoSecondsAfterTheLastOpening)
{
    GiveKeys(3);
    PopUpPrizeBox* popUp = Open();
    ASSERT_NE(popUp, nullptr);
    OpenChests(*popUp, {0, 1, 2});
    ASSERT_TRUE(Shown(PopUpPrizeBox::MORE_KEYS_BUTTON));

    // A video closed early pays nothing: the close button comes back and the offer stays.
    UserChoice(Platform::AdUserChoice::CloseEarly);
    ASSERT_EQ(m_rig.Driver().PressByName(PopUpPrizeBox::MORE_KEYS_BUTTON), Press::Pressed);
    m_rig.StepSeconds(SKIPPED_ANSWER_SECONDS);
    EXPECT_EQ(KeysShown(), 0);
    EXPECT_TRUE(Shown(PopUpPrizeBox::MORE_KEYS_BUTTON));
    EXPECT_TRUE(Shown(PopUpPrizeBox::CLOSE_BUTTON));

    UserChoice(Platform::AdUserChoice::Watch);
    for (int video = 1; video <= 2; ++video)
    {
        ASSERT_EQ(m_rig.Driver().PressByName(PopUpPrizeBox::MORE_KEYS_BUTTON), Press::Pressed) << video;
        m_rig.StepSeconds(WATCHED_ANSWER_SECONDS);
        EXPECT_EQ(KeysShown(), 3) << video;
        EXPECT_FALSE(Shown(PopUpPrizeBox::MORE_KEYS_BUTTON)) << video;
        EXPECT_FALSE(Shown(PopUpPrizeBox::CLOSE_BUTTON)) << video;
        // The first video opens chests 3 to 5 and the second 6 to 8; with 0 to 2 opened before,
        // all nine are used.
        OpenChests(*popUp, {3 * video, 3 * video + 1, 3 * video + 2});
    }
    EXPECT_FALSE(Shown(PopUpPrizeBox::MORE_KEYS_BUTTON)) << "no third video";
    EXPECT_TRUE(PopUpPrizeBox::IsShowing());
    // The last opening ended 0.7 s ago; the collect comes 2 s after its end.
    m_rig.StepSeconds(1.0);
    EXPECT_TRUE(PopUpPrizeBox::IsShowing());
    m_rig.StepSeconds(1.0);
    // The whole ladder, 10 + 20 and so on up to 90, makes 450. Nobody pressed the close button:
    // with no chest left the visit collects itself.
    EXPECT_EQ(Money(), 450);
    m_rig.StepSeconds(0.5);
    EXPECT_FALSE(PopUpPrizeBox::IsShowing());
    EXPECT_EQ(Saved(PrizeManager::PRIZE_BOX_CURRENT_INDEX), 9);
    EXPECT_EQ(m_callbacks, 1);
}

TEST_F(PopUpPrizeBoxTest, TheTopPrizeComesAtTheScheduledOpeningOrWhenForcedAndIsOnlyWonByCollecting)
{
    struct Case
    {
        const char* what;
        std::vector<std::int32_t> order;
        std::int32_t visitsWithout;
        std::int32_t forceAfter;
        std::vector<int> values;  // of the three openings
    };
    // The order counts openings from 0, so 1 is the second. An order of 5 lies beyond the three
    // openings, so in that case only the forcing, due once the visits without a prize reach the
    // limit, brings the prize, and then at the first opening. The prize takes up its ladder place:
    // after 10 and -1 comes 30, not 20.
    const Case cases[] = {
        {"the order says 1", {1}, 0, 100, {10, -1, 30}},
        {"forced after 2 visits without", {5}, 2, 2, {-1, 20, 30}},
        {"no order, not forced", {}, 0, 100, {10, 20, 30}},
        {"no order, forced", {}, 3, 3, {-1, 20, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A case that wins A leaves it unlocked and equipped. Taking it away again and resetting
        // the saved counters lets the next case start from a first visit with A still to win.
        CosmeticManager::Instance()->RemoveUnlock("A");
        m_box->cosmeticUnlockOrder = c.order;
        m_box->repeatLastCosmeticUnlockOrder = 1;
        m_box->forceCosmeticAfterX = c.forceAfter;
        Quorvin::SetInt(PrizeManager::VISITS, 0);
        Quorvin::SetInt(PrizeManager::VISITS_NO_COSMETIC, c.visitsWithout);
        Quorvin::SetInt(PrizeManager::PRIZE_BOX_CURRENT_INDEX, 0);
        m_closings.clear();
        GiveKeys(3);
        PopUpPrizeBox* popUp = Open();
        ASSERT_NE(popUp, nullptr);
        const Platform::Image* best =
            m_rig.Driver().FindElement(PopUpPrizeBox::BEST_UNLOCK_IMAGE)->GetComponent<Platform::Image>();
        EXPECT_EQ(best->GetSprite(), m_paint);
        EXPECT_EQ(OpenChests(*popUp, {0, 1, 2}), c.values);
        const bool won = c.values[0] == -1 || c.values[1] == -1;
        EXPECT_FALSE(CosmeticManager::Instance()->HasUnlockedCosmetic("A")) << "announced, not yet won";
        m_rig.StepSeconds(2.1);
        ASSERT_EQ(m_rig.Driver().PressByName(PopUpPrizeBox::CLOSE_BUTTON), Press::Pressed);
        m_rig.StepSeconds(0.5);
        EXPECT_EQ(CosmeticManager::Instance()->HasUnlockedCosmetic("A"), won);
        // A win sets the count of visits without a cosmetic back to 0; otherwise it rises by one,
        // which is what in time brings the forced prize.
        EXPECT_EQ(Saved(PrizeManager::VISITS_NO_COSMETIC), won ? 0 : c.visitsWithout + 1);
        std::int64_t coins = 0;
        for (int value : c.values)
        {
            // The -1 of the top prize is not money: 10, -1 and 30 pay 40.
            coins += value > 0 ? value : 0;
        }
        EXPECT_EQ(m_closings, (std::vector<std::pair<bool, std::int64_t>>{{won, coins}}));
        if (won)
        {
            EXPECT_EQ(CosmeticManager::Instance()->GetClientIDOfCurrentCosmetic(), "A") << "won items are equipped";
        }
    }
}

TEST_F(PopUpPrizeBoxTest, WithEveryItemUnlockedEveryChestPaysCoinsAndTheFallbackShows)
{
    for (const char* id : {"A", "B"})
    {
        CosmeticManager::Instance()->UnlockItemWithClientID(id, false);
    }
    // The prize is due at the first opening by the order and forced from 0 visits on, so coins in
    // each opened chest show that having nothing left to win outranks both.
    m_box->cosmeticUnlockOrder = {0};
    m_box->repeatLastCosmeticUnlockOrder = 1;
    m_box->forceCosmeticAfterX = 0;
    GiveKeys(3);
    PopUpPrizeBox* popUp = Open();
    ASSERT_NE(popUp, nullptr);
    const Platform::Image* best =
        m_rig.Driver().FindElement(PopUpPrizeBox::BEST_UNLOCK_IMAGE)->GetComponent<Platform::Image>();
    ASSERT_NE(best->GetSprite(), nullptr);
    EXPECT_EQ(best->GetSprite()->name, PopUpPrizeBox::FALLBACK_SPRITE);
    EXPECT_EQ(OpenChests(*popUp, {0, 1, 2}), (std::vector<int>{10, 20, 30}));
}

}
