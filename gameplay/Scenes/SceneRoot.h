#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace QVGameplay
{

// The anchor of one piece of a scenario: start and end offsets and the end direction, in the root
// object's unrotated frame. When it comes alive beside a `SceneHandler` it turns (with the
// handler's orientation) and moves its object so that its start lands on the previous root's end,
// then registers; it places itself only then. Set the offsets before the object comes alive (a
// scene builder's objects come alive after the builder returns). Main thread only.
class SceneRoot : public Platform::Component
{
public:
    // The offsets turned by the object's current rotation.
    glm::vec3 StartPoint() const;
    glm::vec3 EndPoint() const;
    glm::vec3 EndPointForward() const;
    void SetStartPoint(const glm::vec3& offset) { m_startPosition = offset; }
    void SetEndPoint(const glm::vec3& offset) { m_endPosition = offset; }
    void SetEndPointForward(const glm::vec3& direction) { m_endPointForward = direction; }

    // The editor's handles: world positions of the raw (unturned) offsets.
    glm::vec3 StartPointEditor() const;
    void SetStartPointEditor(const glm::vec3& world);
    glm::vec3 EndPointEditor() const;
    void SetEndPointEditor(const glm::vec3& world);
    const glm::vec3& EndPointForwardEditor() const { return m_endPointForward; }
    void SetEndPointForwardEditor(const glm::vec3& direction) { m_endPointForward = direction; }

    void OnCreated() override;

private:
    glm::vec3 m_endPosition{0.0f};
    glm::vec3 m_startPosition{0.0f};
    glm::vec3 m_endPointForward{0.0f, 0.0f, 1.0f};
};

// Static scene helpers over the engine's scene manager.
class SceneHelper
{
public:
    SceneHelper() = delete;
    // Loads the active scene again by name, replacing the loaded scenes.
    static void ReloadScene();
    // False (and nothing loads) for a name the engine cannot load.
    static bool LoadSceneByName(const std::string& m_name, bool additive);
    static bool IsSceneValid(const std::string& m_name);
    // Starts unloading a loaded scene of that name; false when there is none.
    static bool UnloadScene(const std::string& m_name);
};

}
