/*
 * Checks how an interstitial request runs from TryShowAd to its callback, and when the popup that
 * covers the wait appears and leaves. A subclass of the manager records what would go to the
 * advert service, so a test plays the service's part by calling Answer with a request's index.
 * Time moves only when the rig is stepped, so tests can look just before and after the cover's
 * half second delay. A request ends once, whether by an answer, by the player closing the cover or
 * by the cover's destruction, and its callback then runs once.
 */
#include "gameplay/Interstitial/InterstitialManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Localisation/TextManager.h"
#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "gameplay/GameplayRig.h"
#include "gameplay/Interstitial/PopupClearInterstitial.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace
{

using QVGameplay::InterstitialManager;
using QVGameplay::PopupClearInterstitial;

// An advert service whose answers the test gives by hand: it keeps every request's location and
// finished callback, and calls nothing by itself, as the advert manager does when no advert is
// loaded or one is still showing.
class ScriptedAdvertWrapper : public InterstitialManager
{
public:
    struct Request
    {
        std::string location;
        std::function<void()> finished;
    };

    // The request stays in the list after it is answered, so the same index can be answered again
    // to play a late or repeated report. An index that was never requested makes at() throw.
    void Answer(std::size_t index) { requests.at(index).finished(); }

    std::vector<Request> requests;

protected:
    void AskAdvertService(const std::string& location, std::function<void()> finished) override
    {
        requests.push_back({location, std::move(finished)});
    }
};

class InterstitialManagerTest : public ::testing::Test
{
protected:
    ScriptedAdvertWrapper& Scripted() { return *m_scripted.Get(); }

    std::function<void()> Counting(int& calls)
    {
        return [&calls] { ++calls; };
    }

    // Steps whole frames of game time until `seconds` have passed since the test began.
    void StepSeconds(double seconds) { m_rig.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    bool CoverShown() const { return PopupClearInterstitial::Current() != nullptr; }

    // Declared before m_scripted because members are built in this order: the rig is there when
    // the scripted component is created, and it is destroyed after the reference to that
    // component.
    GameplayTest::GameplayRig m_rig;
    // The wrapper singleton, with the scripted service; a test that wants the hub's service uses a
    // rig of its own.
    Platform::Ref<ScriptedAdvertWrapper> m_scripted =
        Platform::SceneObject::Create("Interstitials")->AddComponent<ScriptedAdvertWrapper>();
};

TEST(InterstitialWrapperTest, WithoutAnAdvertManagerTheRequestEndsWithinTheCallAndNoCoverComes)
{
    GameplayTest::GameplayRig rig;
    int calls = 0;
    InterstitialManager::Instance()->TryShowAd("GameWon", [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    Quorvin::ShowInterstitialAd("GameLost", [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
    rig.Step(60);
    EXPECT_EQ(PopupClearInterstitial::Current(), nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(InterstitialManager::Instance()->IsRequestPending());
}

TEST_F(InterstitialManagerTest, TheCoverComesAfterHalfASecondAndGoesWhenTheAdvertReports)
{
    int calls = 0;
    Quorvin::ShowInterstitialAd("BeforeResults", Counting(calls));
    ASSERT_EQ(Scripted().requests.size(), 1u);
    EXPECT_EQ(Scripted().requests[0].location, "BeforeResults");
    // 0.45 s is 27 frames and the next 0.1 s adds 6, so the two checks stand at 27 and 33 frames,
    // on either side of the 30 frames of the delay.
    StepSeconds(0.45);
    EXPECT_FALSE(CoverShown());
    StepSeconds(0.1);
    ASSERT_TRUE(CoverShown());
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 1);

    StepSeconds(9.5);
    EXPECT_EQ(calls, 0);
    Scripted().Answer(0);
    EXPECT_EQ(calls, 1);
    StepSeconds(0.5);
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0);
    // A second answer for the same request finds nothing to do.
    Scripted().Answer(0);
    StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(InterstitialManagerTest, AnAnswerBeforeTheCoverIsDueStopsTheCover)
{
    int calls = 0;
    Scripted().TryShowAd("CarFlipped", Counting(calls));
    StepSeconds(0.2);
    Scripted().Answer(0);
    EXPECT_EQ(calls, 1);
    StepSeconds(1.0);
    EXPECT_FALSE(CoverShown());
}

TEST_F(InterstitialManagerTest, ThePlayerClosingTheCoverEndsTheRequestAndTheLateAnswerDoesNothing)
{
    int calls = 0;
    Scripted().TryShowAd("FuelDeclined", Counting(calls));
    StepSeconds(0.6);
    ASSERT_TRUE(CoverShown());
    EXPECT_EQ(m_rig.Driver().PressByName(PopupClearInterstitial::CLOSE_BUTTON),
              Platform::UiDriver::PressResult::Pressed);
    StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CoverShown());
    EXPECT_FALSE(Scripted().IsRequestPending());

    Scripted().Answer(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(InterstitialManagerTest, ARequestWhileOneIsPendingIsDroppedAndItsCallbackNeverRuns)
{
    int first = 0;
    int second = 0;
    Scripted().TryShowAd("GameWon", Counting(first));
    Scripted().TryShowAd("GameLost", Counting(second));
    EXPECT_EQ(Scripted().requests.size(), 1u);
    StepSeconds(0.6);
    Scripted().Answer(0);
    StepSeconds(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Once idle, the next request is taken.
    int third = 0;
    Scripted().TryShowAd("GameLost", Counting(third));
    ASSERT_EQ(Scripted().requests.size(), 2u);
    Scripted().Answer(1);
    EXPECT_EQ(third, 1);
}

TEST_F(InterstitialManagerTest, ALateAnswerOfAnEndedRequestDoesNotEndTheNextOne)
{
    int first = 0;
    int second = 0;
    Scripted().TryShowAd("GameWon", Counting(first));
    StepSeconds(0.6);
    m_rig.Driver().PressByName(PopupClearInterstitial::CLOSE_BUTTON);
    StepSeconds(0.5);
    ASSERT_EQ(first, 1);

    Scripted().TryShowAd("GameLost", Counting(second));
    StepSeconds(0.6);
    ASSERT_TRUE(CoverShown());
    // Index 0 is the request the player already closed. Its callback must act only on its own
    // request, or it would end the second one and remove the cover that now belongs to it.
    Scripted().Answer(0);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(CoverShown());
    Scripted().Answer(1);
    EXPECT_EQ(second, 1);
}

TEST_F(InterstitialManagerTest, ACallbackMayAskForTheNextAdvertAtOnce)
{
    int chained = 0;
    // The nested call is accepted only if the first request is already over when its callback
    // runs; were it still pending, the second request would be dropped like any other overlapping
    // one.
    Scripted().TryShowAd("GameWon", [this, &chained] { Scripted().TryShowAd("GameLost", Counting(chained)); });
    Scripted().Answer(0);
    ASSERT_EQ(Scripted().requests.size(), 2u);
    EXPECT_TRUE(Scripted().IsRequestPending());
    Scripted().Answer(1);
    EXPECT_EQ(chained, 1);
}

TEST_F(InterstitialManagerTest, ACoverDestroyedByAnotherPathStillEndsTheRequest)
{
    int calls = 0;
    Scripted().TryShowAd("GameWon", Counting(calls));
    StepSeconds(0.6);
    ASSERT_TRUE(CoverShown());
    // The cover's owner is destroyed directly, without the close button or an answer. The callback
    // count is checked with no frame stepped, so the request has to end during the destruction
    // itself.
    Platform::DestroyNow(&PopupClearInterstitial::Current()->Owner());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Scripted().IsRequestPending());
}

TEST_F(InterstitialManagerTest, ARequestWithoutCallbackBlocksNothing)
{
    // With no callback there is nobody to tell, so the manager does not count the request as
    // pending, yet the service still receives it: the second request below is number two in the
    // list.
    Scripted().TryShowAd("GameWon", {});
    EXPECT_FALSE(Scripted().IsRequestPending());
    StepSeconds(0.6);
    int calls = 0;
    Scripted().TryShowAd("GameLost", Counting(calls));
    EXPECT_EQ(Scripted().requests.size(), 2u);
    StepSeconds(0.6);
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 1);
    Scripted().Answer(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(InterstitialManagerTest, TheCoverShowsItsLocalisedTexts)
{
    auto texts = std::make_shared<QVLocalisation::Localisation::TextManager>();
    texts->Initialise();
    QVCore::Zazoruze::InitialiseLocalisationZazoruze(texts);
    Scripted().TryShowAd("GameWon", [] {});
    StepSeconds(0.6);
    // A missing element gives an empty string, so it fails the comparison instead of stopping the
    // test on a null pointer.
    const auto labelText = [this](const char* name) {
        Platform::SceneObject* label = m_rig.Driver().FindElement(name);
        return label != nullptr ? label->GetComponentInChildren<Platform::TextLabel>()->GetText() : std::string();
    };
    EXPECT_EQ(labelText(PopupClearInterstitial::MESSAGE_LABEL), "Just a moment...");
    EXPECT_EQ(labelText(PopupClearInterstitial::CLOSE_BUTTON), "Continue");
    Scripted().Answer(0);
}

}
