/*
 * Runs the rating prompt inside a simulated app and watches it from outside: plays are recorded,
 * the manager is asked to show the prompt, frames are stepped and buttons are pressed by object
 * name. RatingOptions tells each PopUpRig which services to start. The RatingServices struct
 * shared with it keeps the settings document and the manager within the test's reach after
 * start-up. Results are read from labels, visibility, opened addresses, the saved shown flag and
 * the reported close type. The last two tests call static functions of the pop-up and need no rig.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Localisation/TextManager.h"
#include "core/Rating/RatePopUp.h"
#include "core/Rating/RatingInterface.h"
#include "core/Rating/RatingTemplates.h"
#include "core/Rating/RatingsManager.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/UI/PopUpInfo.h"
#include "core/Zazoruze.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/TextLabel.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;
using QVRating::UI::RatePopUp;
using QVRating::UI::RatingTemplates;
using PressResult = Platform::UiDriver::PressResult;

constexpr const char* STORE_URL = "https://store.example.com/gorsedale";

// Start-up as far as the rating prompt needs it: localisation, the rating templates, the scene's
// rating interface and a ratings manager over a settings document the test can change.
struct RatingServices
{
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings;
    std::shared_ptr<QVRating::Rating::RatingsManager> manager;
};

// The callbacks run when the rig starts its services, so the struct is still empty when this
// returns and is filled once the rig has been constructed. Tests must therefore build the rig
// before touching services->settings. Running the callback again puts a new document and manager
// into the same struct.
PopUpRig::Options RatingOptions(std::shared_ptr<RatingServices> services)
{
    PopUpRig::Options options;
    options.registerTemplates = [] { RatingTemplates::Register(); };
    options.addServices = [services](PopUpRig& rig) {
        auto text = std::make_shared<QVLocalisation::Localisation::TextManager>();
        text->Initialise();
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(text);
        rig.Keep(text);

        auto* ratingInterface = rig.Interfaces().AddComponent<QVRating::Interface::RatingInterface>();
        ratingInterface->SetRatingTemplate(std::string(RatePopUp::TEMPLATE_PATH));
        services->settings = std::make_shared<QVGameSettings::GameSettings::GameSettings>();
        services->settings->ratingsSettings->enabled = true;
        services->settings->links = std::make_shared<QVGameSettings::GameSettings::Links>();
        // Both platform links get the same address, so the expected URL does not depend on which
        // of them the prompt picks.
        services->settings->links->appstoreIOSURL = STORE_URL;
        services->settings->links->appstoreAndroidURL = STORE_URL;
        services->manager = std::make_shared<QVRating::Rating::RatingsManager>();
        services->manager->Initialise(ratingInterface);
        // The struct owns the manager and the manager keeps this callback. Capturing the shared
        // pointer here would close an ownership cycle and neither would be freed. Once the struct
        // is gone the source answers with a null document.
        std::weak_ptr<RatingServices> weak = services;
        services->manager->SetSettingsSource([weak] {
            auto live = weak.lock();
            return live ? live->settings : nullptr;
        });
        QVCore::Zazoruze::InitialiseRatingZazoruze(services->manager);
    };
    return options;
}

RatePopUp* FindPopUp()
{
    return Platform::SceneManager::FindFirst<RatePopUp>(false);
}

std::string LabelText(const char* name)
{
    Platform::SceneObject* object = Platform::SceneObject::Find(name);
    auto* label = object != nullptr ? object->GetComponent<Platform::TextLabel>() : nullptr;
    return label != nullptr ? label->GetText() : "<none>";
}

// A missing object counts as hidden, just like an inactive one, so a false result does not prove
// that the object exists.
bool IsShown(const char* name)
{
    Platform::SceneObject* object = Platform::SceneObject::Find(name);
    return object != nullptr && object->IsActiveInHierarchy();
}

std::vector<std::string> OpenedUrls(PopUpRig& rig)
{
    std::vector<std::string> urls;
    for (const Platform::UrlLauncher::Request& request : rig.App().Service<Platform::UrlLauncher>().Requests())
    {
        urls.push_back(request.url);
    }
    return urls;
}

std::string Star(int number)
{
    return RatingTemplates::STAR_BUTTON_PREFIX + std::to_string(number);
}

// Records the two plays the prompt requires, asks for it once and steps two frames before looking.
// The result is null when the prompt was refused, which the test for disabled settings relies on.
RatePopUp* ShowPrompt(PopUpRig& rig)
{
    rig.UseStats().RecordANewPlay();
    rig.UseStats().RecordANewPlay();
    QVCore::Zazoruze::Rating()->TryShowRatingPopUp();
    rig.Step(2);
    return FindPopUp();
}

TEST(RatingPromptTest, ShowsOncePerInstallationAfterEnoughPlays)
{
    auto services = std::make_shared<RatingServices>();
    PopUpRig rig(RatingOptions(services));

    rig.UseStats().RecordANewPlay();
    QVCore::Zazoruze::Rating()->TryShowRatingPopUp();
    rig.Step();
    EXPECT_EQ(FindPopUp(), nullptr) << "one play of the two required";
    // A refused request must leave the flag unset, or the prompt would never come up after the
    // second play.
    EXPECT_FALSE(QVCore::Zazoruze::Core()->GetBool(QVCore::SaveData::BucketRating::RATING_SHOWN, false));

    rig.UseStats().RecordANewPlay();
    QVCore::Zazoruze::Rating()->TryShowRatingPopUp();
    rig.Step(2);
    RatePopUp* popUp = FindPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(LabelText("RateTitle"), "Enjoying Gorsedale?");
    EXPECT_EQ(LabelText("RateContent"), "Tap a star to rate the game.");
    EXPECT_FALSE(IsShown(RatingTemplates::ACTION_BUTTON));
    // The flag is already set while the prompt is open, before any star or button is pressed, so
    // dismissing it also uses up the one showing.
    EXPECT_TRUE(QVCore::Zazoruze::Core()->GetBool(QVCore::SaveData::BucketRating::RATING_SHOWN, false));

    EXPECT_EQ(rig.Driver().PressByName(RatingTemplates::CLOSE_BUTTON), PressResult::Pressed);
    // The pop-up does not have to vanish in the frame of the press, so the test steps until it is
    // gone; only then is its close event the last one reported.
    ASSERT_TRUE(rig.StepUntil([] { return FindPopUp() == nullptr; }));
    EXPECT_EQ(rig.Reporter().events.back().closeType, RatePopUp::CLOSE_TYPE_NOT_NOW);

    QVCore::Zazoruze::Rating()->TryShowRatingPopUp();
    rig.Step(2);
    EXPECT_EQ(FindPopUp(), nullptr) << "shown already in this run";
    // The restart separates two guards: before it the refusal may rest on what this run remembers,
    // after it on what the installation has saved.
    rig.Restart();
    rig.UseStats().RecordANewPlay();
    QVCore::Zazoruze::Rating()->TryShowRatingPopUp();
    rig.Step(2);
    EXPECT_EQ(FindPopUp(), nullptr) << "shown already on this installation";
}

TEST(RatingPromptTest, DisabledOrWithoutTemplateShowsNothingAndStaysDue)
{
    auto services = std::make_shared<RatingServices>();
    PopUpRig rig(RatingOptions(services));
    // The document is changed in place after start-up. The manager sees the change because its
    // settings source hands out this same shared object.
    services->settings->ratingsSettings->enabled = false;
    EXPECT_EQ(ShowPrompt(rig), nullptr);

    services->settings->ratingsSettings->enabled = true;
    rig.Interfaces().GetComponent<QVRating::Interface::RatingInterface>()->SetRatingTemplate(std::nullopt);
    // No further plays are needed, as the two recorded by ShowPrompt still count. With the setting
    // back on, the missing template is the one thing left to stop the prompt.
    QVCore::Zazoruze::Rating()->TryShowRatingPopUp();
    rig.Step();
    EXPECT_EQ(FindPopUp(), nullptr);
    // Neither refusal may mark the prompt as shown, otherwise a temporary setting would cost the
    // player the only showing.
    EXPECT_FALSE(QVCore::Zazoruze::Core()->GetBool(QVCore::SaveData::BucketRating::RATING_SHOWN, false));
}

TEST(RatingPromptTest, LowRatingOffersTheFeedbackMailAfterThePause)
{
    auto services = std::make_shared<RatingServices>();
    PopUpRig rig(RatingOptions(services));
    RatePopUp* popUp = ShowPrompt(rig);
    ASSERT_NE(popUp, nullptr);

    EXPECT_EQ(rig.Driver().PressByName(Star(3)), PressResult::Pressed);
    EXPECT_EQ(LabelText("RateContent"), "Sorry to hear that! Tell us how we can make it better.");
    // The two step counts lie on either side of the 1.5 second pause. At 60 steps a second, the
    // first 60 make 1 second and the further 40 reach about 1.67. The checks hold for steps of
    // roughly 15 to 25 milliseconds; a different step length needs new counts.
    rig.Step(60);
    EXPECT_FALSE(IsShown(RatingTemplates::ACTION_BUTTON)) << "1.5 real seconds have not passed";
    // A low star alone does not settle the rating: until the pause ends it can still be replaced,
    // as the next test does.
    EXPECT_FALSE(popUp->IsRated());
    rig.Step(40);
    ASSERT_TRUE(IsShown(RatingTemplates::ACTION_BUTTON));
    EXPECT_TRUE(popUp->IsRated());
    EXPECT_EQ(popUp->GetRating(), 3);

    EXPECT_EQ(rig.Driver().PressByName(RatingTemplates::ACTION_BUTTON), PressResult::Pressed);
    // The text is percent-encoded: %20 is a space, %0A a line break and %3A a colon. The body ends
    // straight after the player ID label and its space, because no ID follows in this set-up.
    EXPECT_EQ(OpenedUrls(rig), (std::vector<std::string>{
                                   "mailto:feedback@example.com?subject=Gorsedale%20Feedback&body=Please%20tell%20us"
                                   "%20what%20we%20can%20do%20better.%0A%0APlayer%20ID%3A%20"}));
    ASSERT_TRUE(rig.StepUntil([] { return FindPopUp() == nullptr; }));
    EXPECT_EQ(rig.Reporter().events.back().closeType, RatePopUp::CLOSE_TYPE_FEEDBACK);
}

TEST(RatingPromptTest, AHighRatingWithinThePauseCancelsTheFeedbackButtonAndOpensTheStore)
{
    auto services = std::make_shared<RatingServices>();
    PopUpRig rig(RatingOptions(services));
    RatePopUp* popUp = ShowPrompt(rig);
    ASSERT_NE(popUp, nullptr);

    EXPECT_EQ(rig.Driver().PressByName(Star(3)), PressResult::Pressed);
    // Half the steps of the earlier check, so the second press falls well within the pause of the
    // first.
    rig.Step(30);
    EXPECT_EQ(rig.Driver().PressByName(Star(5)), PressResult::Pressed);
    EXPECT_TRUE(IsShown(RatingTemplates::ACTION_BUTTON));
    EXPECT_EQ(LabelText("RateContent"), "Thank you! Please rate us on the store.");
    // Long enough for the pause of the first press to have run out, so a routine that was not
    // cancelled would by now have set the rating back to 3.
    rig.Step(120);
    EXPECT_EQ(popUp->GetRating(), 5) << "the cancelled feedback routine must not come back";
    // The star still accepts the press; it is the pop-up that ignores it once the rating is
    // settled.
    EXPECT_EQ(rig.Driver().PressByName(Star(1)), PressResult::Pressed);
    EXPECT_EQ(popUp->GetRating(), 5) << "presses after the rating are ignored";

    // Every star of the final press is filled; none of the first press's fills is left pending.
    for (int i = 1; i <= 5; ++i)
    {
        auto* animator = Platform::SceneObject::Find(Star(i))->GetComponent<QVCore::UI::UIAnimator>();
        EXPECT_EQ(animator->GetCurrentAnim(), RatePopUp::ANIM_FILLEDIN) << "star " << i;
    }

    // Offline, the action button must open an information pop-up instead of the store and leave
    // the prompt in place, so the same button can be tried again once online.
    rig.SetOnline(false);
    EXPECT_EQ(rig.Driver().PressByName(RatingTemplates::ACTION_BUTTON), PressResult::Pressed);
    rig.Step(2);
    EXPECT_TRUE(OpenedUrls(rig).empty());
    auto* info = Platform::SceneManager::FindFirst<QVCore::UI::PopUpInfo>(false);
    ASSERT_NE(info, nullptr);
    info->Close();
    rig.StepUntil([] { return Platform::SceneManager::FindFirst<QVCore::UI::PopUpInfo>(false) == nullptr; });

    rig.SetOnline(true);
    EXPECT_EQ(rig.Driver().PressByName(RatingTemplates::ACTION_BUTTON), PressResult::Pressed);
    EXPECT_EQ(OpenedUrls(rig), (std::vector<std::string>{STORE_URL}));
    EXPECT_TRUE(popUp->HasLeftFeedback());
    EXPECT_NE(FindPopUp(), nullptr) << "the prompt waits for the store to send the app away";
    // Pausing and resuming plays the trip to the store and back, which is what lets the prompt
    // close.
    rig.App().SetPaused(true);
    rig.App().SetPaused(false);
    EXPECT_TRUE(rig.StepUntil([] { return FindPopUp() == nullptr; }));
}

TEST(RatingPromptTest, StoreLinksOpenOnlyForTheirSchemes)
{
    // The mailto case is refused here although the feedback button opens such an address, so this
    // check applies to store links and not to the feedback path.
    const struct
    {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://store.example.com/app", true},
        {"http://store.example.com/app", true},
        {"market://details?id=com.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(RatePopUp::IsStoreLink(c.url), c.allowed) << c.url;
    }
}

TEST(RatingPromptTest, FeedbackAddressEscapesSpacesAndPlusSigns)
{
    // An unescaped ampersand would end the body and start another field, and some mail programs
    // read a plus sign as a space. So "id 42+x&y" has to become "id%2042%2Bx%26y", while the
    // address itself stays as given.
    EXPECT_EQ(RatePopUp::CreateFeedbackAddress("a@example.com", "Game Feedback", "id 42+x&y"),
              "mailto:a@example.com?subject=Game%20Feedback&body=id%2042%2Bx%26y");
}

}
