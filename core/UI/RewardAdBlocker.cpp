/*
 * Drives the retries of a rewarded video from two clocks that OnFrame advances, one for the whole
 * wait and one since the last attempt. RetryShow marks an attempt as under way and AdShowFailed
 * clears the mark; a retry that falls due in between is remembered and made when the failure
 * arrives. Once the duration has passed, a third clock runs until the kill is requested.
 */
#include "core/UI/RewardAdBlocker.h"

#include <algorithm>
#include <optional>

#include "core/UI/RemoteUISettings.h"
#include "platform/engine/Application.h"

namespace QVCore::UI
{

namespace
{

constexpr std::int64_t MIN_OVERTIME_MS = 1000;

double Seconds(std::int64_t milliseconds)
{
    return static_cast<double>(milliseconds) / 1000.0;
}

double UnscaledFrameSeconds()
{
    const Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? app->UnscaledDeltaSeconds() : 0.0;
}

}

RewardAdBlocker::IDelegate* RewardAdBlocker::Delegate() const
{
    return dynamic_cast<IDelegate*>(m_delegate.Get());
}

void RewardAdBlocker::OnFrame()
{
    IDelegate* delegate = Delegate();
    const std::shared_ptr<RemoteUISettings> remote = RemoteUISettings::Current();
    if (delegate == nullptr || !remote || m_finished)
    {
        return;
    }
    const std::optional<RewardAdBlockerTiming> timing = remote->GetRewardAdBlockerSettings();
    if (!timing)
    {
        return;
    }
    const double frameSeconds = UnscaledFrameSeconds();
    if (m_pendingFinish)
    {
        m_overtimeTimer += frameSeconds;
        // An overtimeToKill of 200 still waits 1000 ms; one of 5000 waits 5000.
        if (!m_killRequested && m_overtimeTimer >= Seconds(std::max(MIN_OVERTIME_MS, timing->overtimeToKill)))
        {
            m_killRequested = true;
            delegate->KillRewardAdBlocker();
        }
        return;
    }
    m_closeTimer += frameSeconds;
    m_pingTimer += frameSeconds;
    if (m_closeTimer >= Seconds(timing->duration))
    {
        if (m_waitingOnShowAttemptCallback)
        {
            // The attempt already under way counts as the last one, so no further retry is kept.
            m_pendingRetry = false;
        }
        else
        {
            // A show that succeeds at once has the advert service remove the blocker at once.
            const Platform::Ref<RewardAdBlocker> self(this);
            RetryShow(*delegate);
            if (!self)
            {
                return;
            }
        }
        m_pendingFinish = true;
    }
    else if (m_pingTimer >= Seconds(timing->retryInterval))
    {
        if (m_waitingOnShowAttemptCallback)
        {
            // With a retryInterval of 5000, an attempt that fails after 7 seconds is followed by
            // the next at once.
            m_pendingRetry = true;
        }
        else
        {
            RetryShow(*delegate);
        }
    }
}

void RewardAdBlocker::AdShowFailed()
{
    m_waitingOnShowAttemptCallback = false;
    if (m_pendingFinish)
    {
        m_finished = true;
        return;
    }
    if (m_pendingRetry)
    {
        if (IDelegate* delegate = Delegate())
        {
            RetryShow(*delegate);
        }
    }
}

void RewardAdBlocker::RetryShow(IDelegate& delegate)
{
    // All state is set before the call, because the delegate may report a failure or remove the
    // blocker inside it.
    m_pingTimer = 0.0;
    m_pendingRetry = false;
    m_waitingOnShowAttemptCallback = true;
    delegate.RetryRewardVideo();
}

}
