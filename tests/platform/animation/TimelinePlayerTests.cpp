/*
 * Drives a timeline player through whole frames and checks its time, state, events and signals. A
 * frame from Step lasts 0.125 s unless a length is passed, so the expected times are exact binary
 * fractions and can be compared for equality. Players come from MakePlayer, whose handlers append
 * to one log shared by the test, except where play-on-awake itself is under test. State changes
 * asked for by a call show at once, while time moves and signals arrive when a frame is stepped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestFixture.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/engine/Time.h"

namespace Platform::AnimationTest {
namespace {

class TimelinePlayerTest : public AnimationTest {
protected:
    TimelinePlayer* MakePlayer(double duration, const std::string& name = "Director")
    {
        SceneObject* object = Make(name);
        // The object is inactive while the player is set up. Play-on-awake is on by default and
        // acts when the object becomes active, so turning it off after activation would be too
        // late.
        object->SetActive(false);
        auto* player = object->AddComponent<TimelinePlayer>();
        player->SetPlayOnAwake(false);
        player->SetDuration(duration);
        player->Played().Add(this, [this](TimelinePlayer&) { m_log.push_back("played"); });
        player->Paused().Add(this, [this](TimelinePlayer&) { m_log.push_back("paused"); });
        player->Stopped().Add(this, [this](TimelinePlayer&) { m_log.push_back("stopped"); });
        object->SetActive(true);
        return player;
    }

    std::vector<std::string> m_log;
};

TEST_F(TimelinePlayerTest, TimeAdvancesByTheDeltaOfItsUpdateModeTimesItsSpeed)
{
    struct Case {
        const char* name;
        TimelineUpdateMode mode;
        float timeScale;
        double speed;
        double expected;  // time after two frames
    };
    // Two frames give 0.25 s before scaling. Half time scale makes that 2 × 0.125 × 0.5 = 0.125,
    // and double speed makes it 2 × 0.125 × 2 = 0.5.
    const Case cases[] = {
        {"game time", TimelineUpdateMode::GameTime, 1.0f, 1.0, 0.25},
        {"game time, time scale 0", TimelineUpdateMode::GameTime, 0.0f, 1.0, 0.0},
        {"game time, half time scale", TimelineUpdateMode::GameTime, 0.5f, 1.0, 0.125},
        {"unscaled, time scale 0", TimelineUpdateMode::UnscaledGameTime, 0.0f, 1.0, 0.25},
        {"double speed", TimelineUpdateMode::GameTime, 1.0f, 2.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The time scale is global and outlives a case, so it is set anew here before any frame
        // runs.
        Time::SetTimeScale(c.timeScale);
        TimelinePlayer* player = MakePlayer(10.0, c.name);
        player->SetUpdateMode(c.mode);
        player->SetSpeed(c.speed);
        player->Play();
        Step(2);
        EXPECT_DOUBLE_EQ(player->Time(), c.expected);
        Destroy(&player->Owner());
    }
}

TEST_F(TimelinePlayerTest, PlayPauseResumeAndStopChangeStateAndRaiseTheirEventsOnce)
{
    TimelinePlayer* player = MakePlayer(10.0);
    player->SetInitialTime(1.0);
    player->Pause();
    player->Resume();
    player->Stop();
    EXPECT_TRUE(m_log.empty()) << "nothing to pause, resume or stop while stopped";

    player->Play();
    // A second Play while playing neither restarts the timeline nor raises another event; the log
    // at the end holds a single "played" for this pair.
    player->Play();
    EXPECT_EQ(player->State(), TimelineState::Playing);
    EXPECT_DOUBLE_EQ(player->Time(), 1.0);
    Step(2);
    player->Pause();
    // Four frames pass while paused and add nothing: 1.0 + 2 × 0.125 stays 1.25.
    Step(4);
    EXPECT_EQ(player->State(), TimelineState::Paused);
    EXPECT_DOUBLE_EQ(player->Time(), 1.25);

    // Resuming has no event of its own. It raises Played again, which is the second "played" in
    // the final log.
    player->Resume();
    Step();
    EXPECT_DOUBLE_EQ(player->Time(), 1.375);
    // Stop returns to the initial time, 1.0 here, rather than to zero.
    player->Stop();
    EXPECT_EQ(player->State(), TimelineState::Stopped);
    EXPECT_DOUBLE_EQ(player->Time(), 1.0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"played", "paused", "played", "stopped"}));
}

TEST_F(TimelinePlayerTest, WrapModeDecidesWhatHappensAtTheEnd)
{
    struct Case {
        const char* name;
        TimelineWrapMode mode;
        TimelineState state;
        double time;  // after 0.625 s of a 0.5 s timeline
        bool stopped;
    };
    // Five frames carry the player 0.125 s past the end. Hold clamps to 0.5 and still counts as
    // playing, Loop keeps the excess, 0.625 - 0.5 = 0.125, and None stops and goes back to the
    // initial time.
    const Case cases[] = {
        {"hold", TimelineWrapMode::Hold, TimelineState::Playing, 0.5, false},
        {"loop", TimelineWrapMode::Loop, TimelineState::Playing, 0.125, false},
        {"none", TimelineWrapMode::None, TimelineState::Stopped, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        TimelinePlayer* player = MakePlayer(0.5, c.name);
        player->SetWrapMode(c.mode);
        player->Play();
        Step(5);
        EXPECT_EQ(player->State(), c.state);
        EXPECT_DOUBLE_EQ(player->Time(), c.time);
        // back() needs a non-empty log. Play has just added "played", so that is the last entry
        // unless the wrap mode stopped the player.
        EXPECT_EQ(m_log.back() == "stopped", c.stopped);
        Destroy(&player->Owner());
    }
}

TEST_F(TimelinePlayerTest, SignalsReachTheObjectOnceEachTimePlaybackPassesThem)
{
    TimelinePlayer* player = MakePlayer(1.0);
    auto* recorder = player->Owner().AddComponent<MessageRecorder>(std::vector<std::string>{"Signal"});
    // The signals are added out of time order on purpose; delivery must follow their times, not
    // the order of these calls.
    player->AddSignal({1.0, "Signal", "end"});
    player->AddSignal({0.0, "Signal", "start"});
    player->AddSignal({0.5, "Signal", "mid"});
    player->SetWrapMode(TimelineWrapMode::Loop);

    player->Play();
    // The first frame covers 0 to 0.125 and must include a signal placed exactly at 0.
    Step();
    EXPECT_EQ(recorder->received, std::vector<std::string>{"Signal:start"});
    // Eight frames in total land exactly on 1.0. The end signal and, through the wrap, the start
    // signal both belong to that same frame.
    Step(7);
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"Signal:start", "Signal:mid", "Signal:end", "Signal:start"}));

    recorder->received.clear();
    player->SetTime(0.75);
    EXPECT_TRUE(recorder->received.empty()) << "seeking raises nothing";
    player->SetUpdateMode(TimelineUpdateMode::UnscaledGameTime);  // a scaled frame is capped at 1/3 s
    // From 0.75 the frame runs 1.5 s to 2.25: end at 1.0, start, mid at 1.5, end at 2.0, start
    // again, leaving 0.25. One long frame must deliver repeated passes in order.
    Step(1, 1.5);  // through the end twice and on to 0.25
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"Signal:end", "Signal:start", "Signal:mid", "Signal:end",
                                                            "Signal:start"}));
    EXPECT_DOUBLE_EQ(player->Time(), 0.25);
}

TEST_F(TimelinePlayerTest, PlayOnAwakeStartsAStoppedPlayerWhenItBecomesActive)
{
    SceneObject* object = Make("Intro");
    object->SetActive(false);
    // SetPlayOnAwake is not called, so this test also fixes the default as on.
    auto* player = object->AddComponent<TimelinePlayer>();
    player->SetDuration(2.0);
    EXPECT_EQ(player->State(), TimelineState::Stopped);
    object->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());

    player->Pause();
    // Reactivation starts a player that is stopped. Restarting a paused one would lose its
    // position and the caller's pause.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(player->State(), TimelineState::Paused) << "a paused player is left paused";
    Step(2);
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
}

TEST_F(TimelinePlayerTest, TimesAreKeptWithinTheDuration)
{
    TimelinePlayer* player = MakePlayer(2.0);
    player->SetTime(5.0);
    EXPECT_DOUBLE_EQ(player->Time(), 2.0);
    player->SetInitialTime(-1.0);
    EXPECT_DOUBLE_EQ(player->InitialTime(), 0.0);
    player->SetInitialTime(1.5);
    // Shortening the duration pulls in both stored times: the current 2.0 and the initial 1.5 each
    // become 1.0.
    player->SetDuration(1.0);
    EXPECT_DOUBLE_EQ(player->Time(), 1.0);
    EXPECT_DOUBLE_EQ(player->InitialTime(), 1.0);
    // Negative speeds clamp to zero, so a timeline cannot be made to run backwards.
    player->SetSpeed(-2.0);
    EXPECT_DOUBLE_EQ(player->Speed(), 0.0);
}

}
}
