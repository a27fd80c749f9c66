/*
 * Pairs one registration at the load gate with one unregistration at the first generated level,
 * with `m_done` as the latch between them.
 */
#include "game/Screens/FakeLoadingScreen.h"

#include "core/Access/GameCoreAccess.h"
#include "core/Zazoruze.h"
#include "game/Flow/GameplayEvents.h"
#include "platform/engine/SceneObject.h"

void FakeLoadingScreen::OnCreated()
{
    m_levelGenerated = GameplayEvents::LevelGeneratedEvent.Connect([this] { OnLevelGenerated(); });
    if (QVCore::GameCoreAccess* gameCore = QVCore::Zazoruze::GameCore())
    {
        gameCore->RegisterObject(Platform::Ref<Platform::Object>(this));
    }
}

void FakeLoadingScreen::OnLevelGenerated()
{
    // Later stages raise the event too; only the first one opens the gate.
    if (m_done)
    {
        return;
    }
    // Set before the calls below, so an event raised again from inside them returns at the check
    // above.
    m_done = true;
    m_levelGenerated.Disconnect();
    if (QVCore::GameCoreAccess* gameCore = QVCore::Zazoruze::GameCore())
    {
        gameCore->UnregisterObject(Platform::Ref<Platform::Object>(this));
    }
    Platform::Destroy(&Owner());
}

void FakeLoadingScreen::HandleDestroyed()
{
    m_levelGenerated.Disconnect();
}
