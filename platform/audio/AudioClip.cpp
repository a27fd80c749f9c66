/*
 * Turns a clip's length into a whole number of samples and registers clips as assets built on
 * demand.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Resources.h"

namespace Platform {

AudioClip::AudioClip(std::string name, double lengthSeconds, int32_t frequency, int32_t channels)
    : m_name(std::move(name)), m_frequency(std::max(frequency, 1)), m_channels(std::max(channels, 1))
{
    // NaN, infinite and negative lengths become 0 before rounding. The product uses the clamped
    // `m_frequency`, so 1.5 seconds at 44100 gives 66150 samples.
    const double length = std::isfinite(lengthSeconds) && lengthSeconds > 0.0 ? lengthSeconds : 0.0;
    m_samples = static_cast<int64_t>(std::llround(length * m_frequency));
}

void AudioClip::Register(std::string resourcePath, std::string name, double lengthSeconds, int32_t frequency,
                         int32_t channels)
{
    Resources::RegisterAsset<AudioClip>(std::move(resourcePath),
                                        [name = std::move(name), lengthSeconds, frequency, channels] {
                                            // The name is copied, not moved, so the factory can
                                            // run again with its captured values intact.
                                            return std::make_shared<AudioClip>(name, lengthSeconds, frequency,
                                                                               channels);
                                        });
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath)
{
    return Resources::LoadAsset<AudioClip>(resourcePath);
}

}
