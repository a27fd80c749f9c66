/*
 * Plays sources against a device that records reports and its last mix, and checks position, state
 * and reports after whole frames of 0.125 s. Play and its variants change the state at once, but
 * the position moves and "Started" is reported when a frame runs. Pausing, stopping, ending and
 * looping are reported too, so the order of the reports shows the life of a voice. One-shots run
 * beside a source's own clip and carry a star in the reports.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Platform::AudioTest {
namespace {

using Lines = std::vector<std::string>;

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, PlaybackAdvancesInUnscaledTimeFromTheNextFrame)
{
    AudioSource* source = MakeSource("Music", Clip("theme", 4.0));
    // Sound must go on while the game's time scale is zero.
    Time::SetTimeScale(0.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    Step();
    EXPECT_EQ(source->Time(), 0.125f);
    Step(2);
    EXPECT_EQ(source->Time(), 0.375f);
    // 0.375 s × 44100 samples per second is 16537.5, which is rounded up to 16538.
    EXPECT_EQ(source->TimeSamples(), 16538);
    EXPECT_EQ(Reports(), Lines{"Started theme"});
}

TEST_F(AudioSourceTest, AClipThatEndsStopsAndALoopingClipWrapsRound)
{
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        Device().ClearReports();
        AudioSource* source = MakeSource(loop ? "Loop" : "Once", Clip("tap", 1.0));
        source->SetLoop(loop);
        source->Play();
        // Seven frames reach 0.875 s of a 1 s clip. Two more make 1.125, so a loop wraps to 0.125,
        // while a single play ends and rewinds to 0.
        Step(7);
        EXPECT_TRUE(source->IsPlaying());
        Step(2);
        EXPECT_EQ(source->IsPlaying(), loop);
        EXPECT_EQ(source->Time(), loop ? 0.125f : 0.0f);
        EXPECT_EQ(Reports(), (Lines{"Started tap", loop ? "Looped tap" : "Finished tap"}));
        DestroyNow(&source->Owner());
    }
}

TEST_F(AudioSourceTest, DelayedPlayIsPlayingDuringTheDelayAndStartsWhenItEnds)
{
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> play;
        int framesSilent;      // frames before the clip is heard
        float timeWhenHeard;   // its position in the frame it starts
    };
    // At 44100 samples per second, 11025 samples are 0.25 s, which ends exactly with the second
    // frame, so the clip is at 0. 8820 samples are 0.2 s, so 0.05 s of that frame is already
    // playback. A negative delay counts as none, and the first frame plays in full.
    const std::vector<Case> cases = {
        {"quarter second in samples", [](AudioSource& s) { s.Play(uint64_t{11025}); }, 1, 0.0f},
        {"quarter second", [](AudioSource& s) { s.PlayDelayed(0.25f); }, 1, 0.0f},
        {"0.2 s: starts part-way into a frame", [](AudioSource& s) { s.Play(uint64_t{8820}); }, 1, 0.05f},
        {"negative delay", [](AudioSource& s) { s.PlayDelayed(-1.0f); }, 0, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device().ClearReports();
        AudioSource* source = MakeSource(c.name, Clip("sting", 2.0));
        c.play(*source);
        // The source counts as playing throughout the delay, although nothing is heard and its
        // time stays at 0.
        EXPECT_TRUE(source->IsPlaying());
        for (int i = 0; i < c.framesSilent; ++i) {
            Step();
            EXPECT_TRUE(Reports().empty());
            EXPECT_EQ(source->Time(), 0.0f);
        }
        Step();
        EXPECT_EQ(Reports(), Lines{"Started sting"});
        EXPECT_NEAR(source->Time(), c.timeWhenHeard, 1e-6f);
        DestroyNow(&source->Owner());
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseCarriesOn)
{
    AudioSource* source = MakeSource("Music", Clip("theme", 4.0));
    source->Play();
    Step(2);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Step(4);
    EXPECT_EQ(source->Time(), 0.25f);
    EXPECT_TRUE(Device().LastMix().empty()) << "a paused source is not heard";

    source->UnPause();
    // The second call finds nothing paused and adds no report; the list below has a single
    // "Resumed".
    source->UnPause();
    Step();
    EXPECT_EQ(source->Time(), 0.375f);
    EXPECT_EQ(Reports(), (Lines{"Started theme", "Paused theme", "Resumed theme"}));
}

TEST_F(AudioSourceTest, PausingDuringTheDelayHoldsTheDelay)
{
    AudioSource* source = MakeSource("Music", Clip("theme", 4.0));
    source->PlayDelayed(0.25f);
    // One of the delay's two frames passes before the pause. The four paused frames do not count,
    // so one more frame after resuming completes it and the clip starts at 0. Hence "Paused" is
    // reported before "Started".
    Step();
    source->Pause();
    Step(4);
    source->UnPause();
    Step();
    EXPECT_EQ(Reports(), (Lines{"Paused theme", "Resumed theme", "Started theme"}));
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, StopRewindsAndEndsEveryVoice)
{
    AudioSource* source = MakeSource("Sfx", Clip("engine", 4.0));
    source->Play();
    source->PlayOneShot(Clip("tap", 1.0), 0.5f);
    Step(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_EQ(Reports(), (Lines{"Started engine", "Started tap*", "Stopped engine", "Stopped tap*"}));
    // Stopping an idle source is harmless and reports nothing, so the count stays at 4.
    source->Stop();
    EXPECT_EQ(Reports().size(), 4u);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndEndOnTheirOwn)
{
    AudioSource* source = MakeSource("Sfx", Clip("engine", 4.0));
    source->SetVolume(0.8f);
    source->PlayOneShot(Clip("tap", 0.25), 0.5f);
    // A null clip is ignored and does not count as a one-shot.
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the source's clip";
    EXPECT_EQ(source->OneShotCount(), 1);

    source->Play();
    Step();
    // The clip comes first in the mix, although the one-shot was started earlier. The one-shot's
    // scale multiplies the source's volume: 0.8 × 0.5 = 0.4.
    ASSERT_EQ(Device().LastMix().size(), 2u);
    EXPECT_EQ(Device().LastMix()[0].clipName, "engine");
    EXPECT_FLOAT_EQ(Device().LastMix()[0].gain, 0.8f);
    EXPECT_TRUE(Device().LastMix()[1].oneShot);
    EXPECT_FLOAT_EQ(Device().LastMix()[1].gain, 0.4f);

    // Two frames use up the 0.25 s one-shot, while the source's own clip plays on.
    Step();
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.25f);
    EXPECT_EQ(Reports(), (Lines{"Started tap*", "Started engine", "Finished tap*"}));
}

TEST_F(AudioSourceTest, PitchSetsTheRateAndANegativePitchPlaysBackFromTheEnd)
{
    struct Case {
        float pitch;
        float kept;
        float timeAfterOneFrame;
    };
    // Pitch clamps to -3 to 3, and one frame moves the position by 0.125 × pitch. A negative pitch
    // begins at the end of the 1 s clip: -9 is kept as -3, giving 1 - 0.375 = 0.625.
    const Case cases[] = {
        {2.0f, 2.0f, 0.25f},
        {0.5f, 0.5f, 0.0625f},
        {-1.0f, -1.0f, 0.875f},
        {5.0f, 3.0f, 0.375f},
        {-9.0f, -3.0f, 0.625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = MakeSource("Pitched", Clip("tone", 1.0));
        source->SetPitch(c.pitch);
        EXPECT_EQ(source->Pitch(), c.kept);
        source->Play();
        Step();
        EXPECT_FLOAT_EQ(source->Time(), c.timeAfterOneFrame);
        Destroy(&source->Owner());
    }
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts)
{
    AudioSource* source = MakeSource("Music", Clip("theme", 2.0));
    // A position set while stopped is used by the next Play: 1.5 + 0.125 = 1.625. Stop discards
    // it.
    source->SetTime(1.5f);
    source->Play();
    Step();
    EXPECT_EQ(source->Time(), 1.625f);
    source->Stop();
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f) << "a play after a stop starts from the top";

    // Positions past the end clamp to the clip's 2 s, and 44100 samples are 1 s.
    source->SetTime(9.0f);
    EXPECT_EQ(source->Time(), 2.0f);
    source->SetTimeSamples(44100);
    EXPECT_EQ(source->Time(), 1.0f);
}

TEST_F(AudioSourceTest, ChangingTheClipOrDisablingStopsAndPlayOnAwakePlays)
{
    AudioSource* source = MakeSource("Music", Clip("menu", 4.0));
    source->Play();
    // Replacing the clip ends playback of the old one; the caller has to call Play again for the
    // new one.
    source->SetClip(Clip("race", 4.0));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Service().Sources().empty());

    // Must be set before enabling, since enabling is what triggers the play. It adds the last
    // "Started race".
    source->SetPlayOnAwake(true);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Reports(), (Lines{"Started menu", "Stopped menu", "Started race", "Stopped race", "Started race"}));
}

TEST_F(AudioSourceTest, APlayWithoutAClipDoesNothing)
{
    AudioSource* source = MakeSource("Empty");
    source->Play();
    // Without a clip there is nothing to delay or pause either, so no state changes and no report
    // is made.
    source->PlayDelayed(1.0f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    Step();
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromAnObjectThatGoesOnceTheClipHasPlayed)
{
    const Ref<AudioSource> source = AudioSource::PlayClipAtPoint(Clip("horn", 0.25), {1, 2, 3}, 0.5f);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Owner().Name(), AudioSource::CLIP_AT_POINT_OBJECT_NAME);
    EXPECT_EQ(source->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    // The 0.25 s clip needs two frames. After the first the object is still there; after the
    // second it has been destroyed and the Ref reads as empty, so callers should hold a Ref, not a
    // bare pointer.
    Step();
    EXPECT_TRUE(source);
    Step();
    EXPECT_FALSE(source);
    EXPECT_FALSE(AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0}));
}

TEST_F(AudioSourceTest, NothingAdvancesWhileTheApplicationIsPaused)
{
    AudioSource* source = MakeSource("Music", Clip("theme", 4.0));
    source->Play();
    // Pausing the application does hold audio, unlike a time scale of zero, and playback
    // afterwards continues without catching up.
    m_app->SetPaused(true);
    Step(3);
    EXPECT_EQ(source->Time(), 0.0f);
    m_app->SetPaused(false);
    Step();
    EXPECT_EQ(source->Time(), 0.125f);
}

TEST_F(AudioSourceTest, ClipsRegisteredByResourcePathLoadAsOneSharedClip)
{
    AudioClip::Register("Audio/ButtonPositive", "ButtonPositive", 0.3);
    const std::shared_ptr<AudioClip> clip = AudioClip::Load("Audio/ButtonPositive");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "ButtonPositive");
    // 0.3 s × 44100 = 13230 samples.
    EXPECT_EQ(clip->Samples(), 13230);
    EXPECT_FLOAT_EQ(clip->Length(), 0.3f);
    // Loading the same path again gives the same object, not an equal copy. An unregistered path
    // gives null.
    EXPECT_EQ(AudioClip::Load("Audio/ButtonPositive"), clip);
    EXPECT_EQ(AudioClip::Load("Audio/Missing"), nullptr);
    // A negative length is treated as an empty clip.
    EXPECT_EQ(AudioClip("broken", -2.0).Samples(), 0);
}

}
}
