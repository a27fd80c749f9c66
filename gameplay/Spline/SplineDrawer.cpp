/*
 * Samples a spline into world points and passes them to a line renderer. OnStart obtains the
 * renderer, from a template copy or a new child, and fills it; fixed steps can refill it through
 * AddPointsSpline, which does nothing until both renderer and spline exist.
 */
#include "gameplay/Spline/SplineDrawer.h"

#include <vector>

#include "gameplay/Spline/SplinePlacer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

void SplineDrawer::OnStart()
{
    if (!m_spline)
    {
        Platform::Application::Current()->ReportError("Spline is null (" + Owner().Name() + ")");
        return;
    }
    if (!m_lineRenderTemplate.empty())
    {
        Platform::SceneObject* copy = Platform::Resources::Instantiate(m_lineRenderTemplate, &Owner());
        m_lr = copy != nullptr ? copy->GetComponentInChildren<Platform::LineRenderer>(true) : nullptr;
        if (m_lr)
        {
            AddPointsSpline();
        }
        // Returns before the material and width curve are applied, so a template keeps its own.
        return;
    }
    Platform::SceneObject* line = Platform::SceneObject::Create("LineRender");
    line->SetParent(&Owner(), false);
    Platform::LineRenderer* renderer = line->AddComponent<Platform::LineRenderer>();
    m_lr = renderer;
    AddPointsSpline();
    if (m_lineMat)
    {
        renderer->SetSharedMaterial(m_lineMat);
    }
    renderer->SetWidthCurve(m_lineCurve);
}

void SplineDrawer::OnFixedStep()
{
    if (m_updateInRealtime)
    {
        AddPointsSpline();
    }
}

void SplineDrawer::AddPointsSpline()
{
    Platform::LineRenderer* renderer = m_lr.Get();
    const Spline* spline = m_spline.Get();
    if (renderer == nullptr || spline == nullptr)
    {
        return;
    }
    std::vector<glm::vec3> points;
    float t = 0.0f;
    const float step = 1.0f / m_accuracy;
    // An accuracy of 2.5 gives a step of 0.4 and points at t = 0, 0.4 and 0.8; 0 gives the start
    // point only.
    for (int i = 0; static_cast<float>(i) <= m_accuracy; ++i)
    {
        points.push_back(SplineWorldPoint(*spline, t));
        t += step;
    }
    // The points are already in world space, so the child's transform must not be applied again.
    renderer->SetUseWorldSpace(true);
    renderer->SetPositionCount(static_cast<int>(points.size()));
    renderer->SetPositions(points);
}

}
