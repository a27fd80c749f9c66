/*
 * Starts a frame-counted wait whose callback activates the target through a captured handle, doing
 * nothing if that is empty.
 */
#include "game/HUD/DelayedObjectEnabler.h"

#include "gameplay/Tween/CoroutineUtils.h"

void DelayedObjectEnabler::OnCreated()
{
    StartRoutine(QVGameplay::CoroutineUtils::WaitFrames(m_delayFrames, [target = m_objectToEnable] {
        if (Platform::SceneObject* object = target.Get())
        {
            object->SetActive(true);
        }
    }));
}
