#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

// A UI element kept over a world object: its local position is the target's position through the
// main camera on the canvas (canvas units from the canvas centre) plus `m_offset`, with z 0. The
// canvas falls back to the root canvas of the framework's `ScreenManager` when first started; the
// position is set then and each frame while the target and the canvas exist and following is on.
// Main thread only.
class UIFollowWorldSpaceObject : public Platform::Component
{
public:
    // Scene data; the setters only store.
    void SetTarget(Platform::Transform* trans);
    void SetCanvas(Platform::Canvas* canvas) { m_canvas = canvas; }
    void SetFollow(bool follow) { m_follow = follow; }
    void SetOffset(glm::vec2 offset) { m_offset = offset; }

    // Places this object over the target now; nothing without a target or a canvas.
    void SetPosition();

    void OnStart() override;
    void OnFrame() override;

private:
    Platform::Ref<Platform::SceneObject> m_followTarget;
    Platform::Ref<Platform::Canvas> m_canvas;
    bool m_follow = true;
    glm::vec2 m_offset{0.0f};
};
