/*
 * Walks a single index through the child objects, where the index names the child to show next:
 * with two children, successive calls show the first, the second, then none.
 */
#include "vehicle/Cameras/DebugCameraManager.h"

#include "platform/engine/SceneObject.h"

void DebugCameraManager::CycleDebugCamera()
{
    const Platform::Transform& own = Owner().GetTransform();
    const auto count = static_cast<std::int32_t>(own.ChildCount());
    if (m_cameraIdx > 0 && m_cameraIdx - 1 < count)
    {
        own.Child(static_cast<std::size_t>(m_cameraIdx - 1))->Owner().SetActive(false);
    }
    if (m_cameraIdx < count)
    {
        own.Child(static_cast<std::size_t>(m_cameraIdx))->Owner().SetActive(true);
        ++m_cameraIdx;
    }
    else
    {
        m_cameraIdx = 0;
    }
}
