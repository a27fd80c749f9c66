/*
 * Turns the start and end of each position movement on the object into a static line. `OnStart`
 * converts both points to world space, obtains a line renderer from the template or builds one,
 * and then hands it the points. This happens once, so a parent that moves afterwards does not take
 * the line with it.
 */
#include "gameplay/Patterns/PatternDrawer.h"

#include <vector>

#include "gameplay/Patterns/PatternMovement.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace QVGameplay
{

void PatternDrawer::OnStart()
{
    for (PatternMovement* movement : Owner().GetComponents<PatternMovement>())
    {
        if (movement->PatternType() != PatternMovement::TYPE::POSITION)
        {
            continue;
        }
        // The movement's positions are local to the moved transform's parent.
        const Platform::Transform* parent = movement->MovementTransform().Parent();
        auto world = [parent](const glm::vec3& local) {
            // Without a parent, local and world coordinates are the same, so the point passes
            // through unchanged.
            return parent != nullptr ? parent->TransformPoint(local) : local;
        };
        const std::vector<glm::vec3> points = {world(movement->Initial()), world(movement->End())};

        Platform::LineRenderer* line = nullptr;
        if (!m_lineRenderTemplate.empty())
        {
            Platform::SceneObject* copy = Platform::Resources::Instantiate(m_lineRenderTemplate, &Owner());
            // The line stays null when the template gives no copy or the copy holds no line
            // renderer; nothing is then drawn for this movement and the loop goes on to the next.
            line = copy != nullptr ? copy->GetComponentInChildren<Platform::LineRenderer>(true) : nullptr;
        }
        else
        {
            Platform::SceneObject* child = Platform::SceneObject::Create("LineRender");
            child->SetParent(&Owner(), false);
            line = child->AddComponent<Platform::LineRenderer>();
            if (m_lineMat)
            {
                line->SetSharedMaterial(m_lineMat);
            }
            line->SetWidthCurve(m_lineCurve);
        }
        if (line != nullptr)
        {
            // The points are already in world space; drawn as local ones they would be moved a
            // second time by the owner's transform.
            line->SetUseWorldSpace(true);
            line->SetPositionCount(2);
            line->SetPositions(points);
        }
    }
}

}
