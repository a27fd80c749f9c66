/*
 * Opens the result screens directly, without a run, and checks what their buttons pay, report and
 * save. The fixture sets up the services, a scripted advert SDK, a canvas for the screens and a
 * checkpoint screen that counts its resets. A test shows a screen with an amount and a state,
 * presses a button and steps through the video or the delay. It then compares the payouts, read
 * back from the recorded analytics events, with the balance, the interstitial requests and the
 * number of won stages.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/UI/PopUpInfo.h"
#include "core/UI/ScreenManager.h"
#include "game/Config/AssetsConfig.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelThemeSO.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/Screens/CheckPointReachedScreen.h"
#include "game/Screens/GameScreenManager.h"
#include "game/Screens/LevelCompleteScreen.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Interstitial/InterstitialManager.h"
#include "gameplay/Rewards/ProgressRewards.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/game/Upgrades/GameServicesRig.h"
#include "tests/gameplay/AnalyticsRecorder.h"

namespace
{

using ScreenState = CompleteScreenBase::ScreenState;
using Block = QVAds::Ads::EarningsButtonsBlock;
using PressResult = Platform::UiDriver::PressResult;
using Settings = QVGameSettings::GameSettings::GameSettings;

// The checkpoint screen with its way back recorded instead of handed to a run loop.
class RecordingCheckPointScreen : public CheckPointReachedScreen
{
public:
    // Static because the screen is made from a template and may be gone when a test reads the
    // count.
    static inline int s_resets = 0;
    static void Build(Platform::SceneObject& root)
    {
        auto* screen = root.AddComponent<RecordingCheckPointScreen>();
        BuildCommon(root, *screen, "Results.CheckpointReached");
    }

protected:
    // Does not call the base, so the screen stays up after its reset and a test that shows several
    // in a row has to remove each one itself.
    void ResetGame() override { ++s_resets; }
};

struct Payout
{
    std::int64_t amount;
    std::string context;
    std::string rewardType;
    // Lets whole lists of payouts be compared at once, so a missing, extra or reordered payout
    // fails the same check.
    bool operator==(const Payout&) const = default;
};

// GoogleTest finds this by its name and argument type and prints a payout as readable text when a
// comparison fails.
void PrintTo(const Payout& payout, std::ostream* os)
{
    *os << payout.amount << " " << payout.context << " " << payout.rewardType;
}

// The game's services with adverts scripted in the stand-in SDK (videos of VIDEO_FRAMES frames),
// the screen stack on its own canvas, progress rewards off (the flow answers at once), the
// double shown after the collect and the triple only when the settings ask.
class ResultScreensTest : public ::testing::Test
{
protected:
    static constexpr int VIDEO_FRAMES = 30;

    void SetUp() override
    {
        // The counter outlives a fixture, so without this a test would start with the resets of
        // the one before it.
        RecordingCheckPointScreen::s_resets = 0;
        auto document = AdsTest::AdsRig::DefaultSettings();
        // Kept in a member as well as in the document, so a test can still change the offer before
        // it shows a screen.
        m_buttons = std::make_shared<Settings::VideoRewardButtonSettings>();
        m_buttons->adLocationDouble = "double_earnings";
        m_buttons->adLocationTriple = "triple_earnings";
        m_buttons->earningsType = "stage_earnings";
        // With this value the double is the video on offer; the triple test sets 0 instead.
        m_buttons->ignoreDoubleTargetShowTriple = 100;
        document->youEarnedVideoRewardButtons = m_buttons;
        m_rig.InstallSettings(document);
        m_rig.EnableAdverts();
        m_rig.Sdk().SetAdDurationFrames(VIDEO_FRAMES);
        Platform::SceneObject::Create("Interstitials")->AddComponent<GameManagerTest::RecordingInterstitialManager>();
        Platform::SceneObject* canvas = Platform::SceneObject::Create("GameCanvas");
        // The screens are pushed onto this canvas, so it has to be set before the first Show().
        QVUserInterface::ScreenManager::Instance()->SetRootCanvas(canvas->AddComponent<Platform::Canvas>());
        CompleteScreenBase::RegisterTemplates();
        // Comes after RegisterTemplates() so that the recording screen takes the place of the
        // regular one under the same path.
        Platform::Resources::RegisterTemplate(GameScreenManager::GetScreenDir(
                                                  GameScreenManager::ScreenID::CHECKPOINT_REACHED_SCREEN),
                                              RecordingCheckPointScreen::Build);
        m_connection = QVGameplay::SimpleBank::MoneyValueChanged.Connect(
            [this](std::int64_t money) { m_balances.push_back(money); });
        QVGameplay::SimpleBank::Instance();
        m_rig.Step(5);
    }

    CompleteScreenBase* Show(GameScreenManager::ScreenID id, std::int64_t amount, ScreenState state)
    {
        auto* screen = dynamic_cast<CompleteScreenBase*>(GameScreenManager::PushScreen(id, false));
        if (screen != nullptr)
        {
            // Configured before the first step, so the screen's first frame already has its amount
            // and state. The result is null when the pushed screen is not a CompleteScreenBase,
            // which the tests assert on.
            screen->Config(amount, state);
        }
        m_rig.Step();
        return screen;
    }
    CompleteScreenBase* ShowCheckpoint(std::int64_t amount, ScreenState state)
    {
        return Show(GameScreenManager::ScreenID::CHECKPOINT_REACHED_SCREEN, amount, state);
    }

    PressResult Press(const char* name) { return m_rig.Driver().PressByName(name); }
    // A won checkpoint of `amount` whose double video cannot play; the player closes the
    // information pop-up that follows.
    void PressDoubleAndLetItFail(std::int64_t amount)
    {
        // The choice stays in force after this helper, so a test that wants a later video to play
        // has to set Watch again.
        m_rig.Sdk().SetUserChoice(Platform::AdUserChoice::FailToPlay);
        ASSERT_NE(ShowCheckpoint(amount, ScreenState::WIN), nullptr);
        StepSeconds(0.2);
        ASSERT_EQ(Press(Block::DOUBLE_BUTTON), PressResult::Pressed);
        // Gives the failed video 240 frames to be reported, so that the information pop-up exists
        // when the loop looks for it.
        StepSeconds(4.0);
        for (auto* info : Platform::SceneManager::FindAll<QVCore::UI::PopUpInfo>())
        {
            info->OnClosedPopUpPressed();
        }
    }
    // Converts at 60 frames a second. The added half rounds to the nearest frame, since the cast
    // alone cuts off: 2.1 s gives 126.5 and so 126 steps, even if the product falls slightly below
    // 126.
    void StepSeconds(double seconds) { m_rig.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The bank's payouts, each with its context and reward type as the bank reported them.
    std::vector<Payout> Payouts() const
    {
        std::vector<Payout> payouts;
        for (const auto& event : m_analytics.Schemas("currency_earned"))
        {
            // A field missing from the event reads as -1 or as empty text, so it shows up as a
            // wrong payout in the comparison instead of being passed over.
            payouts.push_back({FieldInt(event.data, "generic_int_2"), FieldText(event.data, "generic_string_0"),
                               FieldText(event.data, "generic_string_1")});
        }
        return payouts;
    }
    std::int64_t Balance() const { return QVGameplay::SimpleBank::Instance()->Money(); }
    std::vector<std::string> Interstitials() const
    {
        return dynamic_cast<GameManagerTest::RecordingInterstitialManager*>(QVGameplay::InterstitialManager::Instance())
            ->locations;
    }
    static std::int32_t WonStages() { return Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0); }
    static std::string ClaimText()
    {
        Platform::SceneObject* object = Platform::SceneObject::Find(CompleteScreenBase::CLAIM_TEXT);
        // The marker keeps a label that does not exist apart from one whose text is empty.
        return object != nullptr ? object->GetComponent<Platform::TextLabel>()->GetText() : "<none>";
    }

    static std::int64_t FieldInt(const Dynamic& table, const char* key)
    {
        // Data that is not a table is treated like a table without the key, so both give the
        // fallback.
        const Dynamic* value = table.AsTable() != nullptr ? table.AsTable()->Find(key) : nullptr;
        return value != nullptr ? value->AsInt64(-1) : -1;
    }
    static std::string FieldText(const Dynamic& table, const char* key)
    {
        const Dynamic* value = table.AsTable() != nullptr ? table.AsTable()->Find(key) : nullptr;
        return value != nullptr ? std::string(value->AsString()) : std::string();
    }

    // Declared first and so destroyed last: the recorder and the connection below go away while
    // the services still stand.
    GameServicesTest::GameServicesRig m_rig;
    GameplayTest::AnalyticsRecorder m_analytics;
    std::shared_ptr<Settings::VideoRewardButtonSettings> m_buttons;
    std::vector<std::int64_t> m_balances;
    // Its handler writes to m_balances through this, so it stays below that member and is
    // destroyed before it.
    Platform::EventConnection m_connection;
};

TEST_F(ResultScreensTest, AWonCollectPaysOnceThenTheInterstitialTheFlowAndTheReset)
{
    ASSERT_NE(ShowCheckpoint(50, ScreenState::WIN), nullptr);
    EXPECT_EQ(ClaimText(), "$50");
    ASSERT_EQ(Press(Block::COLLECT_BUTTON), PressResult::Pressed);
    // A second press on the same screen; its result does not matter, only that the list below
    // still holds a single payout.
    Press(Block::COLLECT_BUTTON);
    m_rig.Step(5);

    EXPECT_EQ(Payouts(), (std::vector<Payout>{{50, "stage_complete", "collect"}}));
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"GameWon"});
    EXPECT_EQ(WonStages(), 1);
    EXPECT_EQ(RecordingCheckPointScreen::s_resets, 1) << "the flow answered at once and the screen went back";
}

TEST_F(ResultScreensTest, AFailedDoubleVideoPaysTheSingleAmountOnceAndAFinishedOneTheExtraOnce)
{
    ASSERT_NO_FATAL_FAILURE(PressDoubleAndLetItFail(40));
    StepSeconds(0.5);
    // The single amount carries the type of the button that was pressed, "double", although the
    // video failed.
    EXPECT_EQ(Payouts(), (std::vector<Payout>{{40, "stage_complete", "double"}}));
    // A failed video does not end the screen: no advert is asked for yet and the player can choose
    // again.
    EXPECT_TRUE(Interstitials().empty());

    // A second try that plays to the end pays nothing at its press, then the extra once.
    m_rig.Sdk().SetUserChoice(Platform::AdUserChoice::Watch);
    ASSERT_EQ(Press(Block::DOUBLE_BUTTON), PressResult::Pressed);
    // Still one payout straight after the press, because the single amount is paid once per screen
    // and the first try has used it up.
    EXPECT_EQ(Payouts().size(), 1u);
    StepSeconds(1.0);
    // The extra is the doubled amount less what was already paid, 80 - 40 = 40, and is reported
    // with the type "collect".
    EXPECT_EQ(Payouts(), (std::vector<Payout>{{40, "stage_complete", "double"}, {40, "stage_complete", "collect"}}));
    EXPECT_EQ(ClaimText(), "$80");
    StepSeconds(2.1);
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"GameWon"});
    EXPECT_EQ(Balance(), 80);
}

TEST_F(ResultScreensTest, AFailedDoubleThenCollectPaysOnlyTheSingleAmount)
{
    ASSERT_NO_FATAL_FAILURE(PressDoubleAndLetItFail(40));
    StepSeconds(2.5);
    ASSERT_EQ(Press(Block::COLLECT_BUTTON), PressResult::Pressed);
    m_rig.Step(5);

    // The collect finds the single amount already paid, so it adds nothing and just brings the
    // screen to its end with the interstitial.
    EXPECT_EQ(Payouts(), (std::vector<Payout>{{40, "stage_complete", "double"}}));
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"GameWon"});
    EXPECT_EQ(Balance(), 40);
}

TEST_F(ResultScreensTest, AFinishedTripleVideoPaysThreeTimesAndShowsItForTwoSecondsOfGameTime)
{
    // Has to be set before the screen is shown for the triple to be offered in place of the
    // double.
    m_buttons->ignoreDoubleTargetShowTriple = 0;
    ASSERT_NE(ShowCheckpoint(70, ScreenState::WIN), nullptr);
    StepSeconds(0.2);
    ASSERT_EQ(Press(Block::TRIPLE_BUTTON), PressResult::Pressed);
    // The length of the video plus ten frames to spare for its result to arrive.
    m_rig.Step(VIDEO_FRAMES + 10);

    // The press pays 70 and the finished video the rest of the tripled amount, 3 * 70 - 70 = 140,
    // which makes 210.
    EXPECT_EQ(Payouts(), (std::vector<Payout>{{70, "stage_complete", "triple"}, {140, "stage_complete", "collect"}}));
    EXPECT_EQ(Balance(), 210);
    EXPECT_EQ(ClaimText(), "$210");
    // The two steps lie either side of the 2 s, or 120 frames. The ten spare frames and these 108
    // make 118, just short of it; the next 24 bring it to 142. Changing the spare frames above
    // shifts this sum too.
    StepSeconds(1.8);
    EXPECT_TRUE(Interstitials().empty()) << "the tripled amount stands for 2 s";
    StepSeconds(0.4);
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"GameWon"});
    EXPECT_EQ(WonStages(), 1);
}

TEST_F(ResultScreensTest, ALostCollectPaysWithTheFailContextAndNeitherCountsNorRunsTheFlow)
{
    ASSERT_NE(ShowCheckpoint(40, ScreenState::LOSE), nullptr);
    ASSERT_EQ(Press(Block::COLLECT_BUTTON), PressResult::Pressed);
    m_rig.Step(5);

    EXPECT_EQ(Payouts(), (std::vector<Payout>{{40, "stage_failed", "collect"}}));
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"GameLost"});
    EXPECT_EQ(WonStages(), 0);
    // A loss does not come back through ResetGame(), which is reached here only after a won
    // screen's flow.
    EXPECT_EQ(RecordingCheckPointScreen::s_resets, 0);
}

TEST_F(ResultScreensTest, ALostDoublePaysTheExtraWithTheWinContext)
{
    ASSERT_NE(ShowCheckpoint(40, ScreenState::LOSE), nullptr);
    StepSeconds(0.2);
    ASSERT_EQ(Press(Block::DOUBLE_BUTTON), PressResult::Pressed);
    m_rig.Step(VIDEO_FRAMES + 10);
    StepSeconds(2.1);

    // The two payouts differ in context: the single amount is reported as a failed stage, the
    // extra from the video as a completed one even after a loss.
    EXPECT_EQ(Payouts(), (std::vector<Payout>{{40, "stage_failed", "double"}, {40, "stage_complete", "collect"}}));
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"GameLost"});
    EXPECT_EQ(WonStages(), 0);
    EXPECT_EQ(RecordingCheckPointScreen::s_resets, 0);
}

TEST_F(ResultScreensTest, SuccessiveWinsHandTheFlowTheCountBeforeEach)
{
    auto document = Quorvin::GetGameSettings();
    document->gameplaySettings = std::make_shared<Settings::GameplaySettings>();
    auto rewards = std::make_shared<Settings::ProgressRewardSettings>();
    // The n-th win adds 2^n percent, so the saved progress tells which counts the flow was given.
    rewards->isEnabled = true;
    // Indexed by the wins counted before the current one, so the sums run 1, 1 + 2 = 3 and 3 + 4 =
    // 7. Handing over the count after the win would start at 2 instead.
    rewards->progressTowardsRewardOverride = {1, 2, 4};
    // Both times are short enough for the flow to finish within the 1.5 s stepped after each
    // collect.
    rewards->fillLerpTime = 100;
    rewards->stillLockedContinueTime = 200;
    document->gameplaySettings->progressRewardSettings = rewards;
    document->gameplaySettings->cosmeticSettings = std::make_shared<Settings::CosmeticSettings>();
    // A single cosmetic to unlock, so all three wins add to the same saved progress; at 7 percent
    // it is still locked.
    document->gameplaySettings->cosmeticSettings->cosmeticUnlockOrder = {"A"};
    // The catalogue has to contain "A", the name used in the unlock order above.
    QVGameplay::CosmeticManager::Instance()->SetCatalogue("truck", {{.clientID = "default"}, {.clientID = "A"}},
                                                          {.clientID = "default"});
    m_rig.Step();
    const float expected[] = {1.0f, 3.0f, 7.0f};
    for (int win = 0; win < 3; ++win)
    {
        SCOPED_TRACE(win);
        ASSERT_NE(ShowCheckpoint(10, ScreenState::WIN), nullptr);
        ASSERT_EQ(Press(Block::COLLECT_BUTTON), PressResult::Pressed);
        StepSeconds(1.5);
        EXPECT_FLOAT_EQ(QVGameplay::ProgressRewards::GetRewardProgressFromClientID("A"), expected[win]);
        EXPECT_EQ(WonStages(), win + 1);
        EXPECT_EQ(RecordingCheckPointScreen::s_resets, win + 1);
        // The recorded reset leaves the screen on the stack, so it is removed here before the next
        // win shows its own.
        GameScreenManager::PopScreen();
        m_rig.Step();
    }
}

TEST_F(ResultScreensTest, AmountsPastThirtyTwoBitsArePaidAndShownInFull)
{
    // Above 2,147,483,647, the largest signed 32-bit value; an amount cut to that type anywhere on
    // the way would turn into -1,294,967,296.
    ASSERT_NE(ShowCheckpoint(3'000'000'000, ScreenState::WIN), nullptr);
    EXPECT_EQ(ClaimText(), "$3000000000");
    ASSERT_EQ(Press(Block::COLLECT_BUTTON), PressResult::Pressed);
    m_rig.Step(2);
    EXPECT_EQ(Balance(), 3'000'000'000);
}

// Each loss shows the next of the tuning's hints in the hints panel, wrapping round; a win keeps the
// panel hidden and the hint where it was.
TEST_F(ResultScreensTest, LossesShowTheHintsInTurnAndAWinLeavesThemAlone)
{
    auto config = std::make_shared<AssetsConfig>();
    config->gameplayHints = {"Gameplay.Hints01", "Gameplay.Hints02", "Gameplay.Hints03"};
    AssetsConfig::SetInstance(config);
    // Starts the turn at the first hint, whatever was saved before.
    Quorvin::SetInt(BucketGameplay::LAST_HINT_IDX, 0);
    struct Showing
    {
        GameScreenManager::ScreenID screen;
        ScreenState state;
        const char* hint;  // null: the panel stays hidden
    };
    using ID = GameScreenManager::ScreenID;
    // The saved index goes 0, 1, 2 over the first two losses, stays at 2 through the win, and the
    // next two losses show the third hint and then the first again. Both screens take their hints
    // from the same index.
    const Showing showings[] = {
        {ID::CHECKPOINT_REACHED_SCREEN, ScreenState::LOSE, "Gameplay.Hints01"},
        {ID::LEVEL_COMPLETE, ScreenState::LOSE, "Gameplay.Hints02"},
        {ID::CHECKPOINT_REACHED_SCREEN, ScreenState::WIN, nullptr},
        {ID::CHECKPOINT_REACHED_SCREEN, ScreenState::LOSE, "Gameplay.Hints03"},
        {ID::LEVEL_COMPLETE, ScreenState::LOSE, "Gameplay.Hints01"},
    };
    int index = 0;
    for (const Showing& showing : showings)
    {
        SCOPED_TRACE(index++);
        CompleteScreenBase* screen = Show(showing.screen, 10, showing.state);
        ASSERT_NE(screen, nullptr);
        m_rig.Step();
        // Looked up below this screen rather than in the whole scene, and the lookup must find the
        // panel even when it is hidden, as the win case needs it.
        Platform::SceneObject* panel =
            screen->Owner().FindChild(std::string("Panel/") + CompleteScreenBase::HINTS_PANEL);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IsActiveInHierarchy(), showing.hint != nullptr);
        if (showing.hint != nullptr)
        {
            const auto* text = panel->FindChild(CompleteScreenBase::HINT_TEXT)->GetComponent<Platform::TextLabel>();
            EXPECT_EQ(text->GetText(), Quorvin::GetLocalisedText(showing.hint));
        }
        Platform::DestroyNow(&screen->Owner());
        m_rig.Step();
    }
    // Four losses over three hints leave the index at 4 mod 3 = 1; the default of -1 would show
    // that nothing had been saved.
    EXPECT_EQ(Quorvin::GetInt(BucketGameplay::LAST_HINT_IDX, -1), 1);
}
}
