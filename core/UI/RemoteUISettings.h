#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace QVCore::UI
{

// The blocks of the remote settings document that the framework's pop-ups, the connection rule
// and the publishing button read. Member names are the document's keys. Durations are in
// milliseconds, as the document gives them.
struct ForceConnectionRule
{
    bool enabled = false;
    std::int32_t showAfterXGames = 0;     // total plays, >= 0
    std::int32_t showAfterXBoots = 0;     // boots, >= 0
    std::int32_t showAfterXSessions = 0;  // sessions, >= 0
};

struct IDFAPromptSettings
{
    bool softForceAccept = false;  // hide the real decline button behind a fake one
};

struct RewardAdBlockerTiming
{
    bool enabled = false;
    std::int64_t duration = 0;        // ms until the final attempt
    std::int64_t retryInterval = 0;   // ms between attempts
    std::int64_t overtimeToKill = 0;  // ms of the final phase; at least 1000 is waited
};

struct PublishingLinks
{
    std::string publishingLink;
    std::string publishingBannerURI;
};

// Where those blocks come from. The remote settings manager supplies them by installing a source
// for the application; until one is installed, and whenever the source answers none, a block is
// absent, which every reader treats as "no remote settings": nothing is blocked, nothing extra is
// shown. Main thread only.
class RemoteUISettings
{
public:
    virtual ~RemoteUISettings() = default;

    // `forceConnectionSettings`.
    virtual std::optional<ForceConnectionRule> GetForceConnectionSettings() const = 0;
    // `idfaSettings`.
    virtual std::optional<IDFAPromptSettings> GetIDFASettings() const = 0;
    // `adSettings.rewardAdBlockerSettings`; none when either block is absent.
    virtual std::optional<RewardAdBlockerTiming> GetRewardAdBlockerSettings() const = 0;
    // `links`.
    virtual std::optional<PublishingLinks> GetLinks() const = 0;
    // `gdpr.privacyPolicyLink`.
    virtual std::optional<std::string> GetPrivacyPolicyLink() const = 0;

    // Installs the source for the current application (null removes it).
    static void Install(std::shared_ptr<RemoteUISettings> source);
    // The current application's source, or null.
    static std::shared_ptr<RemoteUISettings> Current();
};

}
