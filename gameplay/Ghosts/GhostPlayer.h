#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "gameplay/Ghosts/GhostData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// The controller of a replayed object.
class IGhostPlayerInterface
{
public:
    virtual ~IGhostPlayerInterface() = default;
    // The pose to take now; `metadata` is the newest frame's when frames were passed in this step.
    virtual void SetRecordData(const glm::vec3& position, const glm::quat& rotation,
                               const std::vector<GhostMetadata>* metadata) = 0;
    virtual void TriggerEvent(std::int32_t recordedEvent, const std::vector<GhostMetadata>& metadata) = 0;
    virtual void Finish() = 0;
    virtual bool IsMoving() = 0;
    // The time multiplier wanted now (rubber banding).
    virtual float RubberbandingValue() = 0;
};

// Replays one recording through its controller, on each physics step (the default) or late in each
// frame: playback time runs at the rubber-band value x the top-speed modifier, the pose is
// interpolated between the two recorded frames around it, the events of each frame passed are
// fired in bit order, and for the first `m_lerpTime` seconds the pose is pulled from where the
// player stood at the start. It finishes (and drops the recording) one frame before the last
// recorded one. Every player restarts on `GhostReset`. Main thread only.
class GhostPlayer : public Platform::Component
{
public:
    static constinit inline Platform::Event<> GhostReset;

    void StartPlayback(GhostData ghostData)
    {
        m_ghostData = std::move(ghostData);
        ++m_playback;
    }
    // A controller that is a component is held by a checked handle; any other must outlive the
    // playback.
    void RegisterAiController(IGhostPlayerInterface* ai);
    float LerpTime() const { return m_lerpTime; }
    void SetLerpTime(float seconds) { m_lerpTime = seconds; }
    void SetFixedUpdate(bool fixed) { m_fixedUpdate = fixed; }
    void SetSpeedModifier(float modifier) { m_topSpeedModifier = modifier; }
    void CalculateRubberBanding();
    // Moves playback back (never below 0); the events already fired are not fired again.
    void Rewind(float timeToRewind);
    static void SendGhostResetEvent() { GhostReset.Send(); }

    float PlaybackTime() const { return m_time; }
    bool IsPlaying() const { return m_ghostData.has_value(); }
    // One playback step of `deltaTime` seconds.
    void InternalUpdate(float deltaTime);

    void OnCreated() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnLateFrame() override;

private:
    void Restart();
    IGhostPlayerInterface* Controller() const;

    IGhostPlayerInterface* m_aiController = nullptr;
    Platform::Ref<Platform::Component> m_aiComponent;
    bool m_aiIsComponent = false;
    std::optional<GhostData> m_ghostData;
    glm::vec3 m_initialPos{0.0f};
    float m_rubberBandSpeedControl = 1.0f;
    float m_time = 0.0f;
    int m_lastFrame = 0;
    float m_topSpeedModifier = 1.0f;
    float m_lerpTime = 3.0f;  // seconds of blending in from the start position
    bool m_fixedUpdate = true;
    bool m_doRubberBanding = false;
    Platform::EventConnection m_reset;
    std::uint32_t m_playback = 0;  // counts recordings handed in, so a step sees one replaced under it
};

}
