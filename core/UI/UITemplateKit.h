#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Platform
{
class SceneObject;
}

namespace QVCore::UI
{

class UIAnimator;

// What a label says, which decides its type size and where the text sits in its rectangle.
enum class TextRole : uint8_t
{
    Title,     // a screen's or pop-up's heading: one large line, centred
    Caption,   // a button's caption: one line, centred in the button
    Value,     // a short figure or name (a level, a price, a distance): one line, centred
    Body,      // sentences: wrapped at the rectangle's width, centred
    Hint,      // a small note under or beside something: wrapped, centred
    RowLabel,  // names the control to its right: one line, against the left edge
};

// Building blocks for template builders of the framework's pop-ups and screens. Positions and
// sizes are canvas units relative to the parent's centre. Every call runs inside a builder, before
// the objects come alive. Main thread only.
class UITemplateKit
{
public:
    // Seconds of the pop-ups' "Intro" and "Outro" states, played in unscaled time.
    static constexpr float POPUP_TRANSITION_SECONDS = 0.25f;
    // Seconds of the toggles' slide states.
    static constexpr float TOGGLE_SLIDE_SECONDS = 0.15f;
    static constexpr Platform::Colour DIM_COLOUR{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr Platform::Colour PANEL_COLOUR{0.12f, 0.14f, 0.18f, 1.0f};
    static constexpr Platform::Colour BUTTON_COLOUR{0.95f, 0.62f, 0.12f, 1.0f};

    using Role = TextRole;

    UITemplateKit() = delete;

    // Anchors the object's rectangle to its parent's corners with no offsets.
    static void StretchOverParent(Platform::SceneObject& object);
    // A full-size dimmed image that takes every touch, so nothing behind the pop-up can be pressed.
    static Platform::Image* MakeBlocker(Platform::SceneObject& parent, const std::string& name = "Background");
    static Platform::Image* MakeImage(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                      glm::vec2 size, Platform::Colour colour = PANEL_COLOUR);
    // A label that takes no touches, styled for its role (see `StyleText`).
    static Platform::TextLabel* MakeLabel(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                          glm::vec2 size, std::string text, TextRole role = TextRole::Body);
    // Gives the label the alignment of its role and the largest type size (points, canvas units)
    // of its role that fits `size` (canvas units): one line of a one-line role fits the height and,
    // with `text` or a typical text of the role when it is set later, the width; wrapped roles fit
    // one line in the height. Always at least 1.
    static void StyleText(Platform::TextLabel& label, TextRole role, glm::vec2 size, std::string_view text);
    // An image with a button and a label child captioned with `text`; `onClick` is bound to the button.
    static Platform::Button* MakeButton(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                        glm::vec2 size, std::string text, std::function<void()> onClick);
    // An animator on the object with the given states (the first is the default), and the
    // `UIAnimator` over it listing them. Unscaled time, so it plays over a paused game.
    static UIAnimator* AddAnimator(Platform::SceneObject& object, const std::vector<std::string>& states,
                                   const std::vector<float>& lengthsSeconds);
    // "Intro" (the default) and "Outro".
    static UIAnimator* AddPopUpAnimator(Platform::SceneObject& object);
    // "On" (the default), "Off", "SlideOn" and "SlideOff".
    static UIAnimator* AddToggleAnimator(Platform::SceneObject& object);
};

}
