/*
 * Stamps each pulse with the application's frame count and clock, then appends it and answers
 * true.
 */
#include "platform/device/HapticFeedback.h"

#include "platform/engine/Application.h"

namespace Platform
{

HapticFeedback::HapticFeedback(Application& app) : m_app(app) {}

bool HapticFeedback::Perform(std::int32_t feedbackConstant)
{
    m_pulses.push_back(Pulse{feedbackConstant, m_app.FrameCount(), m_app.RealtimeSinceStartSeconds()});
    return true;
}

}
