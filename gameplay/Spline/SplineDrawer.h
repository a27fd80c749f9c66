#pragma once

#include <memory>
#include <string>

#include "gameplay/Spline/Spline.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace QVGameplay
{

// Draws a spline as a line of floor(accuracy) + 1 world points, made before the first frame: in a
// copy of the line template (a resource path) when one is set, else in a new child "LineRender"
// with the material and the width curve. With `m_updateInRealtime` the line follows the spline at
// every physics step. Without a spline it reports "Spline is null" and draws nothing. Main thread
// only.
class SplineDrawer : public Platform::Component
{
public:
    void SetSpline(Spline* spline) { m_spline = spline; }
    void SetUpdateInRealtime(bool update) { m_updateInRealtime = update; }
    void SetLineRenderTemplate(std::string templatePath) { m_lineRenderTemplate = std::move(templatePath); }
    void SetLineMaterial(std::shared_ptr<Platform::Material> material) { m_lineMat = std::move(material); }
    void SetLineCurve(Platform::AnimationCurve curve) { m_lineCurve = std::move(curve); }
    // Segments of the drawn line; negative draws no point.
    void SetAccuracy(float accuracy) { m_accuracy = accuracy; }

    Platform::LineRenderer* LineRender() const { return m_lr.Get(); }
    // Fills the line in use from the current spline.
    void AddPointsSpline();

    void OnStart() override;
    void OnFixedStep() override;

private:
    bool m_updateInRealtime = false;
    Platform::Ref<Spline> m_spline;
    std::string m_lineRenderTemplate;
    std::shared_ptr<Platform::Material> m_lineMat;
    Platform::AnimationCurve m_lineCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_accuracy = 100.0f;
    Platform::Ref<Platform::LineRenderer> m_lr;
};

}
