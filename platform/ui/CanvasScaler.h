#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/ui/UiBehaviour.h"

namespace Platform {

enum class CanvasScaleMode : uint8_t {
    ConstantPixelSize,     // a fixed scale factor
    ScaleWithScreenSize,   // the reference resolution is fitted to the screen
    ConstantPhysicalSize,  // one canvas unit is one physical unit on the screen
};

enum class ScreenMatchMode : uint8_t {
    MatchWidthOrHeight,  // blend (in log space) between fitting the width and fitting the height
    Expand,              // the canvas is at least the reference resolution in both directions
    Shrink,              // the canvas is at most the reference resolution in both directions
};

enum class PhysicalUnit : uint8_t {
    Centimeters,
    Millimeters,
    Inches,
    Points,
    Picas,
};

// Decides the scale factor (screen pixels per canvas unit) of the root canvas on the same object;
// every change of a setting reaches the canvas at once. Main thread only.
class CanvasScaler final : public UiBehaviour {
public:
    CanvasScaler() : UiBehaviour(UiKind::Other) {}

    CanvasScaleMode ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);

    // ConstantPixelSize: the factor itself, kept above 0.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);

    // ScaleWithScreenSize: the resolution the layout was designed for, pixels (each above 0).
    glm::vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 fits the width, 1 the height; kept within [0, 1].
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    // ConstantPhysicalSize: the unit, and the dots per inch assumed when the screen reports none.
    PhysicalUnit GetPhysicalUnit() const { return m_physicalUnit; }
    void SetPhysicalUnit(PhysicalUnit unit);
    float FallbackScreenDpi() const { return m_fallbackScreenDpi; }
    void SetFallbackScreenDpi(float dpi);
    // Dots per inch of sprite artwork, for the pixels-per-unit handed to the canvas.
    float DefaultSpriteDpi() const { return m_defaultSpriteDpi; }
    void SetDefaultSpriteDpi(float dpi);

    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixelsPerUnit);

    // The scale factor for a screen of that size (pixels) and density (dots per inch, 0 = unknown).
    float ComputeScaleFactor(glm::vec2 screenSize, float dpi) const;
    // The canvas's reference pixels per unit under the current mode.
    float ComputeReferencePixelsPerUnit() const;

    void OnEnabled() override { ApplyToCanvas(); }
    // Without the scaler the canvas goes back to one pixel per unit.
    void OnDisabled() override;

private:
    float PhysicalUnitsPerInch() const;
    void ApplyToCanvas();

    CanvasScaleMode m_scaleMode = CanvasScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    glm::vec2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    PhysicalUnit m_physicalUnit = PhysicalUnit::Points;
    float m_fallbackScreenDpi = 96.0f;
    float m_defaultSpriteDpi = 96.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

}
