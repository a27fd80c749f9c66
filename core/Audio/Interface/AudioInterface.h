#pragma once

#include <memory>
#include <utility>

#include "core/Audio/AudioManager.h"
#include "core/Audio/AudioSoundList.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/engine/Component.h"

namespace QVAudio::Interface
{

// The scene component that supplies the audio service: the game's mixer, its four snapshots and
// the shared clip list, as set by the scene builder before start-up. The start-up component hands
// it to `AudioManager::Initialise`. Any field may be left unset; the manager then does without it.
// Main thread only.
class AudioInterface : public Platform::Component, public AudioManager::IDelegate
{
public:
    std::shared_ptr<Platform::AudioMixer> GetAudioMixer() const override { return m_audioMixer; }
    std::shared_ptr<Platform::AudioMixerSnapshot> GetAllSnapshot() const override { return m_allSnapshot; }
    std::shared_ptr<Platform::AudioMixerSnapshot> GetNoneSnapshot() const override { return m_noneSnapshot; }
    std::shared_ptr<Platform::AudioMixerSnapshot> GetMusicSnapshot() const override { return m_musicSnapshot; }
    std::shared_ptr<Platform::AudioMixerSnapshot> GetSFXSnapshot() const override { return m_sfxSnapshot; }
    std::shared_ptr<QVAudio::AudioSoundList> GetAudioSoundList() const override { return m_audioSoundList; }

    void SetAudioMixer(std::shared_ptr<Platform::AudioMixer> mixer) { m_audioMixer = std::move(mixer); }
    void SetAllSnapshot(std::shared_ptr<Platform::AudioMixerSnapshot> snapshot) { m_allSnapshot = std::move(snapshot); }
    void SetNoneSnapshot(std::shared_ptr<Platform::AudioMixerSnapshot> snapshot) { m_noneSnapshot = std::move(snapshot); }
    void SetMusicSnapshot(std::shared_ptr<Platform::AudioMixerSnapshot> snapshot)
    {
        m_musicSnapshot = std::move(snapshot);
    }
    void SetSFXSnapshot(std::shared_ptr<Platform::AudioMixerSnapshot> snapshot) { m_sfxSnapshot = std::move(snapshot); }
    void SetAudioSoundList(std::shared_ptr<QVAudio::AudioSoundList> list) { m_audioSoundList = std::move(list); }

private:
    std::shared_ptr<Platform::AudioMixer> m_audioMixer;
    std::shared_ptr<Platform::AudioMixerSnapshot> m_allSnapshot;
    std::shared_ptr<Platform::AudioMixerSnapshot> m_noneSnapshot;
    std::shared_ptr<Platform::AudioMixerSnapshot> m_musicSnapshot;
    std::shared_ptr<Platform::AudioMixerSnapshot> m_sfxSnapshot;
    std::shared_ptr<QVAudio::AudioSoundList> m_audioSoundList;
};

}
