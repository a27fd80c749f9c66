#pragma once

#include <functional>

#include "core/UI/UIAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QVGameplay
{

// One of the prize box's three keys. The pop-up only hides a spent key and shows it again; the
// animations are there for screens that want to stage a key being earned. Main thread only.
class PrizeBoxKeyCell : public Platform::Component
{
public:
    static constexpr const char* ANIM_PRIZECHEST_KEYAWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_PRIZECHEST_KEYLOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_PRIZECHEST_KEYUNLOCKED = "PrizeChest-KeyUnlocked";

    void SetAnimator(QVCore::UI::UIAnimator* anim) { m_anim = anim; }

    void UseKey();
    void ShowKey();
    // Plays the awarded animation; when it ends the unlocked sound plays and `callBack` runs.
    void PlayRewardedAnim(std::function<void()> callBack);
    void PlayLockedAnim();
    void PlayUnlockedAnim();

private:
    void Play(const char* state, std::function<void()> onFinished = {});

    Platform::Ref<QVCore::UI::UIAnimator> m_anim;
};

}
