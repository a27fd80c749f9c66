/*
 * Drives a prompt whose schema event is opened at creation, gets its placement value from Init and
 * its close type from a button handler. Labels, buttons and services are looked up and tested at
 * each use, so a missing one is skipped and the rest still works.
 */
#include "core/IDFA/QVIDFAPopUp.h"

#include <optional>
#include <string>

#include "core/UI/RemoteUISettings.h"
#include "core/Zazoruze.h"

namespace QVCore
{

namespace
{

void Localise(const Platform::Ref<Platform::TextLabel>& label, const char* key)
{
    Platform::TextLabel* target = label.Get();
    const LocalisationAccess* localisation = Zazoruze::Localisation();
    if (target != nullptr && localisation != nullptr)
    {
        target->SetText(localisation->GetLocalisedString(key));
    }
}

void SetActive(const Platform::Ref<Platform::SceneObject>& object, bool active)
{
    if (Platform::SceneObject* target = object.Get())
    {
        target->SetActive(active);
    }
}

}

void QVIDFAPopUp::OnCreated()
{
    // Opened at creation rather than before the first frame, so that the `Init` of whoever shows
    // the prompt, which comes before that frame, finds the event to write its value into.
    CreateSchema();
}

void QVIDFAPopUp::OnStart()
{
    const std::shared_ptr<UI::RemoteUISettings> remote = UI::RemoteUISettings::Current();
    // Without remote settings both decline buttons keep the state they already have. With them,
    // one flag drives both calls in opposite senses, so only one of the two is set active.
    if (const std::optional<UI::IDFAPromptSettings> settings = remote ? remote->GetIDFASettings() : std::nullopt)
    {
        SetActive(m_declineButton, !settings->softForceAccept);
        SetActive(m_fakeDeclineButton, settings->softForceAccept);
    }
    Localise(m_titleText, TITLE_KEY);
    Localise(m_descriptionText, DESCRIPTION_KEY);
    Localise(m_declineText, DECLINE_KEY);
    // The fake button's label gets the same text as the real one, so the two read alike.
    Localise(m_declineFakeText, DECLINE_KEY);
    Localise(m_acceptText, ACCEPT_KEY);
}

void QVIDFAPopUp::Init(bool placement)
{
    if (std::optional<UI::PopUpSchema> schema = GetSchema())
    {
        schema->SetValue(placement ? 0 : 1);
    }
}

void QVIDFAPopUp::OnAcceptPressed()
{
    CloseWith(CLOSE_TYPE_ACCEPT);
}

void QVIDFAPopUp::OnDeclinePressed()
{
    CloseWith(CLOSE_TYPE_REJECT);
}

// Closes without writing a close type, unlike the accept and decline handlers.
void QVIDFAPopUp::SoftPopupClosed()
{
    Close();
}

void QVIDFAPopUp::CloseWith(const char* closeType)
{
    // The prompt closes even when there is no schema; only the close type goes unrecorded.
    if (std::optional<UI::PopUpSchema> schema = GetSchema())
    {
        schema->SetCloseType(closeType);
    }
    Close();
}

}
