#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

// Colours an editor uses to draw an agent's path and target; it draws nothing in the game.
class NavMeshAgentDebug : public Platform::Component
{
public:
    glm::vec4 m_pathColour{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 m_targetPoscolor{0.0f, 1.0f, 0.0f, 0.5f};
    bool m_showEndPos = true;
};
