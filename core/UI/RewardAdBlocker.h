#pragma once

#include "core/UI/PopUpBase.h"
#include "platform/engine/Ref.h"

namespace QVCore::UI
{

// Covers the screen while a rewarded video the player asked for is awaited, and asks the advert
// service to try again until the video shows or its time is up. Timing comes from the remote
// `adSettings.rewardAdBlockerSettings` (milliseconds); real (unscaled) frame time is counted, so a
// frozen game does not stall it. Phases: normal (a retry every `retryInterval`), final (after
// `duration`: one last attempt, then at most max(1000, `overtimeToKill`) ms until the delegate is
// asked to kill it), finished (the last attempt failed: it does nothing more). A successful show
// is the advert service's to handle: it removes the blocker. Main thread only.
class RewardAdBlocker : public PopUpBase
{
public:
    // The advert service, in the order of its operations.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // Ask the provider to show the rewarded video at the current location again.
        virtual void RetryRewardVideo() = 0;
        // Remove the blocker and report the video as failed.
        virtual void KillRewardAdBlocker() = 0;
    };

    // The delegate is a component that implements `IDelegate`, held by checked handle; another
    // component, or one that has gone, counts as none and the blocker then does nothing.
    void Init(Platform::Ref<Platform::Component> delegate) { m_delegate = delegate; }
    // The advert service reports that a show attempt failed.
    void AdShowFailed();
    bool IsFinished() const { return m_finished; }

    void OnFrame() override;

private:
    IDelegate* Delegate() const;
    void RetryShow(IDelegate& delegate);

    double m_closeTimer = 0.0;
    double m_pingTimer = 0.0;
    double m_overtimeTimer = 0.0;
    bool m_finished = false;
    bool m_pendingRetry = false;
    bool m_pendingFinish = false;
    // The advert service's own first attempt is under way when the blocker appears.
    bool m_waitingOnShowAttemptCallback = true;
    // The kill is asked for once; the advert service destroys the blocker at the end of the frame.
    bool m_killRequested = false;
    Platform::Ref<Platform::Component> m_delegate;
};

}
