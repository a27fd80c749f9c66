/*
 * Checks how a channel times its callbacks, sets its volume and fades in and out of a pause. The
 * tests go through AudioManager::Play and its relatives on the effects channel, step frames by
 * hand and read the result from the AudioSource behind that channel. Time passes only through
 * Step, and the expected values work out at about 0.05 seconds a frame, so the tolerances leave
 * room for roughly one frame of lateness.
 */
#include "core/Audio/AudioChannel.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "tests/core/Audio/AudioRig.h"

namespace
{

using AudioTest::MakeClip;
using QVAudio::AudioManager;

constexpr std::int32_t SFX = AudioManager::CHANNEL_SFX;

// Seconds of frames stepped until `done` holds (at most `limitSeconds`); -1 when it never does.
double SecondsUntil(AudioTest::ManagerRig& rig, const std::function<bool()>& done, double limitSeconds = 10.0)
{
    // Steps before it tests, so a condition that already holds still costs one frame. The -1 on
    // timeout lies far outside the ranges the callers expect, so their checks fail.
    double elapsed = 0.0;
    while (elapsed < limitSeconds)
    {
        rig.Step();
        elapsed += AudioTest::ManagerRig::FRAME_SECONDS;
        if (done())
        {
            return elapsed;
        }
    }
    return -1.0;
}

TEST(AudioChannelTest, APlaysCallbackRunsOnceAfterTheClipsLength)
{
    struct Case
    {
        const char* what;
        bool looping;
        std::uint64_t delaySamples;
        double expectedSeconds;
    };
    // The delay is given in samples: 22050 at 44,100 a second is half a second, which makes 1.0 +
    // 0.5 = 1.5.
    const std::vector<Case> cases = {
        {"a plain play", false, 0, 1.0},
        {"a looping clip reports after its first pass", true, 0, 1.0},
        {"a delayed start adds the delay", false, 22050, 1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioTest::ManagerRig rig;
        int calls = 0;
        rig.Manager().Play(MakeClip("Jingle", 1.0), SFX, c.delaySamples, true, c.looping, [&] { ++calls; }, 1.0f);
        EXPECT_TRUE(rig.Source(SFX).IsPlaying());
        const double seconds = SecondsUntil(rig, [&] { return calls > 0; });
        EXPECT_NEAR(seconds, c.expectedSeconds, 0.08);
        // About three more seconds, enough for the looping clip to pass its end again, so a
        // callback repeated on each pass would be counted.
        rig.Step(60);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(rig.Source(SFX).IsPlaying(), c.looping);
    }
}

// The fourth argument of Play is the force flag. With it set, a busy channel takes the new clip
// and the old callback is dropped, not run early.
TEST(AudioChannelTest, AForcedPlayDropsTheCallbackOfThePlayItReplaced)
{
    AudioTest::ManagerRig rig;
    std::vector<std::string> log;
    rig.Manager().Play(MakeClip("First", 1.0), SFX, 0, true, false, [&] { log.push_back("first"); }, 1.0f);
    rig.Step(10);
    rig.Manager().Play(MakeClip("Second", 1.0), SFX, 0, true, false, [&] { log.push_back("second"); }, 1.0f);

    // The first play's wait ends here; it must neither run its own callback nor the second's.
    rig.Step(11);
    // By now 10 + 11 frames, about 1.05 seconds, have passed since the first play and 0.55 since
    // the second, which leaves the second 0.45 to go.
    EXPECT_TRUE(log.empty());
    const double seconds = SecondsUntil(rig, [&] { return !log.empty(); });
    EXPECT_NEAR(seconds, 0.45, 0.08) << "the second callback waits for its own play";
    rig.Step(60);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST(AudioChannelTest, ABusyChannelWithoutForceKeepsItsClipAndNeverCallsTheNewCallback)
{
    AudioTest::ManagerRig rig;
    const QVAudio::AudioClipReference music = MakeClip("Theme", 1.0);
    std::vector<std::string> log;
    rig.Manager().Play(music, SFX, 0, true, false, [&] { log.push_back("theme"); }, 1.0f);
    rig.Step(2);
    // Without force the request is refused whole: the clip stays and the callback is discarded,
    // not queued for when the channel is free.
    rig.Manager().Play(MakeClip("Other", 0.2), SFX, 0, false, false, [&] { log.push_back("other"); }, 1.0f);
    EXPECT_EQ(rig.Source(SFX).Clip(), music.audioClip);
    rig.Step(60);
    EXPECT_EQ(log, std::vector<std::string>{"theme"});
}

TEST(AudioChannelTest, PlayingSetsTheVolumeFromTheChannelAndTheClip)
{
    AudioTest::ManagerRig rig;
    rig.Manager().GetChannel(SFX)->SetVolume(0.5f);
    rig.Manager().Play(MakeClip("Soft", 1.0, 0.6f), SFX, 0, true, false, {}, 1.5f);
    // Channel volume times clip volume: 0.5 x 0.6 = 0.3.
    EXPECT_FLOAT_EQ(rig.Source(SFX).Volume(), 0.3f);
    EXPECT_FLOAT_EQ(rig.Source(SFX).Pitch(), 1.5f);

    rig.Manager().PlayOneShot(MakeClip("Tap", 0.1, 0.5f), SFX, 0.5f, 0.8f);
    EXPECT_EQ(rig.Source(SFX).OneShotCount(), 1);
    EXPECT_FLOAT_EQ(rig.Source(SFX).Pitch(), 0.8f) << "a one-shot sets the source's pitch after it starts";
    rig.Manager().PlayOneShot(QVAudio::AudioClipReference{}, SFX, 1.0f, 1.0f);
    EXPECT_EQ(rig.Source(SFX).OneShotCount(), 1) << "an absent clip plays nothing";
}

// An instant pause leaves the source at 0.6, while a faded one takes it down to 0. An instant
// unpause returns to the clip's 0.6, but a faded one climbs to the channel's base volume, 1.0.
TEST(AudioChannelTest, PausingAndUnpausingKeepsTheVolumeTheClipWasPlayingAt)
{
    struct Case
    {
        const char* what;
        float pauseSeconds;
        float unpauseSeconds;
        float expectedVolume;  // once the unpause has settled
    };
    const std::vector<Case> cases = {
        {"instant pause, instant unpause", 0.0f, 0.0f, 0.6f},
        {"faded pause, instant unpause", 0.5f, 0.0f, 0.6f},
        {"faded pause, faded unpause rises to the base volume", 0.5f, 0.5f, 1.0f},
        {"instant pause, faded unpause", 0.0f, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioTest::ManagerRig rig;
        Platform::AudioSource& source = rig.Source(SFX);
        rig.Manager().Play(MakeClip("Loop", 5.0, 0.6f), SFX, 0, true, true, {}, 1.0f);
        rig.Step();

        rig.Manager().PauseChannel(SFX, c.pauseSeconds);
        // 15 frames are about 0.75 seconds, so a fade of 0.5 has finished before the checks.
        rig.Step(15);
        EXPECT_TRUE(rig.Manager().GetChannel(SFX)->GetChannelPaused());
        EXPECT_TRUE(source.IsPaused());
        EXPECT_FLOAT_EQ(source.Volume(), c.pauseSeconds > 0.0f ? 0.0f : 0.6f);

        rig.Manager().UnpauseChannel(SFX, c.unpauseSeconds);
        // The paused state ends at the call itself, even when the volume still has to rise.
        EXPECT_FALSE(rig.Manager().GetChannel(SFX)->GetChannelPaused());
        EXPECT_FALSE(source.IsPaused());
        rig.Step(15);
        EXPECT_FLOAT_EQ(source.Volume(), c.expectedVolume);
        EXPECT_TRUE(source.IsPlaying());
    }
}

TEST(AudioChannelTest, AFadedUnpauseFromSilenceTakesItsTime)
{
    AudioTest::ManagerRig rig;
    Platform::AudioSource& source = rig.Source(SFX);
    rig.Manager().Play(MakeClip("Loop", 5.0), SFX, 0, true, true, {}, 1.0f);
    rig.Manager().PauseChannel(SFX, 0.5f);
    // The source is paused when the fade ends, not when it is asked for, so the wait is the length
    // of the fade.
    const double paused = SecondsUntil(rig, [&] { return source.IsPaused(); });
    EXPECT_NEAR(paused, 0.5, 0.08);

    rig.Manager().UnpauseChannel(SFX, 1.0f);
    rig.Step(10);
    EXPECT_NEAR(source.Volume(), 0.5f, 0.06f) << "half way after half the time";
    const double risen = SecondsUntil(rig, [&] { return source.Volume() >= 1.0f; });
    EXPECT_NEAR(risen, 0.5, 0.08);
}

TEST(AudioChannelTest, AnUnpauseStopsAFadeOutUnderWay)
{
    AudioTest::ManagerRig rig;
    Platform::AudioSource& source = rig.Source(SFX);
    rig.Manager().Play(MakeClip("Loop", 5.0), SFX, 0, true, true, {}, 1.0f);
    rig.Manager().PauseChannel(SFX, 1.0f);
    // A quarter of the one-second fade has run when the unpause arrives. The 40 frames after it go
    // well past the moment the fade would have ended.
    rig.Step(5);
    rig.Manager().UnpauseChannel(SFX, 0.0f);
    rig.Step(40);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_FALSE(source.IsPaused()) << "the abandoned fade never pauses the source";
}

}
