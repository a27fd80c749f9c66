/*
 * Places one indicator per registered target in the late frame step and tells the target's owner
 * when it enters or leaves the screen. Static calls reach the current instance through a
 * per-application service, which also holds the show switch. Targets and their data live in two
 * parallel vectors, so an index found in one must be valid for the same target in the other. For
 * each live target the code picks the world point to show, runs the callbacks, decides on hiding,
 * and only then maps the point into the parent rectangle.
 */
#include "game/HUD/OnScreenIndicators.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectangleTransform.h"

namespace
{

// The statics of the component, per application, so that no test's instance or switch leaks on.
struct IndicatorStatics
{
    explicit IndicatorStatics(Platform::Application&) {}
    bool showing = true;
    Platform::Ref<OnScreenIndicators> currentInstance;
};

// Null when no application is current, so every caller tests the result before using the switch or
// the instance.
IndicatorStatics* Statics()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<IndicatorStatics>() : nullptr;
}

// Gives zero by zero when there is no application; `OnCreated` then computes a move step of 0.
glm::vec2 ScreenSize()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return {0.0f, 0.0f};
    }
    const Platform::Screen& screen = app->Service<Platform::Screen>();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

bool OnScreen(const glm::vec3& viewport)
{
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

// The viewport test of a clip-space point: x and y of the divided point within [-1, 1].
bool ClipOnScreen(const glm::vec4& clip)
{
    // A point with w 0 has no finite projection, so it counts as off screen instead of being
    // divided.
    if (clip.w == 0.0f)
    {
        return false;
    }
    // Maps the divided coordinate from [-1, 1] to the viewport's [0, 1]: x 2 with w 4 gives 0.5,
    // then 0.75, which is on screen.
    const float x = (clip.x / clip.w + 1.0f) * 0.5f;
    const float y = (clip.y / clip.w + 1.0f) * 0.5f;
    return x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f;
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep)
{
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    // Ends exactly on `to` when it is within one step, so the move never overshoots. From (0, 0,
    // 0) to (30, 40, 0) with a step of 10, the distance is 50 and the result is (6, 8, 0).
    return distance <= maxStep || distance == 0.0f ? to : from + delta / distance * maxStep;
}

}

void OnScreenIndicators::OnCreated()
{
    const glm::vec2 screen = ScreenSize();
    // The longest move per frame is a fixed share of the screen diagonal, taken once here: 1920 by
    // 1080 has a diagonal of about 2203, so about 11 units. A later change of screen size does not
    // alter it.
    m_moveSpeedScaled = glm::length(glm::vec3(screen.x, screen.y, 0.0f)) * MOVE_SPEED;
    if (IndicatorStatics* statics = Statics())
    {
        statics->currentInstance = this;
    }
}

void OnScreenIndicators::AddTarget(Platform::SceneObject* target, std::function<void()> enterScreenCallback,
                                   std::function<void()> exitScreenCallback)
{
    IndicatorStatics* statics = Statics();
    OnScreenIndicators* instance = statics != nullptr ? statics->currentInstance.Get() : nullptr;
    if (instance == nullptr || target == nullptr)
    {
        return;
    }
    // Both vectors must grow together, since the position in one is the key into the other. There
    // is no check for duplicates: a target added twice gets two entries and two indicators.
    instance->m_targets.emplace_back(target);
    TargetData data;
    data.indicator = Platform::Resources::Instantiate(instance->m_settings.indicatorModel, &instance->Owner());
    data.enterScreenCallback = std::move(enterScreenCallback);
    data.exitScreenCallback = std::move(exitScreenCallback);
    instance->m_targetData.push_back(std::move(data));
}

void OnScreenIndicators::RemoveTarget(Platform::SceneObject* target)
{
    IndicatorStatics* statics = Statics();
    OnScreenIndicators* instance = statics != nullptr ? statics->currentInstance.Get() : nullptr;
    // A null target must be turned away before the search, which compares against `handle.Get()`
    // and could otherwise match the entry of a target that no longer exists.
    if (instance == nullptr || target == nullptr)
    {
        return;
    }
    auto& targets = instance->m_targets;
    const auto found =
        std::find_if(targets.begin(), targets.end(), [target](const auto& handle) { return handle.Get() == target; });
    if (found == targets.end())
    {
        return;
    }
    // The index is taken before the erase, which invalidates `found`, and is then used to drop the
    // matching entry from the data vector. Of duplicate entries only the first goes.
    const auto index = static_cast<std::size_t>(found - targets.begin());
    if (Platform::SceneObject* indicator = instance->m_targetData[index].indicator.Get())
    {
        Platform::Destroy(indicator);
    }
    targets.erase(found);
    instance->m_targetData.erase(instance->m_targetData.begin() + static_cast<std::ptrdiff_t>(index));
}

// Only flips the switch; the indicators come back when the next `OnLateFrame` places them.
void OnScreenIndicators::Show()
{
    if (IndicatorStatics* statics = Statics())
    {
        statics->showing = true;
    }
}

void OnScreenIndicators::Hide()
{
    if (IndicatorStatics* statics = Statics())
    {
        statics->showing = false;
    }
}

void OnScreenIndicators::OnLateFrame()
{
    const IndicatorStatics* statics = Statics();
    if (statics == nullptr || !statics->showing)
    {
        // Runs on every hidden frame, so an indicator added while hidden is switched off as well.
        // Positions and callbacks are not processed during that time.
        for (const TargetData& data : m_targetData)
        {
            if (Platform::SceneObject* indicator = data.indicator.Get())
            {
                indicator->SetActive(false);
            }
        }
        return;
    }
    for (std::size_t i = 0; i < m_targets.size(); ++i)
    {
        // A target destroyed without being removed leaves its indicator where it last was.
        if (Platform::SceneObject* target = m_targets[i].Get())
        {
            SetIndicatorPosition(*target, i);
        }
    }
}

void OnScreenIndicators::SetIndicatorPosition(Platform::SceneObject& obj, std::size_t index)
{
    const Platform::Camera* camera = Platform::Camera::Main();
    // The bounds test keeps this public method from reading past the data vector when a caller
    // passes an index of its own.
    Platform::SceneObject* indicator = index < m_targetData.size() ? m_targetData[index].indicator.Get() : nullptr;
    if (camera == nullptr || indicator == nullptr)
    {
        return;
    }
    TargetData& d = m_targetData[index];
    glm::vec3 position = obj.GetTransform().Position();
    glm::vec3 viewport = camera->WorldToViewportPoint(position);
    bool outOfScreen = false;
    if (OnScreen(viewport))
    {
        // Dropping the cached point makes the next exit search again from where the target then
        // is.
        d.projectionCalculated = false;
        // Makes the next placement jump to its spot instead of gliding there. The flag survives
        // the early return for hidden indicators and is cleared only after a placement.
        m_wasOnScreen = true;
    }
    else
    {
        outOfScreen = true;
        if (m_settings.projectDirection && d.projectionCalculated)
        {
            position = d.projectedPosition;
        }
        else if (m_settings.projectDirection)
        {
            // Clip space is linear along the ray, so each step adds one clip-space vector instead of
            // projecting a new point: 20 unprojectable targets then cost microseconds, not a frame.
            const glm::vec3 step = obj.GetTransform().Forward() * m_settings.projectionStep;
            const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
            glm::vec4 clip = viewProjection * glm::vec4(position, 1.0f);
            // With w 0 the matrix's translation drops out, leaving the pure change per step.
            // Adding it to the clip point equals projecting the point moved by one step.
            const glm::vec4 clipStep = viewProjection * glm::vec4(step, 0.0f);
            std::int32_t steps = 0;
            bool found = false;
            while (!found && steps < MAX_ITERATIONS)
            {
                // The step comes before the test, so the target's own position, already known to
                // be off screen, is not tried again.
                clip += clipStep;
                ++steps;
                found = ClipOnScreen(clip);
            }
            // Rebuilds the world point from the step count: 12 steps of length 1 put it 12 units
            // along the forward ray. When nothing was found, this is the point after
            // `MAX_ITERATIONS` steps.
            position += step * static_cast<float>(steps);
            d.projectedPosition = position;
            // A failed search is not marked as calculated, so it is repeated next frame, when the
            // camera or the target may have moved.
            d.projectionCalculated = found;
        }
    }
    // Called before the hiding decision, so the callbacks also fire for a target whose indicator
    // ends up hidden.
    NotificationsCallbacks(outOfScreen, d);
    if (!outOfScreen)
    {
        d.onceOnScreen = true;
    }
    // With `clearOnScreenExit` an indicator shows off screen until its target has first been seen,
    // and on screen whenever the target is there, but not after it leaves. Without it the
    // indicator shows off screen, and on screen only with `forceShowOnScreen`.
    const bool hideOffScreen = outOfScreen && d.onceOnScreen && m_settings.clearOnScreenExit;
    const bool hideOnScreen = !outOfScreen && !m_settings.forceShowOnScreen && !m_settings.clearOnScreenExit;
    if (hideOffScreen || hideOnScreen)
    {
        indicator->SetActive(false);
        return;
    }

    const glm::vec2 screen = ScreenSize();
    const glm::vec3 pixels = camera->WorldToScreenPoint(position);
    const Platform::SceneObject* parent = Owner().Parent();
    const Platform::RectangleTransform* parentRect =
        parent != nullptr ? parent->GetComponent<Platform::RectangleTransform>() : nullptr;
    const Platform::Rect rect = parentRect != nullptr ? parentRect->GetRect() : Platform::Rect{};
    const float buffer = m_settings.edgeBuffer;
    // Scales pixels to rectangle units, keeps them `buffer` away from the edges and moves the
    // origin to the centre. Pixel 1920 of 1920 in a rectangle 1000 wide with a buffer of 50 gives
    // 1000, then 950, then 450. The inner `std::max` keeps the upper bound from falling below the
    // lower one, as `std::clamp` requires, when the rectangle is narrower than two buffers.
    const float x =
        std::clamp(pixels.x * rect.width / screen.x, buffer, std::max(buffer, rect.width - buffer)) - rect.width / 2.0f;
    const float y = std::clamp(pixels.y * rect.height / screen.y, buffer, std::max(buffer, rect.height - buffer)) -
                    rect.height / 2.0f;
    Platform::Transform& transform = indicator->GetTransform();
    const glm::vec3 wanted(x, y, 0.0f);
    transform.SetLocalPosition(m_wasOnScreen ? wanted
                                             : MoveTowards(transform.LocalPosition(), wanted, m_moveSpeedScaled));
    if (m_settings.rotate)
    {
        // Turns the indicator's up direction away from the rectangle's centre. At (100, 0) the
        // angle is -90 degrees; the two sign changes below cancel out, giving -90 degrees about
        // +z, so up points to the right.
        const float angle = glm::degrees(std::atan2(-x, y));
        transform.SetLocalRotation(glm::angleAxis(glm::radians(-angle), glm::vec3(0.0f, 0.0f, -1.0f)));
    }
    if (m_settings.scaleWithDistance)
    {
        // Distance from the screen centre as a fraction of the screen size on each axis: 0 at the
        // centre, 0.5 at the middle of an edge.
        const float c =
            glm::length(glm::vec2((pixels.x - screen.x / 2.0f) / screen.x, (pixels.y - screen.y / 2.0f) / screen.y));
        const float s = std::clamp((m_settings.maxScale - m_settings.minScale) * DOUBLE_SCREEN_SIZE * c,
                                   m_settings.minScale, m_settings.maxScale);
        // Mirrors the clamped value so that farther targets get smaller indicators. With scales 1
        // to 2, a distance of 0.5 gives s 1 and scale 2, a distance of 0.75 gives s 1.5 and scale
        // 1.5, and 1 or more gives scale 1.
        const float wantedScale = m_settings.maxScale - s + m_settings.minScale;
        const float current = transform.LocalScale().x;
        // Outside a jump the scale changes by at most `SCALE_SPEED` per frame: from 1 towards 2
        // the next value is 1.05.
        const float next =
            m_wasOnScreen ? wantedScale : current + std::clamp(wantedScale - current, -SCALE_SPEED, SCALE_SPEED);
        transform.SetLocalScale(glm::vec3(next));
    }
    // Activated only once position, rotation and scale are set, so a hidden indicator does not
    // appear at its old place.
    indicator->SetActive(true);
    m_wasOnScreen = false;
}

// The two flags are never reset here, which is what limits each callback to one call. A target
// that starts off screen triggers nothing until it has entered, and the flags are set even when
// the callback is empty.
void OnScreenIndicators::NotificationsCallbacks(bool outOfScreen, TargetData& targetData)
{
    if (!outOfScreen && !targetData.onScreenNotified)
    {
        if (targetData.enterScreenCallback)
        {
            targetData.enterScreenCallback();
        }
        targetData.onScreenNotified = true;
    }
    else if (outOfScreen && targetData.onScreenNotified && !targetData.outOfScreenNotified)
    {
        if (targetData.exitScreenCallback)
        {
            targetData.exitScreenCallback();
        }
        targetData.outOfScreenNotified = true;
    }
}

glm::vec3 OnScreenIndicators::Vector3Maximize(const glm::vec3& vector)
{
    // The 0 in the list means negative parts never become the divisor, so signs are kept: (2, 4,
    // -8) is divided by 4 and gives (0.5, 1, -2).
    const float largest = std::max({0.0f, vector.x, vector.y, vector.z});
    return largest == 0.0f ? vector : vector / largest;
}
