/*
 * Runs the blocker that covers the game while a reward advert is awaited against a double of the
 * advert service, and checks when it retries, gives up or asks to be killed. The fixture sets the
 * timing, shows the blocker and connects the double; the tests then move time on with RunTo and
 * report failures with AdShowFailed. The order of these two matters, since a retry needs both its
 * time and an answered attempt.
 */
#include "core/UI/RewardAdBlocker.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/FrameworkTemplates.h"
#include "platform/engine/Time.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;
using QVCore::UI::RewardAdBlocker;

// The advert service as the blocker sees it: it counts the retries and kills.
class AdvertServiceDouble : public Platform::Component, public RewardAdBlocker::IDelegate
{
public:
    void RetryRewardVideo() override
    {
        // Counted before the hook runs, so the count is right even if the hook destroys the
        // blocker.
        ++retries;
        if (onRetry)
        {
            onRetry();
        }
    }
    void KillRewardAdBlocker() override { ++kills; }
    int retries = 0;
    int kills = 0;
    // Runs inside a retry, as an advert that shows at once would.
    std::function<void()> onRetry;
};

// Frames of 1/8 s, a binary fraction, so that the timers reach their limits on exact frames.
constexpr double FRAME_SECONDS = 0.125;

class RewardAdBlockerTest : public ::testing::Test
{
protected:
    RewardAdBlockerTest()
    {
        // In milliseconds: retries fall due at 1 s and 2 s, and the final phase begins at 3 s. The
        // settings are in place before the blocker is shown.
        m_rig.Remote().rewardAdBlocker =
            QVCore::UI::RewardAdBlockerTiming{.enabled = true, .duration = 3000, .retryInterval = 1000, .overtimeToKill = 500};
        m_service = Platform::SceneObject::Create("AdsManager")->AddComponent<AdvertServiceDouble>();
        m_blocker = QVCore::UI::PopUpBase::ShowPopup<RewardAdBlocker>(
            QVCore::UI::FrameworkTemplates::REWARD_AD_BLOCKER_PATH, {});
        m_blocker->Init(m_service);
    }

    // Runs frames until `seconds` of real time have passed since the blocker appeared.
    void RunTo(double seconds)
    {
        // The target is absolute, not a step: RunTo(1.0) runs 8 frames and a following RunTo(3.0)
        // runs 16 more. The small tolerance keeps rounding from dropping the last frame.
        while (m_elapsed + FRAME_SECONDS <= seconds + 1e-9)
        {
            m_rig.App().StepFrame(FRAME_SECONDS);
            m_elapsed += FRAME_SECONDS;
        }
    }

    PopUpRig m_rig;
    AdvertServiceDouble* m_service = nullptr;
    RewardAdBlocker* m_blocker = nullptr;
    double m_elapsed = 0.0;
};

TEST_F(RewardAdBlockerTest, RetriesOnlyAfterTheLastAttemptFailedAndIsKilledAfterItsOvertime)
{
    RunTo(1.0);
    EXPECT_EQ(m_service->retries, 0) << "the first attempt is still unanswered";
    m_blocker->AdShowFailed();
    EXPECT_EQ(m_service->retries, 1) << "the retry that fell due runs once the failure is in";
    RunTo(3.0);
    EXPECT_EQ(m_service->retries, 1) << "final phase begun with an attempt unanswered: no last attempt";
    // One frame before the kill is due: the final phase began at 3.0 and waits a full second, so
    // it ends at 4.0.
    RunTo(3.875);
    EXPECT_EQ(m_service->kills, 0);
    RunTo(4.0);
    EXPECT_EQ(m_service->kills, 1) << "overtime of 500 ms still waits 1 s";
    RunTo(6.0);
    EXPECT_EQ(m_service->kills, 1);
}

TEST_F(RewardAdBlockerTest, MakesOneLastAttemptAndFinishesWhenItFails)
{
    // Answers the first attempt at time 0, so the retry due at 1.0 runs on its frame. Each later
    // failure frees the next one in the same way.
    m_blocker->AdShowFailed();
    for (double second : {1.0, 2.0})
    {
        RunTo(second);
        m_blocker->AdShowFailed();
    }
    EXPECT_EQ(m_service->retries, 2);
    RunTo(3.0);
    EXPECT_EQ(m_service->retries, 3) << "the last attempt";
    m_blocker->AdShowFailed();
    EXPECT_TRUE(m_blocker->IsFinished());
    RunTo(8.0);
    EXPECT_EQ(m_service->kills, 0);
    EXPECT_EQ(m_service->retries, 3);
}

TEST_F(RewardAdBlockerTest, LastAttemptThatShowsAndRemovesTheBlockerAtOnceEndsItsFrame)
{
    m_blocker->AdShowFailed();
    for (double second : {1.0, 2.0})
    {
        RunTo(second);
        m_blocker->AdShowFailed();
    }
    const Platform::Ref<RewardAdBlocker> blocker(m_blocker);
    // Destroys the blocker from inside its own frame, while its call to the delegate has not yet
    // returned. From here on `m_blocker` dangles, so the test looks at the Ref instead.
    m_service->onRetry = [blocker] { Platform::DestroyNow(blocker.Get() != nullptr ? &blocker->Owner() : nullptr); };
    RunTo(3.0);
    EXPECT_EQ(m_service->retries, 3);
    EXPECT_FALSE(blocker);
    RunTo(5.0);
    EXPECT_EQ(m_service->kills, 0);
}

TEST_F(RewardAdBlockerTest, CountsRealTimeWhileTheGameIsFrozen)
{
    // At scale 0 game time stands still, yet the retry must still come after 1 s of real time.
    Platform::Time::SetTimeScale(0.0f);
    m_blocker->AdShowFailed();
    RunTo(1.0);
    EXPECT_EQ(m_service->retries, 1);
}

TEST_F(RewardAdBlockerTest, DoesNothingWithoutItsSettingsOrItsDelegate)
{
    m_rig.Remote().rewardAdBlocker.reset();
    m_blocker->AdShowFailed();
    // Well past the 4 s at which the kill would come with the fixture's timing.
    RunTo(10.0);
    EXPECT_EQ(m_service->retries, 0);
    EXPECT_EQ(m_service->kills, 0);

    m_rig.Remote().rewardAdBlocker = QVCore::UI::RewardAdBlockerTiming{.enabled = true, .duration = 100};
    // Now the settings are back and the delegate is gone. `m_service` dangles after this, so just
    // the blocker is checked: it must not finish although its 100 ms are long over.
    Platform::DestroyNow(&m_service->Owner());
    RunTo(20.0);
    EXPECT_FALSE(m_blocker->IsFinished());
}

}
