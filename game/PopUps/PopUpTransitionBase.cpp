/*
 * Runs a fade as a chain of steps, each started by the end of the animation before it: Config
 * plays Intro, FinishedFade plays Outro and EndFade destroys the object. PlayThen carries the
 * chain on even when an animation cannot play.
 */
#include "game/PopUps/PopUpTransitionBase.h"

#include <memory>
#include <utility>

#include "platform/engine/SceneObject.h"

QVCore::UI::UIAnimator* PopUpTransitionBase::GetAnimator() const
{
    if (QVCore::UI::UIAnimator* anims = m_anims.Get())
    {
        return anims;
    }
    return GetComponent<QVCore::UI::UIAnimator>();
}

void PopUpTransitionBase::Config(std::function<void()> fadeToBlack, std::function<void()> finishedFade)
{
    // Stored before PlayThen, which without an animator runs the whole chain inside this call.
    m_fadeToBlack = std::move(fadeToBlack);
    m_finishedFade = std::move(finishedFade);
    const Platform::Ref<PopUpTransitionBase> self(this);
    PlayThen(ANIM_INTRO, [self] {
        if (PopUpTransitionBase* live = self.Get())
        {
            live->FinishedFade();
        }
    });
}

void PopUpTransitionBase::FinishedFade()
{
    const Platform::Ref<PopUpTransitionBase> self(this);
    // Moved out before the call, so the callback cannot run twice and stays alive even if it
    // destroys the pop-up that held it.
    if (std::function<void()> covered = std::exchange(m_fadeToBlack, {}))
    {
        covered();
    }
    if (!self)
    {
        return;
    }
    PlayThen(ANIM_OUTRO, [self] {
        if (PopUpTransitionBase* live = self.Get())
        {
            live->EndFade();
        }
    });
}

void PopUpTransitionBase::EndFade()
{
    const Platform::Ref<PopUpTransitionBase> self(this);
    if (std::function<void()> finished = std::exchange(m_finishedFade, {}))
    {
        finished();
    }
    if (self)
    {
        DestroySelf();
    }
}

void PopUpTransitionBase::PlayThen(std::string_view state, std::function<void()> onFinished)
{
    // The animator drops a callback it refuses, so it gets a share of it and the refusal path
    // still holds the callback.
    auto shared = std::make_shared<std::function<void()>>(std::move(onFinished));
    const auto runOnce = [shared] {
        // Emptied before it is called, so if both the animator and the refusal path call runOnce,
        // the second call does nothing.
        if (std::function<void()> callback = std::exchange(*shared, {}))
        {
            callback();
        }
    };
    QVCore::UI::UIAnimator* anims = GetAnimator();
    if (anims == nullptr || !anims->PlayAnimation(state, runOnce))
    {
        runOnce();
    }
}

void PopUpTransitionBase::DestroySelf()
{
    Platform::Destroy(&Owner());
}
