/*
 * Ties one analytics event to the component's life: the start opens it, a press changes only the
 * stored answer, and destruction fills the slots and closes it.
 */
#include "game/Analytics/InGameRVOfferedAnalytics.h"

#include "core/Analytics/Schemas/BaseSchema.h"
#include "game/Analytics/GameAnalyticsEvent.h"
#include "platform/ui/Button.h"

void InGameRVOfferedAnalytics::OnCreated()
{
    if (Platform::Button* button = GetComponent<Platform::Button>())
    {
        // The handler resolves this reference at each press and does nothing when it gives null.
        Platform::Ref<InGameRVOfferedAnalytics> self(this);
        m_click = button->OnClick().Connect([self] {
            if (InGameRVOfferedAnalytics* offer = self.Get())
            {
                offer->m_response = ACCEPT;
            }
        });
    }
}

void InGameRVOfferedAnalytics::OnStart()
{
    m_evKey = GameAnalyticsEvent::OpenWithLevelAndStage(EVENT_NAME);
}

void InGameRVOfferedAnalytics::OnDestroyed()
{
    m_click.Disconnect();
    if (m_evKey == GameAnalyticsEvent::NO_KEY)
    {
        return;
    }
    if (const auto event = GameAnalyticsEvent::Get(m_evKey, EVENT_NAME))
    {
        event->SetStringParam(0, m_offerReward);
        event->SetStringParam(1, m_response);
    }
    GameAnalyticsEvent::Close(m_evKey);
    // With the key cleared, a repeated call returns early instead of closing twice.
    m_evKey = GameAnalyticsEvent::NO_KEY;
}
