#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// A sound's facts as the mixer needs them: name, length, sample rate and channel count; no
// samples are held (the output device is a null one). Immutable; held by std::shared_ptr and shared
// by every source that plays it. Clips are data assets registered by resource path (`Register`)
// and loaded through the application's resources (`Load`). Main thread only.
class AudioClip {
public:
    static constexpr int32_t DEFAULT_FREQUENCY = 44100;  // samples per second

    // A negative or non-finite length is taken as 0; frequency and channels as at least 1.
    AudioClip(std::string name, double lengthSeconds, int32_t frequency = DEFAULT_FREQUENCY, int32_t channels = 2);

    const std::string& Name() const { return m_name; }
    // Seconds: samples divided by frequency.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(m_samples) / m_frequency; }
    int64_t Samples() const { return m_samples; }
    int32_t Frequency() const { return m_frequency; }
    int32_t Channels() const { return m_channels; }

    // Registers a clip under a resource path of the current application; it is made on first load.
    static void Register(std::string resourcePath, std::string name, double lengthSeconds,
                         int32_t frequency = DEFAULT_FREQUENCY, int32_t channels = 2);
    // The clip registered under the path, or null.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);

private:
    std::string m_name;
    int64_t m_samples;
    int32_t m_frequency;
    int32_t m_channels;
};

}
