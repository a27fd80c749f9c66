#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/GDPR/GDPRData.h"
#include "platform/engine/Component.h"

namespace QVGDPR::Interface
{

// The scene's supplier of the consent texts and the consent pop-up's template (a resource path),
// given to the consent manager at start-up. Main thread only.
class GDPRInterface : public Platform::Component
{
public:
    void SetGDPRData(std::optional<QVGDPR::GDPR::GDPRData> data) { m_gdprData = std::move(data); }
    void SetTemplateGDPR(std::optional<std::string> path) { m_templateGDPR = std::move(path); }

    const std::optional<QVGDPR::GDPR::GDPRData>& GetGDPRData() const { return m_gdprData; }
    const std::optional<std::string>& GetGDPRPopUpTemplate() const { return m_templateGDPR; }

private:
    std::optional<QVGDPR::GDPR::GDPRData> m_gdprData;
    std::optional<std::string> m_templateGDPR;
};

}
