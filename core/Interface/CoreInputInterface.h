#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace QVCore::Interface
{

// The scene component that configures the input gate. Fields are set by the scene builder before
// the start-up component runs. Main thread only.
class CoreInputInterface : public Platform::Component
{
public:
    // Fingers the gate tracks, >= 1.
    std::int32_t GetMaxFingerCount() const { return m_maxFingerCount; }
    // Whether touches are blocked while an advert is about to show or showing.
    bool GetStopInputDuringAds() const { return m_stopInputDuringAds; }
    // Resource paths of the pop-up templates whose pop-ups block touches while shown.
    const std::vector<std::string>& GetPopUpsToStopInput() const { return m_popUpsToStopInput; }

    void SetMaxFingerCount(std::int32_t count) { m_maxFingerCount = count; }
    void SetStopInputDuringAds(bool stop) { m_stopInputDuringAds = stop; }
    void SetPopUpsToStopInput(std::vector<std::string> resourcePaths) { m_popUpsToStopInput = std::move(resourcePaths); }

private:
    std::int32_t m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    std::vector<std::string> m_popUpsToStopInput;
};

}
