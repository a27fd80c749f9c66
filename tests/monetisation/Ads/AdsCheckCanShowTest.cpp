/*
 * Checks the rules that allow or refuse an interstitial: limits are written into the rig's
 * settings document, its clock is stepped, and a verdict is asked for on either side of each
 * boundary. The limits are filled in before the manager and then the rule object are created.
 * Adverts are not really shown here; the tests send the static advert events themselves, and the
 * cool-downs count from those.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GDPR/GDPRData.h"
#include "core/GDPR/GDPRManager.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/Ads/AdsCheckCanShow.h"
#include "monetisation/Ads/AdsRig.h"

namespace AdsTest
{
namespace
{

using QVGameSettings::GameSettings::InterstitialLocation;

std::shared_ptr<InterstitialLocation> Entry(const char* location, bool canShow, std::int64_t cooldown)
{
    auto entry = std::make_shared<InterstitialLocation>();
    entry->location = location;
    entry->canShow = canShow;
    entry->cooldown = cooldown;
    return entry;
}

// The rules read the rig's settings document; the rig's clock moves with `StepSeconds`.
class AdsRules : public ::testing::Test
{
protected:
    QVGameSettings::GameSettings::AdSettings& Ads() { return *rig.Settings()->adSettings; }
    bool At(const std::string& location) { return rules->CanShowInterstitialAtLocation(location); }
    // Called once a test has filled in its limits, and again after a restart, where it replaces
    // the rule object of the earlier boot.
    void Install()
    {
        rig.CreateManager();
        rules = std::make_unique<QVAds::Ads::AdsCheckCanShow>();
    }

    // Declared before the rules: members are destroyed in reverse order, so the rule object goes
    // while the rig is still alive.
    AdsRig rig;
    std::unique_ptr<QVAds::Ads::AdsCheckCanShow> rules;
};

TEST_F(AdsRules, FirstBootWaitsItsOwnDelayAndLaterBootsTheNormalOne)
{
    Ads().interstitialStartDelay = 30000;
    Ads().firstTimeInterstitialStartDelay = 120000;
    Install();
    // 100 s is past the normal 30 s delay but short of the 120 s one, so the refusal shows which
    // delay applies; 21 s more makes 121 s and clears it.
    rig.StepSeconds(100.0);
    EXPECT_FALSE(At("GameWon"));
    rig.StepSeconds(21.0);
    EXPECT_TRUE(At("GameWon"));

    rig.Restart();
    Ads().interstitialStartDelay = 30000;
    Ads().firstTimeInterstitialStartDelay = 120000;
    Install();
    // On the second boot 29 s is just under the 30 s delay and 31 s just over it, both far below
    // the first boot's 120 s.
    rig.StepSeconds(29.0);
    EXPECT_FALSE(At("GameWon"));
    rig.StepSeconds(2.0);
    EXPECT_TRUE(At("GameWon"));
}

TEST(AdsRulesConsent, RefusedConsentStretchesTheGlobalCoolDown)
{
    struct Case
    {
        bool refused;
        std::int64_t coolDownMs;
    };
    for (const Case& c : {Case{true, 90000}, Case{false, 60000}})
    {
        AdsRig local;
        local.Settings()->adSettings->interstitialGlobalCoolDown = 60000;
        local.Settings()->gdpr->enabled = true;
        local.Settings()->gdpr->interstitialGlobalCoolDownNoConsentMultiplier = 1.5f;
        local.CreateManager();
        auto gdpr = std::make_shared<QVGDPR::GDPR::GDPRManager>();
        // Storing consent data with only a version set counts as a refusal and gives 60000 * 1.5 =
        // 90000 ms; with nothing stored the plain 60000 ms stays.
        if (c.refused)
        {
            QVGDPR::GDPR::GDPRData data;
            data.version = "v1";
            gdpr->SetGDPRData(data);
        }
        QVAds::Ads::AdsCheckCanShow check;
        check.SetGDPRManager(gdpr);
        EXPECT_EQ(check.GetInterstitialGlobalCoolDown(), c.coolDownMs);
        local.StepSeconds(1.0);
        QVAds::Ads::AdEvents::SendInterstitialAdShownEvent("GameWon");
        // For the 90 s case this stops 89 s after the advert, still refused; the 1.5 s below makes
        // 90.5 s and lifts the block.
        local.StepSeconds(static_cast<double>(c.coolDownMs) / 1000.0 - 1.0);
        EXPECT_FALSE(check.CanShowAnyInterstitial()) << c.refused;
        local.StepSeconds(1.5);
        EXPECT_TRUE(check.CanShowAnyInterstitial()) << c.refused;
    }
}

TEST_F(AdsRules, ARewardedVideoBlocksInterstitialsForItsCoolDown)
{
    Ads().rewardAdInterstitialCooldown = 15000;
    Install();
    rig.StepSeconds(1.0);
    QVAds::Ads::AdEvents::SendRewardAdShownEvent("refill");
    // 10 s of the 15 s have passed here, and 15.5 s after the next step.
    rig.StepSeconds(10.0);
    EXPECT_FALSE(At("GameWon"));
    rig.StepSeconds(5.5);
    EXPECT_TRUE(At("GameWon"));
}

TEST_F(AdsRules, TheFirstMatchingEntryDecidesCaseMattersAndUnlistedIsRefused)
{
    Ads().interstitialLocationSettings = {Entry("GameWon", true, 0), Entry("GameWon", false, 0),
                                          Entry("GameLost", false, 0), Entry("CarFlipped", true, 20000)};
    Install();
    rig.StepSeconds(1.0);
    struct Case
    {
        const char* location;
        bool allowed;
    };
    for (const Case& c : {Case{"GameWon", true}, Case{"gamewon", false}, Case{"GameLost", false},
                          Case{"FuelDeclined", false}, Case{"CarFlipped", true}})
    {
        EXPECT_EQ(At(c.location), c.allowed) << c.location;
    }
    // A location's own cool-down counts from its last close, a promo interstitial's included.
    QVAds::Ads::AdEvents::SendCrossPromotionAdShownEvent("CarFlipped");
    // Half of CarFlipped's 20 s, while GameWon, with no cool-down of its own, stays open; the
    // second step makes 20.5 s.
    rig.StepSeconds(10.0);
    EXPECT_FALSE(At("CarFlipped"));
    EXPECT_TRUE(At("GameWon"));
    rig.StepSeconds(10.5);
    EXPECT_TRUE(At("CarFlipped"));
}

TEST_F(AdsRules, MissingBlocksRefuse)
{
    Install();
    rig.StepSeconds(1.0);
    // Shows that the default settings allow this location, so the refusals below come from what is
    // removed.
    EXPECT_TRUE(At("GameWon"));
    Ads().interstitialLocationSettings.clear();
    EXPECT_FALSE(At("GameWon"));
    // Ads() dereferences this pointer, so it must not be called after the reset; only the rules
    // are asked from here on.
    rig.Settings()->adSettings.reset();
    EXPECT_FALSE(At("GameWon"));
    EXPECT_FALSE(rules->CanShowAnyInterstitial());
}

}
}
