#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioOutputDevice.h"
#include "platform/engine/FrameService.h"
#include "platform/engine/Ref.h"

namespace Platform {

class Application;
class AudioListener;
class AudioMixer;
class AudioSource;
class NullAudioDevice;

// The application's sound: it advances every active source and the snapshot transitions of the
// mixers in use, then hands the frame's audible voices to the output device (a `NullAudioDevice`
// unless another is set). It runs at the start of each frame (the input phase) over the frame's
// deltas, so sounds started during a frame first advance in the next. While the application is
// paused nothing advances. Holds the global listener volume and pause.
//
// Made through `Application::Service<AudioService>()` (or by the first source, listener or timed
// snapshot transition); lives as long as the application. Main thread only.
class AudioService final : public FrameService {
public:
    explicit AudioService(Application& app);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The current application's service, made on first use; null without an application.
    static AudioService* Current();
    // The current application's service only if it has been made.
    static AudioService* Existing();

    Application& App() const { return *m_app; }

    AudioOutputDevice& Device() const { return *m_device; }
    // Replaces the output device; null puts a new null device in.
    void SetDevice(std::unique_ptr<AudioOutputDevice> device);
    // The device in use when it is the null device, else null.
    NullAudioDevice* NullDevice() const;

    float ListenerVolume() const { return m_listenerVolume; }
    // Kept within [0, 1].
    void SetListenerVolume(float volume);
    bool ListenerPaused() const { return m_listenerPaused; }
    void SetListenerPaused(bool paused) { m_listenerPaused = paused; }

    // Active and enabled sources and listeners, in the order they became so.
    std::vector<AudioSource*> Sources() const;
    std::vector<AudioListener*> Listeners() const;

    void SampleInput() override;
    void OnAppPause(bool paused) override { m_appPaused = paused; }

private:
    friend class AudioListener;
    friend class AudioMixer;
    friend class AudioSource;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    // Keeps a mixer advancing while its transition runs; the service does not own it.
    void TrackMixer(const std::shared_ptr<AudioMixer>& mixer);

    Application* m_app;
    std::unique_ptr<AudioOutputDevice> m_device;
    std::vector<Ref<AudioSource>> m_sources;
    std::vector<Ref<AudioListener>> m_listeners;
    std::vector<std::weak_ptr<AudioMixer>> m_mixers;
    float m_listenerVolume = 1.0f;
    bool m_listenerPaused = false;
    bool m_appPaused = false;
};

}
