/*
 * Checks in memory, with no back end, how cross-promotion records read their JSON and how the
 * extension helpers interpret the parsed fields. Records keep texts such as campaign type, ad type
 * and timer key as they came; the helpers turn them into enums or numbers on request. Matching is
 * exact to the letter case, and a text, timer or setting that does not match gives a fallback
 * rather than an error. Three tests go through Parsed, while the mapping test fills the fields
 * directly.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "records/CrossPromotion/CrossPromotionAd.h"
#include "records/CrossPromotion/CrossPromotionLocationInfo.h"
#include "records/CrossPromotion/XPromoExtensions.h"
#include "records/CrossPromotion/XPromoRequest.h"

namespace
{

using QVServer::Requests::CrossPromotionLocationExtension;
using QVServer::Requests::CrossPromotionLocationInfo;
using QVServer::Requests::XPromoCampaign;
using QVServer::Requests::XPromoCampaignExtensions;
using QVServer::Requests::XPromoCreative;
using QVServer::Requests::XPromoCreativeExtensions;
using QVServer::Requests::XPromoStruct;

// Builds a record of type T the way a response would, through ParseResponse. The JSON has to be an
// object, because its table is dereferenced at once; the table is copied into its own shared
// pointer, so it does not depend on the local value.
template<class T>
std::shared_ptr<T> Parsed(const std::string& json)
{
    const Dynamic table = QVServer::JSON::JsonDecode(json);
    auto record = std::make_shared<T>();
    record->ParseResponse(std::make_shared<const Dynamic::Table>(*table.AsTable()), true);
    return record;
}

TEST(CrossPromotionRecordsTest, GetParamReadsOnlyPresentValuesOfTheAskedKind)
{
    struct Case
    {
        const char* record;
        std::int32_t expected;
    };
    // GetParam converts nothing. Asked for a 32-bit integer, it takes the stored 3 but gives the
    // fallback 7 for the text "3", the floating 3.0 and true, as it does for null, a missing key,
    // and settings that are null, empty or absent.
    const std::vector<Case> cases = {
        {R"({"name": "ambient"})", 7},
        {R"({"custom_settings": null})", 7},
        {R"({"custom_settings": {}})", 7},
        {R"({"custom_settings": {"adsBetween": 3}})", 3},
        {R"({"custom_settings": {"adsBetween": null}})", 7},
        {R"({"custom_settings": {"adsBetween": "3"}})", 7},
        {R"({"custom_settings": {"adsBetween": 3.0}})", 7},
        {R"({"custom_settings": {"adsBetween": true}})", 7},
        {R"({"custom_settings": {"adsBefore": 3}})", 7},
    };
    for (const Case& c : cases)
    {
        const auto location = Parsed<CrossPromotionLocationInfo>(c.record);
        EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::int32_t>(*location, "adsBetween", 7), c.expected)
            << c.record;
    }

    // The same rule for the other kinds. The record also has a top-level mute beside a custom
    // muted: the first is a field, the second is read through GetParam.
    const auto location = Parsed<CrossPromotionLocationInfo>(
        R"({"name": "boot", "mute": true, "show_ads": true, "daily_reset": true,)"
        R"( "custom_settings": {"muted": true, "title": "Go", "list": [1], "nested": {"a": 1}}})");
    EXPECT_EQ(location->name, "boot");
    EXPECT_TRUE(location->mute && location->showAds && location->dailyReset);
    EXPECT_TRUE(CrossPromotionLocationExtension::GetParam<bool>(*location, "muted", false));
    // title holds text, so asking for a bool gives the fallback false and not a truthy reading of
    // "Go".
    EXPECT_FALSE(CrossPromotionLocationExtension::GetParam<bool>(*location, "title", false));
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::string>(*location, "title", "x"), "Go");
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<DynamicList>(*location, "list", {}).size(), 1u);
    EXPECT_TRUE(CrossPromotionLocationExtension::GetParam<DynamicTable>(*location, "nested", {}).Contains("a"));
    EXPECT_TRUE(CrossPromotionLocationExtension::GetParam<DynamicTable>(*location, "list", {}).Empty());
}

TEST(CrossPromotionRecordsTest, TextsMapToTheirKindsExactly)
{
    using CampaignType = XPromoCampaignExtensions::CampaignType;
    using AdType = XPromoCreativeExtensions::AdType;
    using AssetType = XPromoCreativeExtensions::AssetType;
    // Only the exact lower-case texts name a kind; "ML" and "Boost" become DISABLED, so a campaign
    // of an unknown kind gets no active type.
    const std::vector<std::pair<std::string, CampaignType>> campaigns = {
        {"ml", CampaignType::ORDERED},  {"testing", CampaignType::TESTING}, {"boost", CampaignType::BOOST},
        {"ML", CampaignType::DISABLED}, {"", CampaignType::DISABLED},       {"Boost", CampaignType::DISABLED},
    };
    for (const auto& [text, expected] : campaigns)
    {
        XPromoCampaign campaign;
        campaign.type = text;
        EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType(campaign), expected) << text;
    }
    // Here the fallback is a usable kind: "RV" is read as BANNER, the same result as "ban".
    const std::vector<std::pair<std::string, AdType>> ads = {
        {"rv", AdType::REWARD},         {"int", AdType::INTERSTITIAL}, {"ban", AdType::BANNER},
        {"bigban", AdType::BIG_BANNER}, {"", AdType::BANNER},          {"RV", AdType::BANNER},
    };
    for (const auto& [text, expected] : ads)
    {
        XPromoCreative creative;
        creative.adType = text;
        EXPECT_EQ(XPromoCreativeExtensions::GetAdType(creative), expected) << text;
    }
    // For assets the fallback is HTML5, which covers both a wrong letter case and a format outside
    // the mapping such as "webm".
    const std::vector<std::pair<std::string, AssetType>> assets = {
        {"html5", AssetType::HTML5}, {"gif", AssetType::GIF},   {"jpg", AssetType::JPG},    {"mp4", AssetType::MP4},
        {"png", AssetType::PNG},     {"PNG", AssetType::HTML5}, {"webm", AssetType::HTML5},
    };
    for (const auto& [text, expected] : assets)
    {
        XPromoCreative::Stage stage;
        stage.assetType = text;
        EXPECT_EQ(XPromoCreativeExtensions::GetAssetType(stage), expected) << text;
    }
    XPromoCreative creative;
    creative.orientation = "landscape";
    EXPECT_EQ(XPromoCreativeExtensions::GetOrientation(creative), XPromoCreativeExtensions::Orientation::LANDSCAPE);
    creative.orientation = "Landscape";
    EXPECT_EQ(XPromoCreativeExtensions::GetOrientation(creative), XPromoCreativeExtensions::Orientation::PORTRAIT);
}

TEST(CrossPromotionRecordsTest, CreativeParsesNestedStagesAndTimerValuesMatchExactKeys)
{
    using TimerType = XPromoCreativeExtensions::TimerType;
    // The three stages cover three timer lookups: a repeated key, a key in another letter case,
    // and no timers at all.
    const auto creative = Parsed<XPromoCreative>(
        R"({"object_id": "c1", "object_type": "xpromo_creative", "name": "n", "ad_type": "rv",)"
        R"( "target_game_id": "g", "orientation": "portrait", "stages": [)"
        R"({"url": "u1", "asset_type": "mp4", "timers": [{"key": "close", "value": 5}, {"key": "skip", "value": 2},)"
        R"( {"key": "skip", "value": 9}]},)"
        R"({"url": "u2", "asset_type": "png", "timers": [{"key": "Skip", "value": 4}]},)"
        R"({"url": "u3"}]})");
    EXPECT_EQ(creative->objectID, "c1");
    EXPECT_EQ(creative->targetGameID, "g");
    ASSERT_EQ(creative->stages.size(), 3u);
    ASSERT_TRUE(creative->stages[0] && creative->stages[1] && creative->stages[2]);
    EXPECT_EQ(creative->stages[0]->url, "u1");
    // Two skip timers are present, 2 and then 9; the first in list order wins.
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*creative->stages[0], TimerType::SKIP), 2);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*creative->stages[0], TimerType::CLOSE), 5);
    // -1 marks a timer that is not there, so callers have to test for it before using the value as
    // a time.
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*creative->stages[0], TimerType::DURATION), -1);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*creative->stages[1], TimerType::SKIP), -1);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*creative->stages[2], TimerType::CLOSE), -1);
}

TEST(CrossPromotionRecordsTest, XPromoStructParsesBothCampaignLists)
{
    const auto query = Parsed<XPromoStruct>(
        R"({"object_id": "q", "current_ltv": 0.5, "max_impressions_per_session": 2,)"
        R"( "impression_cooldown_count": 3, "impression_cooldown_ms": 60000,)"
        R"( "ordered_campaigns": [{"xpromo_creative_id": "c1", "xpromo_campaign_id": "k1", "campaign_type": "ml",)"
        R"( "click_url": "https://a", "tenjin_campaign_name": "t", "xpromo_campaign_impression_index": 4,)"
        R"( "probability": 0.25, "min_ltv": 0.1, "max_bid": 1.5}],)"
        R"( "weighted_campaigns": [{"campaign_type": "boost"}, {"campaign_type": "testing"}]})");
    // Float comparison with a small tolerance: 0.5 is exact in binary, but the 0.1 given for
    // min_ltv is not and has to be rounded.
    EXPECT_FLOAT_EQ(query->currentLtv, 0.5f);
    EXPECT_EQ(query->maxImpressionsPerSession, 2);
    EXPECT_EQ(query->cooldownCount, 3);
    EXPECT_EQ(query->cooldownMs, 60000);
    ASSERT_EQ(query->orderedCampaigns.size(), 1u);
    const XPromoCampaign& ordered = *query->orderedCampaigns[0];
    EXPECT_EQ(ordered.creativeID, "c1");
    EXPECT_EQ(ordered.campaignID, "k1");
    EXPECT_EQ(ordered.clickUrl, "https://a");
    EXPECT_EQ(ordered.tenjinCampaignName, "t");
    EXPECT_EQ(ordered.impressionIndex, 4);
    EXPECT_FLOAT_EQ(ordered.probability, 0.25f);
    EXPECT_FLOAT_EQ(ordered.minLtv, 0.1f);
    EXPECT_FLOAT_EQ(ordered.bid, 1.5f);
    ASSERT_EQ(query->weightedCampaigns.size(), 2u);
    // The second entry is the one looked at, which also shows that list order is kept.
    EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType(*query->weightedCampaigns[1]),
              XPromoCampaignExtensions::CampaignType::TESTING);

    Dynamic::Table args;
    QVServer::Requests::XPromoRequest::XPromoOptions("1.1.0.2094").UpdateArgs(args);
    EXPECT_EQ(Dynamic(args),
              QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new","quorvin_sdk_version":"1.1.0.2094"})"));
}

}
