#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/audio/AudioOutputDevice.h"

namespace Platform {

// The output of headless runs: it makes no sound and keeps what it was given, so that tests and
// tools can see what played. It keeps the most recent MAX_REPORTS reports and the last frame's mix.
class NullAudioDevice final : public AudioOutputDevice {
public:
    static constexpr std::size_t MAX_REPORTS = 4096;

    void Report(const AudioVoiceReport& report) override;
    void Mix(const std::vector<AudioMixVoice>& voices, double seconds) override;

    const std::deque<AudioVoiceReport>& Reports() const { return m_reports; }
    void ClearReports() { m_reports.clear(); }
    const std::vector<AudioMixVoice>& LastMix() const { return m_lastMix; }
    // Mixes received, and the unscaled seconds they covered, since the device was made.
    int64_t MixCount() const { return m_mixCount; }
    double MixedSeconds() const { return m_mixedSeconds; }

private:
    std::deque<AudioVoiceReport> m_reports;
    std::vector<AudioMixVoice> m_lastMix;
    int64_t m_mixCount = 0;
    double m_mixedSeconds = 0.0;
};

}
