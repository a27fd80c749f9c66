/*
 * Checks how a video player prepares, plays, seeks, loops and lets go of its video, using clips
 * made in memory and small files written under the application's root. Preparation is simulated by
 * the service and takes a set number of seconds, so Play on an unprepared player takes effect in a
 * later Step. Events from players made by MakePlayer go into one log, whose order shows that
 * preparing comes before starting. Frames last 0.125 s, which matches one picture of the 8 frames
 * per second test clip.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestFixture.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderTexture.h"

namespace Platform::AnimationTest {
namespace {

class VideoPlayerTest : public AnimationTest {
protected:
    // With a prepare time of one frame, a single Step after Prepare, Play or Pause makes a clip
    // ready. The frame counts in the tests below rely on this.
    VideoPlayerTest() { Service().SetVideoPrepareSeconds(FRAME); }

    // A player that does not play by itself, with its events logged.
    VideoPlayer* MakePlayer(const std::string& name = "Promo")
    {
        SceneObject* object = Make(name);
        // Setup happens while inactive so that play-on-awake is off, and the handlers are in
        // place, before the player is enabled.
        object->SetActive(false);
        auto* player = object->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        player->PrepareCompleted().Add(this, [this](VideoPlayer&) { m_log.push_back("prepared"); });
        player->Started().Add(this, [this](VideoPlayer&) { m_log.push_back("started"); });
        player->LoopPointReached().Add(this, [this](VideoPlayer&) { m_log.push_back("loop point"); });
        // The log takes a fixed word so that whole sequences can be compared; the message text is
        // kept apart in m_error.
        player->ErrorReceived().Add(this, [this](VideoPlayer&, const std::string& error) { m_log.push_back("error"); m_error = error; });
        object->SetActive(true);
        return player;
    }

    // One second of video: 8 frames at 8 frames per second.
    static std::shared_ptr<VideoClip> Clip() { return std::make_shared<VideoClip>("promo", 320, 180, 8.0, 8); }

    std::string WriteFile(const std::string& name, const std::string& contents)
    {
        const std::filesystem::path path = m_app.Root() / name;
        // Binary mode keeps line ends and zero bytes exactly as given. The unnamed stream closes
        // at the end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    std::vector<std::string> m_log;
    std::string m_error;
};

TEST_F(VideoPlayerTest, PreparingTakesThePrepareTimeAndIsReportedOnce)
{
    // Two frames of preparation, so that the state halfway through can be seen.
    Service().SetVideoPrepareSeconds(0.25);
    VideoPlayer* player = MakePlayer();
    player->SetClip(Clip());
    EXPECT_EQ(player->FrameCount(), 8u) << "a clip's facts are known before preparing";
    // Frame is -1 until the video is prepared, then 0, so it also tells "no picture yet" from
    // "first picture".
    EXPECT_EQ(player->Frame(), -1);

    player->Prepare();
    Step();
    EXPECT_FALSE(player->IsPrepared());
    // Asking again midway must not restart the wait. If it did, the next Step would bring the
    // player only halfway and IsPrepared would still be false.
    player->Prepare();
    Step();
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_FALSE(player->IsPlaying());
    Step(3);
    EXPECT_EQ(m_log, std::vector<std::string>{"prepared"});
}

TEST_F(VideoPlayerTest, PlayBeforePreparedStartsOnceReadyAndRunsInUnscaledTime)
{
    VideoPlayer* player = MakePlayer();
    player->SetClip(Clip());
    Time::SetTimeScale(0.0f);
    // Play is remembered while the clip prepares. Neither the preparation nor the playback may
    // depend on the time scale, which is zero here.
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    Step();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(m_log, (std::vector<std::string>{"prepared", "started"}));
    // The frame that finishes preparing starts playback but does not advance it.
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);

    // Three frames give 0.375 s, and 0.375 × 8 frames per second is frame 3.
    Step(3);
    EXPECT_DOUBLE_EQ(player->Time(), 0.375);
    EXPECT_EQ(player->Frame(), 3);

    // The new speed applies from the next frame: 0.375 + 0.125 × 2 = 0.625.
    player->SetPlaybackSpeed(2.0f);
    Step();
    EXPECT_DOUBLE_EQ(player->Time(), 0.625);
}

TEST_F(VideoPlayerTest, OnlyFilesOfItsOwnContainerPrepare)
{
    // The header arguments are width, height, frame rate, frame count and audio tracks, as the
    // checks on a prepared player below show.
    const std::string valid = WriteFile("valid.video", VideoClip::FileHeader(640, 360, 25.0, 300, 1) + "payload");
    struct Case {
        const char* name;
        std::string url;
        bool prepares;
    };
    // In "other bytes" the length 12 is passed because the text starts with zero bytes, at which a
    // plain C string would end. The literal is split after \x18 since the following "f" is a hex
    // digit and would be read as part of the escape.
    const std::vector<Case> cases = {
        {"plain path", valid, true},
        {"file URL", "file://" + valid, true},
        {"other bytes", WriteFile("clip.mp4", std::string("\0\0\0\x18" "ftypmp42", 12)), false},
        {"header without payload line end", WriteFile("cut.video", "QVVIDEO 1 640 360 25 300 1"), false},
        {"zero width", WriteFile("zero.video", VideoClip::FileHeader(0, 360, 25.0, 300, 1)), false},
        {"no frames", WriteFile("empty.video", "QVVIDEO 1 640 360 25 0 1\n"), false},
        {"wrong version", WriteFile("v2.video", "QVVIDEO 2 640 360 25 300 1\n"), false},
        {"missing file", (m_app.Root() / "absent.video").string(), false},
        {"remote URL", "https://cdn.example.com/promo.video", false},
        {"empty URL", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are cleared for each case because the log is compared whole and an earlier error
        // would spoil the match.
        m_log.clear();
        m_error.clear();
        VideoPlayer* player = MakePlayer(c.name);
        player->SetUrl(c.url);
        player->Play();
        Step();
        EXPECT_EQ(player->IsPrepared(), c.prepares);
        EXPECT_EQ(player->IsPlaying(), c.prepares);
        if (c.prepares) {
            EXPECT_EQ(player->FrameCount(), 300u);
            // 300 frames at 25 per second last 12 s.
            EXPECT_DOUBLE_EQ(player->Length(), 12.0);
            EXPECT_EQ(player->Width(), 640);
            EXPECT_EQ(player->AudioTrackCount(), 1);
        } else {
            EXPECT_EQ(m_log, std::vector<std::string>{"error"});
            EXPECT_FALSE(m_error.empty());
            EXPECT_EQ(player->FrameCount(), 0u);
            // A failure is not remembered as final: Play makes a fresh attempt, and that attempt
            // reports its own error.
            player->Play();
            Step();
            EXPECT_EQ(m_log, (std::vector<std::string>{"error", "error"})) << "playing again tries again";
        }
        Destroy(&player->Owner());
    }
}

TEST_F(VideoPlayerTest, ReachingTheEndStopsOrLoopsAndReportsTheLoopPoint)
{
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        m_log.clear();
        VideoPlayer* player = MakePlayer();
        player->SetClip(Clip());
        player->SetLooping(looping);
        player->Play();
        // The first of the eight frames prepares the clip. The other seven advance it to 0.875 s,
        // which is frame 7, the last one when counting from 0.
        Step(8);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_EQ(player->Frame(), 7);
        // This frame reaches 1.0 s. Without looping, the time rests at the length, and the frame
        // is held at 7 because 1.0 × 8 = 8 would be past the last picture. The loop point is
        // reported in both modes.
        Step();
        EXPECT_EQ(player->IsPlaying(), looping);
        EXPECT_DOUBLE_EQ(player->Time(), looping ? 0.0 : 1.0);
        EXPECT_EQ(player->Frame(), looping ? 0 : 7);
        EXPECT_EQ(m_log, (std::vector<std::string>{"prepared", "started", "loop point"}));
        Step(2);
        EXPECT_DOUBLE_EQ(player->Time(), looping ? 0.25 : 1.0);

        if (!looping) {
            player->Play();
            // No Step comes between, so the ended video is still prepared and restarts at once.
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_DOUBLE_EQ(player->Time(), 0.0) << "a video that ended starts over";
            EXPECT_EQ(m_log.back(), "started");
        }
        Destroy(&player->Owner());
    }
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndStopReleasesTheVideo)
{
    VideoPlayer* player = MakePlayer();
    player->SetClip(Clip());
    player->Pause();
    Step();
    EXPECT_TRUE(player->IsPrepared()) << "pausing an unprepared player prepares it";
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());

    player->Play();
    // The player is already prepared, so both frames count: 2 × 0.125 = 0.25.
    Step(2);
    player->Pause();
    Step(4);
    EXPECT_DOUBLE_EQ(player->Time(), 0.25);
    // Seeking works while paused, and a frame number maps to its start time: 6 / 8 = 0.75.
    player->SetFrame(6);
    EXPECT_DOUBLE_EQ(player->Time(), 0.75);
    // Times beyond the end clamp to the length of 1 s.
    player->SetTime(9.0);
    EXPECT_DOUBLE_EQ(player->Time(), 1.0);

    // An assertion rather than an expectation, since the next lines dereference the texture.
    ASSERT_NE(player->GetTexture(), nullptr);
    EXPECT_EQ(player->GetTexture()->Width(), 320);
    EXPECT_EQ(player->GetTexture()->Height(), 180);
    // Stop goes further than Pause: the frame returns to -1 and the texture is gone, so a caller
    // must fetch the texture again after preparing anew.
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    EXPECT_EQ(player->GetTexture(), nullptr);
    player->SetTime(0.5);
    EXPECT_DOUBLE_EQ(player->Time(), 0.0) << "no seeking while not prepared";
    // The single "started" comes from Play; pausing an unprepared player yields "prepared" alone,
    // and neither Pause nor Stop adds an entry.
    EXPECT_EQ(m_log, (std::vector<std::string>{"prepared", "started"}));
}

TEST_F(VideoPlayerTest, RenderTextureModeCreatesAndShowsTheTarget)
{
    VideoPlayer* player = MakePlayer();
    auto target = std::make_shared<RenderTexture>(256, 256);
    player->SetRenderMode(VideoRenderMode::RenderTexture);
    player->SetTargetTexture(target);
    player->SetClip(Clip());
    // The target is handed out even before preparation, but its creation waits until the video is
    // prepared.
    EXPECT_EQ(player->GetTexture(), target);
    EXPECT_FALSE(target->IsCreated());
    player->Prepare();
    Step();
    EXPECT_TRUE(target->IsCreated());
}

TEST_F(VideoPlayerTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops)
{
    SceneObject* object = Make("Ambient");
    object->SetActive(false);
    auto* player = object->AddComponent<VideoPlayer>();
    player->SetClip(Clip());
    object->SetActive(true);
    // One frame prepares the clip and the second plays, with no call to Play: play-on-awake is on
    // by default.
    Step(2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Service().VideoPlayers(), std::vector<VideoPlayer*>{player});

    // Disabling acts like Stop and also takes the player off the service's list, without waiting
    // for a frame.
    player->SetEnabled(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_TRUE(Service().VideoPlayers().empty());
}

TEST_F(VideoPlayerTest, AudioTracksKeepTheirRoutingAndStaleSourcesReadAsEmpty)
{
    VideoPlayer* player = MakePlayer();
    EXPECT_TRUE(player->IsAudioTrackEnabled(0));
    player->SetAudioOutputMode(VideoAudioOutputMode::AudioSource);
    // Track settings are kept by track number and can be made with no clip set. Track 3, which was
    // never touched, reads as enabled.
    player->EnableAudioTrack(0, false);
    EXPECT_FALSE(player->IsAudioTrackEnabled(0));
    EXPECT_TRUE(player->IsAudioTrackEnabled(3));

    auto* source = player->Owner().AddComponent<AudioSource>();
    player->SetTargetAudioSource(0, Ref<AudioSource>(source));
    EXPECT_EQ(player->GetTargetAudioSource(0).Get(), source);
    EXPECT_FALSE(player->GetTargetAudioSource(1));
    player->SetDirectAudioMute(2, true);
    EXPECT_TRUE(player->GetDirectAudioMute(2));

    // The source is destroyed at once while the player still refers to it. The Ref then tests as
    // empty instead of pointing at a dead component.
    DestroyNow(source);
    EXPECT_FALSE(player->GetTargetAudioSource(0));
}

}
}
