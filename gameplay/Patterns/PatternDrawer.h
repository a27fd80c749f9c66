#pragma once

#include <memory>
#include <string>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace QVGameplay
{

// Draws, before the first frame, each `POSITION` movement of its object as a two-point world line
// from its start to its end: in a copy of the line template (a resource path) when one is set,
// else in a new child "LineRender" with the material and width curve. Main thread only.
class PatternDrawer : public Platform::Component
{
public:
    void SetLineRenderTemplate(std::string templatePath) { m_lineRenderTemplate = std::move(templatePath); }
    void SetLineMaterial(std::shared_ptr<Platform::Material> material) { m_lineMat = std::move(material); }
    void SetLineCurve(Platform::AnimationCurve curve) { m_lineCurve = std::move(curve); }

    void OnStart() override;

private:
    std::string m_lineRenderTemplate;
    std::shared_ptr<Platform::Material> m_lineMat;
    Platform::AnimationCurve m_lineCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
};

}
