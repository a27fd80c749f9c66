/*
 * Checks the audio manager as a whole: the music and effects switches, muting for adverts, the
 * channel list, volume moves and the static facade. Switches and adverts are judged by the mixer
 * snapshot they select, channels by the AudioSource behind them. Most tests use ManagerRig, which
 * has three channels, and one builds a manager without a delegate to see it work with none. The
 * facade test ends with no audio service in the hub.
 */
#include "core/Audio/AudioManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/Audio/AudioRig.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using AudioTest::MakeClip;
using QVAudio::AudioManager;
using QVCore::SaveData::BucketAudio;

// One setting of the two switches with the mixer snapshot it should select and which of the two
// groups should then have a gain above zero.
struct SwitchCase
{
    bool music;
    bool sfx;
    const char* snapshot;
    bool musicHeard;
    bool sfxHeard;
};

// The four combinations of two switches, shared by the snapshot test and the advert test.
const std::vector<SwitchCase> SWITCH_CASES = {
    {true, true, "All", true, true},
    {true, false, "Music", true, false},
    {false, true, "SFX", false, true},
    {false, false, "None", false, false},
};

std::string Describe(const SwitchCase& c)
{
    return std::string("music ") + (c.music ? "on" : "off") + ", effects " + (c.sfx ? "on" : "off");
}

TEST(AudioManagerTest, TheSwitchesChooseTheirSnapshotAndAreSaved)
{
    for (const SwitchCase& c : SWITCH_CASES)
    {
        SCOPED_TRACE(Describe(c));
        AudioTest::ManagerRig rig;
        rig.Manager().SetMusicEnabled(c.music);
        rig.Manager().SetSFXEnabled(c.sfx);
        EXPECT_EQ(rig.Mixer().Current(), c.snapshot);
        EXPECT_EQ(rig.Mixer().music->LinearGain() > 0.0f, c.musicHeard);
        EXPECT_EQ(rig.Mixer().sfx->LinearGain() > 0.0f, c.sfxHeard);

        QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
        // The fallback passed in is the opposite of the expected value, so a switch that was not
        // saved fails the check instead of matching by luck.
        EXPECT_EQ(core->GetBool(BucketAudio::MUSIC_ENABLED, !c.music), c.music);
        EXPECT_EQ(core->GetBool(BucketAudio::SFX_ENABLED, !c.sfx), c.sfx);
    }
}

TEST(AudioManagerTest, AnAdvertSilencesTheMixAndItsEndRestoresTheSwitches)
{
    // Runs each switch setting through both ways an advert can finish, eight runs in total. A
    // failed advert has to bring the sound back just as a shown one does.
    for (const SwitchCase& c : SWITCH_CASES)
    {
        for (const bool shown : {true, false})
        {
            SCOPED_TRACE(Describe(c) + (shown ? ", advert shown" : ", advert failed"));
            AudioTest::ManagerRig rig;
            rig.Manager().SetMusicEnabled(c.music);
            rig.Manager().SetSFXEnabled(c.sfx);

            rig.Manager().HandleAdStartedShow();
            EXPECT_EQ(rig.Mixer().Current(), "None");
            // The master group itself must be at zero, so that nothing is heard whichever switches
            // are on.
            EXPECT_EQ(rig.Mixer().mixer->Master()->LinearGain(), 0.0f);
            if (shown)
            {
                rig.Manager().HandleAdShown("level_end");
            }
            else
            {
                rig.Manager().HandleAdFailedShow();
            }
            EXPECT_EQ(rig.Mixer().Current(), c.snapshot);
        }
    }
}

// The switch takes its new value at once, but the snapshot stays at "None" until the advert is
// over. The end then gives "All", since effects were on throughout.
TEST(AudioManagerTest, ASwitchTurnedOnDuringAnAdvertWaitsForItsEnd)
{
    AudioTest::ManagerRig rig;
    rig.Manager().SetMusicEnabled(false);
    rig.Manager().MuteForAds();
    rig.Manager().SetMusicEnabled(true);
    EXPECT_EQ(rig.Mixer().Current(), "None");
    EXPECT_TRUE(rig.Manager().MusicEnabled());
    rig.Manager().HandleAdShown("");
    EXPECT_EQ(rig.Mixer().Current(), "All");
}

TEST(AudioManagerTest, EachMixerGroupGetsAChannelObjectKeptAcrossSceneLoads)
{
    AudioTest::ManagerRig rig;
    // An assertion that stops the test, because the loop below relies on these three indices.
    ASSERT_EQ(rig.Manager().ChannelCount(), 3);
    // A channel's name is its mixer group's name followed by its index, with the master group
    // first.
    const std::vector<std::string> names = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    const std::vector<std::shared_ptr<Platform::AudioMixerGroup>> groups = {rig.Mixer().mixer->Master(),
                                                                            rig.Mixer().music, rig.Mixer().sfx};
    for (std::int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[static_cast<std::size_t>(i)]);
        const Platform::Ref<QVAudio::AudioChannel> channel = rig.Manager().GetChannel(i);
        ASSERT_TRUE(channel);
        EXPECT_EQ(channel->Owner().Name(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(channel->GetAudioMixerGroup(), groups[static_cast<std::size_t>(i)]);
        EXPECT_EQ(rig.Source(i).OutputAudioMixerGroup(), groups[static_cast<std::size_t>(i)]);
    }
    // The first index past the list gives an empty reference, and the one-shot channel has no
    // source of its own.
    EXPECT_FALSE(rig.Manager().GetChannel(3));
    EXPECT_FALSE(rig.Manager().GetAudioSourceForChannel(AudioManager::CHANNEL_ONESHOT));

    Platform::SceneManager::RegisterScene("Elsewhere", [](Platform::Scene) {});
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Elsewhere"));
    rig.Step();
    // The reference is fetched again after the load and a frame, so a channel object destroyed
    // with the old scene would show up as empty.
    EXPECT_TRUE(rig.Manager().GetChannel(AudioManager::CHANNEL_MUSIC));
}

TEST(AudioManagerTest, AChannelOutsideTheListPlaysTheClipOnceAtTheOrigin)
{
    // Index 3 is one past the last channel and takes the same path as the one-shot constant: a
    // temporary object plays the clip, and the callback is dropped.
    for (const std::int32_t channel : {AudioManager::CHANNEL_ONESHOT, 3})
    {
        SCOPED_TRACE(channel);
        AudioTest::ManagerRig rig;
        bool called = false;
        rig.Manager().Play(MakeClip("Blip", 0.2), channel, 0, true, false, [&] { called = true; }, 1.0f);
        Platform::SceneObject* oneShot = Platform::SceneObject::Find(Platform::AudioSource::CLIP_AT_POINT_OBJECT_NAME);
        ASSERT_NE(oneShot, nullptr);
        EXPECT_EQ(oneShot->GetTransform().Position(), glm::vec3(0.0f));
        // About one second, well over the clip's 0.2, so the temporary object has had time to go.
        rig.Step(20);
        EXPECT_EQ(Platform::SceneObject::Find(Platform::AudioSource::CLIP_AT_POINT_OBJECT_NAME), nullptr)
            << "the temporary object goes once the clip has played";
        EXPECT_FALSE(called);

        // With no clip there must be no object either. This can be checked by name only because
        // the earlier object has already gone.
        rig.Manager().Play(QVAudio::AudioClipReference{}, channel, 0, true, false, {}, 1.0f);
        rig.Manager().PlayOneShot(QVAudio::AudioClipReference{}, channel, 1.0f, 1.0f);
        EXPECT_EQ(Platform::SceneObject::Find(Platform::AudioSource::CLIP_AT_POINT_OBJECT_NAME), nullptr);
    }
}

TEST(AudioManagerTest, WithoutADelegateThereAreNoChannelsAndTheSwitchesAreNotRead)
{
    ServicesTest::FrameworkRig framework;
    // Saved as off, yet MusicEnabled below is true: without a delegate the manager keeps its
    // defaults and ignores the stored value.
    QVCore::Zazoruze::Core()->SetBool(BucketAudio::MUSIC_ENABLED, false);
    AudioManager manager;
    manager.Initialise(nullptr);
    EXPECT_EQ(manager.ChannelCount(), 0);
    EXPECT_TRUE(manager.MusicEnabled());
    EXPECT_TRUE(manager.SFXEnabled());
    EXPECT_EQ(manager.AudioSoundList(), nullptr);

    manager.Play(MakeClip("Blip", 0.2), AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    // With no channels even the effects index lies outside the list, so the clip falls back to the
    // temporary object.
    EXPECT_NE(Platform::SceneObject::Find(Platform::AudioSource::CLIP_AT_POINT_OBJECT_NAME), nullptr);
    // These calls have no expectation of their own. The test shows that they return when there is
    // no mixer or channel to act on.
    manager.HandleAdStartedShow();
    manager.HandleAdFailedShow();
    manager.SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.5f, 1.0f);
    manager.Stop(AudioManager::CHANNEL_SFX);
}

TEST(AudioManagerTest, AChannelVolumeIsSetAtOnceOrMovedOverTheGivenTime)
{
    AudioTest::ManagerRig rig;
    Platform::AudioSource& music = rig.Source(AudioManager::CHANNEL_MUSIC);
    rig.Manager().SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);

    rig.Manager().SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 1.0f, 1.0f);
    double elapsed = 0.0;
    // Stops at full volume or after 5 seconds, so a move that does not finish fails the checks
    // below instead of looping for ever.
    while (music.Volume() < 1.0f && elapsed < 5.0)
    {
        rig.Step();
        elapsed += AudioTest::ManagerRig::FRAME_SECONDS;
        // A little under one second, so rounding in the summed frame times cannot put the final
        // frame under this check. The 1e-6 below serves the same purpose.
        if (elapsed < 0.99)
        {
            EXPECT_LT(music.Volume(), 1.0f) << "after " << elapsed << " s";
        }
    }
    EXPECT_GE(elapsed, 1.0 - 1e-6);
    EXPECT_LE(elapsed, 1.1);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
}

TEST(AudioManagerTest, ALaterVolumeRequestReplacesAMoveUnderWay)
{
    AudioTest::ManagerRig rig;
    Platform::AudioSource& music = rig.Source(AudioManager::CHANNEL_MUSIC);
    rig.Manager().SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.0f, 1.0f);
    rig.Step(5);
    // Arrives about a quarter of the way into the move to silence. The 40 frames that follow
    // outlast that move, so a leftover step of it would pull the volume away from 0.8.
    rig.Manager().SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.8f, 0.0f);
    rig.Step(40);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
}

TEST(AudioManagerTest, TheFacadeReachesTheServiceAndDoesNothingWithoutIt)
{
    {
        // Lives in its own block, so the rig and its audio service are gone before the plain
        // application below is created.
        AudioTest::ManagerRig rig;
        bool called = false;
        Quorvin::PlaySFX(MakeClip("Tap", 0.1), 0, true, false, [&] { called = true; });
        EXPECT_TRUE(rig.Source(AudioManager::CHANNEL_SFX).IsPlaying());
        Quorvin::PlayMusic(MakeClip("Theme", 3.0));
        EXPECT_TRUE(rig.Source(AudioManager::CHANNEL_MUSIC).IsPlaying());
        Quorvin::PlayOneShotSFX(MakeClip("Coin", 0.1));
        EXPECT_EQ(rig.Source(AudioManager::CHANNEL_SFX).OneShotCount(), 1);
        Quorvin::SetChannelVolume(AudioManager::CHANNEL_MUSIC, 0.4f);
        EXPECT_FLOAT_EQ(rig.Source(AudioManager::CHANNEL_MUSIC).Volume(), 0.4f);
        // Stops the clip long before its callback is checked. Stopping does not cancel the wait,
        // so the callback still comes once the clip's 0.1 seconds are over.
        Quorvin::StopSFX();
        EXPECT_FALSE(rig.Source(AudioManager::CHANNEL_SFX).IsPlaying());

        QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
        audio->SetSFXEnabled(false);
        EXPECT_FALSE(rig.Manager().SFXEnabled());
        EXPECT_EQ(rig.Mixer().Current(), "Music");
        EXPECT_EQ(audio->AudioSoundList()->ButtonNegative.audioClip->Name(), "ButtonNegative");
        rig.Step(10);
        EXPECT_TRUE(called) << "a stopped clip still reports after its length";
    }
    // A plain application puts no audio service in the hub, so the facade calls below have nothing
    // to reach and must simply return.
    CoreTest::TestApp app;
    Quorvin::PlaySFX(MakeClip("Tap", 0.1));
    Quorvin::StopSFX();
    EXPECT_EQ(QVCore::Zazoruze::Audio(), nullptr);
    // An access object over no service reports both switches as off, unlike a manager without a
    // delegate, which reports them as on.
    QVCore::AudioAccess orphan(nullptr);
    EXPECT_FALSE(orphan.SFXEnabled());
    EXPECT_FALSE(orphan.MusicEnabled());
    EXPECT_EQ(orphan.AudioSoundList(), nullptr);
}

}
