#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// "in_game_rv_offered" for one rewarded-video offer button: opened when the button first runs
// (with the saved level and stage), sent when its holder is destroyed with `m_offerReward` and
// "accept" after at least one press of the object's button, else "decline". An offer destroyed
// before its first frame sends nothing. Main thread only.
class InGameRVOfferedAnalytics : public Platform::Component
{
public:
    static constexpr const char* EVENT_NAME = "in_game_rv_offered";
    static constexpr const char* ACCEPT = "accept";
    static constexpr const char* DECLINE = "decline";

    // Template data: which reward the button offers.
    void SetOfferReward(std::string offerReward) { m_offerReward = std::move(offerReward); }
    const std::string& OfferReward() const { return m_offerReward; }
    const std::string& Response() const { return m_response; }

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    std::string m_offerReward;
    std::string m_response = DECLINE;
    std::int32_t m_evKey = -1;
    Platform::EventConnection m_click;
};
