/*
 * Drives the ads manager's banner slot against a simulated SDK and checks when it asks the
 * mediation for a banner, how long it backs off and when a promo banner takes its place. The
 * fixture owns the rig and a promo double. Start creates the manager, hands it the promo and steps
 * three frames, so tests put special settings or load answers in place before calling it. They
 * then move time in seconds and compare the recorder's count of RequestBanner calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "monetisation/Ads/AdsRig.h"
#include "monetisation/Market/MarketEvents.h"
#include "platform/sdk/SdkRecorder.h"

namespace AdsTest
{
namespace
{

// The promo side of the slot, answering as the test says and counting what it is asked.
struct PromoBanner final : QVAds::Ads::AdsManager::ICrossPromotionBanner
{
    bool CanShowCrossPromotionBanner() override
    {
        ++checks;
        return allow;
    }
    void ShowCrossPromotionBanner(std::function<void()> callback, std::function<void()> failCallback) override
    {
        ++shows;
        // The callbacks are only stored, so the promo banner holds the slot until the test calls
        // onEnd itself.
        onEnd = std::move(callback);
        onFail = std::move(failCallback);
    }
    void BannerDestroy() override { ++destroys; }

    bool allow = false;
    int checks = 0;
    int shows = 0;
    int destroys = 0;
    std::function<void()> onEnd;
    std::function<void()> onFail;
};

class BannerSlot : public ::testing::Test
{
protected:
    int BannerRequests() { return rig.App().Service<Platform::SdkRecorder>().CountOf("AdMediation", "RequestBanner"); }
    QVAds::Ads::AdsManager* Start()
    {
        QVAds::Ads::AdsManager* manager = rig.CreateManager();
        manager->SetCrossPromotionDisplay(promo);
        rig.Step(3);
        return manager;
    }

    AdsRig rig;
    std::shared_ptr<PromoBanner> promo = std::make_shared<PromoBanner>();
};

TEST_F(BannerSlot, ThreeEarlyCallsWaitOnceAndDoubleTheBackOffToForty)
{
    rig.Sdk().SetLoadAnswer(Platform::AdFormat::Banner, Platform::AdLoadAnswer::Error);
    QVAds::Ads::AdsManager* manager = Start();
    manager->EnableBannerAds(true);
    manager->LoadBanner();
    manager->LoadBanner();
    rig.StepSeconds(4.8);
    EXPECT_EQ(BannerRequests(), 0);
    rig.StepSeconds(0.4);
    EXPECT_EQ(BannerRequests(), 1);
    // The wait starts at 5 s and each of the three calls doubles it: 10, 20, 40. The one request
    // still goes out after the first 5 s, since the later calls join the wait already running.
    EXPECT_EQ(manager->GetAdReloadTime(), 40.0f);
    // The failed load backs off for the doubled wait.
    rig.StepSeconds(39.0);
    EXPECT_EQ(BannerRequests(), 1);
    rig.StepSeconds(1.5);
    // The request made near 5 s failed, so the next is due near 45 s: none at 44.2 s, one by 45.7
    // s.
    EXPECT_EQ(BannerRequests(), 2);
    EXPECT_EQ(manager->GetAdReloadTime(), 80.0f);
}

TEST_F(BannerSlot, ALoadedBannerIsDestroyedWhenUnwantedAndOneLoadedWhileUnwantedGoesAtOnce)
{
    QVAds::Ads::AdsManager* manager = Start();
    manager->EnableBannerAds(true);
    rig.StepSeconds(5.5);
    ASSERT_TRUE(manager->IsBannerLoaded());
    EXPECT_TRUE(rig.Sdk().IsBannerShowing());
    EXPECT_EQ(manager->GetAdReloadTime(), 5.0f);
    manager->EnableBannerAds(false);
    EXPECT_FALSE(rig.Sdk().IsBannerShowing());
    EXPECT_FALSE(manager->IsBannerLoaded());

    // A load answered while banners are unwanted is taken down at once.
    manager->GetBannerAdsProvider()->LoadBanner();
    rig.Step(2);
    EXPECT_FALSE(manager->IsBannerLoaded());
    EXPECT_FALSE(rig.Sdk().IsBannerShowing());
}

TEST_F(BannerSlot, WithPromoRefusingTheSameBannerStaysAndTheCheckRepeatsEveryCountUp)
{
    // 30000 ms is a count-up of 30 s. With the load just after 5 s, checks fall due near 35, 65
    // and 95 s; the steps below stop once before the first and then shortly after each.
    rig.Settings()->adSettings->bannerCountUpTime = 30000;
    QVAds::Ads::AdsManager* manager = Start();
    manager->EnableBannerAds(true);
    rig.StepSeconds(5.5);
    ASSERT_EQ(BannerRequests(), 1);
    const int checksAfterLoad = promo->checks;
    rig.StepSeconds(29.0);
    EXPECT_EQ(promo->checks, checksAfterLoad);
    rig.StepSeconds(1.5);
    EXPECT_EQ(promo->checks, checksAfterLoad + 1);
    rig.StepSeconds(30.0);
    EXPECT_EQ(promo->checks, checksAfterLoad + 2);
    EXPECT_EQ(BannerRequests(), 1);
    EXPECT_TRUE(rig.Sdk().IsBannerShowing());

    // Once the promo rules allow it, the promo banner takes the slot from the mediation banner,
    // and its end lets the slot look again.
    promo->allow = true;
    rig.StepSeconds(30.0);
    EXPECT_EQ(promo->shows, 1);
    EXPECT_FALSE(rig.Sdk().IsBannerShowing());
    // Refuse again before ending the promo, or the slot's new look could choose the promo once
    // more instead of requesting a mediation banner.
    promo->allow = false;
    promo->onEnd();
    EXPECT_EQ(BannerRequests(), 2);
}

TEST_F(BannerSlot, ADismissedFullScreenPageStartsANewCycleAtOnce)
{
    QVAds::Ads::AdsManager* manager = Start();
    manager->EnableBannerAds(true);
    rig.StepSeconds(5.5);
    ASSERT_EQ(BannerRequests(), 1);
    rig.Sdk().ExpandBanner();
    rig.Sdk().CollapseBanner();
    EXPECT_EQ(BannerRequests(), 2);
    EXPECT_EQ(rig.Analytics().Schemas("ad_banner").size(), 2u);
    rig.Sdk().ClickBanner();
    EXPECT_EQ(rig.Analytics().Named("ad_banner_clicked").size(), 1u);
}

TEST_F(BannerSlot, TheMarketsFetchesAskForABanner)
{
    QVAds::Ads::AdsManager* manager = Start();
    manager->EnableBannerAds(true);
    rig.StepSeconds(5.5);
    manager->EnableBannerAds(false);
    manager->EnableBannerAds(true);
    // Counted after re-enabling, so a request made by that switch is not mistaken for the one the
    // market event causes.
    const int requests = BannerRequests();
    manager->DestroyBanner();
    QVMarket::Events::MarketEvents::SendProductsFetchedEvent();
    EXPECT_EQ(BannerRequests(), requests + 1);
}

}
}
