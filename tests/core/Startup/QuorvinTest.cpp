/*
 * Checks the static Quorvin calls in two conditions. With services absent, one shared table of
 * calls runs at three depths: no application, an application with an empty hub, and a hub whose
 * slots are filled but hold no managers. With the boot scene loaded, integers are written and read
 * back through the game's buckets. The composite formatter needs neither and is tested as a plain
 * function.
 */
#include "core/Quorvin.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Scenes/BootScene.h"
#include "core/Bootstrap.h"
#include "game/SaveData/BucketGameplaySubmodule.h"
#include "platform/engine/SceneManager.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::Zazoruze;

// One call and its check. The same row runs in three different tests, so it must not depend on a
// value left behind by another row.
struct FacadeCase
{
    const char* name;
    // Calls the operation; true when it answered as for an absent service.
    std::function<bool()> answersDefault;
};

// Readers pass a default that differs from the type's zero value where they can, so that a
// returned 7 or 1.5 proves the caller's default came through. Writers store one value and then
// read with another default: after SetInt of 3 the read must still give 7. IncrementAndSetInt adds
// its 4 to a missing value counted as 0 and returns 4. GetLong uses 1LL << 40, which would not
// survive a cut to 32 bits. Rows that end in a plain true check only that the call returns.
std::vector<FacadeCase> FacadeCases()
{
    using QVAnalytics::Analytics::ProgressPhase;
    using QVAnalytics::Analytics::ProgressState;
    using QVHaptics::Haptics::HapticType;
    // One row per facade operation reads best as one line each.
    // clang-format off
    return {
        {"GetInt", [] { return Quorvin::GetInt("best_score", 7) == 7; }},
        {"SetInt", [] { Quorvin::SetInt("best_score", 3); return Quorvin::GetInt("best_score", 7) == 7; }},
        {"IncrementAndSetInt", [] { return Quorvin::IncrementAndSetInt("best_score", {}, 4) == 4; }},
        {"GetFloat", [] { return Quorvin::GetFloat("best_score", 1.5f) == 1.5f; }},
        {"SetFloat", [] { Quorvin::SetFloat("best_score", 2.5f); return Quorvin::GetFloat("best_score", 1.5f) == 1.5f; }},
        {"GetBool", [] { return Quorvin::GetBool("best_score", true); }},
        {"SetBool", [] { Quorvin::SetBool("best_score", false); return Quorvin::GetBool("best_score", true); }},
        {"GetLong", [] { return Quorvin::GetLong("best_score", 1LL << 40) == (1LL << 40); }},
        {"SetLong", [] { Quorvin::SetLong("best_score", 9); return Quorvin::GetLong("best_score", 1) == 1; }},
        {"GetString", [] { return Quorvin::GetString("best_score", "d") == std::optional<std::string>("d"); }},
        {"GetStringNull", [] { return !Quorvin::GetString("best_score", std::nullopt).has_value(); }},
        {"SetString", [] { Quorvin::SetString("best_score", "x"); return Quorvin::GetString("best_score", "d") == "d"; }},
        {"GetList", [] { return Quorvin::GetList<std::int32_t>("unlocked_items").empty(); }},
        {"SetList",
         [] {
             // The write has nowhere to go, so the list read back is empty, without the "a".
             Quorvin::SetList<std::string>("unlocked_items", {"a"});
             return Quorvin::GetList<std::string>("unlocked_items").empty();
         }},
        {"GetDictionary", [] { return Quorvin::GetDictionary<std::string, std::int32_t>("seen_cosmetics").empty(); }},
        {"SetDictionary",
         [] {
             Quorvin::SetDictionary<std::string, std::int32_t>("seen_cosmetics", {{"a", 1}});
             return Quorvin::GetDictionary<std::string, std::int32_t>("seen_cosmetics").empty();
         }},
        {"Save", [] { Quorvin::Save(); return true; }},
        {"ShowRewardAd",
         [] {
             int succeeded = 0;
             int failed = 0;
             Quorvin::ShowRewardAd("location", [&] { ++succeeded; }, [&] { ++failed; });
             // This call gives no failure callback. It must cope with that and must not report
             // success either, so failed stays at the 1 from the call before.
             Quorvin::ShowRewardAd("location", [&] { ++succeeded; });
             return succeeded == 0 && failed == 1;
         }},
        {"ShowInterstitialAd",
         [] {
             bool finished = false;
             // The callback has to run before the call returns, even though no ad is shown: a
             // caller that waits for it to go on would otherwise stay stuck.
             Quorvin::ShowInterstitialAd("GameWon", [&] { finished = true; });
             return finished;
         }},
        {"EnableBannerAds", [] { Quorvin::EnableBannerAds(true); return true; }},
        {"TryToShowSpecialOfferAtLocation", [] { return !Quorvin::TryToShowSpecialOfferAtLocation("home"); }},
        {"IncreaseRewardAdOfferedCount", [] { Quorvin::IncreaseRewardAdOfferedCount(); return true; }},
        {"GetGameSettings", [] { return Quorvin::GetGameSettings() == nullptr; }},
        {"CheckCanPlay", [] { return Quorvin::CheckCanPlay([] {}); }},
        {"IsInAirplaneMode", [] { return !Quorvin::IsInAirplaneMode(); }},
        {"GetLocalisedText", [] { return Quorvin::GetLocalisedText("Generic.GameName").empty(); }},
        {"GetLocalisedTextFormatted", [] { return Quorvin::GetLocalisedText("Generic.GameName", {"1"}).empty(); }},
        {"SendEvent", [] { Quorvin::SendEvent("event"); return true; }},
        {"SendProgressionEvent",
         [] {
             Quorvin::SendProgressionEvent(1, 2, ProgressPhase::LEVEL_PROGRESS, ProgressState::START);
             return true;
         }},
        {"StopSFX", [] { Quorvin::StopSFX(); return true; }},
        {"PlayOneShotSFX", [] { Quorvin::PlayOneShotSFX({}); return true; }},
        {"SetChannelVolume", [] { Quorvin::SetChannelVolume(1, 0.5f); return true; }},
        {"SetChannelVolumeInTime", [] { Quorvin::SetChannelVolumeInTime(1, 0.5f, 2.0f); return true; }},
        {"TriggerHaptics", [] { Quorvin::TriggerHaptics(HapticType::SUCCESS); return true; }},
        {"TriggerHapticsBurst", [] { Quorvin::TriggerHapticsBurst(); return true; }},
        {"RecordNewPlay", [] { Quorvin::RecordNewPlay(); return true; }},
        {"ShowRateUs", [] { Quorvin::ShowRateUs(); return true; }},
        {"ShowPopUpInfo",
         [] {
             bool closed = false;
             // Unlike the interstitial, a pop-up that cannot be shown does not call back, so
             // closed stays false.
             Quorvin::ShowPopUpInfo([&] { closed = true; }, "body");
             return !closed;
         }},
    };
    // clang-format on
}

// Uses EXPECT, so one wrong answer does not hide the rows after it, and the trace names the row
// that failed.
void RunFacadeCases()
{
    for (const FacadeCase& facadeCase : FacadeCases())
    {
        SCOPED_TRACE(facadeCase.name);
        EXPECT_TRUE(facadeCase.answersDefault());
    }
}

TEST(QuorvinTest, EveryForwardIsSafeWithoutAnApplication)
{
    // Guards the premise: with an application still alive, the rows would run against its hub and
    // test a different condition.
    ASSERT_EQ(Platform::Application::Current(), nullptr);
    RunFacadeCases();
}

// Here the hub exists but its slots are empty, so each getter of an access object yields null.
TEST(QuorvinTest, EveryForwardIsSafeBeforeAnyRegistration)
{
    CoreTest::TestApp app;
    RunFacadeCases();
}

TEST(QuorvinTest, EveryForwardIsSafeWhenEverySlotHoldsNoManager)
{
    CoreTest::TestApp app;
    // The registrations fill the slots with access objects that have no managers behind them. The
    // null check on the slot therefore passes, and the default has to come from the missing
    // manager one level further down.
    Zazoruze::InitialiseCoreZazoruze({nullptr, nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
    Zazoruze::InitialiseGameCoreZazoruze(nullptr, {});
    Zazoruze::InitialiseServerZazoruze(nullptr, nullptr, nullptr);
    Zazoruze::InitialiseLocalisationZazoruze(nullptr);
    Zazoruze::InitialiseGameSettingsZazoruze(nullptr);
    Zazoruze::InitialiseAnalyticsZazoruze(nullptr, nullptr);
    Zazoruze::InitialiseGDPRZazoruze(nullptr);
    Zazoruze::InitialiseAdsZazoruze({});
    Zazoruze::InitialiseCrossPromotionZazoruze(nullptr, nullptr);
    Zazoruze::InitialiseMarketZazoruze(nullptr);
    Zazoruze::InitialiseRatingZazoruze(nullptr);
    Zazoruze::InitialiseAudioZazoruze(nullptr);
    Zazoruze::InitialiseHapticsZazoruze({});
    RunFacadeCases();
}

// Loads the boot scene for each test, which brings in the game's buckets and so declares the keys
// used below. If an ASSERT in SetUp fails, the test body is not run.
class QuorvinSavedValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BootScene::Register();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
    }

    CoreTest::TestApp m_app;
};

TEST_F(QuorvinSavedValuesTest, IncrementAndSetIntStoresAndReturnsTheSum)
{
    struct Case
    {
        std::int32_t stored;
        std::int32_t increment;
        std::int32_t expected;
    };
    const std::string_view key = BucketGameplaySubmodule::BEST_SCORE;
    // Each round overwrites the value of the one before. With 4 stored and an increment of -5,
    // both the returned and the stored value are -1, so results are not held at zero. The read's
    // default of 99 matches no expected value and would expose a lost write.
    for (const Case& c : {Case{4, 1, 5}, Case{4, -5, -1}, Case{0, 0, 0}})
    {
        SCOPED_TRACE(c.increment);
        Quorvin::SetInt(key, c.stored);
        EXPECT_EQ(Quorvin::IncrementAndSetInt(key, {}, c.increment), c.expected);
        EXPECT_EQ(Quorvin::GetInt(key, 99), c.expected);
    }
    Quorvin::SetInt(key, 4);
    EXPECT_EQ(Quorvin::IncrementAndSetInt(key), 5) << "the default increment is 1";
}

TEST_F(QuorvinSavedValuesTest, IncrementAndSetIntOnAnUndeclaredKeyReturnsTheIncrementAndStoresNothing)
{
    // The missing value counts as 0, so 0 + 6 is returned, but no bucket takes the result and the
    // read that follows gives its own default of -1.
    EXPECT_EQ(Quorvin::IncrementAndSetInt("no_bucket_declares_this", {}, 6), 6);
    EXPECT_EQ(Quorvin::GetInt("no_bucket_declares_this", -1), -1);
}

TEST_F(QuorvinSavedValuesTest, ASubKeyKeepsItsOwnValue)
{
    const std::string_view key = BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE;
    // Each sub-key starts from 0, so the increments come back unchanged as 2 and 5. The plain key,
    // read without a sub-key, is not their sum and stays at 0.
    Quorvin::IncrementAndSetInt(key, "engine", 2);
    Quorvin::IncrementAndSetInt(key, "fuel", 5);
    EXPECT_EQ(Quorvin::GetInt(key, 0, "engine"), 2);
    EXPECT_EQ(Quorvin::GetInt(key, 0, "fuel"), 5);
    EXPECT_EQ(Quorvin::GetInt(key, 0), 0);
}

TEST(QuorvinTest, CompositeFormattingPutsArgumentsIntoTheirPlaceholders)
{
    struct Case
    {
        const char* format;
        std::vector<std::string> arguments;
        // Empty means that the format was refused. That differs from an empty string, which is the
        // proper result for an empty format.
        std::optional<std::string> expected;
    };
    // Doubled braces give literal ones. A width of 4 pads "ab" on the left, -4 pads it on the
    // right, and a width of 1 does not cut "abc" short. The N0 part has no effect on a text
    // argument. Refused are an index beyond the arguments ("{1}" with one argument), an unclosed
    // or lone brace, a placeholder that is not a number, and a huge width, which is turned down
    // instead of padded.
    const std::vector<Case> cases = {
        {"Win {0} coins", {"10"}, "Win 10 coins"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{{0}} stays", {}, "{0} stays"},
        {"[{0,4}]", {"ab"}, "[  ab]"},
        {"[{0,-4}]", {"ab"}, "[ab  ]"},
        {"[{0,1}]", {"abc"}, "[abc]"},
        {"{0:N0} left", {"5"}, "5 left"},
        {"", {}, ""},
        {"{1}", {"only one"}, std::nullopt},
        {"{0", {"a"}, std::nullopt},
        {"closing } alone", {}, std::nullopt},
        {"{x}", {"a"}, std::nullopt},
        {"{0,99999999}", {"a"}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Quorvin::FormatComposite(c.format, c.arguments), c.expected);
    }
}

}
