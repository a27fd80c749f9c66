/*
 * Connects the application to a desktop window: it parses the window flags, opens the window with
 * its render backend, and wraps each game frame with event pumping before and a buffer swap after.
 * The window and the backend are owned together and must be built and torn down in opposite
 * orders. The drawable size is passed on to the backend at construction, before each frame and
 * after a resize, so both keep agreeing on the pixels drawn. In real-time play PaceFrame supplies
 * the frame's delta.
 */
#include "apps/gorsedale/HostWindow.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiDriver.h"
#include "platform/window/GlRenderBackend.h"
#include "platform/window/GlWindow.h"
#include "platform/window/PngWriter.h"
#include "vehicle/Input/SteeringWheel.h"

namespace
{

// The whole text must be one number: "540" passes, while "540px" stops before the end and "" or
// "+540" fails to parse. A number outside the range, such as 0 or 9000, is still stored in `out`
// before it is refused, so `out` means nothing after false.
bool ParseSize(const std::string& text, int32_t& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 1 && out <= HostWindowOptions::MAX_SIZE;
}

double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The centre of a UI element by name while it shows on a screen-space canvas.
std::optional<glm::vec2> ShownCentre(Platform::Application& app, std::string_view name)
{
    // Both checks are needed: an element that exists but is inactive, itself or through a parent,
    // must not become a target.
    Platform::UiDriver driver(app);
    Platform::SceneObject* element = driver.FindElement(name);
    if (element == nullptr || !element->IsActiveInHierarchy())
    {
        return std::nullopt;
    }
    return driver.ScreenCentre(name);
}

}

std::optional<bool> ParseHostWindowFlag(const std::vector<std::string>& args, std::size_t& i, HostWindowOptions& out,
                                        std::string& error)
{
    const std::string& flag = args[i];
    if (flag == "--window")
    {
        out.open = true;
        return true;
    }
    if (flag != "--width" && flag != "--height" && flag != "--screenshot")
    {
        return std::nullopt;
    }
    if (i + 1 >= args.size())
    {
        error = flag + " needs a value";
        return false;
    }
    // Leaves i on the value, not after it: with "--width" at index 0 and "540" at index 1, i ends
    // as 1.
    const std::string& value = args[++i];
    if (flag == "--screenshot")
    {
        if (value.empty())
        {
            error = "--screenshot needs a PNG file";
            return false;
        }
        out.screenshot = value;
        return true;
    }
    if (!ParseSize(value, flag == "--width" ? out.width : out.height))
    {
        error = flag + " needs a whole number of pixels from 1 to " + std::to_string(HostWindowOptions::MAX_SIZE);
        return false;
    }
    return true;
}

std::string HostWindowUsage()
{
    return "  --window         play in a desktop window in real time until it is closed (or --frames)\n"
           "  --width W, --height H  the window's size in pixels (default 540 x 960)\n"
           "  --screenshot FILE  draw in a hidden window and write frame --frames N as a PNG\n";
}

std::unique_ptr<HostWindow> HostWindow::Open(Platform::Application& app, const HostWindowOptions& options,
                                             std::string& error)
{
    Platform::WindowConfig config;
    config.title = "Gorsedale";
    config.width = options.width;
    config.height = options.height;
    // With --screenshot alone the window is still created, because the backend draws into its
    // context, but it stays hidden.
    config.hidden = !options.open;
    std::unique_ptr<Platform::GlWindow> window = Platform::GlWindow::Open(config, error);
    if (window == nullptr)
    {
        return nullptr;
    }
    // Comes after the window, whose context it uses. If it fails, returning destroys the local
    // window pointer and so closes the window again.
    std::unique_ptr<Platform::GlRenderBackend> backend = Platform::GlRenderBackend::Create(app, error);
    if (backend == nullptr)
    {
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<HostWindow>(new HostWindow(app, std::move(window), std::move(backend)));
}

HostWindow::HostWindow(Platform::Application& app, std::unique_ptr<Platform::GlWindow> window,
                       std::unique_ptr<Platform::GlRenderBackend> backend)
    : m_app(app), m_window(std::move(window)), m_backend(std::move(backend))
{
    // The drawable size is asked of the window instead of being taken from the options, since it
    // can differ from the requested size. The refresh rate and the dpi keep their present values.
    const glm::ivec2 size = m_window->DrawableSize();
    Platform::Screen& screen = m_app.Service<Platform::Screen>();
    screen.SetNativeResolution(Platform::Resolution{size.x, size.y, screen.CurrentResolution().refreshRate},
                               screen.Dpi());
    m_backend->SetScreenSize(size);
    // The render service gets a plain pointer while this object keeps the ownership, so the
    // destructor has to take it back.
    m_app.Service<Platform::RenderService>().SetBackend(m_backend.get());
}

HostWindow::~HostWindow()
{
    // Uninstalled first, so that the service is not left pointing at a destroyed backend.
    m_app.Service<Platform::RenderService>().SetBackend(nullptr);
    // The backend's objects belong to the window's context: they go first.
    m_backend.reset();
    m_window.reset();
}

glm::vec2 HostWindow::ThrottlePoint(Platform::Application& app)
{
    if (std::optional<glm::vec2> area = ShownCentre(app, TOUCH_AREA_NAME))
    {
        return *area;
    }
    const Platform::Screen& screen = app.Service<Platform::Screen>();
    // Half the screen size: 540 x 960 gives (270, 480).
    return glm::vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())) * 0.5f;
}

std::optional<glm::vec2> HostWindow::SteeringPoint(Platform::Application& app)
{
    return ShownCentre(app, SteeringWheel::OBJECT_NAME);
}

bool HostWindow::BeforeFrame()
{
    // Both points are set before the events are pumped, so that keys handled in this frame aim at
    // the current layout. An empty steering point tells the window that no wheel shows.
    m_window->SetThrottlePoint(ThrottlePoint(m_app));
    m_window->SetSteeringPoint(SteeringPoint(m_app));
    const bool open = m_window->PumpEvents(m_app, m_app.Service<Platform::InputService>());
    // Read after pumping, because the events may have resized the window.
    m_backend->SetScreenSize(m_window->DrawableSize());
    return open;
}

void HostWindow::AfterFrame()
{
    m_window->SwapBuffers();
}

double HostWindow::PaceFrame()
{
    const int32_t rate = m_app.TargetFrameRate();
    double now = MonotonicSeconds();
    if (m_lastFrameSeconds && rate > 0)
    {
        // At a rate of 60, a previous frame at 10.000 s is due again at about 10.0167 s; called at
        // 10.010 s, this sleeps for about 6.7 ms. The clock is read again afterwards because a
        // sleep can overrun. A rate of 0 or less skips the wait.
        const double due = *m_lastFrameSeconds + 1.0 / static_cast<double>(rate);
        if (now < due)
        {
            std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
            now = MonotonicSeconds();
        }
    }
    const double delta = m_lastFrameSeconds ? std::clamp(now - *m_lastFrameSeconds, 0.0, MAX_FRAME_SECONDS) : 0.0;
    // Stores the real time, not the clamped one: after a stall of 3 s the game gets 0.1 s and the
    // other 2.9 s are dropped, not carried into the next frame.
    m_lastFrameSeconds = now;
    return delta;
}

void HostWindow::Resize(glm::ivec2 size)
{
    m_window->Resize(m_app, size);
    // Uses the size the window really took, which need not be the one asked for.
    m_backend->SetScreenSize(m_window->DrawableSize());
}

std::vector<uint8_t> HostWindow::LastFrame(glm::ivec2& size) const
{
    size = m_backend->FrameSize();
    return m_backend->ReadScreen();
}

bool HostWindow::WriteScreenshot(const std::filesystem::path& file, std::string& error) const
{
    // Takes the size of the drawn frame rather than the screen size, so that it matches the pixels
    // ReadScreen returns.
    const glm::ivec2 size = m_backend->FrameSize();
    return Platform::WritePng(file, size.x, size.y, m_backend->ReadScreen(), error);
}

std::vector<std::string> HostWindow::SummaryLines() const
{
    const glm::ivec2 size = m_backend->ScreenSize();
    return {"window: " + std::to_string(size.x) + "x" + std::to_string(size.y),
            "window draw calls: " + std::to_string(m_backend->LastDrawCalls())};
}
