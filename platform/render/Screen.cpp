/*
 * Stores the native and current display modes and announces changes. Both setters store the new
 * state before sending the event, so handlers read the new values from the screen.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace Platform {

Screen::Screen(Application&)
{
}

bool Screen::SetNativeResolution(const Resolution& native, float dpi)
{
    if (native.width < 1 || native.height < 1 || native.refreshRate < 1) {
        return false;
    }
    m_native = native;
    // A density of 0 or less falls back to the default.
    m_dpi = dpi > 0.0f ? dpi : DEFAULT_DPI;
    const bool changed = m_current != native;
    m_current = native;
    if (changed) {
        m_resolutionChanged.Send(m_current);
    }
    return true;
}

bool Screen::SetResolution(int32_t width, int32_t height, FullScreenMode mode, int32_t preferredRefreshRate)
{
    if (width < 1 || height < 1) {
        return false;
    }
    // With a 60 Hz display, a preferred 120 gives 60 and a preferred 30 stays 30.
    const int32_t rate =
        preferredRefreshRate > 0 ? std::min(preferredRefreshRate, m_native.refreshRate) : m_current.refreshRate;
    const Resolution next{width, height, rate};
    // Asking for the mode already in use succeeds without sending an event.
    if (next == m_current && mode == m_mode) {
        return true;
    }
    m_current = next;
    m_mode = mode;
    m_resolutionChanged.Send(m_current);
    return true;
}

}
