#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// The unlock burst of the progress-reward pop-up: its particle objects stay off until any item
// reaches its target percentage, then all of them come on. Main thread only.
class ProgressRewardVisuals : public Platform::Component
{
public:
    // The objects the template names; set before the component comes alive.
    void SetUnlockedParticles(std::vector<Platform::SceneObject*> particles);
    const std::vector<Platform::Ref<Platform::SceneObject>>& UnlockedParticles() const { return m_unlockedParticles; }

    // Adds the visuals, with their two confetti emitters, under a pop-up's root.
    static ProgressRewardVisuals* AddTo(Platform::SceneObject& popUpRoot);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetParticlesActive(bool active);

    std::vector<Platform::Ref<Platform::SceneObject>> m_unlockedParticles;
    Platform::EventConnection m_atTarget;
};
