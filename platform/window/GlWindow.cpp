#include "platform/window/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/engine/Application.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"

namespace Platform {

namespace {

// Touch fingers take the ids after the mouse's finger 0.
constexpr int32_t FIRST_TOUCH_FINGER = 1;
constexpr int32_t LAST_TOUCH_FINGER = InputService::MAX_FINGERS - 1;
// How far the arrow keys drag the finger sideways, as a share of the drawable width: a little more
// than the drag that turns the wheel to its stop.
constexpr float KEY_STEERING_REACH = 0.35f;

}

struct GlWindow::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Native()
    {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // The video subsystem stays up for the process: quitting it unloads the GL driver, whose
        // own start-up allocations would then read as leaks, and a later window opens faster.
    }
};

std::unique_ptr<GlWindow> GlWindow::Open(const WindowConfig& config, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for a window: ") + SDL_GetError();
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    // Without a display SDL may fall back to drawing off-screen: fine for screenshots, but a person
    // asking for a window would see nothing while the game ran on.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!config.hidden && (driver == "offscreen" || driver == "dummy")) {
        error = "no display for a window (only the " + driver + " video driver)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    flags |= config.resizable ? SDL_WINDOW_RESIZABLE : 0;
    native->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(config.width, 1), std::max(config.height, 1), flags);
    if (native->window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    native->context = SDL_GL_CreateContext(native->window);
    if (native->context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Pacing is the host's: it sleeps to its target frame rate, so a swap never waits on the display.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<GlWindow>(new GlWindow(std::move(native)));
}

GlWindow::GlWindow(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

GlWindow::~GlWindow() = default;

glm::ivec2 GlWindow::DrawableSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_native->window, &width, &height);
    return {width, height};
}

glm::vec2 GlWindow::ToScreen(int32_t x, int32_t y) const
{
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(m_native->window, &windowWidth, &windowHeight);
    const glm::vec2 window(std::max(windowWidth, 1), std::max(windowHeight, 1));
    return {static_cast<float>(x) / window.x * m_screenSize.x,
            m_screenSize.y - static_cast<float>(y) / window.y * m_screenSize.y};
}

bool GlWindow::PumpEvents(Application& app, InputService& input)
{
    bool open = true;
    // Points go to the game in the pixels of the screen's current resolution, which a lower
    // quality may set below the window's.
    const Screen& screen = app.Service<Screen>();
    m_screenSize = glm::vec2(std::max(screen.Width(), 1), std::max(screen.Height(), 1));
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ApplyDrawableSize(app);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released in another window never reach this one.
                m_spaceDown = false;
                m_steerDirection = 0;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                if (m_keyFinger) {
                    // The mouse takes finger 0 over from the keys.
                    input.QueueUp(m_keyFinger->current, 0);
                    m_keyFinger.reset();
                }
                m_mouseDown = true;
                input.QueueDown(ToScreen(event.button.x, event.button.y), 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
                input.QueueMove(ToScreen(event.motion.x, event.motion.y), 0);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                input.QueueUp(ToScreen(event.button.x, event.button.y), 0);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 point(event.tfinger.x * m_screenSize.x, (1.0f - event.tfinger.y) * m_screenSize.y);
            const auto id = static_cast<int64_t>(event.tfinger.fingerId);
            auto known = std::find_if(m_touchFingers.begin(), m_touchFingers.end(),
                                      [id](const auto& entry) { return entry.first == id; });
            if (event.type == SDL_FINGERDOWN && known == m_touchFingers.end()) {
                for (int32_t finger = FIRST_TOUCH_FINGER; finger <= LAST_TOUCH_FINGER; ++finger) {
                    const bool taken = std::any_of(m_touchFingers.begin(), m_touchFingers.end(),
                                                   [finger](const auto& entry) { return entry.second == finger; });
                    if (!taken) {
                        m_touchFingers.emplace_back(id, finger);
                        input.QueueDown(point, finger);
                        break;
                    }
                }
            } else if (known != m_touchFingers.end()) {
                if (event.type == SDL_FINGERUP) {
                    input.QueueUp(point, known->second);
                    m_touchFingers.erase(known);
                } else {
                    input.QueueMove(point, known->second);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) {
                break;
            }
            switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
                input.QueueBack();
                break;
            case SDLK_p:
                app.SetPaused(!app.IsPaused());
                break;
            case SDLK_SPACE:
                m_spaceDown = true;
                break;
            case SDLK_LEFT:
                m_steerDirection = -1;
                break;
            case SDLK_RIGHT:
                m_steerDirection = 1;
                break;
            default:
                break;
            }
            break;
        case SDL_KEYUP:
            switch (event.key.keysym.sym) {
            case SDLK_SPACE:
                m_spaceDown = false;
                break;
            case SDLK_LEFT:
                m_steerDirection = m_steerDirection < 0 ? 0 : m_steerDirection;
                break;
            case SDLK_RIGHT:
                m_steerDirection = m_steerDirection > 0 ? 0 : m_steerDirection;
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    UpdateKeyFinger(input);
    return open;
}

void GlWindow::UpdateKeyFinger(InputService& input)
{
    // The game reads one finger for both: held is the throttle, a sideways drag from where it went
    // down turns the wheel. The keys play that finger, so they stand back while the mouse has it.
    const bool wanted = (m_spaceDown || m_steerDirection != 0) && !m_mouseDown;
    if (!wanted) {
        if (m_keyFinger) {
            input.QueueUp(m_keyFinger->current, 0);
            m_keyFinger.reset();
        }
        return;
    }
    if (!m_keyFinger) {
        // Steering first goes down on the wheel, throttle first on the throttle point.
        const std::optional<glm::vec2> anchor =
            m_steerDirection != 0 && m_steeringPoint ? m_steeringPoint : m_throttlePoint;
        if (!anchor) {
            return;
        }
        // The push follows from the next frame, as a finger goes down before it drags.
        m_keyFinger = KeyFinger{*anchor, *anchor};
        input.QueueDown(*anchor, 0);
        return;
    }
    const float reach = KEY_STEERING_REACH * m_screenSize.x;
    const glm::vec2 target = m_keyFinger->anchor + glm::vec2(reach * static_cast<float>(m_steerDirection), 0.0f);
    if (target != m_keyFinger->current) {
        m_keyFinger->current = target;
        input.QueueMove(target, 0);
    }
}

void GlWindow::ApplyDrawableSize(Application& app) const
{
    const glm::ivec2 size = DrawableSize();
    Screen& screen = app.Service<Screen>();
    if (screen.NativeResolution().width != size.x || screen.NativeResolution().height != size.y) {
        screen.SetNativeResolution(Resolution{size.x, size.y, screen.CurrentResolution().refreshRate}, screen.Dpi());
    }
}

void GlWindow::Resize(Application& app, glm::ivec2 size)
{
    SDL_SetWindowSize(m_native->window, std::max(size.x, 1), std::max(size.y, 1));
    ApplyDrawableSize(app);
}

void GlWindow::SwapBuffers()
{
    SDL_GL_SwapWindow(m_native->window);
}

std::vector<uint8_t> GlWindow::ReadPixels(glm::ivec2& size) const
{
    size = DrawableSize();
    std::vector<uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; images top to bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int32_t y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (size.y - 1 - y) * row);
    }
    return pixels;
}

}
