#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/UI/UIAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

// The fuel gauge that floats over the truck on the game screen: its fill is the tank fraction, its
// colour the gradient at 1 - fill, and it plays "Fuel-LowIntro" once each time the fill drops past
// half and "Fuel-LowIdle" past a quarter; a refill plays "Fuel". It snaps to the truck for a second
// after it appears or refills, then follows it smoothly. Main thread only.
class FuelGuage : public Platform::Component
{
public:
    static constexpr const char* FUEL_IDLE_ANIMATION = "Fuel";
    static constexpr const char* LOW_FUEL_WARNING_ANIMATION = "Fuel-LowIdle";
    static constexpr const char* LOW_FUEL_REFILL_ANIMATION = "Fuel-LowIntro";
    static constexpr float GAUGE_POSITION_STABILITY_TIME = 1.0f;

    Platform::Ref<Platform::Image> m_guage;
    Platform::Gradient m_fillColor;
    float m_lowFuelRefill = 0.5f;
    float m_lowFuelWarning = 0.25f;
    glm::vec3 m_followTruckOffset{0.0f, 3.0f, 0.0f};
    Platform::Ref<QVCore::UI::UIAnimator> m_uiAnimator;
    Platform::Ref<Platform::Camera> m_uiCamera;
    float m_stabilityTime = 0.0f;

    // One frame of the fill rule for a tank fraction (without the fuel system the fill stays).
    void UpdateFill(float fill);
    // The animator states played so far, in order.
    const std::vector<std::string>& Played() const { return m_played; }

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Play(const char* state);
    void FollowTruck(float deltaSeconds);

    std::vector<std::string> m_played;
    Platform::EventConnection m_refilled;
};
