/*
 * Keeps a bounded queue of reports, while each mix overwrites the previous one and adds to running
 * totals.
 */
#include "platform/audio/NullAudioDevice.h"

namespace Platform {

void NullAudioDevice::Report(const AudioVoiceReport& report)
{
    if (m_reports.size() >= MAX_REPORTS) {
        m_reports.pop_front();
    }
    m_reports.push_back(report);
}

void NullAudioDevice::Mix(const std::vector<AudioMixVoice>& voices, double seconds)
{
    m_lastMix = voices;
    ++m_mixCount;
    m_mixedSeconds += seconds;
}

}
