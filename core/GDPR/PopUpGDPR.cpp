/*
 * Runs the consent pop-up from filling in its texts to recording the answer. Configure keeps a
 * copy of the consent data, spreads its entries over the built-in widgets and instantiated copies,
 * and binds the links. Toggling the tick decides whether OK can be pressed, and both answer
 * buttons end in OnAgreePressed, which saves the answer and then passes it to the reporter if
 * there is one. Declining closes the pop-up, while agreeing strips the consent texts and leaves
 * the revoke notice open. Widgets are held as Refs and looked up again at each use, so a missing
 * part skips its own step.
 */
#include "core/GDPR/PopUpGDPR.h"

#include "backend/Dynamic.h"
#include "core/Access/AnalyticsAccess.h"
#include "core/Analytics/AnalyticsParam.h"
#include "core/GDPR/GDPRManager.h"
#include "core/UI/ExternalLinks.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVGDPR::UI
{

namespace
{

// Gives an empty string while no localisation is available, so labels go blank instead of failing.
std::string Localised(const std::string& key)
{
    const QVCore::LocalisationAccess* localisation = QVCore::Zazoruze::Localisation();
    return localisation != nullptr ? localisation->GetLocalisedString(key) : std::string();
}

// Tests only the prefix, so whatever follows the system name does not matter. Without a current
// application the answer is false, which selects the Android text.
bool IsIOS()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::DeviceInfo>().Profile().operatingSystem.starts_with("iOS");
}

void SetShown(Platform::SceneObject* object, bool shown)
{
    if (object != nullptr)
    {
        object->SetActive(shown);
    }
}

// Accepts either an object that carries the label itself or one whose first child does, as with
// buttons and the body text template.
Platform::TextLabel* LabelOf(Platform::SceneObject* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    if (auto* label = object->GetComponent<Platform::TextLabel>())
    {
        return label;
    }
    Platform::SceneObject* child = object->Child(0);
    return child != nullptr ? child->GetComponent<Platform::TextLabel>() : nullptr;
}

Platform::Button* ButtonOf(Platform::SceneObject* object)
{
    if (auto* button = object->GetComponent<Platform::Button>())
    {
        return button;
    }
    Platform::SceneObject* child = object->Child(0);
    return child != nullptr ? child->GetComponent<Platform::Button>() : nullptr;
}

}

void PopUpGDPR::SetParts(const Parts& parts)
{
    m_title = parts.title;
    m_body = parts.body;
    m_link = parts.link;
    m_footer = parts.footer;
    m_selectAcceptCheck = parts.selectAcceptCheck;
    m_textGroup = parts.textGroup;
    m_tick = parts.tick;
    m_ok = parts.ok;
    m_textOk = parts.textOk;
    m_acceptGroup = parts.acceptGroup;
    m_revokeGroup = parts.revokeGroup;
    m_noThanks = parts.noThanks;
}

void PopUpGDPR::OnCreated()
{
    CreateSchema();
    // The caption's original colour must be read before SetOkPressable first repaints it; in the
    // other order the unticked state would be painted with the default colour and the original
    // lost.
    if (const Platform::TextLabel* textOk = m_textOk.Get())
    {
        m_textOkStartColor = textOk->GetColour();
    }
    SetOkPressable(IsTicked());
}

void PopUpGDPR::SendWithNoConsent(const char* eventName) const
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent(eventName, NO_CONSENT_ALLOWED_PARAMETER, Dynamic(m_allowNoConsent));
    }
}

void PopUpGDPR::BindLink(Platform::Button& button, const std::string& link)
{
    const Platform::Ref<PopUpGDPR> self(this);
    // The link is captured by value because the entry it comes from belongs to the caller's data
    // and may be gone by the time of the click.
    button.OnClick().Add(this, [self, link] {
        if (PopUpGDPR* live = self.Get())
        {
            live->OnLinkPressed(link);
        }
    });
}

// Meant to run once per pop-up: copies are added to those already there, and a second run would
// not remove the earlier ones. Until it has run there is no data, and OnAgreePressed ignores
// presses.
void PopUpGDPR::Configure(const QVGDPR::GDPR::GDPRData& data, bool allowNoConsent)
{
    m_data = data;
    m_allowNoConsent = allowNoConsent;
    if (Platform::TextLabel* title = m_title.Get())
    {
        title->SetText(Localised(data.titleKey));
    }
    if (Platform::TextLabel* check = m_selectAcceptCheck.Get())
    {
        check->Owner().SetActive(true);
    }
    // The first non-empty body and the first non-empty link use the built-in widgets, counted
    // separately, and later ones get copies. With entries (b1, l1), (b2, none), (none, l2), b1 and
    // l1 go to the built-in widgets while b2 and l2 are instantiated.
    bool firstBody = true;
    bool firstLink = true;
    for (const QVGDPR::GDPR::GDPRData::BodyLink& entry : data.bodyLinks)
    {
        if (!entry.bodyKey.empty())
        {
            Platform::TextLabel* label = nullptr;
            if (firstBody)
            {
                label = m_body.Get();
                firstBody = false;
            }
            else if (Platform::SceneObject* copy =
                         Platform::Resources::Instantiate(BODY_TEXT_TEMPLATE, m_textGroup.Get()))
            {
                m_text.push_back(copy);
                label = LabelOf(copy);
            }
            if (label != nullptr)
            {
                label->SetText(Localised(entry.bodyKey));
            }
        }
        if (!entry.linkKey.empty())
        {
            Platform::Button* button = nullptr;
            Platform::SceneObject* kept = nullptr;
            if (firstLink)
            {
                button = m_link.Get();
                kept = button != nullptr ? &button->Owner() : nullptr;
                firstLink = false;
            }
            else if (Platform::SceneObject* copy =
                         Platform::Resources::Instantiate(LINK_TEXT_TEMPLATE, m_textGroup.Get()))
            {
                kept = copy;
                button = ButtonOf(copy);
            }
            if (button != nullptr)
            {
                // The built-in link joins the copies in this list, so agreeing removes it too. The
                // built-in body is left out because it is reused for the revoke text.
                m_text.push_back(kept);
                if (Platform::TextLabel* label = LabelOf(&button->Owner()))
                {
                    label->SetText(Localised(entry.linkKey));
                }
                BindLink(*button, entry.link);
            }
        }
    }
    SetShown(m_noThanks.Get(), allowNoConsent);
    if (Platform::TextLabel* footer = m_footer.Get())
    {
        footer->SetText(Localised(data.footerKey));
        footer->Owner().SetActive(allowNoConsent);
    }
    SendWithNoConsent(POPUP_SHOWN_EVENT);
}

void PopUpGDPR::OnLinkPressed(const std::string& link)
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent(LINK_PRESSED_EVENT,
                             {QVAnalytics::Analytics::Param(VERSION_PARAMETER, Dynamic(m_data ? m_data->version : "")),
                              QVAnalytics::Analytics::Param(NO_CONSENT_ALLOWED_PARAMETER, Dynamic(m_allowNoConsent))});
    }
    QVCore::UI::ExternalLinks::OpenRemoteLink(link);
}

// The mark's active flag is the only record of the tick; there is no separate boolean to keep in
// step. A missing mark counts as unticked.
bool PopUpGDPR::IsTicked() const
{
    const Platform::SceneObject* tick = m_tick.Get();
    return tick != nullptr && tick->IsActiveSelf();
}

void PopUpGDPR::OnTickPressed()
{
    Platform::SceneObject* tick = m_tick.Get();
    if (tick == nullptr)
    {
        return;
    }
    tick->SetActive(!tick->IsActiveSelf());
    SetOkPressable(IsTicked());
}

void PopUpGDPR::SetOkPressable(bool pressable)
{
    if (Platform::Button* ok = m_ok.Get())
    {
        ok->SetInteractable(pressable);
    }
    if (Platform::TextLabel* textOk = m_textOk.Get())
    {
        textOk->SetColour(pressable ? PRESSABLE_COLOUR : m_textOkStartColor);
    }
}

// Handles both answers. It does not look at the tick itself but relies on SetOkPressable to keep
// the accept button disabled until the tick is set.
void PopUpGDPR::OnAgreePressed(bool agreed)
{
    // Once closing has begun, further presses are dropped, so a second tap on decline cannot save
    // and report another answer.
    if (!m_data || IsClosing())
    {
        return;
    }
    // Taken once so that the saved time and the reported time are identical.
    const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    // Stored under the version of the texts, so an answer to one version does not count for
    // another. Saving does not depend on a reporter being set.
    QVGDPR::GDPR::GDPRManager::SaveAnswer(m_data->version, agreed, now);
    if (m_server)
    {
        m_server(m_data->version, agreed, now);
    }
    if (!agreed)
    {
        SendWithNoConsent(NO_THANKS_PRESSED_EVENT);
        if (std::optional<QVCore::UI::PopUpSchema> schema = GetSchema())
        {
            schema->SetCloseType(CLOSE_TYPE_NO_THANKS);
        }
        Close();
        return;
    }
    // The Refs cover objects destroyed in the meantime, which are skipped.
    for (const Platform::Ref<Platform::SceneObject>& text : m_text)
    {
        if (Platform::SceneObject* live = text.Get())
        {
            Platform::Destroy(live);
        }
    }
    m_text.clear();
    if (Platform::TextLabel* body = m_body.Get())
    {
        body->SetText(Localised(IsIOS() ? m_data->revokeConsentIosKey : m_data->revokeConsentAndroidKey));
    }
    if (Platform::TextLabel* footer = m_footer.Get())
    {
        footer->Owner().SetActive(false);
    }
    SetShown(m_acceptGroup.Get(), false);
    SetShown(m_noThanks.Get(), false);
    if (Platform::TextLabel* check = m_selectAcceptCheck.Get())
    {
        check->Owner().SetActive(false);
    }
    SetShown(m_revokeGroup.Get(), true);
    SendWithNoConsent(AGREE_OK_PRESSED_EVENT);
    // No Close here, unlike the decline branch: the pop-up stays up with the revoke notice until
    // the player presses that group's button.
    if (std::optional<QVCore::UI::PopUpSchema> schema = GetSchema())
    {
        schema->SetCloseType(CLOSE_TYPE_AGREE);
    }
}

}
