/*
 * Asks the scene manager whether a scene can load, rejecting empty names first.
 */
#include "gameplay/Levels/SceneReference.h"

#include "platform/engine/SceneManager.h"

namespace QVGameplay
{

bool SceneReference::Exists() const
{
    return !m_name.empty() && Platform::SceneManager::CanLoad(m_name);
}

}
