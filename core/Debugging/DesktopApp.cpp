/*
 * Requests the component's own destruction from within its creation callback.
 */
#include "core/Debugging/DesktopApp.h"

#include "platform/engine/SceneObject.h"

namespace QVCore::Debugging
{

void DesktopApp::OnCreated()
{
    Platform::Destroy(this);
}

}
