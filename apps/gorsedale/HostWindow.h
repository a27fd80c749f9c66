#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform
{
class Application;
class GlRenderBackend;
class GlWindow;
}

// What the command line asks of the desktop window. Without --window or --screenshot the host
// stays headless and draws nothing.
struct HostWindowOptions
{
    bool open = false;                 // --window: a visible, resizable window played in real time
    int32_t width = 540;               // --width, pixels of the window's client area, >= 1
    int32_t height = 960;              // --height
    std::filesystem::path screenshot;  // --screenshot FILE: a PNG of the last frame, then exit

    static constexpr int32_t MAX_SIZE = 8192;

    bool Wanted() const { return open || !screenshot.empty(); }
};

// Reads one window flag at args[i] (moving i past its value). None when args[i] is no window flag;
// false, with `error` set, when its value is unusable.
std::optional<bool> ParseHostWindowFlag(const std::vector<std::string>& args, std::size_t& i, HostWindowOptions& out,
                                        std::string& error);

// The usage lines of the window flags.
std::string HostWindowUsage();

// The window a host draws the game into and reads a person's mouse, touch and keys from. Owns the
// window and its render backend, installed in the application's render service while it lives.
class HostWindow
{
public:
    // Largest frame time the clock may hand the game: after a stall (a dragged window, a debugger)
    // the game carries on instead of catching up on seconds of physics.
    static constexpr double MAX_FRAME_SECONDS = 0.1;

    // Null, with `error` set, when no window or no OpenGL 3.3 context can be had.
    static std::unique_ptr<HostWindow> Open(Platform::Application& app, const HostWindowOptions& options,
                                            std::string& error);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Before a frame: aims the keys at what the screen shows (the throttle at the centre of the
    // "GameTouchArea" object when it shows, else the screen's centre; the steering at the wheel
    // when it shows) and hands the window's events to the input. False once the window was closed.
    bool BeforeFrame();
    // After a frame: shows what was drawn.
    void AfterFrame();
    // Real time: the clock's seconds since the previous call (0 on the first), at most
    // MAX_FRAME_SECONDS, after sleeping so that frames keep to the target frame rate.
    double PaceFrame();

    // Resizes the window as a person would; the next frame is laid out and drawn at the new size.
    void Resize(glm::ivec2 size);
    // Writes the last drawn frame as a PNG; false, with `error` set, when it cannot.
    bool WriteScreenshot(const std::filesystem::path& file, std::string& error) const;

    // The summary lines: the window's drawable size and the draw calls of the last frame.
    std::vector<std::string> SummaryLines() const;
    // The last drawn frame, RGBA8, rows top to bottom, and its size.
    std::vector<uint8_t> LastFrame(glm::ivec2& size) const;

    // The screen points the keys aim at now, in pixels from the bottom-left.
    static glm::vec2 ThrottlePoint(Platform::Application& app);
    static std::optional<glm::vec2> SteeringPoint(Platform::Application& app);

    static constexpr const char* TOUCH_AREA_NAME = "GameTouchArea";

private:
    HostWindow(Platform::Application& app, std::unique_ptr<Platform::GlWindow> window,
               std::unique_ptr<Platform::GlRenderBackend> backend);

    Platform::Application& m_app;
    std::unique_ptr<Platform::GlWindow> m_window;
    std::unique_ptr<Platform::GlRenderBackend> m_backend;
    std::optional<double> m_lastFrameSeconds;
};
