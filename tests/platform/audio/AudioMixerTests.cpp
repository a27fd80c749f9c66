/*
 * Checks the mixer's group tree, its snapshots, the transitions between them and volumes exposed
 * by name. The fixture builds one mixer with two groups and three snapshots, and a snapshot comes
 * into force through TransitionTo. A timed transition progresses as frames of 0.125 s are stepped,
 * while one of zero seconds is complete on return. Gains heard from a source combine its own group
 * with the groups above it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Time.h"

namespace Platform::AudioTest {
namespace {

// Reduces groups to their paths, so that order and membership can be compared in one check and a
// failure prints readable names.
std::vector<std::string> Paths(const std::vector<std::shared_ptr<AudioMixerGroup>>& groups)
{
    std::vector<std::string> paths;
    for (const std::shared_ptr<AudioMixerGroup>& group : groups) {
        paths.push_back(group->Path());
    }
    return paths;
}

// The game's mixer: Master, Music and SFX, with the four snapshots of its two switches.
class AudioMixerTest : public AudioTest {
protected:
    AudioMixerTest()
    {
        m_mixer = AudioMixer::Create("GameMixer");
        m_music = m_mixer->AddGroup("Music");
        m_sfx = m_mixer->AddGroup("SFX");
        // The first snapshot added is the one in force, so the order matters: tests start from
        // this one, with both groups and the master at 0 dB.
        m_all = m_mixer->AddSnapshot("All");
        m_none = m_mixer->AddSnapshot("None");
        // Lowering the master is enough to silence its children; their own volumes stay at 0 dB in
        // this snapshot.
        m_none->SetVolume(m_mixer->Master(), AudioMixer::MIN_VOLUME_DB);
        m_musicOnly = m_mixer->AddSnapshot("Music");
        m_musicOnly->SetVolume(m_sfx, AudioMixer::MIN_VOLUME_DB);
    }

    std::shared_ptr<AudioMixer> m_mixer;
    std::shared_ptr<AudioMixerGroup> m_music;
    std::shared_ptr<AudioMixerGroup> m_sfx;
    std::shared_ptr<AudioMixerSnapshot> m_all;
    std::shared_ptr<AudioMixerSnapshot> m_none;
    std::shared_ptr<AudioMixerSnapshot> m_musicOnly;
};

TEST_F(AudioMixerTest, GroupsAreListedInTreeOrderAndMatchedByPath)
{
    // Menu is added after SFX but listed before it, because the listing follows the tree: a
    // group's children come directly after it.
    const std::shared_ptr<AudioMixerGroup> menu = m_mixer->AddGroup("Menu", m_music);
    EXPECT_EQ(Paths(m_mixer->FindMatchingGroups("")),
              (std::vector<std::string>{"Master", "Master/Music", "Master/Music/Menu", "Master/SFX"}));
    // Matching ignores case and looks at the whole path, which is why Menu is found through its
    // parent's name.
    EXPECT_EQ(Paths(m_mixer->FindMatchingGroups("music")),
              (std::vector<std::string>{"Master/Music", "Master/Music/Menu"}));
    EXPECT_EQ(Paths(m_mixer->FindMatchingGroups("Master/SFX")), std::vector<std::string>{"Master/SFX"});
    EXPECT_TRUE(m_mixer->FindMatchingGroups("Voice").empty());
    EXPECT_EQ(menu->Parent(), m_music);
    EXPECT_EQ(menu->Mixer(), m_mixer);

    const std::shared_ptr<AudioMixer> other = AudioMixer::Create("Other");
    // A parent must belong to the same mixer; a group from another one yields null. Snapshot names
    // must be unique, so the second "All" yields null too.
    EXPECT_EQ(other->AddGroup("Stray", m_music), nullptr);
    EXPECT_EQ(m_mixer->AddSnapshot("All"), nullptr);
    EXPECT_EQ(m_mixer->FindSnapshot("Music"), m_musicOnly);
    EXPECT_EQ(m_mixer->CurrentSnapshot(), m_all) << "the first snapshot is in force";
}

TEST_F(AudioMixerTest, DecibelsConvertToLinearGainWithinTheRange)
{
    struct Case {
        float decibels;
        float linear;
    };
    // The gain is 10 to the power of dB / 20, so 20 dB gives 10. Values above the maximum are held
    // there, so 40 dB also gives 10, and from -80 dB down the result is exactly 0, not the 0.0001
    // of the formula.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {20.0f, 10.0f}, {40.0f, 10.0f}, {-79.9f, 1.0116e-4f},
                          {-80.0f, 0.0f}, {-200.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        // The tolerance grows with the expected value. For -79.9 dB it is about 1.1e-8, tight
        // enough that a result of 0 would fail; a fixed 1e-4 would nearly let it through.
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.decibels), c.linear, c.linear * 1e-4f + 1e-9f);
    }
}

TEST_F(AudioMixerTest, TransitionInZeroSecondsAppliesAtOnceAndSourcesFollowTheirGroups)
{
    AudioSource* music = MakeSource("Music", Clip("theme", 4.0));
    music->SetOutputAudioMixerGroup(m_music);
    AudioSource* sfx = MakeSource("SFX", Clip("tap", 4.0));
    sfx->SetOutputAudioMixerGroup(m_sfx);

    m_musicOnly->TransitionTo(0.0f);
    EXPECT_EQ(m_mixer->CurrentSnapshot(), m_musicOnly);
    EXPECT_FALSE(m_mixer->IsTransitioning());
    EXPECT_EQ(m_sfx->VolumeDb(), AudioMixer::MIN_VOLUME_DB);
    EXPECT_EQ(music->OutputGain(), 1.0f);
    EXPECT_EQ(sfx->OutputGain(), 0.0f);

    // This snapshot replaces the previous one completely: SFX returns to 0 dB of its own, though
    // it remains silent through the master.
    m_none->TransitionTo(0.0f);
    EXPECT_EQ(music->OutputGain(), 0.0f) << "the master group silences its children";
    EXPECT_EQ(m_sfx->VolumeDb(), 0.0f);

    // A negative duration is treated like zero.
    m_all->TransitionTo(-1.0f);
    EXPECT_EQ(music->OutputGain(), 1.0f);
    EXPECT_EQ(sfx->OutputGain(), 1.0f);
}

TEST_F(AudioMixerTest, TimedTransitionMovesLinearlyInDecibelsInTheMixersTime)
{
    // From 0 to -80 dB in 1 s is 10 dB a frame, so two frames give -20. Nothing moves before the
    // first frame.
    m_none->TransitionTo(1.0f);
    EXPECT_TRUE(m_mixer->IsTransitioning());
    EXPECT_EQ(m_mixer->Master()->VolumeDb(), 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(m_mixer->Master()->VolumeDb(), -20.0f);

    Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(m_mixer->Master()->VolumeDb(), -20.0f) << "frozen in scaled time";
    // The mode can change mid-transition; progress continues from -20 dB instead of starting over.
    m_mixer->SetUpdateMode(AudioMixerUpdateMode::UnscaledTime);
    Step(2);
    EXPECT_FLOAT_EQ(m_mixer->Master()->VolumeDb(), -40.0f);
    Step(4);
    EXPECT_EQ(m_mixer->Master()->VolumeDb(), AudioMixer::MIN_VOLUME_DB);
    EXPECT_FALSE(m_mixer->IsTransitioning());
    // Further frames after the end must not carry the volume past its target.
    Step(2);
    EXPECT_EQ(m_mixer->Master()->VolumeDb(), AudioMixer::MIN_VOLUME_DB);
}

TEST_F(AudioMixerTest, ANewTransitionStartsFromWhereTheLastOneHadGot)
{
    m_none->TransitionTo(1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(m_mixer->Master()->VolumeDb(), -40.0f);
    // The fade starts at the -40 dB reached so far, not at the old target. Covering 40 dB in 0.5 s
    // is again 10 dB a frame, so two frames give -20. The new snapshot counts as current from the
    // start.
    m_all->TransitionTo(0.5f);
    EXPECT_EQ(m_mixer->CurrentSnapshot(), m_all);
    Step(2);
    EXPECT_FLOAT_EQ(m_mixer->Master()->VolumeDb(), -20.0f);
    Step(2);
    EXPECT_FLOAT_EQ(m_mixer->Master()->VolumeDb(), 0.0f);
}

TEST_F(AudioMixerTest, ExposedVolumesOverrideTheSnapshotsUntilCleared)
{
    EXPECT_TRUE(m_mixer->ExposeVolume(m_music, "MusicVolume"));
    // A name stands for one group, so a second use is refused; so is a group that belongs to
    // another mixer.
    EXPECT_FALSE(m_mixer->ExposeVolume(m_sfx, "MusicVolume"));
    EXPECT_FALSE(AudioMixer::Create("Other")->ExposeVolume(m_sfx, "SfxVolume"));

    EXPECT_TRUE(m_mixer->SetFloat("MusicVolume", -12.0f));
    // Two snapshots are applied in turn, and neither may overwrite the value set by name.
    m_none->TransitionTo(0.0f);
    m_all->TransitionTo(0.0f);
    float value = 0.0f;
    EXPECT_TRUE(m_mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -12.0f);
    EXPECT_TRUE(m_mixer->SetFloat("MusicVolume", 99.0f));
    EXPECT_TRUE(m_mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, AudioMixer::MAX_VOLUME_DB);

    // Clearing hands the volume back to the snapshot in force, "All", which has this group at 0
    // dB.
    EXPECT_TRUE(m_mixer->ClearFloat("MusicVolume"));
    EXPECT_TRUE(m_mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(m_mixer->SetFloat("Unknown", 1.0f));
    EXPECT_FALSE(m_mixer->GetFloat("Unknown", value));
    EXPECT_FALSE(m_mixer->ClearFloat("Unknown"));
}

TEST_F(AudioMixerTest, SnapshotsHoldTheVolumesTheyWereMadeWithAndZeroForLaterGroups)
{
    m_musicOnly->TransitionTo(0.0f);
    // A new snapshot takes the volumes in force when it is made, so SFX is at the minimum in it.
    // The group added afterwards has no entry and reads as 0 dB.
    const std::shared_ptr<AudioMixerSnapshot> copy = m_mixer->AddSnapshot("Copy");
    const std::shared_ptr<AudioMixerGroup> voice = m_mixer->AddGroup("Voice");
    EXPECT_EQ(copy->Volume(*m_sfx), AudioMixer::MIN_VOLUME_DB);
    EXPECT_EQ(copy->Volume(*voice), 0.0f);

    copy->SetVolume(voice, -500.0f);
    EXPECT_EQ(copy->Volume(*voice), AudioMixer::MIN_VOLUME_DB);
    // A foreign group is ignored, even though it is a master like this mixer's own, whose volume
    // stays at 0 dB.
    copy->SetVolume(AudioMixer::Create("Other")->Master(), -10.0f);
    EXPECT_EQ(copy->Volume(*m_mixer->Master()), 0.0f);
}

TEST_F(AudioMixerTest, AMixerDroppedDuringItsTransitionIsForgotten)
{
    std::weak_ptr<AudioMixer> weak = m_mixer;
    m_none->TransitionTo(1.0f);
    // The test gives up its handles to the snapshots and groups as well as the mixer, so a
    // surviving mixer would mean that something else owns it.
    m_all.reset();
    m_none.reset();
    m_musicOnly.reset();
    m_music.reset();
    m_sfx.reset();
    m_mixer.reset();
    EXPECT_TRUE(weak.expired()) << "the audio service does not keep a mixer alive";
    // The transition was still running when the mixer went away; later frames must cope with that.
    Step(2);
}

}
}
