/*
 * Reads the tank fraction from FuelSystem each frame, updates the image and its warning
 * animations, then moves the gauge towards the truck's projected screen point. The image's own
 * fill amount doubles as the memory of the previous frame, which is how downward crossings are
 * noticed. The stability time is set on start, on a refill and at the first warning line; it
 * strengthens the follow step and runs down afterwards.
 */
#include "vehicle/Fuel/FuelGuage.h"

#include <algorithm>

#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"
#include "vehicle/Cameras/GameplayCamera.h"
#include "vehicle/Fuel/FuelSystem.h"

void FuelGuage::OnCreated()
{
    m_refilled = GameplayEvents::FuelRefilled.Connect([this](float) {
        Play(FUEL_IDLE_ANIMATION);
        m_stabilityTime = GAUGE_POSITION_STABILITY_TIME;
    });
}

void FuelGuage::OnDestroyed()
{
    m_refilled.Disconnect();
}

void FuelGuage::OnStart()
{
    m_stabilityTime = GAUGE_POSITION_STABILITY_TIME;
}

void FuelGuage::Play(const char* state)
{
    // Logged before the animator is looked up, so the list also holds states asked for without
    // one.
    m_played.emplace_back(state);
    if (QVCore::UI::UIAnimator* animator = m_uiAnimator.Get())
    {
        animator->PlayAnimation(state);
    }
}

void FuelGuage::UpdateFill(float fill)
{
    Platform::Image* image = m_guage.Get();
    const float shown = image != nullptr ? image->FillAmount() : 1.0f;
    // Each state plays on the frame the fill crosses its line downwards, so once per crossing.
    if (fill <= m_lowFuelRefill && shown > m_lowFuelRefill)
    {
        Play(LOW_FUEL_REFILL_ANIMATION);
        m_stabilityTime = GAUGE_POSITION_STABILITY_TIME;
    }
    // Both tests compare with the same earlier fill, so with the default lines a drop from 0.6 to
    // 0.2 in one frame plays "Fuel-LowIntro" and then "Fuel-LowIdle".
    if (fill <= m_lowFuelWarning && shown > m_lowFuelWarning)
    {
        Play(LOW_FUEL_WARNING_ANIMATION);
    }
    if (image != nullptr)
    {
        // Must come after the tests above, because the next call reads this value back as the
        // previous fill.
        image->SetFillAmount(fill);
        image->SetColour(m_fillColor.Evaluate(1.0f - fill));
    }
}

void FuelGuage::FollowTruck(float deltaSeconds)
{
    const Platform::SceneObject* truck = GameManager::Exist() ? GameManager::Instance()->Vehicle() : nullptr;
    const Platform::Camera* camera = GameplayCamera::Exist() ? GameplayCamera::Instance()->Cam() : nullptr;
    if (truck == nullptr || camera == nullptr)
    {
        return;
    }
    const glm::quat view = camera->Owner().GetTransform().LocalRotation();
    // The offset is turned by the camera's rotation, so the default (0, 3, 0) lifts the gauge
    // along the view's up direction, not the world's.
    const glm::vec3 target = truck->GetTransform().Position() + view * m_followTruckOffset;
    const glm::vec3 viewport = camera->WorldToViewportPoint(target);
    if (viewport.z <= 0.0f)
    {
        return;  // behind the camera: no projection
    }
    glm::vec3 screen;
    if (const Platform::Camera* ui = m_uiCamera.Get())
    {
        screen = ui->ViewportToScreenPoint(viewport);
    }
    else
    {
        const Platform::Application* app = Platform::Application::Current();
        const Platform::Screen* display = app != nullptr ? app->FindService<Platform::Screen>() : nullptr;
        if (display == nullptr)
        {
            return;
        }
        screen = glm::vec3(viewport.x * static_cast<float>(display->Width()),
                           viewport.y * static_cast<float>(display->Height()), 0.0f);
    }
    Platform::Transform& own = Owner().GetTransform();
    // With 1 second left the blend is 1 and the gauge lands on the target; with 0.4 left and a
    // 0.02 second frame it covers 0.42 of the gap, and with none left just 0.02.
    const float blend = std::clamp(deltaSeconds + m_stabilityTime, 0.0f, 1.0f);
    own.SetPosition(own.Position() + (glm::vec3(screen.x, screen.y, own.Position().z) - own.Position()) * blend);
}

void FuelGuage::OnFrame()
{
    const float dt = Platform::Time::DeltaTime();
    if (FuelSystem::Exist())
    {
        const FuelSystem& fuel = *FuelSystem::Instance();
        UpdateFill(fuel.StartFuel() > 0.0f ? fuel.Fuel() / fuel.StartFuel() : 0.0f);
    }
    FollowTruck(dt);
    // Lowered after following, so the step right after a reset still has its full strength.
    m_stabilityTime = std::max(0.0f, m_stabilityTime - dt);
}
