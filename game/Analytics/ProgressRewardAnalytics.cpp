/*
 * Keeps one analytics event open for the life of the component and lets two signals overwrite its
 * fields through the shared key. The end of the fill writes a provisional outcome and the
 * percentage; a click afterwards replaces only the outcome. Destruction disconnects both signals
 * before it closes the event.
 */
#include "game/Analytics/ProgressRewardAnalytics.h"

#include <cmath>

#include "core/Analytics/Schemas/BaseSchema.h"
#include "game/Analytics/GameAnalyticsEvent.h"
#include "game/Progress/ProgressRewardManager.h"
#include "platform/ui/Button.h"

void ProgressRewardAnalytics::OnCreated()
{
    Platform::Ref<ProgressRewardAnalytics> self(this);
    if (Platform::Button* button = GetComponent<Platform::Button>())
    {
        m_click = button->OnClick().Connect([self] {
            if (ProgressRewardAnalytics* analytics = self.Get())
            {
                analytics->ButtonClicked();
            }
        });
    }
    m_evKey = GameAnalyticsEvent::OpenWithLevelAndStage(EVENT_NAME);
    m_fillEnded = ProgressRewardManager::ItemFillEndedEvent.Connect([self](const std::string& clientID, bool unlocked) {
        if (ProgressRewardAnalytics* analytics = self.Get())
        {
            analytics->ItemFillEnded(clientID, unlocked);
        }
    });
}

void ProgressRewardAnalytics::ButtonClicked()
{
    if (const auto event = GameAnalyticsEvent::Get(m_evKey, EVENT_NAME))
    {
        event->SetStringParam(0, UNLOCKED);
    }
}

void ProgressRewardAnalytics::ItemFillEnded(const std::string& clientID, bool unlocked)
{
    const auto event = GameAnalyticsEvent::Get(m_evKey, EVENT_NAME);
    if (!event)
    {
        return;
    }
    // An available reward counts as declined until a click overwrites this slot, so a pop-up
    // closed without a press needs no further write.
    event->SetStringParam(0, unlocked ? DECLINED : NOT_AVAILABLE);
    const ProgressRewardManager* progress = ProgressRewardManager::Instance();
    const float percent = progress != nullptr ? progress->GetRewardProgressFromClientID(clientID) : 0.0f;
    // Truncation drops the fraction, so 66.7 is stored as 66; without a manager the value is 0.
    event->SetIntParam(2, static_cast<std::int32_t>(std::trunc(percent)));
}

void ProgressRewardAnalytics::OnDestroyed()
{
    m_click.Disconnect();
    m_fillEnded.Disconnect();
    GameAnalyticsEvent::Close(m_evKey);
    m_evKey = GameAnalyticsEvent::NO_KEY;
}
