#pragma once

#include <optional>

#include "platform/ui/Rect.h"

namespace Platform {

class Application;

// Insets from the screen's edges, pixels.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// The part of the screen clear of notches, rounded corners and system bars, in screen pixels with
// the origin at the bottom-left corner. The host reports it, either as a rectangle (kept as given,
// as a device may report odd values, not-a-number included) or as insets (which follow later
// resolution changes); until then it is the whole screen. Made through
// `Application::Service<SafeArea>()`. Main thread only.
class SafeArea {
public:
    explicit SafeArea(Application& app);

    Rect GetRect() const;
    void SetRect(const Rect& area);
    void SetInsets(const ScreenInsets& insets);
    // Back to the whole screen.
    void Clear();

    // The current application's safe area; an empty rectangle without an application.
    static Rect Current();

private:
    Application& m_app;
    std::optional<Rect> m_rect;
    std::optional<ScreenInsets> m_insets;
};

}
