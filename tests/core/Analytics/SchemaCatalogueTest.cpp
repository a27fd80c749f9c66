/*
 * Builds event schemas directly, without a manager, and checks the key-value table each one
 * returns from GetDataDictionary. The tests are driven by rows of input and expected text, so a
 * new variant is mostly a new row. Besides the values they pin down the stored number type and
 * whether an empty input is stored as an empty text or leaves its key out.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Analytics/Schemas/AdSchemas.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Analytics/Schemas/OpenSchemas.h"
#include "platform/device/DeviceInfo.h"
#include "tests/core/Analytics/SchemaTestRig.h"

namespace
{

using namespace QVAnalytics::Analytics;
using SchemaTest::SchemaRig;

class SchemaCatalogueTest : public SchemaRig
{
};

// The code is a suffix for the soft kind alone: SOFT with "gems" gives "soft_currency_gems", while
// HARD with "gems" stays "hard_currency". A missing code and an empty one count the same, so no
// trailing underscore appears.
TEST_F(SchemaCatalogueTest, CurrencyTypeFollowsKindAndCode)
{
    struct Case
    {
        CurrencyTransactionSchema::CurrencyType type;
        std::optional<std::string> code;
        const char* expected;
    };
    using Type = CurrencyTransactionSchema::CurrencyType;
    for (const Case& c : std::vector<Case>{{Type::SOFT, std::nullopt, "soft_currency"},
                                           {Type::SOFT, "", "soft_currency"},
                                           {Type::SOFT, "gems", "soft_currency_gems"},
                                           {Type::HARD, "gems", "hard_currency"}})
    {
        CurrencyTransactionSchema event(c.type, c.code, 50, 1050, "shop");
        const Dynamic::Table& data = event.GetDataDictionary();
        EXPECT_EQ(Text(data, "game_currency_type"), c.expected);
        // The amounts are passed as plain int literals but have to be stored as 64-bit values, so
        // the kind is checked before the number.
        EXPECT_TRUE(data.Find("game_currency_adjustment")->IsInt64());
        EXPECT_EQ(data.Find("game_currency_adjustment")->AsInt64(), 50);
        EXPECT_EQ(data.Find("game_currency_balance")->AsInt64(), 1050);
        EXPECT_EQ(Text(data, "event_info_type"), "currency_transaction");
    }
}

TEST_F(SchemaCatalogueTest, PlayerCreatedReportsTheDeviceBlock)
{
    struct Case
    {
        float dpi;
        float size;
        const char* type;
    };
    // The expected size is the screen diagonal in inches: 1080 by 1920 pixels give a diagonal of
    // about 2202.9 pixels, which is 4.589 at 480 dpi and 11.014 at 200 dpi. A dpi of 0 has to give
    // size 0 and "MOBILE", not the result of a division by zero.
    for (const Case& c :
         std::vector<Case>{{480.0f, 4.589f, "MOBILE"}, {200.0f, 11.014f, "TABLET"}, {0.0f, 0.0f, "MOBILE"}})
    {
        Platform::DeviceProfile profile;
        profile.screenWidthPx = 1080;
        profile.screenHeightPx = 1920;
        profile.dpi = c.dpi;
        // The profile is set before the event is built, because the event is handed just the
        // country and the segments and takes the screen values from the device service.
        m_app->Service<Platform::DeviceInfo>().SetProfile(profile);
        PlayerCreatedSchema event("GB", {"a", "b"});
        const Dynamic::Table& data = event.GetDataDictionary();
        EXPECT_NEAR(data.Find("game_device_screen_size")->AsFloat(), c.size, 0.01f) << c.dpi;
        EXPECT_EQ(Text(data, "game_device_type"), c.type) << c.dpi;
        EXPECT_EQ(Text(data, "game_segment_id"), "a,b");
        EXPECT_EQ(Text(data, "game_device_country"), "GB");
        EXPECT_EQ(Text(data, "game_device_platform"), "android");
        EXPECT_EQ(Text(data, "game_device_version"), "1.1.0.2094");
        EXPECT_EQ(data.Find("game_device_screen_width")->AsInt32(), 1080);
    }
    // The two empty inputs differ: no segments still store an empty text, while no country leaves
    // the key out altogether.
    PlayerCreatedSchema bare(std::nullopt, {});
    const Dynamic::Table& data = bare.GetDataDictionary();
    EXPECT_EQ(Text(data, "game_segment_id"), "");
    EXPECT_EQ(data.Find("game_device_country"), nullptr);
}

TEST_F(SchemaCatalogueTest, EventTypesAndContextsOfTheCatalogue)
{
    struct Case
    {
        std::shared_ptr<BaseSchema> event;
        const char* type;
        const char* key;
        const char* value;
    };
    // Both interactions are set on the same event, and the row below expects the later one,
    // "clicked".
    auto clicked = std::make_shared<AdInterstitialSchema>("mediator", "level_end");
    clicked->SetInteractionShown();
    clicked->SetInteractionClicked();
    // Kept in a variable of its own because its table is read again after the loop.
    auto outcome = std::make_shared<GameOverStatsSchema>("lvl", 2, "", 3);
    outcome->SetGameStageOutcome(GameOverStatsSchema::CompletedStatus::SKIPPED);
    // Each row picks the one key that depends on the constructor argument or setter used. The
    // spelling of the values is part of the check: "ENDED" and "TOGGLED" are in capitals, "fail"
    // and "rejected" are not. The "no_fill" row expects "<absent>", as an empty format stores no
    // key.
    const std::vector<Case> cases = {
        {std::make_shared<SessionSchema>(SessionSchema::State::ENDED), "app_session", "app_action_context", "ENDED"},
        {std::make_shared<GameLevelProgressSchema>(3, 1, GameLevelProgressSchema::ProgressState::FAIL),
         "game_level_progress", "game_stage_context", "fail"},
        {clicked, "ad_interstitial", "app_ad_type", "clicked"},
        {outcome, "game_over_stats", "game_stage_outcome", "skipped"},
        {std::make_shared<PlayerInteractionSchema>("Audio Music", PlayerInteractionSchema::InteractionAction::TOGGLED,
                                                   1),
         "player_interaction", "app_action_type", "TOGGLED"},
        {std::make_shared<PlayerNotificationSchema>(PlayerNotificationSchema::PushNotificationAcceptance::REJECTED),
         "player_notification", "app_action_context", "rejected"},
        {std::make_shared<AdNoFillSchema>(""), "no_fill", "app_ad_unit_format", "<absent>"},
        {std::make_shared<PlayerInstallSchema>(), "player_install", "game_device_platform", "android"},
        {std::make_shared<AdImpressionEarlySchema>(AdImpressionData{.adUnitID = "unit"}), "ad_impression_early",
         "app_ad_unit_id", "unit"},
    };
    for (const Case& c : cases)
    {
        const Dynamic::Table& data = c.event->GetDataDictionary();
        EXPECT_EQ(Text(data, "event_info_type"), c.type);
        EXPECT_EQ(Text(data, c.key), c.value) << c.type;
    }
    // "if set" leaves an empty stage id out; the numbers are stored as given.
    const Dynamic::Table& over = outcome->GetDataDictionary();
    EXPECT_EQ(over.Find("game_stage_id"), nullptr);
    EXPECT_EQ(Text(over, "game_level_id"), "lvl");
    EXPECT_EQ(over.Find("game_stage_value")->AsInt32(), 3);
}

}
