/*
 * Fits a root screen canvas to the screen and works out which canvas a nested one sorts with.
 * Enabling registers the canvas with CanvasService and subscribes it to resolution changes; those
 * changes, like the render mode and scale factor setters, lead to UpdateRootPose. That method
 * first takes the scale from an enabled CanvasScaler on the same object, if there is one, then
 * writes the transform and the rectangle. Without a current application it does nothing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/SortingLayers.h"

namespace Platform {

namespace {

// Lower limit for a scaler's result and for a parent scale that may be divided by.
constexpr float MINIMUM_SCALE = 1e-4f;

}

Canvas::Canvas() : UiBehaviour(UiKind::Canvas)
{
    RectangleTransform::Ensure(Owner());
}

std::string Canvas::SortingLayerName() const
{
    return SortingLayers::IdToName(m_sortingLayerId);
}

bool Canvas::SetSortingLayerName(const std::string& name)
{
    Application* app = Application::Current();
    if (app == nullptr) {
        return false;
    }
    const int32_t id = app->Service<SortingLayers>().IdOf(name);
    if (id < 0) {
        return false;
    }
    m_sortingLayerId = id;
    return true;
}

int32_t Canvas::SortingLayerValue() const
{
    return SortingLayers::GetLayerValueFromId(m_sortingLayerId);
}

// Switching to WorldSpace leaves the rectangle as it was last driven, because UpdateRootPose then
// returns early.
void Canvas::SetRenderMode(CanvasRenderMode mode)
{
    m_renderMode = mode;
    UpdateRootPose();
}

void Canvas::SetScaleFactor(float factor)
{
    // A zero factor would break the division in UpdateRootPose. On a root screen canvas with an
    // enabled scaler, the value stored here is replaced at once by the scaler's.
    if (std::isfinite(factor) && factor > 0.0f) {
        m_scaleFactor = factor;
        UpdateRootPose();
    }
}

void Canvas::SetReferencePixelsPerUnit(float pixelsPerUnit)
{
    if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f) {
        m_referencePixelsPerUnit = pixelsPerUnit;
    }
}

bool Canvas::IsRootCanvas() const
{
    const SceneObject* parent = Owner().Parent();
    // The search starts at the parent, so the canvas doesn't find itself.
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (SceneObject* object = Owner().Parent(); object != nullptr; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            // Keeps climbing after a match, so the last canvas found is the outermost.
            root = canvas;
        }
    }
    return root;
}

Canvas* Canvas::SortingCanvas()
{
    Canvas* canvas = this;
    // Climbs one canvas at a time. With a root A, a nested B that overrides sorting and a plain C
    // inside B, C resolves to B and never reaches A.
    while (!canvas->m_overrideSorting) {
        SceneObject* parent = canvas->Owner().Parent();
        Canvas* above = parent != nullptr ? parent->GetComponentInParent<Canvas>(true) : nullptr;
        if (above == nullptr) {
            break;
        }
        canvas = above;
    }
    return canvas;
}

bool Canvas::DrivesRootRectangle() const
{
    return m_renderMode != CanvasRenderMode::WorldSpace && IsRootCanvas();
}

Rect Canvas::PixelRect()
{
    return GetRectangleTransform().WorldRect();
}

RectangleTransform& Canvas::GetRectangleTransform() const
{
    return RectangleTransform::Ensure(Owner());
}

void Canvas::UpdateRootPose()
{
    Application* app = Application::Current();
    if (app == nullptr || !DrivesRootRectangle()) {
        return;
    }
    const Screen& screen = app->Service<Screen>();
    const glm::vec2 pixels(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsEnabled()) {
        // Assigns the field directly: SetScaleFactor calls this method and would recurse without
        // end.
        m_scaleFactor = std::max(scaler->ComputeScaleFactor(pixels, screen.Dpi()), MINIMUM_SCALE);
        m_referencePixelsPerUnit = scaler->ComputeReferencePixelsPerUnit();
    }

    Transform& transform = GetTransform();
    transform.SetPosition(glm::vec3(pixels * 0.5f, 0.0f));
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec3 parentScale(1.0f);
    if (const SceneObject* parent = Owner().Parent()) {
        parentScale = parent->GetTransform().LossyScale();
    }
    // Cancels the parent's scale so that the world scale comes out as the factor: factor 2 under a
    // parent scaled by 4 gives a local scale of 0.5. A parent scale near zero is ignored rather
    // than divided by.
    auto divide = [](float scale, float parent) { return std::abs(parent) > MINIMUM_SCALE ? scale / parent : scale; };
    transform.SetLocalScale(glm::vec3(divide(m_scaleFactor, parentScale.x), divide(m_scaleFactor, parentScale.y),
                                      divide(m_scaleFactor, parentScale.z)));
    // A 1920 by 1080 screen at factor 2 gets a rectangle of 960 by 540 units, which the scale set
    // above brings back to full screen size.
    GetRectangleTransform().DriveAsRoot(pixels / m_scaleFactor);
}

void Canvas::ForceUpdateCanvases()
{
    if (Application* app = Application::Current()) {
        app->Service<CanvasService>().UpdateCanvases();
    }
}

void Canvas::OnEnabled()
{
    Application* app = Application::Current();
    if (app == nullptr) {
        return;
    }
    app->Service<CanvasService>().Register(*this);
    // The result is unused; the request itself brings the event system into being.
    app->Service<EventSystem>();
    // Keeps a repeated enable from subscribing twice.
    if (!m_resolutionChanged.IsConnected()) {
        m_resolutionChanged =
            app->Service<Screen>().ResolutionChanged().Connect([this](const Resolution&) { UpdateRootPose(); });
    }
    // The subscription covers only later changes, so the current screen size is applied here.
    UpdateRootPose();
}

void Canvas::OnDisabled()
{
    if (Application* app = Application::Current()) {
        if (CanvasService* canvases = app->FindService<CanvasService>()) {
            canvases->Unregister(*this);
        }
    }
    // Runs even without an application, since the handler holds a pointer to this canvas.
    m_resolutionChanged.Disconnect();
}

}
