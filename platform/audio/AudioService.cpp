/*
 * Runs the audio part of a frame: it steps the mixers in transition, then advances each enabled
 * source, gathers its voices and hands the whole list to the output device. Mixers go first so
 * that the gains computed for the voices already include this frame's group volumes. Sources and
 * listeners are held through handles and mixers through weak pointers, so each is checked before
 * use.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/RefList.h"

namespace Platform {

AudioService::AudioService(Application& app) : m_app(&app), m_device(std::make_unique<NullAudioDevice>())
{
}

AudioService::~AudioService() = default;

AudioService* AudioService::Current()
{
    Application* app = Application::Current();
    return app != nullptr ? &app->Service<AudioService>() : nullptr;
}

AudioService* AudioService::Existing()
{
    Application* app = Application::Current();
    return app != nullptr ? app->FindService<AudioService>() : nullptr;
}

void AudioService::SetDevice(std::unique_ptr<AudioOutputDevice> device)
{
    // The device is never left null, which Device() and SampleInput rely on when they dereference
    // it.
    m_device = device != nullptr ? std::move(device) : std::make_unique<NullAudioDevice>();
}

NullAudioDevice* AudioService::NullDevice() const
{
    return dynamic_cast<NullAudioDevice*>(m_device.get());
}

void AudioService::SetListenerVolume(float volume)
{
    m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

std::vector<AudioSource*> AudioService::Sources() const
{
    return LiveTargets(m_sources);
}

std::vector<AudioListener*> AudioService::Listeners() const
{
    return LiveTargets(m_listeners);
}

void AudioService::Register(AudioSource& source)
{
    AddRef(m_sources, source);
}

void AudioService::Unregister(AudioSource& source)
{
    RemoveRef(m_sources, source);
}

void AudioService::Register(AudioListener& listener)
{
    AddRef(m_listeners, listener);
}

void AudioService::Unregister(AudioListener& listener)
{
    RemoveRef(m_listeners, listener);
}

void AudioService::TrackMixer(const std::shared_ptr<AudioMixer>& mixer)
{
    const bool known = std::any_of(m_mixers.begin(), m_mixers.end(),
                                   [&mixer](const std::weak_ptr<AudioMixer>& m) { return m.lock() == mixer; });
    // A mixer listed twice would advance twice per frame, for example when a second transition
    // starts before the first has ended.
    if (!known) {
        m_mixers.push_back(mixer);
    }
}

void AudioService::SampleInput()
{
    if (m_appPaused) {
        return;
    }
    const double scaled = m_app->DeltaSeconds();
    const double unscaled = m_app->UnscaledDeltaSeconds();

    // Copies: advancing may finish a transition, and a finished clip-at-point source destroys
    // its object.
    const std::vector<std::weak_ptr<AudioMixer>> mixers = m_mixers;
    for (const std::weak_ptr<AudioMixer>& weak : mixers) {
        if (const std::shared_ptr<AudioMixer> mixer = weak.lock()) {
            mixer->Advance(scaled, unscaled);
        }
    }
    // Mixers that are gone or have arrived are dropped; the next timed transition adds them again
    // through TrackMixer.
    std::erase_if(m_mixers, [](const std::weak_ptr<AudioMixer>& weak) {
        const std::shared_ptr<AudioMixer> mixer = weak.lock();
        return mixer == nullptr || !mixer->IsTransitioning();
    });

    const std::vector<Ref<AudioSource>> sources = m_sources;
    std::vector<AudioMixVoice> voices;
    for (const Ref<AudioSource>& handle : sources) {
        AudioSource* source = handle.Get();
        // An earlier source in this loop may have led to this one being destroyed or disabled, so
        // the check is made at its turn.
        if (source == nullptr || !source->IsActiveAndEnabled()) {
            continue;
        }
        // Sources run on unscaled time, so changing the time scale does not slow or stop sound.
        source->Advance(unscaled, m_listenerPaused);
        // Advance may have destroyed the source's object, so the handle is tested again before the
        // raw pointer is used.
        if (handle) {
            source->AppendVoices(voices, m_listenerVolume, m_listenerPaused);
        }
    }
    // Called even when nothing is heard, so the device still learns how much time has passed.
    m_device->Mix(voices, unscaled);
}

}
