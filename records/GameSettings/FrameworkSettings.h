#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ServerObjects/ServerObjectBase.h"

namespace QVGameSettings::GameSettings
{

// The framework's blocks of the remote settings document (the advert blocks are in AdSettings.h).
// Filled by the record model's rules: a missing or null key keeps the value below, an empty array
// keeps the list, a nested block present in the JSON is made with its own defaults. An absent list
// is an empty vector and an absent text is none. Durations are milliseconds. Main thread only.

// "analyticsSampling" (field `analitycsSamplingSettings`): what the named-event analytics sends.
class AnalyticsSamplingSettings : public QVServer::Server::ServerObjectBase
{
public:
    // One list of event names for the named providers: the events let through (white list) or
    // the events held back.
    class List : public QVServer::Server::ServerObjectBase
    {
    public:
        bool isWhiteList = false;
        std::vector<std::string> providers;
        std::vector<std::string> events;

    protected:
        void AddMappings() override;
    };

    std::vector<std::string> tarnicMandatoryEvents;  // always sent to the back end
    std::vector<std::shared_ptr<List>> samplingLists;

protected:
    void AddMappings() override;
};

// "crossPromotionGlobalSettings" (field `crossPromotionSettings`).
class CrossPromotionSettings : public QVServer::Server::ServerObjectBase
{
public:
    std::int64_t maxAdDownloadTime = 0;              // ms, longest wait for a promotion's download
    std::int64_t ambientImageBackupDisplayTime = 0;  // ms; key "imageBackupDisplayTime"
    std::int64_t videoCacheExpireTime = 0;           // ms, age at which a cached promotion video expires

protected:
    void AddMappings() override;
};

// "firehoseSettings": the schema-event stream.
class FirehoseSettings : public QVServer::Server::ServerObjectBase
{
public:
    bool enabled = false;
    std::int32_t countToSend = 0;            // held events that trigger a send
    std::optional<std::string> apiEndPoint;  // address batches are posted to
    // No key fills these and nothing reads them.
    std::optional<std::string> streamName;
    std::optional<std::string> cognitoIdentityPoolID;
    std::optional<std::string> cognitoRegion;

protected:
    void AddMappings() override;
};

// "forceConnectionSettings": the connection rule before play.
class ForceConnectionSettings : public QVServer::Server::ServerObjectBase
{
public:
    std::int32_t showAfterXBoots = 0;
    std::int32_t showAfterXSessions = 0;
    std::int32_t showAfterXGames = 0;
    bool enabled = false;

protected:
    void AddMappings() override;
};

// "gdpr": consent rules. The document always holds this block. (Not the consent request builder
// of the same name.)
class GDPR : public QVServer::Server::ServerObjectBase
{
public:
    // The countries whose players are asked when no document names others, in this order.
    static const std::vector<std::string>& DefaultEuCountries();

    GDPR();

    bool enabled = false;                           // consent handling on; also gates the no-consent cool-down factor
    std::int32_t bootsRequired = 0;                 // no reader
    std::int32_t sessionsRequired = 0;              // no reader
    bool allowNoConsent = false;                    // the pop-up shows its decline button and footer
    std::vector<std::string> euCountries;           // ISO country codes; DefaultEuCountries() unless replaced
    bool useAltText = false;                        // no reader
    bool nativeRating = false;                      // no reader
    bool useOneTapGDPRPopUp = false;                // no reader
    std::int32_t showGDPRReminderEveryX = 2;        // no reader
    bool isReminderLocationTopOfScreen = false;     // no reader
    bool isReminderLocationMiddleOfScreen = false;  // no reader
    bool isGDPRReminderAutoClose = false;           // no reader
    float gdprAutoCloseTimer = 0.0f;                // no reader
    float interstitialGlobalCoolDownNoConsentMultiplier = 1.0f;  // factor for a player who refused, >= 0
    std::optional<std::string> privacyPolicyLink;                // opened by the settings pop-up

protected:
    void AddMappings() override;
};

// "idfaSettings": the advertising-identifier prompt.
class QVIDFASettings : public QVServer::Server::ServerObjectBase
{
public:
    bool delayGDPRshow = false;  // with `enabled`, the consent check waits for the prompt
    bool enabled = true;
    bool showOnBoot = true;             // no reader
    bool softForceAccept = true;        // true hides the prompt's decline button
    bool showSoftMessage = true;        // no reader
    bool useQuorvinStyleOnSoft = true;  // no reader

protected:
    void AddMappings() override;
};

// "tarnicSettings"; no reader.
class TarnicSettings : public QVServer::Server::ServerObjectBase
{
public:
    std::optional<std::string> productCodeForLocaleIOS;

protected:
    void AddMappings() override;
};

// "links": this game's store pages and the publishing button's link and banner.
class Links : public QVServer::Server::ServerObjectBase
{
public:
    std::optional<std::string> appstoreIOSURL;
    std::optional<std::string> appstoreAndroidURL;
    std::optional<std::string> publishingLink;
    std::optional<std::string> publishingBannerURI;  // relative to the publishing-banner host

protected:
    void AddMappings() override;
};

// "mutationHistorySettings": read when the soft economy's balance journal starts.
class MutationHistorySettings : public QVServer::Server::ServerObjectBase
{
public:
    std::int32_t defaultTimeOut = 10;  // ms; the journal never waits less than its own floor
    std::int32_t defaultPositiveMutationsCount = 10;

protected:
    void AddMappings() override;
};

// One local notification: an entry of "pushNotificationInfos" and the game's maximum-earnings
// notification. Title and message are localisation keys.
class PushNotificationInfo : public QVServer::Server::ServerObjectBase
{
public:
    std::int64_t timeInMilliSeconds = 0;  // ms from the moment of scheduling
    std::optional<std::string> title;
    std::optional<std::string> message;

protected:
    void AddMappings() override;
};

// "pushNotificationSettings"; no reader.
class PushNotificationSettings : public QVServer::Server::ServerObjectBase
{
public:
    bool registerForNotifications = false;
    std::int32_t bootsRequired = 0;
    std::int32_t sessionsRequired = 0;
    std::int32_t playsRequired = 0;

protected:
    void AddMappings() override;
};

// "ratingsSettings": the rating prompt. The document always holds this block.
class RatingsSettings : public QVServer::Server::ServerObjectBase
{
public:
    bool enabled = false;
    bool native = true;                      // no reader
    std::int32_t ratingReviewThreshold = 4;  // least stars that lead to the store review, 1..5
    std::int32_t showAfterXGames = 2;        // games played before the prompt is due

protected:
    void AddMappings() override;
};

// "webImageSettings".
class WebImageSettings : public QVServer::Server::ServerObjectBase
{
public:
    std::int64_t imageCacheTimeout = 0;  // ms; the image cache never uses less than its own limit

protected:
    void AddMappings() override;
};

// "xPromoSettings": the in-house promotion.
class XPromoSettings : public QVServer::Server::ServerObjectBase
{
public:
    std::string privacyURL;                // empty, not none, by default
    std::int32_t testingAdsResetTime = 0;  // no reader

protected:
    void AddMappings() override;
};

// "loadGameSettings": the loading screen's wait for remote settings.
class LoadGameSettings : public QVServer::Server::ServerObjectBase
{
public:
    std::int64_t timeoutOnSubsequentBoots = 1000;  // ms, on boots after the first

protected:
    void AddMappings() override;
};

}
