/*
 * Shows, hides and animates one key; the three animations share one helper that also completes the
 * step when there is no animator.
 */
#include "gameplay/PrizeBox/PrizeBoxKeyCell.h"

#include <utility>

#include "gameplay/PrizeBox/PrizeBoxSounds.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

void PrizeBoxKeyCell::UseKey()
{
    Owner().SetActive(false);
}

void PrizeBoxKeyCell::ShowKey()
{
    Owner().SetActive(true);
}

void PrizeBoxKeyCell::PlayRewardedAnim(std::function<void()> callBack)
{
    // The callback moves into the closure because the animation ends after this call returns.
    // Without an animator the sound and the callback run at once, before the caller gets control
    // back.
    Play(ANIM_PRIZECHEST_KEYAWARDED, [callBack = std::move(callBack)] {
        PrizeBoxSounds::Play(PrizeBoxSounds::Sound::KeyUnlocked);
        if (callBack)
        {
            callBack();
        }
    });
}

void PrizeBoxKeyCell::PlayLockedAnim()
{
    Play(ANIM_PRIZECHEST_KEYLOCKED);
}

void PrizeBoxKeyCell::PlayUnlockedAnim()
{
    Play(ANIM_PRIZECHEST_KEYUNLOCKED);
}

void PrizeBoxKeyCell::Play(const char* state, std::function<void()> onFinished)
{
    QVCore::UI::UIAnimator* anim = m_anim.Get();
    if (anim == nullptr)
    {
        // Without an animator the step still completes, so nobody waits on it for ever.
        if (onFinished)
        {
            onFinished();
        }
        return;
    }
    anim->PlayAnimation(state, std::move(onFinished));
}

}
