/*
 * Tests upgrade ladders and the offline earnings reminder against a settings document built in
 * memory. Ladder and Document produce the settings, GameServicesRig puts them in force, and
 * ProjectUpgradeManager's Config registers the ladders with the shared UpgradeManager. Later edits
 * to the same document count once the settings event is sent, or at the pause that schedules the
 * reminder. The fixture does the start-up for the ladder tests, while the reminder tests repeat it
 * with a new rig for each case.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "game/Upgrades/OfflineEarningsManager.h"
#include "game/Upgrades/ProjectUpgradeManager.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/UpgradeButton.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "tests/game/Upgrades/GameServicesRig.h"

namespace
{

using QVGameplay::UpgradeManager;
using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::PushNotificationInfo;

constexpr const char* MESSAGE_KEY = "Notifications.MaxOfflineEarningsMessage";
constexpr const char* TITLE_KEY = "Notifications.MaxOfflineEarningsTitle";
constexpr std::int64_t TWO_HOURS_MS = 2 * 60 * 60 * 1000;

// Builds one upgrade's settings. The value grows by valueStep per level from its start: Ladder(30,
// 3, 800) reads 36 at level 2, since 30 + 2 * 3 = 36. The cost argument is the price of the first
// level.
std::shared_ptr<GameSettings::UpgradeSettings> Ladder(float value, float valueStep, std::int64_t cost)
{
    auto block = std::make_shared<GameSettings::UpgradeSettings>();
    block->cost = std::make_shared<GameSettings::UpgradeSettings::Cost>();
    block->cost->initialValue = cost;
    block->cost->increaseValue = 10.0f;
    block->value = std::make_shared<GameSettings::UpgradeSettings::Value>();
    block->value->initialValue = value;
    block->value->increaseValue = valueStep;
    block->upgradeName = "Upgrades.Engine";
    block->benefitFormat = "Upgrades.EngineBenefit";
    block->costFormat = "Upgrades.CostFormat";
    return block;
}

// A document with the three ladders, the offline reminder and a gameplay block.
std::shared_ptr<GameSettings> Document(std::int64_t maxTimeAway = TWO_HOURS_MS, float perMinute = 5.0f)
{
    auto settings = std::make_shared<GameSettings>();
    settings->gameplaySettings = std::make_shared<GameSettings::GameplaySettings>();
    settings->upgrades = std::make_shared<GameSettings::Upgrades>();
    settings->upgrades->engineSettings = Ladder(100.0f, 5.0f, 100);
    settings->upgrades->fuelSettings = Ladder(20.0f, 2.0f, 80);
    // The step is 0, so the offline value equals perMinute at whatever level the upgrade has.
    settings->upgrades->offlineUpgradeSettings = Ladder(perMinute, 0.0f, 150);
    // Half a second over 90 seconds, so that a test can tell cutting from rounding up.
    settings->upgrades->offlineUpgradeSettings->minTimeAway = 90'500;
    settings->upgrades->offlineUpgradeSettings->maxTimeAway = maxTimeAway;
    settings->offlineEarningsVideoRewardButton = std::make_shared<GameSettings::VideoRewardButtonSettings>();
    settings->projectPushNotificationSettings = std::make_shared<GameSettings::ProjectPushNotificationSettings>();
    auto reminder = std::make_shared<PushNotificationInfo>();
    // The reminder's own time is not what the device is given: with two hours as maxTimeAway the
    // scheduled delay is 7200 seconds, not 1.
    reminder->timeInMilliSeconds = 1000;
    reminder->title = TITLE_KEY;
    reminder->message = MESSAGE_KEY;
    settings->projectPushNotificationSettings->maxOfflineEarnings = reminder;
    return settings;
}

class ProjectUpgradesTest : public ::testing::Test
{
protected:
    void Boot(std::shared_ptr<GameSettings> settings)
    {
        // Copied before the move on the next line. The member and the settings manager's source
        // then share one document, which is how a test changes settings after start-up.
        m_settings = settings;
        m_rig.InstallSettings(std::move(settings));
        // Config reads the ladders from the settings, so it has to follow InstallSettings.
        ProjectUpgradeManager::Instance()->Config();
        // Called for its effect, with the result dropped: the manager has to exist before the
        // application is paused.
        OfflineEarningsManager::Instance();
        m_rig.Step();
    }

    static UpgradeManager& Upgrades() { return *UpgradeManager::Instance(); }

    GameServicesTest::GameServicesRig m_rig;
    std::shared_ptr<GameSettings> m_settings;
};

TEST_F(ProjectUpgradesTest, ConfigRegistersTheThreeLaddersFromTheDocument)
{
    Boot(Document());

    for (const char* name : {"engine", "fuel", "offline_earnings"})
    {
        EXPECT_TRUE(Upgrades().IsRegistered(name)) << name;
        EXPECT_EQ(Upgrades().GetLevel(name), 0) << name;
    }
    // Registered in the document's order; a name never registered has no index.
    const std::pair<const char*, std::int32_t> indices[] = {{"engine", 0},
                                                            {"fuel", 1},
                                                            {"offline_earnings", 2},
                                                            {"nitro", -1},
                                                            {"", -1}};
    for (const auto& [name, index] : indices)
    {
        EXPECT_EQ(Upgrades().GetIndex(name), index) << name;
    }
    EXPECT_FLOAT_EQ(Upgrades().GetValue("engine"), 100.0f);
    EXPECT_FLOAT_EQ(Upgrades().GetValue("fuel"), 20.0f);
    EXPECT_FLOAT_EQ(Upgrades().GetValue("offline_earnings"), 5.0f);
    // The offline bounds come from the block, cut to whole seconds.
    EXPECT_FLOAT_EQ(Upgrades().MinTimeAway(), 90.0f);
    // 7,200,000 ms is 7200 seconds. The bounds are held in seconds although the document gives
    // milliseconds.
    EXPECT_FLOAT_EQ(Upgrades().MaxTimeAway(), 7200.0f);
    EXPECT_TRUE(Upgrades().Localised());
}

TEST_F(ProjectUpgradesTest, WithoutAnUpgradesBlockNothingIsRegisteredAndEveryUpgradeReadsZero)
{
    auto settings = Document();
    // Removed before Boot, so Config finds no ladder at all. Reading an unregistered name is still
    // allowed and gives level 0 and value 0.
    settings->upgrades.reset();
    Boot(settings);

    for (const char* name : {"engine", "fuel", "offline_earnings"})
    {
        EXPECT_FALSE(Upgrades().IsRegistered(name)) << name;
        EXPECT_EQ(Upgrades().GetLevel(name), 0) << name;
        EXPECT_FLOAT_EQ(Upgrades().GetValue(name), 0.0f) << name;
    }
    // A later document with the block rebuilds nothing that was never registered.
    m_settings->upgrades = Document()->upgrades;
    // An update rebuilds ladders that are already registered and does not register new ones; only
    // Config does that.
    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_FALSE(Upgrades().IsRegistered("fuel"));
}

TEST_F(ProjectUpgradesTest, ASettingsUpdateRebuildsTheLaddersKeepsTheLevelsAndRefreshesPricesOnce)
{
    Boot(Document());
    QVGameplay::SimpleBank::Instance()->AddMoney(500);
    // With false as second argument the level rises without a charge: after three such upgrades
    // the balance reported below is still 500.
    Upgrades().Upgrade("engine", false);
    Upgrades().Upgrade("fuel", false);
    Upgrades().Upgrade("fuel", false);
    // Connected after the deposit and the upgrades, so the list holds only what the settings
    // update causes. It is declared before the connection and so is destroyed after it.
    std::vector<std::int64_t> balances;
    auto connection = QVGameplay::SimpleBank::MoneyValueChanged.Connect(
        [&balances](std::int64_t money) { balances.push_back(money); });

    m_settings->upgrades->engineSettings = Ladder(200.0f, 50.0f, 1000);
    m_settings->upgrades->fuelSettings = Ladder(30.0f, 3.0f, 800);
    m_settings->upgrades->offlineUpgradeSettings = Ladder(7.0f, 0.0f, 1500);
    // This would read as 60 seconds if the update took it over; the check for 7200 below shows
    // that it does not.
    m_settings->upgrades->offlineUpgradeSettings->maxTimeAway = 60'000;
    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();

    EXPECT_EQ(Upgrades().GetLevel("engine"), 1);
    EXPECT_EQ(Upgrades().GetLevel("fuel"), 2);
    // The kept level is applied to the new numbers: 200 + 1 * 50 = 250 for the engine and 30 + 2 *
    // 3 = 36 for fuel.
    EXPECT_FLOAT_EQ(Upgrades().GetValue("engine"), 250.0f);
    EXPECT_FLOAT_EQ(Upgrades().GetValue("fuel"), 36.0f);
    EXPECT_FLOAT_EQ(Upgrades().GetValue("offline_earnings"), 7.0f);
    // The offline bounds keep the values of the registration.
    EXPECT_FLOAT_EQ(Upgrades().MaxTimeAway(), 7200.0f);
    // One event with an unchanged balance. It makes listeners compare their prices again, and a
    // single entry shows that three rebuilt ladders do not send three events.
    EXPECT_EQ(balances, std::vector<std::int64_t>{500});
}

TEST_F(ProjectUpgradesTest, AButtonOfALadderTheDocumentLacksHidesAndTakesNoPress)
{
    auto settings = Document();
    // Only the fuel block goes, so the engine button serves as the control: same set-up, but with
    // a ladder behind it.
    settings->upgrades->fuelSettings.reset();
    Boot(settings);
    QVGameplay::SimpleBank::Instance()->AddMoney(500);
    Platform::SceneObject* canvas = Platform::SceneObject::Find("Canvas");
    for (const auto& [type, x] : {std::pair{"engine", -300.0f}, std::pair{"fuel", 300.0f}})
    {
        Platform::Button* button = QVCore::UI::UITemplateKit::MakeButton(*canvas, std::string("UpgradeButton_") + type,
                                                                         {x, 0.0f}, {300.0f, 200.0f}, "", {});
        auto* upgrade = button->Owner().AddComponent<QVGameplay::UpgradeButton>();
        upgrade->SetFields({.type = type, .button = button});
        // The click is wired by hand here. The lambda holds a plain pointer, which is valid
        // because the upgrade component sits on the same object as the button.
        button->OnClick().Add([upgrade] { upgrade->OnPressed(); });
    }
    // Gives the new components a frame to run before the test looks at which button is showing.
    m_rig.Step();

    EXPECT_NE(m_rig.Driver().FindElement("UpgradeButton_engine"), nullptr);
    EXPECT_EQ(m_rig.Driver().FindElement("UpgradeButton_fuel"), nullptr) << "no ladder, no button";
    // The result is not checked; the balance still at 500 is what shows that the press bought
    // nothing.
    m_rig.Driver().PressByName("UpgradeButton_fuel");
    EXPECT_EQ(QVGameplay::SimpleBank::Instance()->Money(), 500);
    ASSERT_EQ(m_rig.Driver().PressByName("UpgradeButton_engine"), Platform::UiDriver::PressResult::Pressed);
    EXPECT_EQ(Upgrades().GetLevel("engine"), 1);
    // The first engine level costs 100, so 500 becomes 400.
    EXPECT_EQ(QVGameplay::SimpleBank::Instance()->Money(), 400);
}

TEST(OfflineEarningsAmountTest, WholeMinutesTimesThePerMinuteValueRoundedHalfToEven)
{
    struct Case
    {
        std::int64_t maxTimeAway;
        float perMinute;
        std::int64_t amount;
    };
    // The per-minute value is rounded before it is multiplied. Two hours at 2.5 gives 120 * 2 =
    // 240, not 300, and 3.5 rounds to 4, giving 480. Part minutes are dropped first: 59,999 ms is
    // 0 minutes, and 119,999 ms is 1 minute, which at 1.5 pays 2.
    const Case cases[] = {
        {TWO_HOURS_MS, 2.5f, 240}, {TWO_HOURS_MS, 3.5f, 480}, {TWO_HOURS_MS, 2.4f, 240},
        {59'999, 2.5f, 0},         {119'999, 1.5f, 2},        {0, 9.0f, 0},
        {TWO_HOURS_MS, 0.5f, 0},   {3'600'000, 2.6f, 180},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(OfflineEarningsManager::MaxEarnings(c.maxTimeAway, c.perMinute), c.amount)
            << c.maxTimeAway << " ms at " << c.perMinute;
    }
}

TEST(OfflineEarningsAmountTest, ThePlaceholderIsReplacedLiterallyAndNothingElseIsInterpreted)
{
    EXPECT_EQ(OfflineEarningsManager::ReplacePlaceholder("You earned {0}!", "240"), "You earned 240!");
    EXPECT_EQ(OfflineEarningsManager::ReplacePlaceholder("{0} and {0}", "7"), "7 and 7");
    // Only the exact text {0} counts. In {{0}} the inner part matches and the outer braces stay,
    // which gives {5}, while {1} and {0:N0} are left as they are.
    EXPECT_EQ(OfflineEarningsManager::ReplacePlaceholder("{1} {{0}} {0:N0} 100%", "5"), "{1} {5} {0:N0} 100%");
    // The inserted text is not searched again; otherwise an amount that contains the placeholder
    // would be replaced without end.
    EXPECT_EQ(OfflineEarningsManager::ReplacePlaceholder("{0}", "{0}"), "{0}");
}

TEST(OfflineEarningsReminderTest, EachPauseSchedulesTheMaximumEarningsReminderAfterMaxTimeAway)
{
    struct Case
    {
        std::int64_t maxTimeAway;
        float perMinute;
        std::string message;
        std::int64_t delaySeconds;  // the device takes whole seconds: a part second rounds up
    };
    // Amount and delay round in opposite directions. 60,001 ms is one whole minute, so 1 * 2 = 2
    // coins, but the delay goes up to 61 seconds. 59,999 ms earns 0 coins and still waits 60.
    const Case cases[] = {
        {TWO_HOURS_MS, 2.5f, "You have earned 240 coins while away. Come and collect them!", 7200},
        {59'999, 2.5f, "You have earned 0 coins while away. Come and collect them!", 60},
        {60'001, 2.5f, "You have earned 2 coins while away. Come and collect them!", 61},
        {1, 2.5f, "You have earned 0 coins while away. Come and collect them!", 1},
    };
    for (const Case& c : cases)
    {
        // A new rig per case, because settings can be installed only once per rig and reminders
        // from an earlier case would spoil the count.
        GameServicesTest::GameServicesRig rig;
        rig.InstallSettings(Document(c.maxTimeAway, c.perMinute));
        ProjectUpgradeManager::Instance()->Config();
        OfflineEarningsManager::Instance();
        rig.Step();

        // The reminder is scheduled during the pause call itself; no frame is stepped before the
        // list is read.
        rig.App().SetPaused(true);

        ASSERT_EQ(rig.Notifications().size(), 1u) << c.maxTimeAway;
        EXPECT_EQ(rig.Notifications()[0].def.message, c.message);
        // The document holds only the text key; the title arrives here already looked up in the
        // English texts.
        EXPECT_EQ(rig.Notifications()[0].def.title, "Garage full");
        EXPECT_EQ(rig.Notifications()[0].def.delaySeconds, c.delaySeconds);
        rig.App().SetPaused(false);
    }
}

TEST(OfflineEarningsReminderTest, MissingBlocksScheduleNothing)
{
    using Edit = void (*)(GameSettings&);
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the document passed in.
        Edit edit;
        bool neverRegistered = false;
    };
    const Case cases[] = {
        {"no gameplay block", [](GameSettings& s) { s.gameplaySettings.reset(); }},
        {"no offline ladder at pause", [](GameSettings& s) { s.upgrades->offlineUpgradeSettings.reset(); }},
        {"no upgrades block at pause", [](GameSettings& s) { s.upgrades.reset(); }},
        {"no notification block", [](GameSettings& s) { s.projectPushNotificationSettings.reset(); }},
        {"no reminder", [](GameSettings& s) { s.projectPushNotificationSettings->maxOfflineEarnings.reset(); }},
        {"offline earnings never registered", [](GameSettings&) {}, true},
    };
    for (const Case& c : cases)
    {
        GameServicesTest::GameServicesRig rig;
        auto settings = Document();
        rig.InstallSettings(settings);
        // Keeps the block alive while the document is without it, so that it can be put back after
        // Config.
        const auto upgrades = settings->upgrades;
        if (c.neverRegistered)
        {
            settings->upgrades.reset();
        }
        ProjectUpgradeManager::Instance()->Config();
        // Order matters here. In the last case Config ran without the block, so the document is
        // complete again at the pause but the ladder is unregistered. In the other cases this puts
        // back the same pointer, and the edit then removes a block after the ladders were
        // registered.
        settings->upgrades = upgrades;
        c.edit(*settings);
        OfflineEarningsManager::Instance();
        rig.Step();

        rig.App().SetPaused(true);

        EXPECT_TRUE(rig.Notifications().empty()) << c.name;
        rig.App().SetPaused(false);
    }
}

}
