/*
 * Gives a running step its access to the app and the current frame's numbers, and finds the screen
 * points it acts on. The runner calls BeginFrame before each Advance, and LocateWithin measures
 * its time-out against the values stored there.
 */
#include "apps/gorsedale/HostScriptStep.h"

#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDriver.h"

HostStepContext::HostStepContext(Platform::Application& app, double frameSeconds,
                                 std::function<void(double)> spendInBackground)
    : m_app(app), m_frameSeconds(frameSeconds), m_spendInBackground(std::move(spendInBackground))
{
}

Platform::InputService& HostStepContext::Input()
{
    return m_app.Service<Platform::InputService>();
}

void HostStepContext::BeginFrame(int32_t frame, int32_t framesInStep, int32_t timeoutFrames, int32_t sinceFrame)
{
    m_sinceFrame = sinceFrame;
    m_frame = frame;
    m_framesInStep = framesInStep;
    m_timeoutFrames = timeoutFrames;
}

std::optional<glm::vec2> HostStepContext::Locate(const HostTarget& target)
{
    if (!target.IsElement())
    {
        return target.point;
    }
    Platform::UiDriver driver(m_app, m_frameSeconds);
    std::optional<glm::vec2> centre = driver.ScreenCentre(target.objectName);
    // The object is looked up only when it has a screen centre; either one missing counts as not
    // found.
    Platform::SceneObject* element = centre ? driver.FindElement(target.objectName) : nullptr;
    if (element == nullptr)
    {
        return std::nullopt;
    }
    // A control answers for itself; the canvas groups are asked only for an element without one.
    if (const Platform::Selectable* control = element->GetComponent<Platform::Selectable>())
    {
        if (!control->IsActiveAndEnabled() || !control->IsInteractable())
        {
            return std::nullopt;
        }
    }
    else if (!Platform::CanvasGroup::AllowsInteraction(*element))
    {
        return std::nullopt;
    }
    return centre;
}

// Each call looks up all targets afresh from the first, so points written by an earlier Running
// answer may be overwritten and should be used only after Done.
HostStepStatus HostStepContext::LocateWithin(std::initializer_list<std::pair<const HostTarget*, glm::vec2*>> targets)
{
    for (const auto& [target, point] : targets)
    {
        std::optional<glm::vec2> found = Locate(*target);
        if (!found)
        {
            // With a time-out of 300, frames 0 to 298 of the step answer Running and a miss in
            // frame 299 fails: 300 looks in all. A time-out of 1 allows a single look.
            if (m_framesInStep + 1 < m_timeoutFrames)
            {
                return HostStepStatus::Running;
            }
            return Fail("no active interactable object named " + target->Describe() + " within " +
                        std::to_string(m_timeoutFrames) + " frames");
        }
        *point = *found;
    }
    return HostStepStatus::Done;
}

void HostStepContext::SpendInBackground(double seconds)
{
    // Calling an empty std::function would throw, so without a spender the pause does nothing.
    if (m_spendInBackground)
    {
        m_spendInBackground(seconds);
    }
}

HostStepStatus HostStepContext::Fail(std::string reason)
{
    m_failure = std::move(reason);
    return HostStepStatus::Failed;
}
