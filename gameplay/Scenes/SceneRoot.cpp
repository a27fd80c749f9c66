/*
 * Places a scene piece when it comes alive and offers small wrappers over the scene manager.
 * `OnCreated` takes direction and position from the `SceneHandler`, then registers, which hands
 * the handler the values for the next piece. The runtime points follow the object's rotation,
 * while the editor points ignore it.
 */
#include "gameplay/Scenes/SceneRoot.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/Scenes/SceneHandler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace QVGameplay
{

glm::vec3 SceneRoot::StartPoint() const
{
    return GetTransform().Rotation() * m_startPosition;
}

glm::vec3 SceneRoot::EndPoint() const
{
    return GetTransform().Rotation() * m_endPosition;
}

glm::vec3 SceneRoot::EndPointForward() const
{
    return GetTransform().Rotation() * m_endPointForward;
}

// Only shifted by the position, so it matches the runtime start only while the object is
// unrotated. The setter reverses the same shift.
glm::vec3 SceneRoot::StartPointEditor() const
{
    return GetTransform().Position() + m_startPosition;
}

void SceneRoot::SetStartPointEditor(const glm::vec3& world)
{
    m_startPosition = world - GetTransform().Position();
}

glm::vec3 SceneRoot::EndPointEditor() const
{
    return GetTransform().Position() + m_endPosition;
}

void SceneRoot::SetEndPointEditor(const glm::vec3& world)
{
    m_endPosition = world - GetTransform().Position();
}

void SceneRoot::OnCreated()
{
    // Without a handler the object stays where its scene put it.
    if (!SceneHandler::Exist())
    {
        return;
    }
    SceneHandler& handler = *SceneHandler::Instance();
    Platform::Transform& transform = GetTransform();
    if (handler.IsUsingOrientation())
    {
        transform.SetForward(handler.OrientationForNextRoot());
    }
    // Comes after the turn, because `StartPoint` uses the current rotation. With the next position
    // at z 30 and a start offset of -5 the object goes to z 35, which puts its start on 30.
    transform.SetPosition(handler.PositionForNextRoot() - StartPoint());
    // Comes last, as the handler reads the final position and rotation to find this root's end.
    handler.RegisterRoot(*this);
}

void SceneHelper::ReloadScene()
{
    const Platform::Scene active = Platform::SceneManager::GetActiveScene();
    if (active.IsValid())
    {
        Platform::SceneManager::LoadScene(active.Name(), Platform::LoadSceneMode::Single);
    }
}

bool SceneHelper::IsSceneValid(const std::string& m_name)
{
    return Platform::SceneManager::CanLoad(m_name);
}

bool SceneHelper::LoadSceneByName(const std::string& m_name, bool additive)
{
    if (!IsSceneValid(m_name))
    {
        return false;
    }
    return Platform::SceneManager::LoadScene(m_name, additive ? Platform::LoadSceneMode::Additive
                                                              : Platform::LoadSceneMode::Single);
}

bool SceneHelper::UnloadScene(const std::string& m_name)
{
    const Platform::Scene scene = Platform::SceneManager::GetSceneByName(m_name);
    // A scene that is known but not loaded yet is refused as well.
    if (!scene.IsValid() || !scene.IsLoaded())
    {
        return false;
    }
    return Platform::SceneManager::UnloadSceneAsync(scene) != nullptr;
}

}
