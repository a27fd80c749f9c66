/*
 * Turns the screen's size and density into the scale factor and reference pixels per unit of the
 * canvas on the same object. A setter stores its value and calls ApplyToCanvas, which hands over
 * no numbers: it makes the canvas run UpdateRootPose, and that calls back into the two Compute
 * methods. The canvas does so only while the scaler is enabled and the canvas is a root one on the
 * screen.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace Platform {

namespace {

// Setters pass the current value as the fallback, so a zero, negative or non-finite input changes
// nothing. This also keeps the values that the Compute methods divide by above 0.
float Positive(float value, float fallback)
{
    return std::isfinite(value) && value > 0.0f ? value : fallback;
}

}

void CanvasScaler::ApplyToCanvas()
{
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->UpdateRootPose();
    }
}

void CanvasScaler::OnDisabled()
{
    if (Canvas* canvas = GetComponent<Canvas>()) {
        // Both numbers are the ones a new canvas starts with.
        canvas->SetReferencePixelsPerUnit(100.0f);
        canvas->SetScaleFactor(1.0f);
    }
}

void CanvasScaler::SetScaleMode(CanvasScaleMode mode)
{
    m_scaleMode = mode;
    ApplyToCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode)
{
    m_screenMatchMode = mode;
    ApplyToCanvas();
}

void CanvasScaler::SetPhysicalUnit(PhysicalUnit unit)
{
    m_physicalUnit = unit;
    ApplyToCanvas();
}

void CanvasScaler::SetScaleFactor(float factor)
{
    m_scaleFactor = Positive(factor, m_scaleFactor);
    ApplyToCanvas();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution)
{
    // Each axis is checked alone: setting (0, 1080) over 800 by 600 gives 800 by 1080.
    m_referenceResolution = glm::vec2(Positive(resolution.x, m_referenceResolution.x),
                                      Positive(resolution.y, m_referenceResolution.y));
    ApplyToCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    if (std::isfinite(match)) {
        m_matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
        ApplyToCanvas();
    }
}

void CanvasScaler::SetFallbackScreenDpi(float dpi)
{
    m_fallbackScreenDpi = Positive(dpi, m_fallbackScreenDpi);
    ApplyToCanvas();
}

void CanvasScaler::SetDefaultSpriteDpi(float dpi)
{
    m_defaultSpriteDpi = Positive(dpi, m_defaultSpriteDpi);
    ApplyToCanvas();
}

void CanvasScaler::SetReferencePixelsPerUnit(float pixelsPerUnit)
{
    m_referencePixelsPerUnit = Positive(pixelsPerUnit, m_referencePixelsPerUnit);
    ApplyToCanvas();
}

float CanvasScaler::PhysicalUnitsPerInch() const
{
    switch (m_physicalUnit) {
    case PhysicalUnit::Centimeters:
        return 2.54f;
    case PhysicalUnit::Millimeters:
        return 25.4f;
    case PhysicalUnit::Inches:
        return 1.0f;
    case PhysicalUnit::Points:
        return 72.0f;
    case PhysicalUnit::Picas:
        return 6.0f;
    }
    // Reached only by a value outside the enum, which is treated as Points.
    return 72.0f;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize, float dpi) const
{
    switch (m_scaleMode) {
    case CanvasScaleMode::ConstantPixelSize:
        return m_scaleFactor;
    case CanvasScaleMode::ScaleWithScreenSize: {
        // Written as negated comparisons so that NaN is caught as well as zero and negative sizes,
        // for which the logarithms below have no finite result.
        if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) {
            return 1.0f;
        }
        const float widthRatio = screenSize.x / m_referenceResolution.x;
        const float heightRatio = screenSize.y / m_referenceResolution.y;
        switch (m_screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending the logarithms keeps the result symmetric: a screen twice as wide and half
            // as high as the reference at match 0.5 gets a factor of 1, not 1.25.
            const float logWidth = std::log2(widthRatio);
            const float logHeight = std::log2(heightRatio);
            // A 1600 by 600 screen against 800 by 600 has ratios 2 and 1: match 0 gives 2, match 1
            // gives 1, and match 0.5 gives about 1.41.
            return std::exp2(logWidth + (logHeight - logWidth) * m_matchWidthOrHeight);
        }
        case ScreenMatchMode::Expand:
            // For that same screen the smaller ratio, 1, makes the canvas 1600 by 600 units, while
            // Shrink's larger ratio, 2, makes it 800 by 300.
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        }
        return 1.0f;
    }
    case CanvasScaleMode::ConstantPhysicalSize: {
        const float screenDpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : m_fallbackScreenDpi;
        // At 96 dots per inch, Points gives 96 / 72, about 1.33 pixels per unit, so 72 units span
        // one inch.
        return screenDpi / PhysicalUnitsPerInch();
    }
    }
    return 1.0f;
}

float CanvasScaler::ComputeReferencePixelsPerUnit() const
{
    if (m_scaleMode == CanvasScaleMode::ConstantPhysicalSize) {
        // With the default settings and Points this is 100 * 72 / 96 = 75.
        return m_referencePixelsPerUnit * PhysicalUnitsPerInch() / m_defaultSpriteDpi;
    }
    return m_referencePixelsPerUnit;
}

}
