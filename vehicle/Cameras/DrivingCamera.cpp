/*
 * Places the driving camera around the truck frame by frame and turns it towards the truck in the
 * late phase. Events and Setup change state: the settings index, the target, the input and the
 * height flags. OnFrame then turns that state into a position, with the height and the look-ahead
 * point updated first because the mode's placement reads them. Both modes keep their yaw in the
 * current Settings entry, so the authored values are also the running state, and Offset converts
 * yaw, pitch and distance into the vector from look point to camera.
 */
#include "vehicle/Cameras/DrivingCamera.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "backend/Server/ServerEvents.h"
#include "core/Quorvin.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Flow/Layers.h"
#include "platform/engine/Application.h"
#include "platform/engine/MathHelpers.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/spline/SplineComponent.h"
#include "records/GameSettings/GameSettings.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"

namespace
{

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;
const glm::vec3 WORLD_UP(0.0f, 1.0f, 0.0f);

float Lerp(float from, float to, float t)
{
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Heading of a horizontal direction, degrees, 0 along +z and growing clockwise seen from above.
float Heading(const glm::vec3& direction)
{
    // Facing +z gives atan2(-1, 0) less a quarter turn, which is -180 degrees. Offset turns that
    // yaw into a vector along -z, so the result can serve directly as the yaw of a camera behind
    // the truck.
    return (std::atan2(-direction.z, direction.x) - 1.5707964f) * RAD_TO_DEG;
}

Platform::SceneObject* RunLoopTruck()
{
    GameManager* manager = GameManager::Exist() ? GameManager::Instance() : nullptr;
    return manager != nullptr ? manager->Vehicle() : nullptr;
}

}

void DrivingCamera::OnCreated()
{
    s_instance = Platform::Ref<DrivingCamera>(this);
    // The handlers capture this, so their connections are kept in m_subscriptions until
    // OnDestroyed drops them. A restart is the one event here that clears both height flags.
    m_subscriptions.push_back(GameplayEvents::RestartedGame.Connect([this] { ResetHeight(false, false); }));
    m_subscriptions.push_back(GameplayEvents::StageComplete.Connect([this] { ResetHeight(true, m_doingFailAnim); }));
    m_subscriptions.push_back(GameplayEvents::LevelComplete.Connect([this] { ResetHeight(true, m_doingFailAnim); }));
    m_subscriptions.push_back(GameplayEvents::GameOver.Connect([this] { ResetHeight(m_doingCompleteAnim, true); }));
    m_subscriptions.push_back(QVServer::Server::ServerEvents::NewPlayer.Connect(
        [this](const std::shared_ptr<QVServer::Requests::Player>&) { HandleNewPlayer(); }));
}

void DrivingCamera::OnDestroyed()
{
    m_subscriptions.clear();
}

void DrivingCamera::ResetHeight(bool complete, bool fail)
{
    // An event never clears the other animation's flag: a fail rise interrupted by a completion runs
    // again once the completion's rise has arrived.
    m_heightOffset = 0.0f;
    m_doingCompleteAnim = complete;
    m_doingFailAnim = fail;
}

void DrivingCamera::Setup(InputManagerQuaggerVehicleInputProvider* input)
{
    // Without a run loop truck a target set directly stays.
    if (Platform::SceneObject* truck = RunLoopTruck())
    {
        SetTarget(truck);
    }
    m_vehicleInput = Platform::Ref<InputManagerQuaggerVehicleInputProvider>(input);
}

void DrivingCamera::SetTarget(Platform::SceneObject* target)
{
    m_target = Platform::Ref<Platform::SceneObject>(target);
}

void DrivingCamera::HandleNewPlayer()
{
    const auto settings = Quorvin::GetGameSettings();
    const auto block = settings ? settings->gorsedaleSettings : nullptr;
    // A missing block reads as the wheel's default, which is on.
    const bool wheelEnabled = !block || !block->steeringWheelSettings || block->steeringWheelSettings->enabled;
    // CurrentSettings indexes without a check, so a list with a single entry has to stay on index
    // 0.
    m_currentIndex = wheelEnabled && m_settings.size() > 1 ? 1 : 0;
}

void DrivingCamera::DebugSwapSettings()
{
    if (m_settings.size() > 1)
    {
        m_currentIndex = m_currentIndex == 0 ? 1 : 0;
    }
}

void DrivingCamera::OnStart()
{
    // The index must be chosen before the reference is taken, or the truck's yaw could be added to
    // the wrong entry.
    HandleNewPlayer();
    Settings& settings = CurrentSettings();
    // CameraManager may not have called Setup yet, so the run loop's truck stands in for a missing
    // target.
    const Platform::SceneObject* truck = m_target ? m_target.Get() : RunLoopTruck();
    if (truck != nullptr)
    {
        settings.yaw += truck->GetTransform().EulerAngles().y;
    }
    // m_targetPosition holds angles, not a place: x is the yaw, y the negated pitch. Seeding it
    // here keeps the first UpdateFixed, which copies it back into the settings, from snapping the
    // orbit to 0.
    m_targetPosition.x = settings.yaw;
    m_targetPosition.y = -settings.pitch;
}

glm::vec3 DrivingCamera::TargetPosition() const
{
    const Platform::SceneObject* target = m_target.Get();
    const glm::vec3 position = target != nullptr ? target->GetTransform().Position() : glm::vec3(0.0f);
    return position + WORLD_UP * m_heightOffset;
}

glm::vec3 DrivingCamera::Offset() const
{
    const Settings& settings = CurrentSettings();
    const float yaw = settings.yaw * DEG_TO_RAD;
    const float pitch = settings.pitch * DEG_TO_RAD;
    // Not normalised: the middle term is tan, so steep pitches lift the camera faster than they
    // pull it in, as the scene's tuning expects.
    const glm::vec3 direction(std::cos(pitch) * std::sin(yaw), std::tan(pitch), std::cos(pitch) * std::cos(yaw));
    // Yaw 180, pitch 22 and distance 11 give about (0, 4.4, -10.2).
    return direction * settings.distance;
}

void DrivingCamera::OnFrame()
{
    if (m_stageReady && !m_stageReady())
    {
        return;
    }
    const float delta = Platform::Time::DeltaTime();
    AnimateHeight(delta);
    UpdateLookAhead();
    switch (CurrentSettings().cameraMode)
    {
    case CameraMode::FIXED:
        UpdateFixed(delta);
        break;
    case CameraMode::DRIFT:
        UpdateDrift(delta);
        break;
    }
}

void DrivingCamera::OnLateFrame()
{
    if (m_target)
    {
        Owner().GetTransform().LookAt(TargetPosition());
    }
}

void DrivingCamera::AnimateHeight(float deltaSeconds)
{
    const Settings& settings = CurrentSettings();
    if (m_doingCompleteAnim)
    {
        m_doingCompleteAnim = !RiseTowards(settings.maxHeightOffset, deltaSeconds);
    }
    else if (m_doingFailAnim)
    {
        m_doingFailAnim = !RiseTowards(settings.maxFailHeightOffset, deltaSeconds);
    }
}

bool DrivingCamera::RiseTowards(float height, float deltaSeconds)
{
    const float previous = m_heightOffset;
    // With a goal of 4 and frames of 0.02 s the offset goes 0, 0.08, 0.1584, closing 2 percent of
    // the remaining gap each time.
    m_heightOffset = Lerp(m_heightOffset, height, deltaSeconds);
    // The blend closes a share of the gap each frame, and in floats it stalls a few ulps short of
    // the goal, above the equality tolerance: a frame that no longer moves the offset arrives too.
    if (Platform::MathHelpers::Approximately(m_heightOffset, height) ||
        (m_heightOffset == previous && deltaSeconds > 0.0f))
    {
        // A frame of time 0 does not count as stalled, or a pause would jump the offset straight
        // to the goal.
        m_heightOffset = height;
        return true;
    }
    return false;
}

void DrivingCamera::UpdateLookAhead()
{
    const InputManagerQuaggerVehicleInputProvider* input = m_vehicleInput.Get();
    const Platform::SplineComponent* spline = input != nullptr ? input->Spline() : nullptr;
    if (spline == nullptr || spline->Length() <= 0.0f)
    {
        return;
    }
    // Near the end the point stops at the path's end: at 95 of 100 with an offset of 12, 107 is
    // clamped to 100.
    const float distance =
        std::clamp(input->AbsolutePosition() + CurrentSettings().lookAheadOffset, 0.0f, spline->Length());
    m_lookAheadTarget = GetInterpolatedSourcePosition(*spline, spline->Path().DistanceToRelative(distance));
}

void DrivingCamera::UpdateFixed(float deltaSeconds)
{
    Settings& settings = CurrentSettings();
    if (!Platform::Input::GetMouseButton(0))
    {
        m_pressing = false;
        m_velocity = glm::vec3(0.0f);
    }
    else if (deltaSeconds > 0.0f)
    {
        // A frame of time 0 would divide by zero: the orbit waits for the next one.
        const glm::vec3 pointer = Platform::Input::MousePosition();
        // On the first pressed frame the drag starts at the pointer itself, so a touch far from
        // the last one adds no jump.
        if (!m_pressing)
        {
            m_downPos = pointer;
        }
        Platform::Application* app = Platform::Application::Current();
        const float screenWidth = static_cast<float>(std::max(1, app->Service<Platform::Screen>().Width()));
        // Dragging a tenth of the screen in 0.02 s at sensitivity 80 asks for 400 degrees per
        // second, which over the frame is 8 degrees.
        const glm::vec3 wanted = (pointer - m_downPos) / screenWidth * settings.controlSensitivity / deltaSeconds;
        const glm::vec3 change = wanted - m_velocity;
        const float maxChange = settings.maxAcceleration * deltaSeconds;
        // With maxAcceleration above 0, an unchanged velocity takes this branch, so the normalize
        // below is not handed a zero vector.
        if (glm::length(change) < maxChange)
        {
            m_velocity = wanted;
        }
        else
        {
            m_velocity += glm::normalize(change) * maxChange;
        }
        if (glm::length(m_velocity) > settings.maxSpeed)
        {
            m_velocity = glm::normalize(m_velocity) * settings.maxSpeed;
        }
        m_targetPosition.x += m_velocity.x * deltaSeconds;
        m_targetPosition.y += m_velocity.y * deltaSeconds;
        // Moving the start along makes the next drag the movement of one frame, not the distance
        // since the press.
        m_downPos = pointer;
        m_pressing = true;
    }
    settings.yaw = m_targetPosition.x;
    settings.pitch = -m_targetPosition.y;
    if (m_target)
    {
        Owner().GetTransform().SetPosition(TargetPosition() + Offset());
    }
}

float DrivingCamera::KeepCameraDirectionCloseToTrainDirection(float direction, float trainDirection)
{
    const Settings& settings = CurrentSettings();
    // Wrapping the difference lets the limit work across the seam: 170 against -170 is 340 apart,
    // which becomes -20.
    float diff = UnwrapAngle(direction - trainDirection);
    if (diff > settings.angleRange)
    {
        // m_limitAngleVelocity is a member because the damping carries its speed from one frame to
        // the next. With a range of 18, a difference of 50 eases towards 18, not 0.
        diff = Platform::MathHelpers::SmoothDamp(diff, settings.angleRange, m_limitAngleVelocity, settings.limitDamp);
    }
    else if (diff < -settings.angleRange)
    {
        diff = Platform::MathHelpers::SmoothDamp(diff, -settings.angleRange, m_limitAngleVelocity, settings.limitDamp);
    }
    return diff + trainDirection;
}

float DrivingCamera::UnwrapAngle(float angle)
{
    while (angle > 180.0f)
    {
        angle -= 360.0f;
    }
    while (angle < -180.0f)
    {
        angle += 360.0f;
    }
    return angle;
}

glm::vec3 DrivingCamera::GetInterpolatedSourcePosition(const Platform::SplineComponent& spline, float tf)
{
    return spline.LocalToWorld(spline.Path().PointAt(tf));
}

void DrivingCamera::UpdateDrift(float deltaSeconds)
{
    Settings& settings = CurrentSettings();
    const Platform::SceneObject* target = m_target.Get();
    const glm::vec3 truckPosition = target != nullptr ? target->GetTransform().Position() : glm::vec3(0.0f);
    const float truckHeading = target != nullptr ? Heading(target->GetTransform().Forward()) : 0.0f;
    const float pathHeading = Heading(m_lookAheadTarget - truckPosition);
    const float wanted = (settings.lookAheadOffset == 0.0f ? truckHeading : pathHeading) + settings.directionOffset;
    settings.yaw = KeepCameraDirectionCloseToTrainDirection(settings.yaw, wanted);
    if (target == nullptr)
    {
        return;
    }
    glm::vec3 position = TargetPosition() + Offset() + WORLD_UP * m_heightOffset;

    float needed = 0.0f;
    if (const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current())
    {
        const std::int32_t terrainLayer = world->Layers().NameToLayer(Layers::TERRAIN);
        const std::uint32_t mask = terrainLayer >= 0 ? (1u << static_cast<std::uint32_t>(terrainLayer)) : 0u;
        // Starting 80 above the camera finds terrain that is higher than the camera, and the range
        // of 100 still reaches 20 below it.
        const auto hit = mask != 0u ? world->SphereCast(position + WORLD_UP * RAY_CAST_HEIGHT, CAST_RADIUS, -WORLD_UP,
                                                        MAX_RAY_DIST, mask)
                                    : std::nullopt;
        if (hit)
        {
            // With a minimum of 3, a hit at 81 means height 1 and a lift of 2; a hit at 75 means
            // height -5 and a lift of 8.
            const float height = hit->distance - RAY_CAST_HEIGHT;
            needed = height < settings.minHeightAboveTerrain ? settings.minHeightAboveTerrain - height : 0.0f;
        }
    }
    // The cast ran from the position without this lift, so the need does not shrink as the lift
    // grows. At speed 5 a 0.02 s frame closes a tenth of the gap.
    m_additionalHeight = Lerp(m_additionalHeight, needed, deltaSeconds * m_additionalHeightLerpSpeed);
    position += WORLD_UP * m_additionalHeight;
    Owner().GetTransform().SetPosition(position);
}
