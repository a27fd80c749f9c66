#include "core/Input/BackKeyRelay.h"

#include "core/Events/CoreEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"

namespace QVCore::Input
{

BackKeyRelay* BackKeyRelay::Create()
{
    Platform::SceneObject* relayObject = Platform::SceneObject::Create(OBJECT_NAME);
    Platform::KeepAcrossLoads(relayObject);
    return relayObject->AddComponent<BackKeyRelay>();
}

void BackKeyRelay::OnFrame()
{
    // Polled rather than pushed from the input phase: the platform knows nothing of the framework's
    // events, and a component's frame hook already runs after the frame's input is sampled.
    if (Platform::Input::GetBackDown())
    {
        Events::CoreEvents::SendSystemBackPressedEvent();
    }
}

}
