/*
 * Keeps a list of objects the loading screen waits for and closes the screen once that list is
 * empty. Adding an object does not run the completion check, but every unregister does while the
 * gate is closed. Opening marks the gate first, then drops the screen, raises the closed event and
 * destroys the gate's own object.
 */
#include "core/GameCore/LoadGame/QVLoadManager.h"

#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/Interface/GameCoreInterface.h"
#include "platform/engine/Resources.h"

#include <algorithm>

namespace QVGameCore::LoadGame
{

void QVLoadManager::Initialise(const Interface::GameCoreInterface* gameCoreInterface, Platform::SceneObject* canvas)
{
    if (gameCoreInterface == nullptr || canvas == nullptr)
    {
        return;
    }
    const std::string& loadingScreenTemplate = gameCoreInterface->GetLoadingScreenTemplate();
    if (loadingScreenTemplate.empty() || !Platform::Resources::HasTemplate(loadingScreenTemplate))
    {
        return;
    }
    m_loadScreen = Platform::Resources::Instantiate(loadingScreenTemplate, canvas);
}

void QVLoadManager::AddObject(Platform::Ref<Platform::Object> object)
{
    if (m_opened || object.Id().IsNull())
    {
        return;
    }
    const bool registered = std::ranges::any_of(
        m_objectsRegistered, [&object](const Platform::Ref<Platform::Object>& entry) { return entry.Id() == object.Id(); });
    if (!registered)
    {
        m_objectsRegistered.push_back(object);
    }
}

void QVLoadManager::UnregisterObject(Platform::Ref<Platform::Object> object)
{
    if (m_opened)
    {
        return;
    }
    std::erase_if(m_objectsRegistered,
                  [&object](const Platform::Ref<Platform::Object>& entry) { return entry.Id() == object.Id(); });
    // Runs even when nothing was erased, so unregistering an unknown object while the list is
    // empty opens the gate.
    CheckIfAllObjectsDone();
}

void QVLoadManager::CheckIfAllObjectsDone()
{
    if (m_opened || !m_objectsRegistered.empty())
    {
        return;
    }
    // Set before the event goes out, so a listener that registers or unregisters during it returns
    // early instead of opening the gate twice.
    m_opened = true;
    Platform::Destroy(m_loadScreen);
    m_loadScreen.Reset();
    Events::QVLoadEvents::SendLoadScreenClosedEvent();
    Platform::Destroy(&Owner());
}

}
