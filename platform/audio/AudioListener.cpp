/*
 * Forwards the static volume and pause settings to the audio service, which holds them, and
 * registers each listener there while it is enabled. Without a service, the getters answer full
 * volume and not paused, and the setters do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"

namespace Platform {

float AudioListener::Volume()
{
    const AudioService* service = AudioService::Existing();
    return service != nullptr ? service->ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume)
{
    if (AudioService* service = AudioService::Current()) {
        service->SetListenerVolume(volume);
    }
}

bool AudioListener::Pause()
{
    const AudioService* service = AudioService::Existing();
    return service != nullptr && service->ListenerPaused();
}

void AudioListener::SetPause(bool paused)
{
    if (AudioService* service = AudioService::Current()) {
        service->SetListenerPaused(paused);
    }
}

void AudioListener::OnEnabled()
{
    if (AudioService* service = AudioService::Current()) {
        service->Register(*this);
    }
}

void AudioListener::OnDisabled()
{
    if (AudioService* service = AudioService::Existing()) {
        service->Unregister(*this);
    }
}

}
