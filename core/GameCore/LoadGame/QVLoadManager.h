#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVGameCore::Interface
{
class GameCoreInterface;
}

namespace QVGameCore::LoadGame
{

// The load gate: keeps the loading screen up over the framework canvas until every object that
// registered has unregistered. It opens once: the loading screen's object is destroyed,
// `QVLoadEvents.LoadScreenClosedEvent` is raised, and the gate's own scene object (which also
// carries `QVLoadGameSettings`) is destroyed at the end of the frame. After that, registering and
// unregistering do nothing. Registered objects are held by checked handle and compared by
// identity; a registered object that is destroyed without unregistering keeps the gate closed.
//
// Lives on the scene object "QVLoadManager" made by the start-up component, reached through
// `Zazoruze.GameCore`. Main thread only.
class QVLoadManager : public Platform::Component
{
public:
    // Makes the loading screen as a copy of the interface's template under the canvas object when
    // both exist; otherwise the gate works without a screen. Both are used only during the call.
    void Initialise(const Interface::GameCoreInterface* gameCoreInterface, Platform::SceneObject* canvas);

    // Appends the object unless it is already registered; an empty handle is ignored.
    void AddObject(Platform::Ref<Platform::Object> object);
    // Removes the object when registered; then, in every case, runs the completion check.
    void UnregisterObject(Platform::Ref<Platform::Object> object);
    // Opens the gate when no object is registered any more.
    void CheckIfAllObjectsDone();

    const std::vector<Platform::Ref<Platform::Object>>& GetRegisteredObjects() const { return m_objectsRegistered; }
    // The loading screen's object; empty when none was made or the gate has opened.
    Platform::Ref<Platform::SceneObject> GetLoadScreen() const { return m_loadScreen; }
    bool HasOpened() const { return m_opened; }

private:
    std::vector<Platform::Ref<Platform::Object>> m_objectsRegistered;
    Platform::Ref<Platform::SceneObject> m_loadScreen;
    // The gate's object stays alive until the end of the frame it opened in; this keeps a second
    // unregister in that frame from raising the closed event again.
    bool m_opened = false;
};

}
