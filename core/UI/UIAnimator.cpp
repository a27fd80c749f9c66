/*
 * Turns a name request into an animator play and watches the animator frame by frame to learn when
 * that play ends. A request waits in the incoming slot; `OnFrame` makes it active once the
 * animator reports its hash, and on a later frame runs the stored callback when the active state
 * has ended. `OnLateFrame` then corrects the animated position from the spot recorded at the
 * request. The frame hooks read the layer of the last request, and the time they store lets
 * `OnEnabled` resume the active state.
 */
#include "core/UI/UIAnimator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <glm/common.hpp>

#include "platform/engine/SceneObject.h"

namespace QVCore::UI
{

std::int32_t UIAnimator::UIAnimState::Hash()
{
    if (animationNameHash == -1)
    {
        animationNameHash = Platform::Animator::StringToHash(animationName);
    }
    return animationNameHash;
}

// The checks run before anything is stored, so a refused request leaves an earlier play and its
// callback untouched.
bool UIAnimator::PlayAnimation(std::string_view animationName, std::function<void()> onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade, std::int32_t layer)
{
    Platform::Animator* animator = m_animator.Get();
    if (animator == nullptr || !animator->IsEnabled())
    {
        return false;
    }
    if (checkIsPlayingFirst && animator->GetCurrentStateInfo(layer).IsName(animationName))
    {
        return false;
    }
    if (!Owner().IsActiveInHierarchy())
    {
        return false;
    }
    UIAnimState* state = FindByName(animationName);
    if (state == nullptr)
    {
        return false;
    }
    // Fills the cache in the listed entry first, so the copies made for this request carry the
    // hash.
    state->Hash();
    PlayAnimationInternal(*state, std::move(onFinished), startTime, crossFade, layer);
    return true;
}

void UIAnimator::PlayAnimationInternal(const std::optional<UIAnimState>& state, std::function<void()> onFinished,
                                       float startTime, float crossfade, std::int32_t layer)
{
    if (!state.has_value())
    {
        if (onFinished)
        {
            onFinished();
        }
        return;
    }
    m_animFinishedCallback = std::move(onFinished);
    m_incomingUIAnimState = state;
    m_startPosition = GetTransform().LocalPosition();
    m_isOverrideFirstPosition = state->overrideFirstPosition;
    m_isRelativePosition = state->isPositionRelative;
    m_layer = layer;
    if (Platform::Animator* animator = m_animator.Get())
    {
        if (crossfade > 0.0f)
        {
            animator->CrossFade(state->animationName, crossfade);
        }
        else
        {
            animator->Play(state->animationName, layer, startTime);
        }
    }
    // Until `MakeActive` sets this again the override blend stays at 0, which holds the object on
    // its start position while the animator has yet to enter the state.
    m_animStarted = false;
    m_currentClipTime = 0.0f;
}

std::string UIAnimator::GetCurrentAnim() const
{
    return m_activeUIAnimState.has_value() ? m_activeUIAnimState->animationName : std::string();
}

bool UIAnimator::HasAnimationStateWithName(std::string_view stateName) const
{
    return GetAnimStateFromAnimationName(stateName).has_value();
}

std::optional<UIAnimator::UIAnimState> UIAnimator::GetAnimStateFromAnimationName(std::string_view name) const
{
    const auto found = std::find_if(m_animStates.begin(), m_animStates.end(),
                                    [name](const UIAnimState& state) { return state.animationName == name; });
    return found != m_animStates.end() ? std::optional<UIAnimState>(*found) : std::nullopt;
}

std::optional<UIAnimator::UIAnimState> UIAnimator::GetAnimStateFromAnimationNameHash(std::int32_t hash)
{
    for (UIAnimState& state : m_animStates)
    {
        if (state.Hash() == hash)
        {
            return state;
        }
    }
    return std::nullopt;
}

// Points into the vector, so the result is valid only until the list grows or is replaced; callers
// here use it at once.
UIAnimator::UIAnimState* UIAnimator::FindByName(std::string_view name)
{
    const auto found = std::find_if(m_animStates.begin(), m_animStates.end(),
                                    [name](const UIAnimState& state) { return state.animationName == name; });
    return found != m_animStates.end() ? &*found : nullptr;
}

void UIAnimator::AddState(std::string_view name)
{
    if (FindByName(name) == nullptr)
    {
        m_animStates.push_back(UIAnimState{.animationName = std::string(name)});
    }
}

bool UIAnimator::ChangeAnimaState(std::size_t index, std::string_view animationName)
{
    if (index >= m_animStates.size())
    {
        return false;
    }
    m_animStates[index].animationName = std::string(animationName);
    // With the old hash kept, `OnFrame` would go on matching the entry to the state of its former
    // name.
    m_animStates[index].animationNameHash = -1;
    return true;
}

void UIAnimator::SetAnimatorSpeed(float speed)
{
    if (Platform::Animator* animator = m_animator.Get())
    {
        animator->SetSpeed(speed);
    }
}

void UIAnimator::StopAnimator()
{
    if (Platform::Animator* animator = m_animator.Get())
    {
        animator->SetEnabled(false);
    }
}

void UIAnimator::OnCreated()
{
    if (!m_animator)
    {
        m_animator = GetComponent<Platform::Animator>();
    }
}

void UIAnimator::OnEnabled()
{
    Platform::Animator* animator = m_animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    if (m_activeUIAnimState.has_value() && m_continueAnimationOnEnable)
    {
        animator->Play(m_activeUIAnimState->Hash(), m_layer, m_currentClipTime);
        // Until the animator has applied the resume it still reports the default state it went back
        // to when deactivated; waiting for the state as for a new request keeps that from counting
        // as the end of an unfinished play.
        if (!m_activeAnimHasFinished)
        {
            m_incomingUIAnimState = m_activeUIAnimState;
        }
    }
}

void UIAnimator::OnDisabled()
{
    if (Platform::Animator* animator = m_animator.Get())
    {
        animator->SetEnabled(false);
    }
}

void UIAnimator::OnStart()
{
    if (Platform::Animator* animator = m_animator.Get(); animator != nullptr && m_useFirstFrameHack)
    {
        animator->Update(FIRST_FRAME_HACK_SECONDS);
    }
}

// Leaves the start position alone: a state the animator entered by itself is offset from the spot
// of the last request.
void UIAnimator::MakeActive(const UIAnimState& state)
{
    m_activeUIAnimState = state;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

bool UIAnimator::ActiveStateHasEnded(const Platform::AnimatorStateInfo& info) const
{
    // Reads the cached hash directly, as this method is const; copies have their hash filled in
    // before `MakeActive` receives them.
    const std::int32_t activeHash = m_activeUIAnimState.has_value() ? m_activeUIAnimState->animationNameHash : -1;
    if (info.shortNameHash != activeHash || info.normalizedTime >= 1.0f)
    {
        return true;
    }
    const std::vector<Platform::AnimatorClipInfo> clips = m_animator->GetCurrentClipInfo(m_layer);
    return !clips.empty() && clips.front().length <= std::numeric_limits<float>::epsilon();
}

void UIAnimator::OnFrame()
{
    Platform::Animator* animator = m_animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    const Platform::AnimatorStateInfo info = animator->GetCurrentStateInfo(m_layer);
    m_currentClipTime = info.normalizedTime;

    // While a request waits, the end check is skipped: the animator may still show the former
    // state, and the mismatch would fire the new callback too early.
    if (m_incomingUIAnimState.has_value())
    {
        if (info.shortNameHash == m_incomingUIAnimState->Hash())
        {
            MakeActive(*m_incomingUIAnimState);
            m_incomingUIAnimState.reset();
        }
        return;
    }

    if (!m_activeAnimHasFinished && ActiveStateHasEnded(info))
    {
        m_activeAnimHasFinished = true;
        // The callback is moved out before it runs, so it may store a new one through
        // `PlayAnimation` without replacing the function being executed or having the new one
        // wiped afterwards.
        if (std::function<void()> callback = std::exchange(m_animFinishedCallback, {}))
        {
            // The callback may destroy this component; the reference tells so before a member is
            // touched again.
            const Platform::Ref<UIAnimator> self(this);
            callback();
            if (!self || !m_animator)
            {
                return;
            }
        }
    }

    const std::int32_t activeHash = m_activeUIAnimState.has_value() ? m_activeUIAnimState->animationNameHash : -1;
    if (info.shortNameHash != activeHash)
    {
        // Follows states the animator reached by its own transitions. An unlisted one leaves the
        // active state as it was, already marked as finished.
        if (std::optional<UIAnimState> entered = GetAnimStateFromAnimationNameHash(info.shortNameHash))
        {
            MakeActive(*entered);
        }
    }
}

void UIAnimator::OnLateFrame()
{
    ApplyPosition();
}

void UIAnimator::ApplyPosition()
{
    if (!m_isRelativePosition && !m_isOverrideFirstPosition)
    {
        m_lastAppliedPosition.reset();
        return;
    }
    Platform::Transform& transform = GetTransform();
    const glm::vec3 animated = transform.LocalPosition();
    // Example: start x 100, authored x 10, relative, so 110 is written. If the animator writes
    // nothing next frame, 110 is read back and left alone; adding again would give 210.
    if (m_lastAppliedPosition.has_value() && *m_lastAppliedPosition == animated)
    {
        return;
    }
    glm::vec3 position = animated;
    // Relative wins when both flags are set.
    if (m_isRelativePosition)
    {
        position = animated + m_startPosition;
    }
    else
    {
        float t = 0.0f;
        if (m_animStarted)
        {
            if (Platform::Animator* animator = m_animator.Get())
            {
                t = std::clamp(animator->GetCurrentStateInfo(m_layer).normalizedTime, 0.0f, 1.0f);
            }
        }
        // Example: start x 100, authored x 20. At t 0 this gives 100, at 0.25 it gives 20 + 60 =
        // 80, and at 1 the plain 20.
        position = animated + glm::mix(m_startPosition - animated, glm::vec3(0.0f), t);
    }
    transform.SetLocalPosition(position);
    m_lastAppliedPosition = position;
}

}
