/*
 * Turns elapsed time into a fractional index into the recorded frames and hands the controller the
 * blend of the two frames around it. OnFixedStep and OnLateFrame both lead to InternalUpdate, and
 * m_fixedUpdate lets one of them through. Restart resets the clock, the frame counter and the
 * blend-in origin but keeps the recording, while StartPlayback swaps the recording and leaves the
 * clock alone.
 */
#include "gameplay/Ghosts/GhostPlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "gameplay/Ghosts/GhostManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace QVGameplay
{

namespace
{

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t)
{
    // The shorter way round, as the engine's normalised interpolation goes.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    const glm::quat mixed = a * (1.0f - t) + target * t;
    // Blending two unit quaternions gives one shorter than 1, so it is scaled back; a zero length
    // yields the identity instead of a division by zero.
    const float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}

void GhostPlayer::RegisterAiController(IGhostPlayerInterface* ai)
{
    m_aiController = ai;
    m_aiComponent = dynamic_cast<Platform::Component*>(ai);
    // Remembered apart from the handle, so that Controller() can tell a destroyed component from a
    // controller that never was one.
    m_aiIsComponent = m_aiComponent.Get() != nullptr;
}

IGhostPlayerInterface* GhostPlayer::Controller() const
{
    if (m_aiController == nullptr || (m_aiIsComponent && !m_aiComponent))
    {
        return nullptr;
    }
    return m_aiController;
}

void GhostPlayer::OnCreated()
{
    m_reset = GhostReset.Connect([this] { Restart(); });
}

void GhostPlayer::OnStart()
{
    Restart();
}

void GhostPlayer::Restart()
{
    m_time = 0.0f;
    // The event loop starts at m_lastFrame + 1, so frame 0 counts as already passed.
    m_lastFrame = 0;
    m_initialPos = GetTransform().Position();
    m_doRubberBanding = GhostManager::RubberBandingOnPlay();
}

void GhostPlayer::OnFixedStep()
{
    if (m_fixedUpdate)
    {
        InternalUpdate(Platform::Time::FixedDeltaTime());
    }
}

void GhostPlayer::OnLateFrame()
{
    if (!m_fixedUpdate)
    {
        InternalUpdate(Platform::Time::DeltaTime());
    }
}

void GhostPlayer::CalculateRubberBanding()
{
    IGhostPlayerInterface* controller = Controller();
    m_rubberBandSpeedControl = m_doRubberBanding && controller != nullptr ? controller->RubberbandingValue() : 1.0f;
}

void GhostPlayer::Rewind(float timeToRewind)
{
    // m_lastFrame stays put, so the controller gets null metadata until the clock passes that
    // frame again.
    m_time = std::max(0.0f, m_time - timeToRewind);
}

void GhostPlayer::InternalUpdate(float deltaTime)
{
    IGhostPlayerInterface* controller = Controller();
    if (!m_ghostData || controller == nullptr || !controller->IsMoving())
    {
        return;
    }
    CalculateRubberBanding();
    // CalculateRubberBanding has just assigned a fresh value; without that the modifier would
    // compound from step to step.
    m_rubberBandSpeedControl *= m_topSpeedModifier;
    m_time += m_rubberBandSpeedControl * deltaTime;

    const std::vector<GhostFrame>& frames = m_ghostData->m_frames;
    // At 30 frames per second a time of 1.25 s gives 37.5: frames 37 and 38, mixed half and half.
    const float position = m_time * m_ghostData->m_frameRate;
    // A position beyond the int range (or not a number) is past every recording's end.
    const bool inRange = std::isfinite(position) && position < static_cast<float>(frames.size());
    const int base = inRange ? static_cast<int>(position) : static_cast<int>(frames.size());
    if (base >= static_cast<int>(frames.size()) - 1)
    {
        // Dropped before Finish, so a recording handed in from that call survives. The frames
        // reference dangles from here on, hence the return.
        m_ghostData.reset();
        controller->Finish();
        return;
    }
    const std::vector<GhostMetadata>* metadata = nullptr;
    const std::uint32_t playback = m_playback;
    if (m_lastFrame < base)
    {
        // One step may pass several frames: from 10 to 13 it fires the events of 11, 12 and 13.
        for (int j = m_lastFrame + 1; j <= base; ++j)
        {
            const GhostFrame& frame = frames[static_cast<std::size_t>(j)];
            const auto events = static_cast<std::uint32_t>(frame.events);
            for (std::int32_t bit = 0; bit < 32; ++bit)
            {
                if ((events >> bit) & 1u)
                {
                    controller->TriggerEvent(bit, frame.metadata);
                    // The controller may have ended or replaced the playback from its handler.
                    if (!m_ghostData || playback != m_playback)
                    {
                        return;
                    }
                }
            }
        }
        m_lastFrame = base;
        metadata = &m_ghostData->m_frames[static_cast<std::size_t>(base)].metadata;
    }
    const GhostFrame& from = m_ghostData->m_frames[static_cast<std::size_t>(base)];
    const GhostFrame& to = m_ghostData->m_frames[static_cast<std::size_t>(base) + 1];
    const float fraction = position - static_cast<float>(base);
    glm::vec3 pose = glm::mix(from.position, to.position, fraction);
    const glm::quat rotation = Nlerp(from.rotation, to.rotation, fraction);
    if (m_time < m_lerpTime)
    {
        // With a blend of 3 s, the pose at 1 s lies a third of the way from the start position.
        // Rotation is not blended in.
        pose = glm::mix(m_initialPos, pose, m_time / m_lerpTime);
    }
    controller->SetRecordData(pose, rotation, metadata);
}

}
