/*
 * Runs one stage from its start to a single report to its delegate. Both endings, and the duration
 * timer through the shared ended event, meet in `End`, which clears the stage's state before it
 * calls out. Links take a separate path: a click is reported first, then the link is checked and
 * handed to the platform's launcher. Calls to the delegate may destroy the stage, so the code
 * after them uses locals and statics.
 */
#include "monetisation/XPromo/XPromoState.h"

#include <optional>
#include <utility>

#include "core/Debugging/Debugger.h"
#include "core/Zazoruze.h"
#include "monetisation/XPromo/DurationTimer.h"
#include "monetisation/XPromo/XPromoDisplayDriverEvents.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "records/GameSettings/GameSettings.h"

namespace QVXPromo::UI
{

namespace
{

constexpr std::int32_t MS_PER_SECOND = 1000;

}

// Integer division drops the rest: 5500 ms becomes 5 s, and a duration of 999 ms becomes 0, which
// makes `CreateDurationCounter` end the stage at once.
XPromoState::XPromoState(std::string url, std::int32_t skipButtonTimer, std::int32_t closeButtonTimer,
                         std::int32_t duration, bool isPortait, bool hasCTA, std::string clickUrl)
    : m_url(std::move(url)), m_click_url(std::move(clickUrl)), m_isPortrait(isPortait), m_hasCTA(hasCTA),
      m_skipButtonTimer(skipButtonTimer / MS_PER_SECOND), m_closeButtonTimer(closeButtonTimer / MS_PER_SECOND),
      m_duration(duration / MS_PER_SECOND)
{
}

void XPromoState::Initialise(IDelegate* del)
{
    // Set before `OnStart`, because an override may end the stage there and the ending needs
    // someone to report to.
    m_delegate = del;
    OnStart();
}

void XPromoState::ReleaseDelegate(const IDelegate* del)
{
    // The comparison keeps a former delegate from cutting off a newer one that has since started
    // this stage.
    if (m_delegate == del)
    {
        m_delegate = nullptr;
    }
}

void XPromoState::OnStart()
{
    m_appAdData.clear();
}

void XPromoState::OnExit()
{
    End(Ending::Exit);
}

void XPromoState::OnSkipped()
{
    End(Ending::Skip);
}

void XPromoState::End(Ending ending)
{
    // The stage forgets everything before it tells the delegate: the delegate may start the next
    // stage, or drop the whole creative, and this stage is then touched no more.
    IDelegate* del = m_delegate;
    const std::string data = std::move(m_appAdData);
    // Also drops the subscription, so a timer that ends later cannot skip a stage that has already
    // ended. A second ending finds no delegate and reports nothing.
    RemoveDurationCounter();
    m_delegate = nullptr;
    m_appAdData.clear();
    if (del == nullptr)
    {
        return;
    }
    if (ending == Ending::Exit)
    {
        del->OnStageExit(data);
    }
    else
    {
        del->OnStageSkipped(data);
    }
}

void XPromoState::OnUrlOpened(const std::string& url, bool isInfo)
{
    // A copy: `url` may be this stage's own link, and the delegate may drop the stage.
    const std::string link = url;
    // The click is reported even when the link is then refused. From here on no member is read, as
    // the stage may be gone.
    if (m_delegate != nullptr && !isInfo)
    {
        m_delegate->OnUrlOpened(m_appAdData);
    }
    if (!IsOpenableLink(link))
    {
        QVCore::Debugging::Debugger::Warning("Refused to open a promotion link");
        return;
    }
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->Service<Platform::UrlLauncher>().OpenURL(link);
    }
}

bool XPromoState::IsOpenableLink(const std::string& url)
{
    return Platform::UrlLauncher::IsSecureOrStoreLink(url);
}

void XPromoState::CreateDurationCounter()
{
    RemoveDurationCounter();
    Platform::SceneObject* counter = Platform::SceneObject::Create(DURATION_COUNTER_NAME);
    auto* timer = counter->AddComponent<DurationTimer>();
    m_durationCounter = counter;
    m_durationTimer = timer;
    // Connected before the start, because a timer of 0 s sends its event inside `StartTimer` and
    // the skip would be missed. The references above are stored first too, so that this skip can
    // remove the counter.
    m_durationEnded = Events::XPromoDisplayDriverEvents::OnDurationTimerEndedEvent.Connect([this] { OnSkipped(); });
    timer->SetTotalTime(m_duration);
    // Last: a duration of 0 ends the stage inside this call.
    timer->StartTimer();
}

void XPromoState::RemoveDurationCounter()
{
    m_durationEnded.Disconnect();
    if (Platform::SceneObject* counter = m_durationCounter.Get())
    {
        Platform::Destroy(counter);
    }
    m_durationCounter = nullptr;
    m_durationTimer = nullptr;
}

void XPromoState::GoToPrivateURL()
{
    QVCore::GameSettingsAccess* access = QVCore::Zazoruze::GameSettings();
    const auto settings = access != nullptr ? access->GetGameSettings() : nullptr;
    if (!settings || !settings->xPromoSettings || settings->xPromoSettings->privacyURL.empty())
    {
        return;
    }
    OnUrlOpened(settings->xPromoSettings->privacyURL, true);
}

}
