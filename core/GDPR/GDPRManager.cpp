/*
 * Decides whether the player may be tracked and when to ask for consent. Three inputs meet here:
 * the region, the platform's tracking flag and the saved answer for the current terms;
 * UpdateConsent combines them and publishes the result. Answers are saved per consent id, one for
 * the terms' version and one for the device. Once both the game settings and the server's consent
 * record have come, UpdateRecord compares the saved answers with that record and reports
 * differences. Callbacks hold the manager weakly, so it must be owned by a shared_ptr before
 * Initialise.
 */
#include "core/GDPR/GDPRManager.h"

#include <algorithm>
#include <cctype>

#include "core/Access/CoreAccess.h"
#include "core/GDPR/GDPREvents.h"
#include "core/GDPR/GDPRInterface.h"
#include "core/GDPR/PopUpGDPR.h"
#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "records/Consent/GDPRConsentRecord.h"
#include "records/Consent/GDPRServer.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"

namespace QVGDPR::GDPR
{

namespace
{

using QVCore::SaveData::BucketGDPR;

// Null without an application, so callers must test the result.
Platform::PreferenceStore* Store()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

std::int64_t Now()
{
    return QVCore::Utils::TimeUtils::GetEpochTimeMills();
}

// The flag is copied when the routine starts, so the delayed event repeats the decision of that
// moment, even if a newer one has been published meanwhile.
Platform::Routine SendDelayed(bool canTrack)
{
    co_await Platform::WaitSeconds{GDPRManager::DELAYED_EVENT_SECONDS};
    GDPREvents::SendDelayedGDPRCanTrackEvent(canTrack);
}

}

bool GDPRManager::HasSavedAnswer(const std::string& consentId)
{
    // Reads the saved bool as a number with -1 as the default, which tells "no answer" from a
    // saved refusal. GetSavedAnswer gives false for both.
    return ::Quorvin::GetInt(BucketGDPR::AGREED, -1, consentId) != -1;
}

bool GDPRManager::GetSavedAnswer(const std::string& consentId)
{
    return ::Quorvin::GetBool(BucketGDPR::AGREED, false, consentId);
}

std::int64_t GDPRManager::GetSavedTime(const std::string& consentId)
{
    return ::Quorvin::GetLong(BucketGDPR::TIME_AGREED, 0, consentId);
}

void GDPRManager::SaveAnswer(const std::string& consentId, bool agreed, std::int64_t timeStamp)
{
    ::Quorvin::SetBool(BucketGDPR::AGREED, agreed, consentId);
    ::Quorvin::SetLong(BucketGDPR::TIME_AGREED, timeStamp, consentId);
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SaveBucketData();
    }
}

void GDPRManager::ClearAnswer(const std::string& consentId)
{
    // Saving "false" would count as an answer and the pop-up would never be due again; the
    // revocation removes the answer instead, so the player is asked at the next check.
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    if (core == nullptr)
    {
        return;
    }
    // Answer and time go together: afterwards HasSavedAnswer is false and GetSavedTime gives 0 for
    // this id.
    core->DeleteKey(BucketGDPR::AGREED, consentId);
    core->DeleteKey(BucketGDPR::TIME_AGREED, consentId);
    core->SaveBucketData();
}

// A source set on the manager takes the place of the global settings. The result may be null,
// which callers must test.
std::shared_ptr<QVGameSettings::GameSettings::GameSettings> GDPRManager::CurrentSettings() const
{
    return m_settingsSource ? m_settingsSource() : ::Quorvin::GetGameSettings();
}

bool GDPRManager::IsGDPREnabled() const
{
    const auto settings = CurrentSettings();
    return settings && settings->gdpr && settings->gdpr->enabled;
}

void GDPRManager::Report(const std::string& consentId, bool agreed, std::int64_t timeStamp) const
{
    if (m_server)
    {
        m_server(consentId, agreed, timeStamp);
    }
}

void GDPRManager::Initialise(Platform::Ref<QVGDPR::Interface::GDPRInterface> myDelegate)
{
    const Platform::PreferenceStore* store = Store();
    // PopupClosed stores 1 here. A missing store or any other value counts as never asked.
    m_gdpr_never_asked = store == nullptr || store->GetInt(PREF_GDPR_NEVER_ASKED, 0) != 1;
    m_delegate = myDelegate;
    // A reporter set beforehand is kept. Otherwise the lambda shares ownership of the server
    // object and keeps it alive as long as the reporter or a copy of it exists.
    if (!m_server)
    {
        auto server = std::make_shared<QVServer::Requests::GDPRServer>();
        m_server = [server](const std::string& consentId, bool agreed, std::int64_t timeStamp) {
            server->UpdateGDPRAgreed(consentId, agreed, timeStamp);
        };
    }
    const std::weak_ptr<GDPRManager> self = weak_from_this();
    m_settingsConnection = QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect([self] {
        if (auto manager = self.lock())
        {
            manager->HandleGameSettingsUpdated();
        }
    });
    // Must come before SetGDPRData, which publishes a decision that depends on the region.
    CheckEUCountry();
    RequestAdvertisingIdentifier();
    if (const QVGDPR::Interface::GDPRInterface* delegate = m_delegate.Get())
    {
        SetGDPRData(delegate->GetGDPRData());
        m_loadScreenConnection = QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Connect([self] {
            if (auto manager = self.lock())
            {
                manager->HandleLoadScreenClosedEvent();
            }
        });
    }
}

void GDPRManager::RequestAdvertisingIdentifier()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return;
    }
    const std::weak_ptr<GDPRManager> self = weak_from_this();
    // The platform answers on a later turn of the main loop, as a device does.
    app->RunOnMainThread([self] {
        // Application and manager are looked up afresh, because either may have gone between the
        // request and this turn.
        Platform::Application* current = Platform::Application::Current();
        auto manager = self.lock();
        if (!manager || current == nullptr)
        {
            return;
        }
        const Platform::AdvertisingIdentifier& identifier = current->Service<Platform::AdvertisingIdentifier>();
        manager->GotAdvertisingIdentifier(identifier.Identifier(), identifier.IsTrackingEnabled(), std::nullopt);
    });
}

void GDPRManager::CheckEUCountry()
{
    const QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    std::string region = core != nullptr ? core->DeviceGetRegion() : std::string();
    if (region.empty())
    {
        // A player of unknown region is asked.
        m_euCountry = true;
        return;
    }
    // The comparison below is exact, so "de" becomes "DE" to match a list in upper case.
    std::transform(region.begin(), region.end(), region.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Held in a local because the list referred to below may belong to these settings and must
    // stay alive during the search.
    const auto settings = CurrentSettings();
    const std::vector<std::string>& countries = settings && settings->gdpr
                                                    ? settings->gdpr->euCountries
                                                    : QVGameSettings::GameSettings::GDPR::DefaultEuCountries();
    m_euCountry = std::find(countries.begin(), countries.end(), region) != countries.end();
}

void GDPRManager::SetGDPRData(std::optional<GDPRData> data)
{
    m_data = std::move(data);
    // Without data the consent flag keeps its earlier value, but the decision is still published.
    if (m_data)
    {
        m_constentGiven = GetSavedAnswer(m_data->version);
    }
    UpdateConsent();
}

void GDPRManager::GotAdvertisingIdentifier(const std::optional<std::string>& advertisingId, bool trackingEnabled,
                                           const std::optional<std::string>& error)
{
    m_trackingEnabled = trackingEnabled;
    m_advertisingIdentifierAnswered = true;
    // Without tracking or an identifier, the current time is hashed instead, so the value is not
    // derived from the advertising identifier.
    const std::string hashed = trackingEnabled && advertisingId ? *advertisingId : std::to_string(Now());
    m_anonymous_idfa = QVCore::Utils::Encryption::CalculateMD5Hash(hashed);
    const std::string device(DEVICE_CONSENT);
    // Saved only when new or changed, so the time stays that of the last change: true saved at
    // 1000 and answered again at 5000 keeps 1000. UpdateConsentRecord relies on this time to judge
    // which side is newer.
    if (!HasSavedAnswer(device) || GetSavedAnswer(device) != trackingEnabled)
    {
        SaveAnswer(device, trackingEnabled, Now());
    }
    UpdateConsent();
}

void GDPRManager::UpdateConsent()
{
    // Outside the listed countries tracking is allowed whatever the flags say. Inside, both are
    // needed: tracking on with consent missing gives false.
    const bool canTrack = !m_euCountry || (m_trackingEnabled && m_constentGiven);
    GDPREvents::SendGDPRCanTrackEvent(canTrack);
    if (QVCore::Utils::CoroutineHelper* host = QVCore::Utils::CoroutineHelper::Instance())
    {
        host->Run(SendDelayed(canTrack));
    }
}

// The answer is looked up by the version of the terms, so raising the version from "1" to "2"
// makes an answered player unanswered again. Once m_popupShown is set, this stays false
// regardless.
bool GDPRManager::IsItTimeForGPDR() const
{
    return !m_popupShown && m_data && IsGDPREnabled() && m_euCountry && !HasAnsweredGDPR();
}

bool GDPRManager::HasAnsweredGDPR() const
{
    if (!m_euCountry)
    {
        return true;
    }
    return m_data && HasSavedAnswer(m_data->version);
}

// Switched off gives false; switched on without data gives true. Otherwise the saved answer
// decides, and no answer counts as false.
bool GDPRManager::HasGivenConsent() const
{
    if (!IsGDPREnabled())
    {
        return false;
    }
    return !m_data || GetSavedAnswer(m_data->version);
}

// Unlike HasAnsweredGDPR this ignores the version: one closed pop-up, even in an earlier run, is
// enough.
bool GDPRManager::WasConsentAsked() const
{
    return !m_euCountry || !m_gdpr_never_asked;
}

void GDPRManager::CheckGPDR()
{
    const QVGDPR::Interface::GDPRInterface* delegate = m_delegate.Get();
    if (!IsItTimeForGPDR() || delegate == nullptr || !delegate->GetGDPRPopUpTemplate() || !m_data)
    {
        return;
    }
    const std::weak_ptr<GDPRManager> self = weak_from_this();
    QVGDPR::UI::PopUpGDPR* popUp =
        QVCore::UI::PopUpBase::ShowPopup<QVGDPR::UI::PopUpGDPR>(*delegate->GetGDPRPopUpTemplate(), [self] {
            if (auto manager = self.lock())
            {
                manager->PopupClosed();
            }
        });
    // m_popupShown is still unset here, so a failed show can be tried again at the next check.
    if (popUp == nullptr)
    {
        return;
    }
    const auto settings = CurrentSettings();
    popUp->SetConsentReporter(m_server);
    popUp->Configure(*m_data, settings && settings->gdpr && settings->gdpr->allowNoConsent);
    m_popupShown = true;
}

void GDPRManager::HandleLoadScreenClosedEvent()
{
    const auto settings = CurrentSettings();
    // With this delay on, closing the load screen does not ask; DoOnApplicationPause still checks
    // when the player returns to the app.
    const bool waitForPrompt =
        settings && settings->idfaSettings && settings->idfaSettings->enabled && settings->idfaSettings->delayGDPRshow;
    if (!waitForPrompt)
    {
        CheckGPDR();
    }
    // Only the first closing of the load screen counts, whether or not it led to a check.
    m_loadScreenConnection.Disconnect();
}

void GDPRManager::DoOnApplicationPause(bool pause)
{
    if (pause || !m_delegate)
    {
        return;
    }
    // The tracking setting may have changed while the app was in the background, so the identifier
    // is asked for again on return.
    RequestAdvertisingIdentifier();
    CheckGPDR();
}

void GDPRManager::PopupClosed()
{
    if (Platform::PreferenceStore* store = Store())
    {
        store->SetInt(PREF_GDPR_NEVER_ASKED, 1);
    }
    m_gdpr_never_asked = false;
    if (m_data)
    {
        // The answer is read from the saved data, not from the pop-up, so it must be saved before
        // the pop-up reports its closing.
        m_constentGiven = GetSavedAnswer(m_data->version);
    }
    UpdateConsent();
}

void GDPRManager::HandleGameSettingsUpdated()
{
    const std::string device(DEVICE_CONSENT);
    // Before the identifier answers, the flag is unset rather than off: report what was saved.
    if (m_advertisingIdentifierAnswered)
    {
        Report(device, m_trackingEnabled, GetSavedTime(device));
    }
    else if (HasSavedAnswer(device))
    {
        Report(device, GetSavedAnswer(device), GetSavedTime(device));
    }
    CheckEUCountry();
    // Settings and record may arrive in either order. Whichever comes second starts UpdateRecord:
    // here if a record is already held, or in SetConsentRecord if this flag is already set.
    m_hasGameSettings = true;
    if (m_record)
    {
        UpdateRecord();
    }
}

void GDPRManager::SetConsentRecord(std::optional<ConsentRecord> record)
{
    m_record = std::move(record);
    if (m_hasGameSettings)
    {
        UpdateRecord();
    }
}

void GDPRManager::SetConsentRecord(const std::shared_ptr<QVServer::Requests::GDPRConsentRecord>& record)
{
    if (!record)
    {
        // A missing record is stored as no value, unlike a record with no entries.
        // HandleGameSettingsUpdated runs UpdateRecord for the empty one but not for the missing
        // one.
        SetConsentRecord(std::optional<ConsentRecord>());
        return;
    }
    ConsentRecord entries;
    for (const std::shared_ptr<QVServer::Requests::GDPRConsentRecord::Element>& element : record->consents)
    {
        if (element)
        {
            entries.push_back({element->consentID, element->status, element->deviceTime});
        }
    }
    SetConsentRecord(std::optional<ConsentRecord>(std::move(entries)));
}

void GDPRManager::UpdateRecord()
{
    if (!m_data)
    {
        return;
    }
    const std::string device(DEVICE_CONSENT);
    m_constentGiven = GetSavedAnswer(m_data->version);
    // Both times are read before the comparisons, since a revocation found there deletes the saved
    // time.
    const std::int64_t t1 = GetSavedTime(m_data->version);
    const std::int64_t t2 = GetSavedTime(device);
    UpdateConsentRecord(m_record, m_constentGiven, t1, m_data->version);
    if (m_advertisingIdentifierAnswered)
    {
        UpdateConsentRecord(m_record, m_trackingEnabled, t2, device);
    }
    else if (HasSavedAnswer(device))
    {
        UpdateConsentRecord(m_record, GetSavedAnswer(device), t2, device);
    }
    // Read again because an administrator's revocation may just have cleared the answer; the value
    // read above would then publish a consent that no longer exists.
    m_constentGiven = GetSavedAnswer(m_data->version);
    UpdateConsent();
}

// Compares one local answer with the server's entries for the same id and reports the local one
// where the server lacks it or holds an older, different one. A newer server answer is not copied
// into the saved data; only a revocation changes that.
void GDPRManager::UpdateConsentRecord(const std::optional<ConsentRecord>& record, bool agreed, std::int64_t timeStamp,
                                      const std::string& consentID)
{
    if (!record)
    {
        Report(consentID, agreed, timeStamp);
        return;
    }
    bool matched = false;
    bool serverAgreed = false;
    for (const ConsentRecordEntry& entry : *record)
    {
        if (entry.consentId != consentID)
        {
            continue;
        }
        matched = true;
        if (entry.status == CONSENTED)
        {
            serverAgreed = true;
        }
        else if (entry.status == REFUSED)
        {
            serverAgreed = false;
        }
        else if (entry.status == ADMIN_REVOKED)
        {
            ClearAnswer(consentID);
            // Both sides are set to refused, so the test below finds no difference and the revoked
            // consent is not sent back as a new one.
            agreed = false;
            serverAgreed = false;
        }
        // Agreed locally at 2000 against a refusal from 1000 is reported. Against a refusal from
        // 3000, or from exactly 2000, nothing is sent.
        if (agreed != serverAgreed && entry.deviceTime < timeStamp)
        {
            Report(consentID, agreed, timeStamp);
        }
    }
    if (!matched)
    {
        Report(consentID, agreed, timeStamp);
    }
}

}
