/*
 * Ties the completion event to the visibility of a screen object, and reloads the active scene
 * from that screen's button handler.
 */
#include "game/Capture/CPICanvas.h"

#include "game/Capture/CPICompletedEvent.h"
#include "platform/engine/SceneManager.h"

void CPICanvas::OnCreated()
{
    if (Platform::SceneObject* screen = m_levelCompleteScreen.Get())
    {
        screen->SetActive(false);
    }
    Platform::Ref<CPICanvas> self(this);
    m_completed = CPICompletedEvent::CPILevelComplete.Connect([self] {
        CPICanvas* canvas = self.Get();
        // Either the canvas or its screen can be gone when the event arrives, so both are checked.
        if (Platform::SceneObject* screen = canvas != nullptr ? canvas->m_levelCompleteScreen.Get() : nullptr)
        {
            screen->SetActive(true);
        }
    });
}

void CPILevelCompleteScreen::PressedContinue()
{
    Platform::SceneManager::LoadScene(Platform::SceneManager::GetActiveScene().Name(), Platform::LoadSceneMode::Single);
}
