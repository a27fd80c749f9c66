#pragma once

#include <utility>

#include "core/GDPR/PopUpGDPR.h"
#include "core/Quorvin.h"
#include "game/PopUps/PopUpLastChanceTemplates.h"
#include "game/Screens/CompleteScreenBase.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"

namespace GameManagerTest
{

// The main scene with the real result screens and failure offers over the rig's stand-ins, loaded
// to the start screen with the consent question of a first start out of the way, and a driver that
// presses its buttons.
class MainSceneResultsRig
{
public:
    explicit MainSceneResultsRig(MainSceneRig::Options options)
        : m_rig(std::move(options)), m_driver(m_rig.App().App(), FRAME_SECONDS)
    {
        // Over the rig's stand-ins, as the main scene registers them.
        PopUpLastChanceTemplates::Register();
        CompleteScreenBase::RegisterTemplates();
        m_rig.LoadToStartScreen();
        Quorvin::GetGameSettings()->gdpr->enabled = false;
        for (auto* consent : Platform::SceneManager::FindAll<QVGDPR::UI::PopUpGDPR>())
        {
            Platform::DestroyNow(&consent->Owner());
        }
    }

    ~MainSceneResultsRig()
    {
        // A press may leave a video awaited with the game frozen.
        Platform::Time::SetTimeScale(1.0f);
    }

    MainSceneResultsRig(const MainSceneResultsRig&) = delete;
    MainSceneResultsRig& operator=(const MainSceneResultsRig&) = delete;

    MainSceneRig& Rig() { return m_rig; }
    Platform::UiDriver& Driver() { return m_driver; }
    const Platform::UiDriver& Driver() const { return m_driver; }
    Platform::UiDriver::PressResult Press(const char* name) { return m_driver.PressByName(name); }
    bool Shown(const char* name) const
    {
        const Platform::SceneObject* object = m_driver.FindElement(name);
        return object != nullptr && object->IsActiveInHierarchy();
    }

private:
    MainSceneRig m_rig;
    Platform::UiDriver m_driver;
};

}
