#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GDPR/GDPRData.h"
#include "core/GDPR/GDPRManager.h"
#include "core/UI/PopUpBase.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace QVGDPR::UI
{

// The consent pop-up: the title, one body text and link per entry of the consent texts, a tick
// the player sets before the accept button can be pressed, and (when the remote settings allow
// playing without consent) a decline button and footer. Accepting saves and reports the answer
// and turns the pop-up into its revoke notice, which the player closes; declining saves, reports
// and closes. Links open only for http and https. Main thread only.
class PopUpGDPR : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpGDPR";
    // Sub-templates instantiated into the text group for the second and later entries.
    static constexpr const char* BODY_TEXT_TEMPLATE = "Prefabs/Popups/PopUpGDPRBodyText";
    static constexpr const char* LINK_TEXT_TEMPLATE = "Prefabs/Popups/PopUpGDPRLinkText";
    static constexpr const char* POPUP_SHOWN_EVENT = "gdpr_popup_shown";
    static constexpr const char* LINK_PRESSED_EVENT = "gdpr_link_pressed";
    static constexpr const char* NO_THANKS_PRESSED_EVENT = "gdpr_no_thanks_pressed";
    static constexpr const char* AGREE_OK_PRESSED_EVENT = "gdpr_I_agree_ok_pressed";
    static constexpr const char* NO_CONSENT_ALLOWED_PARAMETER = "no_consent_allowed";
    static constexpr const char* VERSION_PARAMETER = "version";
    static constexpr const char* CLOSE_TYPE_NO_THANKS = "No Thanks";
    static constexpr const char* CLOSE_TYPE_AGREE = "Agree";
    static constexpr Platform::Colour PRESSABLE_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};

    struct Parts
    {
        Platform::TextLabel* title = nullptr;
        Platform::TextLabel* body = nullptr;
        Platform::Button* link = nullptr;
        Platform::TextLabel* footer = nullptr;
        Platform::TextLabel* selectAcceptCheck = nullptr;  // may be absent
        Platform::SceneObject* textGroup = nullptr;
        Platform::SceneObject* tick = nullptr;
        Platform::Button* ok = nullptr;
        Platform::TextLabel* textOk = nullptr;
        Platform::SceneObject* acceptGroup = nullptr;
        Platform::SceneObject* revokeGroup = nullptr;
        Platform::SceneObject* noThanks = nullptr;
    };

    // Set by the template builder.
    void SetParts(const Parts& parts);

    // Where the answer is reported; nothing is sent without one.
    void SetConsentReporter(QVGDPR::GDPR::GDPRManager::ConsentReporter reporter) { m_server = std::move(reporter); }
    // Fills the texts from the data and sends "gdpr_popup_shown".
    void Configure(const QVGDPR::GDPR::GDPRData& data, bool allowNoConsent);
    void OnLinkPressed(const std::string& link);
    void OnTickPressed();
    // The accept button passes true, the decline button false.
    void OnAgreePressed(bool agreed);

    bool IsTicked() const;

    void OnCreated() override;

private:
    void SendWithNoConsent(const char* eventName) const;
    void BindLink(Platform::Button& button, const std::string& link);
    void SetOkPressable(bool pressable);

    Platform::Ref<Platform::TextLabel> m_title;
    Platform::Ref<Platform::TextLabel> m_body;
    Platform::Ref<Platform::Button> m_link;
    Platform::Ref<Platform::TextLabel> m_footer;
    Platform::Ref<Platform::TextLabel> m_selectAcceptCheck;
    Platform::Ref<Platform::SceneObject> m_textGroup;
    Platform::Ref<Platform::SceneObject> m_tick;
    Platform::Ref<Platform::Button> m_ok;
    Platform::Ref<Platform::TextLabel> m_textOk;
    Platform::Ref<Platform::SceneObject> m_acceptGroup;
    Platform::Ref<Platform::SceneObject> m_revokeGroup;
    Platform::Ref<Platform::SceneObject> m_noThanks;

    std::optional<QVGDPR::GDPR::GDPRData> m_data;
    QVGDPR::GDPR::GDPRManager::ConsentReporter m_server;
    bool m_allowNoConsent = false;
    Platform::Colour m_textOkStartColor{};
    std::vector<Platform::Ref<Platform::SceneObject>> m_text;
};

}
