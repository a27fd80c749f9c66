#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ServerObjects/ServerObjectDocument.h"
#include "records/GameSettings/AdSettings.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GorsedaleSettings.h"

namespace QVGameSettings::GameSettings
{

// The remote settings document: every remotely tunable value of the framework and the game, one
// back-end document of object type "game" and id "settings". Readers get it from the settings
// manager and read typed fields; they never see JSON.
//
// Only `gdpr` and `ratingsSettings` always exist. Every other block is null until a document
// carries its key, so a reader tests a block before reading it. Filling follows the record model:
// a key that is missing or null keeps the field's value; a present block key fills the block the
// field holds, or a new block with its own defaults; an array key with an empty array keeps the
// list; unknown keys are ignored. An absent list is an empty vector, an absent text none. Times
// are milliseconds unless a field says otherwise.
//
// Records are shared between the cache, the settings manager and readers, on the main thread only.
class GameSettings : public QVServer::Server::ServerObjectDocument
{
public:
    static constexpr std::string_view OBJECT_TYPE = "game";
    static constexpr std::string_view OBJECT_ID = "settings";
    // The only `gameID` whose document may replace cached settings.
    static constexpr std::string_view GAME_ID = "gorsedale";

    // "tenjinAttributionSettings": attribution conversion values.
    class TenjinAttributionSettings : public QVServer::Server::ServerObjectBase
    {
    public:
        std::int32_t attributionWindow = 0;  // window during which conversion values are sent
        std::optional<std::string> conversionMethod;
        std::vector<float> conversionTable;  // thresholds of the conversion values, ascending
        float averageRVAdRevenue = 0.0f;     // no reader
        float averageIntAdRevenue = 0.0f;    // no reader

    protected:
        void AddMappings() override;
    };

    // "prizeBoxSettings" of "gameplaySettings".
    class PrizeBoxSettings : public QVServer::Server::ServerObjectBase
    {
    public:
        std::int32_t giveKeyEveryX = 0;
        std::vector<std::int32_t> prizeOrder;
        std::vector<std::int32_t> cosmeticUnlockOrder;
        std::optional<std::string> adLocation;
        std::int64_t timeBeforeNoThanksAppears = 0;  // ms
        std::int32_t forceCosmeticAfterX = 0;
        std::int32_t repeatLastXPrizeOrder = 0;
        bool enabled = false;
        std::int32_t repeatLastCosmeticUnlockOrder = 0;
        float prizeOrderScalar = 1.0f;

    protected:
        void AddMappings() override;
    };

    // "cosmeticSettings" of "gameplaySettings".
    class CosmeticSettings : public QVServer::Server::ServerObjectBase
    {
    public:
        std::vector<std::string> cosmeticUnlockOrder;  // cosmetic client ids, first unlocked first
        std::int32_t unlockEveryLevel = 3;             // no reader
        std::int32_t timeBeforeMissOutShown = 1000;    // ms; no reader

    protected:
        void AddMappings() override;
    };

    // "progressRewardSettings" of "gameplaySettings": progress towards the next cosmetic.
    class ProgressRewardSettings : public QVServer::Server::ServerObjectBase
    {
    public:
        std::int32_t progressTowardsRewardDefault = 0;  // percent added by a won stage
        // Percent added by the n-th won stage (index n from 0); a negative entry, or none, falls
        // back to the default.
        std::vector<std::int32_t> progressTowardsRewardOverride;
        std::int64_t fillLerpTime = 0;  // ms of the bar's fill animation
        bool isEnabled = false;
        bool useRewardAd = false;  // the unlocked reward is taken through a rewarded video
        std::optional<std::string> adLocation;
        std::int64_t timeBeforeNoThanksShown = 0;  // ms
        std::int64_t stillLockedContinueTime = 0;  // ms

    protected:
        void AddMappings() override;
    };

    // "gameplaySettings".
    class GameplaySettings : public QVServer::Server::ServerObjectBase
    {
    public:
        // How many of the last levels repeat, in order, once the player is past the last one.
        std::int32_t repeatLastXLevels = 0;
        std::shared_ptr<PrizeBoxSettings> prizeBoxSettings;
        std::shared_ptr<CosmeticSettings> cosmeticSettings;
        std::shared_ptr<ProgressRewardSettings> progressRewardSettings;

    protected:
        void AddMappings() override;
    };

    // "offlineEarningsVideoRewardButton" and "youEarnedVideoRewardButtons": the collect, double and
    // triple buttons of an earnings screen.
    class VideoRewardButtonSettings : public QVServer::Server::ServerObjectBase
    {
    public:
        std::optional<std::string> adLocationDouble;
        std::optional<std::string> adLocationTriple;
        std::optional<std::string> earningsType;        // sub-key of the screen's ignored-double count
        std::int32_t ignoreDoubleTargetShowTriple = 0;  // ignored doubles after which the triple shows
        std::int64_t collectButtonDelayTime = 0;        // ms; the screens wait whole seconds of it
        std::int64_t doubleTripleButtonDelayTime = 0;   // ms; likewise
        bool resetDoubleIgnoreCount = false;

    protected:
        void AddMappings() override;
    };

    // "projectPushNotificationSettings".
    class ProjectPushNotificationSettings : public QVServer::Server::ServerObjectBase
    {
    public:
        // Offline earnings have reached their maximum; the message has one placeholder {0}.
        std::shared_ptr<PushNotificationInfo> maxOfflineEarnings;

    protected:
        void AddMappings() override;
    };

    // One upgrade ladder; the upgrade manager gives each field its meaning.
    class UpgradeSettings : public QVServer::Server::ServerObjectBase
    {
    public:
        class Cost : public QVServer::Server::ServerObjectBase
        {
        public:
            bool exponential = false;
            bool quadratic = false;
            std::int64_t initialValue = 0;                                  // soft currency of the first step
            float increaseValue = 0.0f;                                     // growth factor (exponential) or step
            std::int32_t numberOfUpgradesUnaffordableBeforeFreeOffer = -1;  // negative: never
            std::optional<std::string> videoRewardAdLocation;
            std::int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
            bool adPersistsWhenIgnored = false;
            std::int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1;  // -1: no such count
            bool forceUpgradeOnHint = true;
            std::int32_t freeUpgradeAfterUpgradingChance = 100;  // percent, 0..100

        protected:
            void AddMappings() override;
        };

        // Unlike the cost's, the value's initial value is a float.
        class Value : public QVServer::Server::ServerObjectBase
        {
        public:
            bool exponential = false;
            bool quadratic = false;
            float initialValue = 0.0f;
            float increaseValue = 0.0f;

        protected:
            void AddMappings() override;
        };

        class LevelCapSettings : public QVServer::Server::ServerObjectBase
        {
        public:
            bool isCapped = false;
            bool cappedInternal = false;  // the level keeps rising; only the value stops
            std::int32_t maxLevel = 0;

        protected:
            void AddMappings() override;
        };

        class DecaySettings : public QVServer::Server::ServerObjectBase
        {
        public:
            float minValue = 0.0f;
            float maxValue = 0.0f;
            float decay = 0.0f;
            bool enabled = false;

        protected:
            void AddMappings() override;
        };

        // Localisation keys once the upgrade manager uses localised strings; placeholder {0}.
        std::optional<std::string> costFormat;
        std::optional<std::string> benefitFormat;
        std::optional<std::string> upgradeName;
        std::shared_ptr<Cost> cost;
        std::shared_ptr<Value> value;
        std::shared_ptr<LevelCapSettings> levelCapSettings;
        std::int64_t minTimeAway = 0;  // ms (offline-earnings ladder only)
        std::int64_t maxTimeAway = 0;  // ms (offline-earnings ladder only)
        bool freeUpgradeAfterUpgrading = false;
        std::int32_t order = -1;  // display order; -1 none
        std::shared_ptr<DecaySettings> decaySettings;

    protected:
        void AddMappings() override;
    };

    // "upgrades": the ladders of "engine", "offline_earnings" and "fuel".
    class Upgrades : public QVServer::Server::ServerObjectBase
    {
    public:
        std::shared_ptr<UpgradeSettings> engineSettings;
        std::shared_ptr<UpgradeSettings> offlineUpgradeSettings;
        std::shared_ptr<UpgradeSettings> fuelSettings;

    protected:
        void AddMappings() override;
    };

    // `abGroup` "default", `gdpr` and `ratingsSettings` with their defaults; nothing else.
    GameSettings();

    // False unless `gameID` is exactly "gorsedale"; otherwise the document rule (a later
    // "updated_on" wins). So a document naming another game, or none, never replaces cached
    // settings.
    bool IsNewer(const QVServer::Server::ServerObjectBase* other) const override;

    // The `adSettings` block, or null. No caller in this system.
    std::shared_ptr<AdSettings> GetAdSettings() const { return adSettings; }
    // `adSettings.interstitialGlobalCoolDown` in ms; 0 without the block. No caller in this system.
    std::int64_t GetInterstitialGlobalCoolDown() const;

    std::shared_ptr<AdPlacementProviderWaterfall> adPlacementProviderWaterfall;
    std::shared_ptr<AdSettings> adSettings;
    std::string abGroup;
    std::shared_ptr<AnalyticsSamplingSettings> analitycsSamplingSettings;  // key "analyticsSampling"
    std::shared_ptr<CrossPromotionSettings> crossPromotionSettings;        // key "crossPromotionGlobalSettings"
    std::shared_ptr<FirehoseSettings> firehoseSettings;
    std::shared_ptr<ForceConnectionSettings> forceConnectionSettings;
    std::shared_ptr<GDPR> gdpr;  // never null after construction
    std::optional<std::string> gameID;
    std::shared_ptr<QVIDFASettings> idfaSettings;
    std::shared_ptr<TarnicSettings> tarnicSettings;
    std::shared_ptr<Links> links;
    std::shared_ptr<MutationHistorySettings> mutationHistorySettings;
    // Scheduled as local notifications, in order, when the app pauses.
    std::vector<std::shared_ptr<PushNotificationInfo>> pushNotificationInfos;
    std::shared_ptr<PushNotificationSettings> pushNotificationSettings;
    std::shared_ptr<RatingsSettings> ratingsSettings;  // never null after construction
    std::shared_ptr<WebImageSettings> webImageSettings;
    std::shared_ptr<TenjinAttributionSettings> tenjinAttributionSettings;
    std::shared_ptr<XPromoSettings> xPromoSettings;
    std::shared_ptr<LoadGameSettings> loadGameSettings;

    std::shared_ptr<GameplaySettings> gameplaySettings;
    std::shared_ptr<VideoRewardButtonSettings> offlineEarningsVideoRewardButton;
    std::shared_ptr<VideoRewardButtonSettings> youEarnedVideoRewardButtons;
    std::shared_ptr<ProjectPushNotificationSettings> projectPushNotificationSettings;
    std::shared_ptr<Upgrades> upgrades;
    std::shared_ptr<GorsedaleSettings> gorsedaleSettings;

protected:
    // The document keys, the framework's keys, then ProjectAddMappings.
    void AddMappings() override;
    // The game's keys, registered after the framework's.
    void ProjectAddMappings();
};

}
