/*
 * Tests how promo widgets play, fall back, hide, report and close, seen from the screen side. Each
 * test builds its own rig, adds promos to a named location, lets the display or a template create
 * the widget, and steps time by hand while it reads the widget's state. Ambient tests share
 * PlaceAmbient and PlayedVideos; the boot pop-up tests share BootPromo, which also records the
 * advert events in order. Expected times follow from frame count over frame rate, the rig's 0.1 s
 * prepare delay and its 20 ms step. Where a widget is expected to be destroyed, a Ref is held in
 * place of a raw pointer.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/PopUpBase.h"
#include "core/UI/UITemplateKit.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/CrossPromotion/CrossPromotion.h"
#include "monetisation/CrossPromotion/CrossPromotionAmbient.h"
#include "monetisation/CrossPromotion/CrossPromotionBanner.h"
#include "monetisation/CrossPromotion/CrossPromotionInterstitialPopup.h"
#include "monetisation/CrossPromotion/CrossPromotionTemplates.h"
#include "monetisation/CrossPromotion/CrossPromotionWidgetRig.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RunInBackground.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDriver.h"

namespace
{

using CrossPromotionTest::Promo;
using CrossPromotionTest::WidgetRig;
using QVCrossPromotion::CrossPromotion::CrossPromotion;
using QVCrossPromotion::CrossPromotion::CrossPromotionAmbient;
using QVCrossPromotion::CrossPromotion::CrossPromotionBanner;
using QVCrossPromotion::CrossPromotion::CrossPromotionInterstitialPopup;
using QVCrossPromotion::CrossPromotion::CrossPromotionTemplates;

// An ambient widget placed by the display in a container of the scene, as a screen places it.
CrossPromotion* PlaceAmbient(WidgetRig& rig)
{
    Platform::SceneObject* screen = Platform::SceneObject::Create("Screen", Platform::SceneObject::Find("Canvas"));
    QVCore::UI::UITemplateKit::StretchOverParent(*screen);
    // These checks are EXPECT and not ASSERT because a fatal assertion cannot be used in a
    // function that returns a value. Callers assert on the returned pointer, which is null when no
    // widget was placed.
    EXPECT_TRUE(rig.Display().TryShowCrossPromotionAmbient(screen->GetTransform()));
    auto* ambient = screen->GetComponentInChildren<CrossPromotionAmbient>();
    EXPECT_NE(ambient, nullptr);
    return ambient != nullptr ? ambient->GetComponent<CrossPromotion>() : nullptr;
}

// The promo names in the order their videos start playing, until `count` have started.
std::vector<std::string> PlayedVideos(WidgetRig& rig, CrossPromotion& player, std::size_t count)
{
    std::vector<std::string> played;
    Platform::ObjectId last;
    // A start is counted when a playing video has another object id than the last one counted. A
    // repeat of the same promo is therefore counted through its new player object, and one video
    // seen over many frames is counted once. The check runs once a frame, which is ample for clips
    // of a second.
    rig.StepUntil(
        [&] {
            const Platform::VideoPlayer* video = player.GetVideoPlayer();
            if (video != nullptr && video->IsPlaying() && !(video->Id() == last))
            {
                last = video->Id();
                played.push_back(player.GetCurrentAdAnalyticName());
            }
            return played.size() >= count;
        },
        30.0);
    // After 30 seconds the list comes back as it is, possibly short, and the caller's comparison
    // then fails. Six clips of one second with their prepare delays need about seven seconds.
    return played;
}

TEST(CrossPromotionWidgetTest, AmbientPlaysPromoAfterPromoRepeatingEachLoopCountTimes)
{
    struct Case
    {
        std::int32_t firstLoops;
        std::vector<std::string> expected;
    };
    // The loop count is the number of repeats after the first play: 2 gives three plays of a
    // before b, and loopList then starts the list over with a. 0 plays a once each round, and -1
    // repeats a without end, so b does not come up.
    const std::vector<Case> cases = {
        {2, {"a", "a", "a", "b", "a", "a"}},
        {0, {"a", "b", "a", "b", "a", "b"}},
        {-1, {"a", "a", "a", "a", "a", "a"}},
    };
    for (const Case& c : cases)
    {
        WidgetRig rig;
        rig.AddLocation("Ambient", {{.name = "a", .loopCount = c.firstLoops}, {.name = "b"}}, R"({"loopList": true})");
        CrossPromotion* player = PlaceAmbient(rig);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(PlayedVideos(rig, *player, c.expected.size()), c.expected) << c.firstLoops;
        // The analytics name of the place is expected to differ from the location's own name,
        // "Ambient".
        EXPECT_EQ(player->Owner().GetComponent<CrossPromotionAmbient>()->AnalyticsLocation(), "demo_loc");
        EXPECT_TRUE(Platform::RunInBackground::Get());
    }
}

TEST(CrossPromotionWidgetTest, AmbientStopsAfterTheLastPromoWithoutLoopList)
{
    WidgetRig rig;
    auto& location = rig.AddLocation("Ambient", {{.name = "a"}, {.name = "b"}});
    CrossPromotion* player = PlaceAmbient(rig);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(PlayedVideos(rig, *player, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(rig.StepUntil([&] { return !player->IsShowing(); }, 3.0));
    // Three more seconds would be enough to prepare and play either clip again, so a list that
    // wrapped round would be seen showing here.
    rig.Step(3.0);
    EXPECT_FALSE(player->IsShowing());
    // With two promos at 0 and 1, an index of 2 means the location has moved past the last one and
    // has not wrapped to the start.
    EXPECT_EQ(location.Index(), 2);
}

TEST(CrossPromotionWidgetTest, EmptyPromoHidesTheAmbientWidgetForItsTimerInGameTime)
{
    WidgetRig rig;
    rig.AddLocation("Ambient", {{.name = "gap", .timerMs = 5000, .video = false, .image = false, .status = "empty"},
                                {.name = "v"}});
    CrossPromotion* player = PlaceAmbient(rig);
    ASSERT_NE(player, nullptr);
    rig.Step(1.0);
    // Game time: a paused game holds the gap.
    rig.App().SetTimeScale(0.0);
    // These ten seconds add nothing to the gap, which stands at 1.0 s of its 5 s. The 3.8 s that
    // follow bring it to 4.8 s, so the widget must still be hidden and without a video player.
    rig.Step(10.0);
    rig.App().SetTimeScale(1.0);
    rig.Step(3.8);
    EXPECT_FALSE(player->IsShowing());
    EXPECT_EQ(player->GetVideoPlayer(), nullptr);
    // The first 0.2 s complete the five-second gap; the rest covers the next video's prepare delay
    // and a margin of 0.1 s.
    rig.Step(0.2 + WidgetRig::VIDEO_PREPARE_SECONDS + 0.1);
    EXPECT_TRUE(player->IsShowing());
    EXPECT_EQ(player->GetCurrentAdAnalyticName(), "v");
}

TEST(CrossPromotionWidgetTest, ImagePromoWithoutTimerStaysTheBackupDisplayTime)
{
    WidgetRig rig(2000, 3000);
    rig.AddLocation("Ambient", {{.name = "i", .video = false}, {.name = "j", .video = false}});
    CrossPromotion* player = PlaceAmbient(rig);
    ASSERT_NE(player, nullptr);
    // The display time is measured from the moment the image is on show, so the test first waits
    // for that and not just for the widget's creation.
    ASSERT_TRUE(rig.StepUntil([&] { return player->IsShowing(); }, 2.0));
    ASSERT_NE(player->GetImage()->GetTexture(), nullptr);
    EXPECT_EQ(player->GetImage()->GetColour().a, 1.0f);
    // The promo has no timer, so the rig's 3000 ms apply: at 2.9 s the first image is still
    // current, and at 3.1 s the second has taken over.
    rig.Step(2.9);
    EXPECT_EQ(player->GetCurrentAdAnalyticName(), "i");
    rig.Step(0.2);
    EXPECT_EQ(player->GetCurrentAdAnalyticName(), "j");
}

TEST(CrossPromotionWidgetTest, VideoNotPreparedInTheMaximumWaitFallsBackToTheImage)
{
    WidgetRig rig(1000);
    // Replaces the rig's short prepare delay before the widget exists. At 5 s the video cannot be
    // ready within the 1000 ms maximum wait.
    rig.App().Service<Platform::AnimationService>().SetVideoPrepareSeconds(5.0);
    rig.AddLocation("Ambient", {{.name = "slow", .timerMs = 4000}});
    CrossPromotion* player = PlaceAmbient(rig);
    ASSERT_NE(player, nullptr);
    // At 0.9 s the wait is still running and nothing is on show; 0.3 s later, at 1.2 s, the limit
    // has passed and the image must be up.
    rig.Step(0.9);
    EXPECT_FALSE(player->IsShowing());
    rig.Step(0.3);
    ASSERT_TRUE(player->IsShowing());
    ASSERT_NE(player->GetVideoPlayer(), nullptr);
    // The video player still exists and is still preparing, so the fallback is proved by the
    // texture: it must be there and must not be the one the player draws into.
    EXPECT_FALSE(player->GetVideoPlayer()->IsPrepared());
    EXPECT_NE(player->GetImage()->GetTexture(), nullptr);
    EXPECT_NE(player->GetImage()->GetTexture(), player->GetVideoPlayer()->GetTexture());
}

TEST(CrossPromotionWidgetTest, ContinuedVideoFadesOverItsFirstAndLastHalfSecond)
{
    WidgetRig rig;
    // 50 frames a second match the 20 ms step, so the test can check the fade at nearly each
    // frame. 300 frames last six seconds.
    rig.AddLocation("Ambient", {{.name = "long", .videoFrames = 300, .videoFps = 50.0}});
    CrossPromotion* player = PlaceAmbient(rig);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(
        rig.StepUntil([&] { return player->GetVideoPlayer() != nullptr && player->GetVideoPlayer()->IsPlaying(); }));
    // The fade is set in the routine phase from the frame on show before that frame's video step.
    std::int64_t before = player->GetVideoPlayer()->Frame();
    int checked = 0;
    while (player->GetVideoPlayer() != nullptr && player->GetVideoPlayer()->IsPlaying())
    {
        rig.App().StepFrame(WidgetRig::STEP);
        const float alpha = player->GetImage()->GetColour().a;
        // The distance to the nearer end of the clip sets the fade, and half a second is 25
        // frames. Frame 10 and frame 290 are both 10 frames from an end, so both expect 10 / 25 =
        // 0.4; frame 150 expects 1.
        const double fromEnd = std::min<double>(static_cast<double>(before), 300.0 - static_cast<double>(before));
        const double expected = fromEnd < 25.0 ? fromEnd / 25.0 : 1.0;
        // The step may have ended the video, and the colour then no longer belongs to the frame in
        // before, so that last reading is not compared.
        if (player->GetVideoPlayer() != nullptr && player->GetVideoPlayer()->IsPlaying())
        {
            EXPECT_NEAR(alpha, expected, 1e-4) << "frame " << before;
            ++checked;
            before = player->GetVideoPlayer()->Frame();
        }
    }
    // Without this count the loop could end early, or compare hardly anything, and the test would
    // still pass.
    EXPECT_GT(checked, 290);
}

TEST(CrossPromotionWidgetTest, VisualDependenciesFollowThePromoAndTheHiddenState)
{
    WidgetRig rig;
    auto& location = rig.AddLocation("Banner", {{.name = "v"}});
    // A player of a template whose placement is not set up plays only what it is given.
    Platform::SceneObject* copy =
        Platform::Resources::Instantiate(CrossPromotionTemplates::BANNER_PATH, Platform::SceneObject::Find("Canvas"));
    ASSERT_NE(copy, nullptr);
    auto* player = copy->GetComponent<CrossPromotion>();
    Platform::SceneObject* withPromo = Platform::SceneObject::Create("WithPromo");
    Platform::SceneObject* withoutPromo = Platform::SceneObject::Create("WithoutPromo");
    // The two targets carry opposite show flags: the first is to be active while a promo is on
    // show, the second while none is.
    player->Initialize(&location, {{.show = true, .target = withPromo}, {.show = false, .target = withoutPromo}});
    int played = 0;
    player->PlayAd([&] { ++played; }, {}, false);
    // PlayAd has just been called and no frame has run, so the video is not ready and the targets
    // must already be in their no-promo state.
    EXPECT_FALSE(withPromo->IsActiveSelf());
    EXPECT_TRUE(withoutPromo->IsActiveSelf());
    ASSERT_TRUE(rig.StepUntil([&] { return player->IsShowing(); }));
    EXPECT_TRUE(withPromo->IsActiveSelf());
    EXPECT_FALSE(withoutPromo->IsActiveSelf());
    EXPECT_TRUE(Platform::RunInBackground::Get());
    // The callback is expected exactly once, when the one-second clip is over.
    EXPECT_TRUE(rig.StepUntil([&] { return played == 1; }, 3.0));
}

TEST(CrossPromotionWidgetTest, AnAdvertMutesThePlayingPromoUntilItIsShown)
{
    WidgetRig rig;
    // The last argument leaves the location unmuted, which gives the promo an audio source to
    // test. The clip lasts ten seconds, so it is still playing when the advert events are sent.
    rig.AddLocation("Ambient", {{.name = "loud", .videoFrames = 200}}, "{}", false);
    CrossPromotion* player = PlaceAmbient(rig);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(rig.StepUntil([&] { return player->GetAudioSource() != nullptr; }));
    EXPECT_EQ(player->GetVideoPlayer()->GetTargetAudioSource(0).Get(), player->GetAudioSource());
    EXPECT_FALSE(player->GetAudioSource()->Mute());
    // The events act at once: the mute state is read straight after each send, with no frame
    // stepped between.
    QVAds::Ads::AdEvents::SendAdStartedShowEvent();
    EXPECT_TRUE(player->GetAudioSource()->Mute());
    QVAds::Ads::AdEvents::SendAdShownEvent("interstitial");
    EXPECT_FALSE(player->GetAudioSource()->Mute());
}

TEST(CrossPromotionWidgetTest, PromoLinksOpenOnlyForHttpsAndTheStore)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://apps.promo.test/game", true}, {"market://details?id=promo.game", true},
        {"http://apps.promo.test/game", false}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
    };
    for (const auto& [url, opened] : cases)
    {
        WidgetRig rig;
        rig.AddLocation("Ambient", {{.name = "p", .actionUrl = url}});
        CrossPromotion* player = PlaceAmbient(rig);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(rig.StepUntil([&] { return player->IsShowing(); }));
        // The press itself succeeds for refused links too; the difference must show in the
        // launcher's list of addresses alone.
        EXPECT_EQ(Platform::UiDriver(rig.App()).PressByName(CrossPromotionTemplates::AMBIENT_BUTTON),
                  Platform::UiDriver::PressResult::Pressed);
        const auto opened_urls = rig.App().Service<Platform::UrlLauncher>().AllowedUrls();
        EXPECT_EQ(opened_urls, opened ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
        // A click is recorded once whether or not its link was opened, so refused links still
        // appear in the analytics.
        const auto clicks = rig.Analytics().Named(CrossPromotionAmbient::CLICKED_EVENT);
        ASSERT_EQ(clicks.size(), 1u) << url;
        EXPECT_EQ(clicks[0].parameters["name"].AsString(), "p");
        EXPECT_EQ(clicks[0].parameters["location"].AsString(), "demo_loc");
    }
}

TEST(CrossPromotionWidgetTest, PromoBannerTakesTheSlotAndGivesItBackOnce)
{
    struct Case
    {
        const char* what;
        Promo promo;
        bool online;
        int played;
        int failed;
    };
    // Exactly one of the two callbacks is expected in each case. The third promo names an image on
    // another host, while the rig's disk copy lies under the promo's default address, so its image
    // cannot come from that copy.
    const std::vector<Case> cases = {
        {"a video plays to its end", {.name = "v"}, true, 1, 0},
        {"an image shows for its timer", {.name = "i", .timerMs = 1500, .video = false}, true, 1, 0},
        {"the backup image fails",
         {.name = "x", .video = false, .backupImage = "https://elsewhere.test/x.png"},
         true,
         0,
         1},
        {"offline it cannot play at all", {.name = "v"}, false, 0, 1},
    };
    for (const Case& c : cases)
    {
        WidgetRig rig;
        rig.AddLocation("Banner", {c.promo});
        ASSERT_TRUE(rig.Display().CanShowCrossPromotionBanner()) << c.what;
        // The connection is dropped after the question above and before the show, so that the
        // offline case gets as far as a banner that then fails to play.
        rig.SetOnline(c.online);
        int played = 0;
        int failed = 0;
        rig.Display().ShowCrossPromotionBanner([&] { ++played; }, [&] { ++failed; });
        CrossPromotionBanner* banner = rig.Display().GetCrossPromotionBanner();
        ASSERT_NE(banner, nullptr) << c.what;
        // The reference turns empty when the object is destroyed, which is what the wait below
        // looks for; the plain banner pointer could not be tested after that.
        const Platform::Ref<Platform::SceneObject> object(&banner->Owner());
        EXPECT_EQ(object->Parent()->Name(), "Canvas");
        EXPECT_TRUE(rig.StepUntil([&] { return !object; }, 5.0)) << c.what;
        // Another second of frames gives a callback that fires twice the time to be counted.
        rig.Step(1.0);
        EXPECT_EQ(played, c.played) << c.what;
        EXPECT_EQ(failed, c.failed) << c.what;
        EXPECT_EQ(rig.Display().GetCrossPromotionBanner(), nullptr) << c.what;
    }
}

TEST(CrossPromotionWidgetTest, BannerDestroyRemovesALiveBannerWithoutReporting)
{
    WidgetRig rig;
    // The clip lasts ten seconds, so after half a second the banner is still in the middle of its
    // promo.
    rig.AddLocation("Banner", {{.name = "v", .videoFrames = 200}});
    int reports = 0;
    // Both callbacks raise the same counter, so a report of either kind would break the zero
    // expected at the end.
    rig.Display().ShowCrossPromotionBanner([&] { ++reports; }, [&] { ++reports; });
    rig.Step(0.5);
    ASSERT_NE(rig.Display().GetCrossPromotionBanner(), nullptr);
    const Platform::Ref<Platform::SceneObject> object(&rig.Display().GetCrossPromotionBanner()->Owner());
    rig.Display().BannerDestroy();
    rig.Step(0.1);
    EXPECT_FALSE(object);
    EXPECT_EQ(reports, 0);
}

// The boot promo: "Boot" decides, the "Interstitial" location's promo plays with a 3.5 s close
// delay; the shown events of the adverts are recorded in order.
struct BootPromo
{
    BootPromo()
    {
        rig.AddLocation("Boot", {{.name = "boot-rule"}});
        // At 20 frames a second the promo lasts 20 s, far beyond the 3.5 s close delay, so the
        // pop-up does not end by itself while a test waits for the count-down.
        rig.AddLocation("Interstitial", {{.name = "climb", .videoFrames = 400}}, R"({"delayBeforeClose": 3500})");
    }

    CrossPromotionInterstitialPopup* Open()
    {
        EXPECT_TRUE(rig.Display().TryShowBootPromotionInterstitial([this] { ++finished; }));
        auto* canvas = Platform::SceneObject::Find("Canvas");
        // Null when there is no canvas or no pop-up under it; tests assert on the result before
        // they use it.
        return canvas != nullptr ? canvas->GetComponentInChildren<CrossPromotionInterstitialPopup>() : nullptr;
    }

    static std::string TimerText()
    {
        return Platform::SceneObject::Find(CrossPromotionTemplates::POPUP_CLOSE_TIMER_LABEL)
            ->GetComponent<Platform::TextLabel>()
            ->GetText();
    }

    WidgetRig rig;
    int finished = 0;
    // Declared before the two connections, whose handlers append to it, so it is built before them
    // and destroyed after them. The handlers hold this, so the struct has to stay where it was
    // built.
    std::vector<std::string> shown;
    Platform::EventConnection adShown =
        QVAds::Ads::AdEvents::AdShown.Connect([this](const std::string& l) { shown.push_back("ad " + l); });
    Platform::EventConnection promoShown = QVAds::Ads::AdEvents::CrossPromotionAdShown.Connect(
        [this](const std::string& l) { shown.push_back("promo " + l); });
};

TEST(CrossPromotionBootPopUpTest, CountDownShowsWholeSecondsInRealTimeThenTheCloseIcon)
{
    BootPromo boot;
    CrossPromotionInterstitialPopup* popUp = boot.Open();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->AnalyticsLocation(), "boot");
    // Real time: a paused game does not hold the count-down.
    boot.rig.App().SetTimeScale(0.0);
    const Platform::SceneObject* icon = Platform::SceneObject::Find(CrossPromotionTemplates::POPUP_CLOSE_BUTTON)
                                            ->FindChild(CrossPromotionTemplates::POPUP_CLOSE_ICON);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsActiveInHierarchy());
    // The first label is read before any frame runs, so the pop-up must show its starting number
    // as soon as it opens.
    std::vector<std::string> labels{BootPromo::TimerText()};
    double elapsed = 0.0;
    while (!icon->IsActiveInHierarchy() && elapsed < 10.0)
    {
        boot.rig.App().StepFrame(WidgetRig::STEP);
        elapsed += WidgetRig::STEP;
        // The label is sampled only while the count-down is on show, and added only when it
        // changes, which gives one entry per number.
        if (!icon->IsActiveInHierarchy() && BootPromo::TimerText() != labels.back())
        {
            labels.push_back(BootPromo::TimerText());
        }
    }
    // Remaining time is rounded up: 3.5 s reads 4, anything from 3 s down to just above 2 s reads
    // 3, and the icon replaces the timer when nothing is left.
    EXPECT_EQ(labels, (std::vector<std::string>{"4", "3", "2", "1"}));
    // Two steps, or 0.04 s, are allowed for the frames on which the count-down starts and ends.
    EXPECT_NEAR(elapsed, 3.5, 2 * WidgetRig::STEP);
    EXPECT_FALSE(Platform::SceneObject::Find(CrossPromotionTemplates::POPUP_CLOSE_BUTTON)
                     ->FindChild(CrossPromotionTemplates::POPUP_CLOSE_TIMER)
                     ->IsActiveInHierarchy());
    const auto displayed = boot.rig.Analytics().Named(CrossPromotionInterstitialPopup::DISPLAYED_EVENT);
    ASSERT_EQ(displayed.size(), 1u);
    EXPECT_EQ(displayed[0].parameters["name"].AsString(), "climb");
    EXPECT_EQ(displayed[0].parameters["location"].AsString(), "boot");
}

TEST(CrossPromotionBootPopUpTest, PressedByNameThePromoOpensItsLinkAndTheCloseButtonCloses)
{
    struct Case
    {
        const char* button;
        const char* event;
        std::vector<std::string> links;
    };
    // Both buttons close the pop-up and report once under their own event; they differ in that
    // event and in whether a link is opened.
    const std::vector<Case> cases = {
        {CrossPromotionTemplates::POPUP_PROMO_BUTTON,
         CrossPromotionInterstitialPopup::CLICKED_EVENT,
         {"https://apps.promo.test/climb"}},
        {CrossPromotionTemplates::POPUP_CLOSE_BUTTON, CrossPromotionInterstitialPopup::CLOSED_EVENT, {}},
    };
    for (const Case& c : cases)
    {
        BootPromo boot;
        CrossPromotionInterstitialPopup* popUp = boot.Open();
        ASSERT_NE(popUp, nullptr);
        // Watches for the pop-up's destruction; popUp itself must not be used once this is empty.
        const Platform::Ref<CrossPromotionInterstitialPopup> live(popUp);
        ASSERT_TRUE(boot.rig.StepUntil([&] { return popUp->GetCrossPromotion()->IsShowing(); }));
        EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 1);

        EXPECT_EQ(Platform::UiDriver(boot.rig.App()).PressByName(c.button), Platform::UiDriver::PressResult::Pressed)
            << c.button;
        EXPECT_TRUE(boot.rig.StepUntil([&] { return !live; }, 2.0)) << c.button;
        EXPECT_EQ(boot.rig.App().Service<Platform::UrlLauncher>().AllowedUrls(), c.links) << c.button;
        const auto events = boot.rig.Analytics().Named(c.event);
        ASSERT_EQ(events.size(), 1u) << c.button;
        EXPECT_EQ(events[0].parameters["name"].AsString(), "climb");
        EXPECT_EQ(events[0].parameters["location"].AsString(), "boot");
        EXPECT_EQ(boot.finished, 1);
        // The promo counts as an interstitial shown: other players unmute, cool-downs start.
        EXPECT_EQ(boot.shown, (std::vector<std::string>{"promo Interstitial", "ad Interstitial"})) << c.button;
        // The count is static and shared by pop-ups, so it has to be back at zero before the next
        // case expects exactly one.
        EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0);
    }
}

TEST(CrossPromotionBootPopUpTest, APromoThatCannotPlayClosesThePopUp)
{
    BootPromo boot;
    boot.rig.SetOnline(false);
    // When the connection is already down, no promotion is started and the call says so by
    // returning false.
    EXPECT_FALSE(boot.rig.Display().TryShowBootPromotionInterstitial({}));
    boot.rig.SetOnline(true);
    CrossPromotionInterstitialPopup* popUp = boot.Open();
    ASSERT_NE(popUp, nullptr);
    const Platform::Ref<CrossPromotionInterstitialPopup> live(popUp);
    // The connection drops before the pop-up's first frame: the promo cannot play at all.
    boot.rig.SetOnline(false);
    EXPECT_TRUE(boot.rig.StepUntil([&] { return !live; }, 2.0));
    // A pop-up that opened and could not play still finishes like a closed one: one callback and
    // the same two events in the same order, so whoever waits for the end is not left waiting.
    EXPECT_EQ(boot.finished, 1);
    EXPECT_EQ(boot.shown, (std::vector<std::string>{"promo Interstitial", "ad Interstitial"}));
}

}
