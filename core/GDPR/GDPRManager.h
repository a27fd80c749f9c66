#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GDPR/GDPRData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace QVGameSettings::GameSettings
{
class GameSettings;
}
namespace QVGDPR::Interface
{
class GDPRInterface;
}
namespace QVServer::Requests
{
class GDPRConsentRecord;
}

namespace QVGDPR::GDPR
{

// One element of the back end's consent record.
struct ConsentRecordEntry
{
    std::string consentId;        // a version of the consent texts, or DEVICE_CONSENT
    std::string status;           // CONSENTED, REFUSED or ADMIN_REVOKED; others are ignored
    std::int64_t deviceTime = 0;  // epoch ms of the answer on the device
};
using ConsentRecord = std::vector<ConsentRecordEntry>;

// Decides whether the player may be tracked and asks for consent where the remote list of
// regulated countries ("gdpr" "euCountries") holds the device's region. Two answers are kept in
// the "GDPR" bucket: the player's answer to the pop-up for the current version of the texts, and
// the device's tracking permission under DEVICE_CONSENT. Both are reported to the back end and
// reconciled with the record it returns with the player; the local answer is never replaced by
// the back end's except by a revocation. Whether tracking is allowed is published through
// `GDPREvents` at every update.
//
// Until the advertising identifier has answered, the device answer reported is the saved one, and
// nothing is reported when none is saved. The pop-up shows at most once per process. Held by the
// start-up component; asynchronous work (the identifier answer, the delayed event) holds the
// manager weakly. Main thread only.
class GDPRManager : public std::enable_shared_from_this<GDPRManager>
{
public:
    static constexpr std::string_view DEVICE_CONSENT = "device_constent";
    static constexpr std::string_view CONSENTED = "consented";
    static constexpr std::string_view REFUSED = "refused";
    static constexpr std::string_view ADMIN_REVOKED = "admin_revoked";
    static constexpr std::string_view PREF_GDPR_NEVER_ASKED = "prefs_gdpr_never_asked";
    static constexpr double DELAYED_EVENT_SECONDS = 2.0;  // game seconds before the delayed event

    // Sends one answer to the back-end consent record: consent id, answer, epoch ms of the answer.
    using ConsentReporter = std::function<void(const std::string&, bool, std::int64_t)>;
    using SettingsSource = std::function<std::shared_ptr<QVGameSettings::GameSettings::GameSettings>()>;

    // The delegate may be empty: no texts and no pop-up, the device answer still works.
    void Initialise(Platform::Ref<QVGDPR::Interface::GDPRInterface> myDelegate);
    // Where answers go, set before `Initialise`; without one, `Initialise` reports through the
    // back end's consent requests.
    void SetConsentReporter(ConsentReporter reporter) { m_server = std::move(reporter); }
    // Replaces where the remote settings come from (the hub's document by default).
    void SetSettingsSource(SettingsSource source) { m_settingsSource = std::move(source); }

    void CheckEUCountry();
    void SetGDPRData(std::optional<GDPRData> data);
    void HandleLoadScreenClosedEvent();
    void CheckGPDR();
    bool IsItTimeForGPDR() const;
    bool HasAnsweredGDPR() const;
    bool HasGivenConsent() const;
    bool WasConsentAsked() const;
    bool HasMetBootAndSessionRequirements() const { return true; }
    const std::string& GetAnonIDFA() const { return m_anonymous_idfa; }
    void GotAdvertisingIdentifier(const std::optional<std::string>& advertisingId, bool trackingEnabled,
                                  const std::optional<std::string>& error);
    void UpdateConsent();
    void PopupClosed();
    void HandleGameSettingsUpdated();
    void SetConsentRecord(std::optional<ConsentRecord> record);
    // The record the back end returned with the player; null when the player fetch carried none.
    void SetConsentRecord(const std::shared_ptr<QVServer::Requests::GDPRConsentRecord>& record);
    void UpdateRecord();
    void UpdateConsentRecord(const std::optional<ConsentRecord>& record, bool agreed, std::int64_t timeStamp,
                             const std::string& consentID);
    void DoOnApplicationPause(bool pause);
    // Kept for the advert layer; not used further.
    void SetAdsManager(std::shared_ptr<void> adsManager) { m_adsManager = std::move(adsManager); }

    const std::optional<GDPRData>& GetData() const { return m_data; }
    bool IsEUCountry() const { return m_euCountry; }
    bool IsTrackingEnabled() const { return m_trackingEnabled; }
    bool WasPopupShown() const { return m_popupShown; }
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> CurrentSettings() const;

    // Saved answers of the "GDPR" bucket; a missing answer reads as false / time 0.
    static bool HasSavedAnswer(const std::string& consentId);
    static bool GetSavedAnswer(const std::string& consentId);
    static std::int64_t GetSavedTime(const std::string& consentId);
    // Saves the answer and its time and writes the buckets at once.
    static void SaveAnswer(const std::string& consentId, bool agreed, std::int64_t timeStamp);
    // Removes the answer and its time (a revocation) and writes the buckets at once.
    static void ClearAnswer(const std::string& consentId);

private:
    void RequestAdvertisingIdentifier();
    void Report(const std::string& consentId, bool agreed, std::int64_t timeStamp) const;
    bool IsGDPREnabled() const;

    Platform::Ref<QVGDPR::Interface::GDPRInterface> m_delegate;
    std::optional<GDPRData> m_data;
    ConsentReporter m_server;
    SettingsSource m_settingsSource;
    std::optional<ConsentRecord> m_record;
    std::shared_ptr<void> m_adsManager;
    bool m_popupShown = false;
    bool m_trackingEnabled = false;
    bool m_advertisingIdentifierAnswered = false;
    bool m_constentGiven = false;
    bool m_euCountry = false;
    bool m_hasGameSettings = false;
    std::string m_anonymous_idfa;
    bool m_gdpr_never_asked = true;
    Platform::EventConnection m_settingsConnection;
    Platform::EventConnection m_loadScreenConnection;
};

}
