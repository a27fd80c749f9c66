/*
 * Drives the cross-promotion rules through simulated app restarts and checks when boot
 * interstitials and banners may show, which promo a location stands at and where backup images
 * come from. Each AppRun boots the shared rig over one data directory, hands the manager a
 * generated answer and ties the display to it; leaving its scope and building the next one stands
 * for a restart. Counters, indexes and days cross from run to run through the save data, which the
 * rig writes when it shuts the old app down, and tests read them back under the location's name.
 * The rig therefore has to outlive its runs. The image host tests at the end work without it.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveData/FrameworkBuckets.h"
#include "monetisation/CrossPromotion/CrossPromotionDisplay.h"
#include "monetisation/CrossPromotion/CrossPromotionInterface.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "monetisation/CrossPromotion/CrossPromotionRig.h"
#include "platform/engine/SceneObject.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace
{

using CrossPromotionTest::AnswerJson;
using CrossPromotionTest::LocationEntry;
using CrossPromotionTest::PromoEntry;
using CrossPromotionTest::RestartRig;
using QVCrossPromotion::CrossPromotion::CrossPromotionDisplay;
using QVCrossPromotion::CrossPromotion::CrossPromotionLocation;
using QVCrossPromotion::CrossPromotion::CrossPromotionManager;
using QVCrossPromotion::Interface::CrossPromotionInterface;
using Keys = QVCore::SaveData::BucketCrossPromotion;

// One run of the app: the manager with one answer handed over, and the display on a scene
// interface that names an interstitial template.
class AppRun
{
public:
    AppRun(RestartRig& rig, const std::string& answer)
    {
        // Must come first: it saves and drops the previous run's app, then sets up the save data
        // that this run's counters and indexes are read from. It also puts the app online, so a
        // test that wants to be offline has to say so after building the AppRun.
        rig.Boot();
        manager = std::make_shared<CrossPromotionManager>(rig.DataDirectory());
        manager->HandleCrossPromotionResponse(rig.Answer(answer));
        auto* scene = Platform::SceneObject::Create("CrossPromotion")->AddComponent<CrossPromotionInterface>();
        scene->SetTemplateCrossPromotionInterstitial("UI/CrossPromotion/Interstitial");
        scene->SetTemplateCrossPromotionBanner("UI/CrossPromotion/Banner");
        // The answer is already in the manager here, so the first try to show anything is decided
        // at once. Tests that need to ask before the answer build the manager and display by hand
        // instead.
        display.Initialise(scene, manager);
    }

    // Dereferences the lookup unchecked, so the name has to be one that the run's answer contains.
    CrossPromotionLocation& Location(const std::string& name) { return *manager->GetLocationSettings(name); }

    // Declared before the display so that it is destroyed after it.
    std::shared_ptr<CrossPromotionManager> manager;
    CrossPromotionDisplay display;
};

// Builds an answer with a single location and its promos, numbered from 0: "Ambient" with 3 promos
// gives the ids Ambient0, Ambient1 and Ambient2. Changing only videoPrefix keeps those ids but
// alters the video addresses, which is how a test gets a changed list under the same ids.
std::string OneLocation(const std::string& name, const std::string& settings, int promos, bool dailyReset = false,
                        const std::string& videoPrefix = "v")
{
    std::vector<PromoEntry> list;
    for (int i = 0; i < promos; ++i)
    {
        // Videos on a closed port: caching is asked for but never completes.
        list.push_back(
            {name + std::to_string(i), "loc", "http://127.0.0.1:9/" + videoPrefix + std::to_string(i) + ".mp4"});
    }
    return AnswerJson(list, {{"loc", name, settings, dailyReset}});
}

// Two locations work together here: "Boot" carries the counting settings, while "Interstitial" has
// to offer a promo as well. Boots 1 and 2 are refused and counted, which meets bootsBeforeFirst 2,
// so boot 3 shows. Boot 4 is the one refusal asked for by bootsBetween 1, boot 5 shows, and boot 6
// is refused again.
TEST(CrossPromotionRulesTest, BootPromoFollowsBootsBeforeFirstAndBetweenOncePerRun)
{
    RestartRig rig;
    const std::string answer =
        AnswerJson({{"b", "boot", "http://127.0.0.1:9/b.mp4"}, {"i", "inter", "http://127.0.0.1:9/i.mp4"}},
                   {{"boot", "Boot", R"({"bootsBeforeFirst": 2, "bootsBetween": 1})"}, {"inter", "Interstitial"}});
    std::vector<bool> shown;
    for (int boot = 1; boot <= 6; ++boot)
    {
        // A new run per pass: the once-per-run decision starts afresh, while the boot counter
        // carries on from the save data.
        AppRun run(rig, answer);
        int finished = 0;
        shown.push_back(run.display.TryShowBootPromotionInterstitial([&] { ++finished; }));
        // The callback has to run before the call returns, and only when the promo was shown; a
        // refused try leaves it uncalled.
        EXPECT_EQ(finished, shown.back() ? 1 : 0);
        // Decided once per run: a second try in the same run never shows.
        EXPECT_FALSE(run.display.TryShowBootPromotionInterstitial({}));
        EXPECT_TRUE(run.display.BootInterstitialRequested());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, true, false}));
}

TEST(CrossPromotionRulesTest, BootDecisionIsFinalWhenRefusedOrUnknown)
{
    RestartRig rig;
    {
        // Asked before any answer, the decision waits for it; an answer with nothing to show ends it
        // for the run all the same.
        rig.Boot();
        auto manager = std::make_shared<CrossPromotionManager>(rig.DataDirectory());
        CrossPromotionInterface* scene =
            Platform::SceneObject::Create("CrossPromotion")->AddComponent<CrossPromotionInterface>();
        scene->SetTemplateCrossPromotionInterstitial("UI/CrossPromotion/Interstitial");
        CrossPromotionDisplay display;
        display.Initialise(scene, manager);
        // False here means not yet decided, since the manager has no answer to decide on.
        EXPECT_FALSE(display.TryShowBootPromotionInterstitial({}));
        manager->HandleCrossPromotionResponse(rig.Answer(OneLocation("Boot", "{}", 1)));
        EXPECT_FALSE(display.TryShowBootPromotionInterstitial({}));
    }
    {
        // Offline the boot promo is refused without counting or deciding.
        AppRun run(rig, OneLocation("Boot", R"({"bootsBeforeFirst": 1})", 1));
        // Has to follow the AppRun, because booting the rig sets the network back to Wi-Fi.
        rig.SetOnline(false);
        EXPECT_FALSE(run.display.TryShowBootPromotionInterstitial({}));
        EXPECT_FALSE(run.display.BootInterstitialRequested());
        EXPECT_EQ(rig.Core().GetInt(Keys::CROSSPROMO_BOOT_COUNTER, 0, "Boot"), 0);
    }
    {
        // Without interstitial promos to show, the decision is taken and the counters are kept.
        AppRun run(rig, OneLocation("Boot", R"({"bootsBeforeFirst": 1})", 1));
        // The answer has a "Boot" location but no "Interstitial" one. With bootsBeforeFirst 1 a
        // counted refusal would raise the counter to 1, so the 0 checked below shows that this
        // refusal happens without counting.
        EXPECT_FALSE(run.display.TryShowBootPromotionInterstitial({}));
        EXPECT_TRUE(run.display.BootInterstitialRequested());
        EXPECT_EQ(rig.Core().GetInt(Keys::CROSSPROMO_BOOT_COUNTER, 0, "Boot"), 0);
    }
}

// The "Boot" location has empty settings, so no earlier boots are required and the very first
// decision may show. That leaves the time and outcome of the answer as the only difference between
// the cases.
TEST(CrossPromotionRulesTest, BootDecisionAskedBeforeTheAnswerIsTakenWhenItComesSoon)
{
    struct Case
    {
        const char* what;
        // Time stepped between the first try and the answer. The late case is derived from the
        // display's own constant, so it stays late if the wait is changed.
        double realSecondsBeforeAnswer;
        bool answered;  // else the fetch fails
        int shown;
    };
    const std::vector<Case> cases = {
        {"an answer within the wait", 1.0, true, 1},
        {"an answer after the wait", CrossPromotionDisplay::BOOT_ANSWER_WAIT_SECONDS + 1.0, true, 0},
        {"a failed fetch", 1.0, false, 0},
    };
    const std::string answer =
        AnswerJson({{"b", "boot", "http://127.0.0.1:9/b.mp4"}, {"i", "inter", "http://127.0.0.1:9/i.mp4"}},
                   {{"boot", "Boot"}, {"inter", "Interstitial"}});
    for (const Case& c : cases)
    {
        RestartRig rig;
        rig.Boot();
        auto manager = std::make_shared<CrossPromotionManager>(rig.DataDirectory());
        auto* scene = Platform::SceneObject::Create("CrossPromotion")->AddComponent<CrossPromotionInterface>();
        scene->SetTemplateCrossPromotionInterstitial("UI/CrossPromotion/Interstitial");
        CrossPromotionDisplay display;
        display.Initialise(scene, manager);
        int shown = 0;
        EXPECT_FALSE(display.TryShowBootPromotionInterstitial([&] { ++shown; })) << c.what;
        EXPECT_TRUE(display.BootInterstitialPending()) << c.what;
        // A second try while the first is pending is refused and does not take its place: in the
        // first case the callback given above is still the one that runs.
        EXPECT_FALSE(display.TryShowBootPromotionInterstitial({})) << c.what;
        // Steps frames of 0.05 s, so 1.0 s becomes 20 frames. The cast drops a part frame, which
        // the full extra second of the late case easily covers.
        rig.App().StepFrames(static_cast<int>(c.realSecondsBeforeAnswer / 0.05), 0.05);
        if (c.answered)
        {
            manager->HandleCrossPromotionResponse(rig.Answer(answer));
        }
        else
        {
            manager->GetCrossPromotionFailed();
        }
        // No frame is stepped after the answer, so a pending decision has to be settled inside the
        // manager's own call.
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_FALSE(display.BootInterstitialPending()) << c.what;
        // One decision per run: a later answer decides nothing again.
        manager->HandleCrossPromotionResponse(rig.Answer(answer));
        EXPECT_EQ(shown, c.shown) << c.what;
        // The saved "first" flag is set by a real show only; a late answer or a failed fetch
        // leaves it false, so the rules for a first show still apply on the next boot.
        EXPECT_EQ(rig.Core().GetBool(Keys::CROSSPROMO_BOOT_FIRST, false, "Boot"), c.shown == 1) << c.what;
    }
}

// CanShowCrossPromotionBanner is more than a query: each refusal by the rules adds one to the
// saved counter and a yes resets it. Asking twice for one ad slot would therefore count twice.
TEST(CrossPromotionRulesTest, BannerCountsRefusalsUntilAdsBeforeFirstThenAdsBetween)
{
    RestartRig rig;
    const std::string answer = OneLocation("Banner", R"({"adsBeforeFirst": 3, "adsBetween": 2})", 1);
    {
        AppRun run(rig, answer);
        std::vector<bool> loads;
        for (int i = 0; i < 7; ++i)
        {
            loads.push_back(run.display.CanShowCrossPromotionBanner());
        }
        // Three refusals, the fourth shows and resets; then two refusals between shows.
        EXPECT_EQ(loads, (std::vector<bool>{false, false, false, true, false, false, true}));
        // The default of -1 tells a counter written as 0 from one that was never saved.
        EXPECT_EQ(rig.Core().GetInt(Keys::CROSSPROMO_ADD_COUNTER, -1, "Banner"), 0);
        EXPECT_TRUE(rig.Core().GetBool(Keys::CROSSPROMO_ADD_FIRST, false, "Banner"));
        int failed = 0;
        // The second argument is the failure callback; it has to run exactly once, before the call
        // returns.
        run.display.ShowCrossPromotionBanner({}, [&] { ++failed; });
        EXPECT_EQ(failed, 1);
    }
    {
        // Offline nothing is counted.
        AppRun run(rig, answer);
        rig.SetOnline(false);
        EXPECT_FALSE(run.display.CanShowCrossPromotionBanner());
        // Still the 0 saved by the run above. An offline refusal that counted would have made it
        // 1.
        EXPECT_EQ(rig.Core().GetInt(Keys::CROSSPROMO_ADD_COUNTER, -1, "Banner"), 0);
    }
}

// Two counts are kept: a saved one compared with adsBetween, and one for the current run compared
// with minimumAdsBeforePerSession. After the first show, both have to be met.
TEST(CrossPromotionRulesTest, MinimumAdsBeforePerSessionCountsOnlyThisRun)
{
    RestartRig rig;
    const std::string answer = OneLocation("Banner", R"({"adsBetween": 1, "minimumAdsBeforePerSession": 2})", 1);
    {
        AppRun run(rig, answer);
        EXPECT_TRUE(run.display.CanShowCrossPromotionBanner());  // the first show has no such gate
        EXPECT_FALSE(run.display.CanShowCrossPromotionBanner());
        // The saved counter is already 1 and satisfies adsBetween 1, so this refusal comes from
        // the per-run minimum of 2. It still counts, which brings the saved counter to 2.
        EXPECT_FALSE(run.display.CanShowCrossPromotionBanner());
        EXPECT_EQ(rig.Core().GetInt(Keys::CROSSPROMO_ADD_COUNTER, 0, "Banner"), 2);
    }
    {
        // "adsBetween" is already met by the saved counter, but this run has counted nothing yet.
        AppRun run(rig, answer);
        EXPECT_FALSE(run.display.CanShowCrossPromotionBanner());
        EXPECT_FALSE(run.display.CanShowCrossPromotionBanner());
        // Two refusals in this run have now met the per-run minimum, so the third call shows.
        EXPECT_TRUE(run.display.CanShowCrossPromotionBanner());
    }
}

// BumpIndex returns the new index. With three promos, the third bump wraps to 0 when loopList is
// set; otherwise it gives 3, one past the last promo, and the location has nothing left to show.
TEST(CrossPromotionRulesTest, LoopListWrapsAndWithoutItTheLocationStops)
{
    struct Case
    {
        const char* settings;
        std::vector<std::int32_t> bumps;
        bool showsAtEnd;
    };
    const std::vector<Case> cases = {
        {R"({"loopList": true})", {1, 2, 0}, true},
        {"{}", {1, 2, 3}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settings);
        RestartRig rig;
        AppRun run(rig, OneLocation("Ambient", c.settings, 3));
        CrossPromotionLocation& location = run.Location("Ambient");
        EXPECT_EQ(location.Index(), 0);
        std::vector<std::int32_t> bumps;
        for (int i = 0; i < 3; ++i)
        {
            bumps.push_back(location.BumpIndex());
        }
        EXPECT_EQ(bumps, c.bumps);
        EXPECT_EQ(location.CanShow(), c.showsAtEnd);
        EXPECT_EQ(run.manager->CanShowCrossPromotionAtLocation("Ambient"), c.showsAtEnd);
        // The index is saved as it stands, including the value past the end, so a location that
        // has run out does not start over merely because the app restarts.
        EXPECT_EQ(rig.Core().GetInt(Keys::PROMOTION_INDEX, -1, "Ambient"), c.bumps.back());
    }
}

TEST(CrossPromotionRulesTest, ChangedListResetsTheIndexAndTheSameListKeepsIt)
{
    RestartRig rig;
    const std::string first = OneLocation("Ambient", "{}", 3);
    {
        AppRun run(rig, first);
        run.Location("Ambient").BumpIndex();
        run.Location("Ambient").BumpIndex();
    }
    {
        AppRun run(rig, first);
        EXPECT_EQ(run.Location("Ambient").Index(), 2);
        // Index 2 picks the third promo in the answer's order, so the saved index has to lead to
        // the same ad after a restart.
        EXPECT_EQ(run.Location("Ambient").GetAd()->name, "Ambient2");
    }
    {
        // Same ids and same number of promos, only the video addresses differ (changed0.mp4 for
        // v0.mp4). That is enough to count as a new list and to put the saved index back to 0.
        AppRun run(rig, OneLocation("Ambient", "{}", 3, false, "changed"));
        EXPECT_EQ(run.Location("Ambient").Index(), 0);
        EXPECT_EQ(rig.Core().GetInt(Keys::PROMOTION_INDEX, -1, "Ambient"), 0);
    }
}

// The runs share one list and differ only in the rig's clock, so any reset after the first run can
// come only from the day check.
TEST(CrossPromotionRulesTest, DailyResetOnTheFirstCheckOfALaterDayOnly)
{
    RestartRig rig;
    const std::string answer = OneLocation("Ambient", "{}", 3, true);
    {
        // A list seen for the first time resets by its hash; the day is not looked at.
        AppRun run(rig, answer);
        run.Location("Ambient").BumpIndex();
        EXPECT_EQ(rig.Core().GetInt(Keys::PROMOTION_DAY, -1, "Ambient"), -1);
    }
    {
        // The first day check ever records the day and keeps the index.
        AppRun run(rig, answer);
        EXPECT_EQ(run.Location("Ambient").Index(), 1);
        EXPECT_NE(rig.Core().GetInt(Keys::PROMOTION_DAY, -1, "Ambient"), -1);
    }
    {
        AppRun run(rig, answer);  // same day: kept
        EXPECT_EQ(run.Location("Ambient").Index(), 1);
    }
    // Moves the clock from noon to noon of the next day. It is done between runs, so the next run
    // starts on the later day.
    rig.m_now += RestartRig::DAY_MS;
    {
        AppRun run(rig, answer);  // a later day: reset once
        EXPECT_EQ(run.Location("Ambient").Index(), 0);
        run.Location("Ambient").BumpIndex();
    }
    {
        AppRun run(rig, answer);
        // The bump made after the reset survives, which shows that the reset also recorded the new
        // day; otherwise this run would reset to 0 again.
        EXPECT_EQ(run.Location("Ambient").Index(), 1);
    }
}

}

namespace
{

// The host comes from the app's server settings unless an override is set. An https address is
// taken and given a closing slash if it lacks one; the plain http host, the number and the absent
// key all fall back to the built-in address.
TEST(CrossPromotionRulesTest, ImageHostIsAServerSettingWithAProcessWideOverride)
{
    {
        // The shipped setting keeps the built-in address.
        TestSupport::TestApp app;
        EXPECT_EQ(CrossPromotionLocation::ImageHost(), CrossPromotionLocation::DEFAULT_IMAGE_HOST);
    }
    struct Case
    {
        std::string settings;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {R"({"crossPromotionImageHost": "https://img.promo.test/x"})", "https://img.promo.test/x/"},
        {R"({"crossPromotionImageHost": "http://img.promo.test/"})",
         std::string(CrossPromotionLocation::DEFAULT_IMAGE_HOST)},
        {R"({"crossPromotionImageHost": 7})", std::string(CrossPromotionLocation::DEFAULT_IMAGE_HOST)},
        {R"({"live": "https://api.promo.test/"})", std::string(CrossPromotionLocation::DEFAULT_IMAGE_HOST)},
    };
    for (const Case& c : cases)
    {
        TestSupport::TempDirectory assets{"qv-cross-promotion-assets"};
        std::filesystem::create_directories(assets.Path() / "Configs");
        // The temporary stream closes the file at the end of this statement, so the settings are
        // complete on disk before the app below is built over the directory.
        std::ofstream(assets.Path() / "Configs" / "ServerSettings.json") << c.settings;
        Platform::ApplicationConfig config;
        config.assetsDir = assets.Path();
        TestSupport::TestApp app(config);
        EXPECT_EQ(CrossPromotionLocation::ImageHost(), c.expected) << c.settings;

        // The host's override wins while set; a refused one clears it.
        EXPECT_TRUE(CrossPromotionLocation::SetImageHost("http://127.0.0.1:8080/cross-promotion-media"));
        // Plain http is accepted for this loopback override, although the settings case above
        // refuses it for a named host. The closing slash is added here too.
        EXPECT_EQ(CrossPromotionLocation::ImageHost(), "http://127.0.0.1:8080/cross-promotion-media/");
        EXPECT_FALSE(CrossPromotionLocation::SetImageHost("ftp://127.0.0.1/"));
        EXPECT_EQ(CrossPromotionLocation::ImageHost(), c.expected) << c.settings;
        // The override belongs to the process and not to the app, so it has to be cleared here or
        // it would leak into later tests.
        EXPECT_TRUE(CrossPromotionLocation::SetImageHost(std::nullopt));
    }
}

// A backup image is formed by joining the host, which ends in a slash, and the promo's path. An
// empty path, a full address, a leading double slash, an "@" or a backslash gives no image at all,
// with no attempt to repair the path.
TEST(CrossPromotionRulesTest, BackupImageIsTheImageHostAndARelativePathOnly)
{
    const std::string host = CrossPromotionLocation::ImageHost();
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"promo/trail.png", host + "promo/trail.png"}, {"", std::nullopt},
        {"https://evil.example/x.png", std::nullopt},  {"//evil.example/x.png", std::nullopt},
        {"user@evil.example/x.png", std::nullopt},     {"promo\\..\\x.png", std::nullopt},
    };
    for (const auto& [path, expected] : cases)
    {
        auto ad = std::make_shared<QVServer::Requests::CrossPromotionAd>();
        ad->backupImageUrl = path;
        auto info = std::make_shared<QVServer::Requests::CrossPromotionLocationInfo>();
        info->showAds = true;
        // Built directly, without a manager or an answer, so the path reaches the location exactly
        // as written in the case.
        CrossPromotionLocation location("Ambient", info, {ad}, nullptr);
        location.UpdateAd();
        EXPECT_EQ(location.GetImage(), expected) << path;
    }
}

}
