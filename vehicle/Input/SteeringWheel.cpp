/*
 * Turns a horizontal drag into a wheel angle and broadcasts it as the Steer event. HandleNewPlayer
 * loads the limits and display mode from the game settings, on start and again for each new
 * player. OnFrame then feeds the pointer and fuel state to StepWheel, which takes all its input as
 * arguments and so can be driven without a real pointer. The drag is measured in viewport units,
 * so its effect does not depend on the resolution.
 */
#include "vehicle/Input/SteeringWheel.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "backend/Server/ServerEvents.h"
#include "core/Input/QVInput.h"
#include "core/Quorvin.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "records/GameSettings/GameSettings.h"
#include "vehicle/Cameras/GameplayCamera.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

// The pop-ups under which the wheel sends nothing.
bool BlockingPopUpShows()
{
    return PopUpLastChance::IsShowing() || PopUpOutOfFuel::IsShowing();
}

}

SteeringWheel* SteeringWheel::Create(Platform::SceneObject* parent)
{
    Platform::SceneObject* wheel = Platform::SceneObject::Create(OBJECT_NAME, parent);
    // UpdateUIMode picks a child by its index, so the order of these names must match the mode
    // numbers. They are created before the component, so it finds them in place from the start.
    for (const char* name : MODE_CHILD_NAMES)
    {
        Platform::SceneObject::Create(name, wheel);
    }
    return wheel->AddComponent<SteeringWheel>();
}

void SteeringWheel::OnCreated()
{
    Instance = this;
    Platform::Ref<SteeringWheel> self(this);
    m_subscriptions.push_back(QVServer::Server::ServerEvents::NewPlayer.Connect([self](const auto&) {
        if (SteeringWheel* live = self.Get())
        {
            live->HandleNewPlayer();
        }
    }));
    m_subscriptions.push_back(
        GameplayEvents::ScreenResChanged.Connect([this] { m_startPos = ViewportOf(m_mouseDown); }));
}

void SteeringWheel::OnDestroyed()
{
    m_subscriptions.clear();
}

void SteeringWheel::OnStart()
{
    if (!m_camera && GameplayCamera::Exist())
    {
        m_camera = GameplayCamera::Instance()->Cam();
    }
    // Applies the current settings at once rather than waiting for the next NewPlayer event.
    HandleNewPlayer();
}

void SteeringWheel::HandleNewPlayer()
{
    const auto settings = Quorvin::GetGameSettings();
    const auto block = settings ? settings->gorsedaleSettings : nullptr;
    // A missing block reads its defaults.
    m_wheelSettings = {};
    if (block && block->steeringWheelSettings)
    {
        const auto& remote = *block->steeringWheelSettings;
        m_wheelSettings = {remote.enabled, remote.wheelSensitivity, remote.maxAngle, remote.uiMode};
    }
    UpdateUIMode(m_wheelSettings.uiMode);
    Owner().SetActive(m_wheelSettings.enabled);
}

void SteeringWheel::UpdateUIMode(std::int32_t mode)
{
    m_uiMode = static_cast<UIMode>(mode);
    const Platform::Transform& own = Owner().GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i)
    {
        Platform::SceneObject& child = own.Child(i)->Owner();
        // The mode number is the child's index. A mode that matches no child leaves them all
        // inactive.
        const bool chosen = static_cast<std::int32_t>(i) == mode;
        child.SetActive(chosen);
        if (chosen)
        {
            m_wheelRTransform = &child;
        }
    }
    // Even the hidden mode activates its child at first; this timer lets StepWheel switch it off
    // later.
    if (m_uiMode == UIMode::Wheel_Hidden)
    {
        m_steeringFTUEOffTimer = FTUE_TIME;
    }
}

glm::vec3 SteeringWheel::ViewportOf(glm::vec3 screenPoint) const
{
    if (const Platform::Camera* camera = m_camera.Get())
    {
        return camera->ScreenToViewportPoint(screenPoint);
    }
    // Without a camera the full screen is the viewport.
    const Platform::Application* app = Platform::Application::Current();
    const Platform::Screen* screen = app != nullptr ? app->FindService<Platform::Screen>() : nullptr;
    if (screen == nullptr || screen->Width() <= 0 || screen->Height() <= 0)
    {
        return screenPoint;
    }
    return glm::vec3(screenPoint.x / static_cast<float>(screen->Width()),
                     screenPoint.y / static_cast<float>(screen->Height()), screenPoint.z);
}

float SteeringWheel::DragAngle(glm::vec3 startViewport, glm::vec3 currentViewport) const
{
    // std::clamp needs its lower bound not to exceed the upper, so a negative maxAngle is made
    // positive first.
    const float limit = std::abs(m_wheelSettings.maxAngle);
    // Start minus current makes a drag to the right negative. With a sensitivity of 100, moving
    // from 0.5 to 0.7 gives -20, before the limit applies.
    return std::clamp((startViewport - currentViewport).x * m_wheelSettings.wheelSensitivity, -limit, limit);
}

void SteeringWheel::StepWheel(float deltaSeconds, bool pressed, bool held, glm::vec3 screenPoint, bool consumingFuel)
{
    // Returns before the event is sent, so listeners keep the last angle they received while the
    // pop-up shows.
    if (BlockingPopUpShows())
    {
        return;
    }
    if (pressed)
    {
        m_mouseDown = screenPoint;
        m_startPos = ViewportOf(screenPoint);
    }
    const float limit = std::abs(m_wheelSettings.maxAngle);
    // The released wheel decays by the frame time as a factor; clamped, so a long frame never
    // swings it past the limit.
    const float angle =
        held ? DragAngle(m_startPos, ViewportOf(screenPoint)) : std::clamp(m_wheelAngle * deltaSeconds, -limit, limit);
    m_wheelAngle = angle;
    if (m_uiMode != UIMode::Wheel_Hidden)
    {
        if (Platform::SceneObject* wheel = m_wheelRTransform.Get())
        {
            wheel->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
        }
    }
    // The timer runs only while fuel is being used, so idle time does not count towards hiding the
    // wheel.
    if (m_steeringFTUEOffTimer > 0.0f && consumingFuel)
    {
        m_steeringFTUEOffTimer -= deltaSeconds;
        if (m_steeringFTUEOffTimer <= 0.0f)
        {
            if (Platform::SceneObject* wheel = m_wheelRTransform.Get())
            {
                wheel->SetActive(false);
            }
        }
    }
    // Sent on every unblocked step, held or not, so listeners also follow the wheel back towards
    // zero.
    GameplayEvents::SendSteerEvent(m_wheelAngle);
}

void SteeringWheel::OnFrame()
{
    // Without a fuel system nothing counts as consumed, so the hide timer stands still.
    const bool consuming = FuelSystem::Exist() && FuelSystem::Instance()->IsConsumingFuel();
    StepWheel(Platform::Time::DeltaTime(), QVCore::Input::QVInput::GetMouseButtonDown(0),
              QVCore::Input::QVInput::GetMouseButton(0), Platform::Input::MousePosition(), consuming);
}
