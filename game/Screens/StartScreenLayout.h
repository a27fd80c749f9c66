#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

// Keeps the start screen's content, the object it is on and its children, inside the screen's safe
// area whatever the window's shape. The content was laid out around its centre in a box of the
// design size (canvas units); the object's rectangle is made the safe area (within its parent's
// rectangle) and scaled down evenly, never up, until the design box fits it, so a window shorter
// or wider than a phone held upright shows the whole screen, smaller, in its middle. On a screen of
// the design's shape with no unsafe bands nothing moves.
//
// Fitted when started and, from its late hook, whenever the safe area or the parent's rectangle on
// the screen changes (a resize reaches the canvas one frame later, and so the fit). Assumes its
// parent is neither rotated nor stretched unevenly. Main thread only.
class StartScreenLayout : public Platform::Component
{
public:
    // The content object's name under the screen's root.
    static constexpr const char* CONTENT_NAME = "Content";
    static constexpr glm::vec2 DESIGN_SIZE{1080.0f, 1920.0f};
    // Below this the content would be unreadable; a screen that small overflows instead.
    static constexpr float MINIMUM_SCALE = 0.05f;

    // Places a freshly made content object as the design lays it out: centred, the design size,
    // unscaled, so that it is right before the first fit.
    static void PlaceAtDesign(Platform::SceneObject& content);

    // Fits the content to the current safe area now.
    void Fit();

    void OnStart() override { Fit(); }
    void OnLateFrame() override;

private:
    struct FitInputs
    {
        Platform::Rect safeArea;    // screen pixels
        Platform::Rect parentArea;  // the parent's rectangle, screen pixels
        float parentScale = 0.0f;   // screen pixels per canvas unit of the parent

        bool operator==(const FitInputs&) const = default;
    };
    std::optional<FitInputs> CurrentInputs() const;

    std::optional<FitInputs> m_fitted;
};
