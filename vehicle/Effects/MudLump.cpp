/*
 * Reset arms the hop and picks a tumble; OnFrame then advances the timer and sets the visible
 * child's height until the hop is over. m_moving links the two: OnFrame does nothing before the
 * first Reset or after the end.
 */
#include "vehicle/Effects/MudLump.h"

#include "core/Utils/ListExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void MudLump::Reset()
{
    using QVCore::Utils::ListExtensions;
    m_moving = true;
    m_animTimer = 0.0f;
    if (Platform::SceneObject* visible = m_visibleLump.Get())
    {
        visible->GetTransform().SetLocalEulerAngles({static_cast<float>(ListExtensions::RandomRange(-20, 20)),
                                                     static_cast<float>(ListExtensions::RandomRange(0, 360)),
                                                     static_cast<float>(ListExtensions::RandomRange(-20, 20))});
    }
    m_spawnTime = Platform::Time::TimeSinceLevelLoad();
}

void MudLump::OnFrame()
{
    if (!m_moving)
    {
        return;
    }
    m_animTimer += Platform::Time::DeltaTime();
    float s = 0.0f;
    if (m_movingUp)
    {
        s = m_moveUpDuration > 0.0f ? m_animTimer / m_moveUpDuration : 1.0f;
        if (s > 1.0f)
        {
            // Clamped before the child is placed below, so the last frame lands exactly on the
            // curve's end: 0.56 s into a 0.55 s hop gives about 1.02, held to 1.
            s = 1.0f;
            m_moving = false;
        }
    }
    else
    {
        // Reads the same curve backwards, from fraction 1 down to 0.
        s = m_moveDownDuration > 0.0f ? 1.0f - m_animTimer / m_moveDownDuration : 0.0f;
        if (s < 0.0f)
        {
            s = 0.0f;
            m_moving = false;
        }
    }
    if (Platform::SceneObject* visible = m_visibleLump.Get())
    {
        visible->GetTransform().SetLocalPosition({0.0f, m_moveUpAnim.Evaluate(s), 0.0f});
    }
}
