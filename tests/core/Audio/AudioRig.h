#pragma once

#include <memory>
#include <string>

#include "core/Audio/AudioClipReference.h"
#include "core/Audio/AudioManager.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Audio/Interface/AudioInterface.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/Stats/FrameworkRig.h"

namespace AudioTest
{

// The game's mixer as a scene would author it: groups Master, Music and SFX (channels 0, 1, 2) and
// the four snapshots of the switches, each silencing what its name leaves out.
struct GameMixer
{
    std::shared_ptr<Platform::AudioMixer> mixer;
    std::shared_ptr<Platform::AudioMixerGroup> music;
    std::shared_ptr<Platform::AudioMixerGroup> sfx;
    std::shared_ptr<Platform::AudioMixerSnapshot> all;
    std::shared_ptr<Platform::AudioMixerSnapshot> none;
    std::shared_ptr<Platform::AudioMixerSnapshot> musicOnly;
    std::shared_ptr<Platform::AudioMixerSnapshot> sfxOnly;

    GameMixer()
    {
        mixer = Platform::AudioMixer::Create("GameMixer");
        music = mixer->AddGroup("Music");
        sfx = mixer->AddGroup("SFX");
        all = mixer->AddSnapshot("All");
        none = mixer->AddSnapshot("None");
        none->SetVolume(mixer->Master(), Platform::AudioMixer::MIN_VOLUME_DB);
        musicOnly = mixer->AddSnapshot("Music");
        musicOnly->SetVolume(sfx, Platform::AudioMixer::MIN_VOLUME_DB);
        sfxOnly = mixer->AddSnapshot("SFX");
        sfxOnly->SetVolume(music, Platform::AudioMixer::MIN_VOLUME_DB);
    }

    std::string Current() const
    {
        const std::shared_ptr<Platform::AudioMixerSnapshot> current = mixer->CurrentSnapshot();
        return current != nullptr ? current->Name() : std::string();
    }
};

inline QVAudio::AudioClipReference MakeClip(const std::string& name, double lengthSeconds, float volume = 1.0f)
{
    return QVAudio::AudioClipReference{std::make_shared<Platform::AudioClip>(name, lengthSeconds), volume};
}

// Adds the scene's audio interface over `mixer` to `object`, with a sound list holding a button
// clip and an automatic tap clip.
inline QVAudio::Interface::AudioInterface* AddAudioInterface(Platform::SceneObject& object, const GameMixer& mixer)
{
    auto* audioInterface = object.AddComponent<QVAudio::Interface::AudioInterface>();
    audioInterface->SetAudioMixer(mixer.mixer);
    audioInterface->SetAllSnapshot(mixer.all);
    audioInterface->SetNoneSnapshot(mixer.none);
    audioInterface->SetMusicSnapshot(mixer.musicOnly);
    audioInterface->SetSFXSnapshot(mixer.sfxOnly);
    auto sounds = std::make_shared<QVAudio::AudioSoundList>();
    sounds->ButtonNegative = MakeClip("ButtonNegative", 0.2);
    sounds->AutoButton = MakeClip("AutoButton", 0.1);
    audioInterface->SetAudioSoundList(sounds);
    return audioInterface;
}

// A run with the core services registered (save data in `Zazoruze.Core`), the game mixer on a
// scene interface, and an audio manager initialised over it and registered in `Zazoruze.Audio`.
class ManagerRig
{
public:
    static constexpr double FRAME_SECONDS = 0.05;

    ManagerRig()
    {
        Platform::SceneObject* object = Platform::SceneObject::Create("AudioInterface");
        m_interface = AddAudioInterface(*object, m_mixer);
        m_manager = std::make_shared<QVAudio::AudioManager>();
        m_manager->Initialise(m_interface.Get());
        QVCore::Zazoruze::InitialiseAudioZazoruze(m_manager);
    }

    void Step(int frames = 1) { m_framework.App().StepFrames(frames, FRAME_SECONDS); }

    Platform::Application& App() { return m_framework.App(); }
    QVAudio::AudioManager& Manager() { return *m_manager; }
    GameMixer& Mixer() { return m_mixer; }
    Platform::AudioSource& Source(std::int32_t channel) { return *m_manager->GetAudioSourceForChannel(channel); }

private:
    ServicesTest::FrameworkRig m_framework;
    GameMixer m_mixer;
    Platform::Ref<QVAudio::Interface::AudioInterface> m_interface;
    std::shared_ptr<QVAudio::AudioManager> m_manager;
};

}
