#pragma once

#include <functional>
#include <string_view>

#include "core/UI/PopUpBase.h"
#include "core/UI/UIAnimator.h"
#include "platform/engine/Ref.h"

// A full-screen fade shown as a framework pop-up: "Intro" covers the screen, "Outro" uncovers it.
// `Config` runs one whole fade: "Intro", then the covered callback, then "Outro", then the finished
// callback, then the pop-up's object is destroyed. Each callback runs at most once. The animator
// should run in unscaled time, so a fade plays over a paused game. Main thread only.
class PopUpTransitionBase : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    // Either callback may be empty.
    void Config(std::function<void()> fadeToBlack, std::function<void()> finishedFade);

    // The fade's animator, set by the template; without one the one on the pop-up's object.
    void SetAnimator(QVCore::UI::UIAnimator* anims) { m_anims = anims; }
    QVCore::UI::UIAnimator* GetAnimator() const;

protected:
    // Plays `state` and runs `onFinished` when it ends. When the state cannot be played (no
    // animator, the object inactive, the state not listed) `onFinished` runs at once, so that a
    // broken template never leaves the screen covered with the callbacks waiting for ever.
    void PlayThen(std::string_view state, std::function<void()> onFinished);
    // Destroys the pop-up's object at the end of the frame.
    void DestroySelf();

private:
    void FinishedFade();
    void EndFade();

    Platform::Ref<QVCore::UI::UIAnimator> m_anims;
    std::function<void()> m_fadeToBlack;
    std::function<void()> m_finishedFade;
};
