/*
 * Checks the listener's volume and pause, which are static settings applying to the sources as a
 * whole, and the registration of listener components with the service. A source's OutputGain
 * reflects a change immediately, whereas the device's last mix is renewed by stepping a frame, so
 * tests that read the mix call Step first.
 */
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"

namespace Platform::AudioTest {
namespace {

class AudioListenerTest : public AudioTest {};

TEST_F(AudioListenerTest, VolumeScalesWhatIsHeardExceptSourcesThatIgnoreIt)
{
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    AudioSource* music = MakeSource("Music", Clip("theme", 4.0));
    AudioSource* ui = MakeSource("Ui", Clip("tap", 4.0));
    ui->SetIgnoreListenerVolume(true);
    music->Play();
    ui->Play();

    AudioListener::SetVolume(0.25f);
    EXPECT_EQ(AudioListener::Volume(), 0.25f);
    EXPECT_EQ(music->OutputGain(), 0.25f);
    EXPECT_EQ(ui->OutputGain(), 1.0f);
    Step();
    ASSERT_EQ(Device().LastMix().size(), 2u);
    EXPECT_EQ(Device().LastMix()[0].gain, 0.25f);
    EXPECT_EQ(Device().LastMix()[1].gain, 1.0f);

    // Volumes clamp to the range 0 to 1: 3.0 becomes 1.0 and -1.0 becomes 0.0.
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetVolume(-1.0f);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
}

TEST_F(AudioListenerTest, GainMultipliesVolumeGroupsAndListenerAndMuteSilences)
{
    const std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Mixer");
    const std::shared_ptr<AudioMixerGroup> sfx = mixer->AddGroup("SFX");
    // A group's volume must be exposed under a name before SetFloat can reach it by that name.
    mixer->ExposeVolume(mixer->Master(), "Master");
    mixer->ExposeVolume(sfx, "SFX");
    mixer->SetFloat("Master", -6.0206f);
    mixer->SetFloat("SFX", -6.0206f);

    AudioSource* source = MakeSource("Sfx", Clip("tap", 1.0));
    source->SetOutputAudioMixerGroup(sfx);
    source->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    // -6.0206 dB is a factor of about 0.5, so source, SFX, Master and listener give 0.5 × 0.5 ×
    // 0.5 × 0.5 = 0.0625. The decibel conversion is not exact, hence the tolerance.
    EXPECT_NEAR(source->OutputGain(), 0.0625f, 1e-5f);
    source->SetMute(true);
    EXPECT_EQ(source->OutputGain(), 0.0f);
    source->SetVolume(7.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioListenerTest, PauseHoldsEverySourceThatDoesNotIgnoreIt)
{
    AudioSource* music = MakeSource("Music", Clip("theme", 4.0));
    AudioSource* ui = MakeSource("Ui", Clip("tap", 4.0));
    ui->SetIgnoreListenerPause(true);
    music->Play();
    ui->Play();

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::Pause());
    // Two frames move the exempt source to 0.25 s, while the held one stays at 0 and is left out
    // of the mix.
    Step(2);
    EXPECT_EQ(music->Time(), 0.0f);
    EXPECT_TRUE(music->IsPlaying()) << "held by the listener, not paused itself";
    EXPECT_EQ(ui->Time(), 0.25f);
    ASSERT_EQ(Device().LastMix().size(), 1u);
    EXPECT_EQ(Device().LastMix()[0].sourceName, "Ui");

    AudioListener::SetPause(false);
    // Playback goes on from where it was held; the paused frames are not made up.
    Step();
    EXPECT_EQ(music->Time(), 0.125f);
}

TEST_F(AudioListenerTest, ListenersRegisterWhileEnabledAndTheDeviceCanBeReplaced)
{
    SceneObject* camera = SceneObject::Create("Main Camera");
    auto* listener = camera->AddComponent<AudioListener>();
    EXPECT_EQ(Service().Listeners(), std::vector<AudioListener*>{listener});
    listener->SetEnabled(false);
    EXPECT_TRUE(Service().Listeners().empty());

    NullAudioDevice* first = Service().NullDevice();
    ASSERT_NE(first, nullptr);
    // Passing null does not leave the service without a device: a null device takes over.
    Service().SetDevice(nullptr);
    EXPECT_NE(Service().NullDevice(), nullptr);
    Step(3);
    // No source exists here, yet each frame still mixes: 3 × 0.125 = 0.375 s.
    EXPECT_EQ(Device().MixCount(), 3);
    EXPECT_DOUBLE_EQ(Device().MixedSeconds(), 0.375);
}

}
}
