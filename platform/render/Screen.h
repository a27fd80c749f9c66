#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/render/RenderTypes.h"

namespace Platform {

class Application;

// The display the application draws on: its current resolution, refresh rate and full-screen mode.
// Headless runs have no real display; the host (or a device profile) sets the native mode with
// `SetNativeResolution`, and the game changes the current one with `SetResolution` as it would on a
// device. Sizes in pixels, rates in Hz. Made through `Application::Service<Screen>()`. Main thread only.
class Screen {
public:
    static constexpr int32_t DEFAULT_WIDTH = 1080;
    static constexpr int32_t DEFAULT_HEIGHT = 1920;
    static constexpr int32_t DEFAULT_REFRESH_RATE = 60;
    static constexpr float DEFAULT_DPI = 440.0f;

    explicit Screen(Application& app);

    int32_t Width() const { return m_current.width; }
    int32_t Height() const { return m_current.height; }
    const Resolution& CurrentResolution() const { return m_current; }
    FullScreenMode GetFullScreenMode() const { return m_mode; }
    float Dpi() const { return m_dpi; }

    // The display's own mode, which `Resolutions()` lists; becomes the current resolution too.
    // Sizes below 1 and rates below 1 are refused (false).
    bool SetNativeResolution(const Resolution& native, float dpi = DEFAULT_DPI);
    const Resolution& NativeResolution() const { return m_native; }
    std::vector<Resolution> Resolutions() const { return {m_native}; }

    // Changes the current resolution; a preferred refresh rate of 0 keeps the current rate, and a rate
    // above the display's is limited to it. Sizes below 1 are refused (false, nothing changes).
    bool SetResolution(int32_t width, int32_t height, FullScreenMode mode, int32_t preferredRefreshRate = 0);

    // Sent after every change of the current resolution or mode, with the new resolution.
    Event<const Resolution&>& ResolutionChanged() { return m_resolutionChanged; }

private:
    Resolution m_native{DEFAULT_WIDTH, DEFAULT_HEIGHT, DEFAULT_REFRESH_RATE};
    Resolution m_current{DEFAULT_WIDTH, DEFAULT_HEIGHT, DEFAULT_REFRESH_RATE};
    FullScreenMode m_mode = FullScreenMode::ExclusiveFullScreen;
    float m_dpi = DEFAULT_DPI;
    Event<const Resolution&> m_resolutionChanged;
};

}
