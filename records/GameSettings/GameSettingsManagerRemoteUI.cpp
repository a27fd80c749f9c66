/*
 * Adapts the settings document in force to the plain value types the framework UI reads. Each
 * getter calls Settings(), which locks the weak manager pointer and asks it for the document, then
 * copies one block's fields into a new struct. No copy is kept here, so a document replaced by a
 * later fetch shows at the next call. Since a manager read may start a background fetch, asking
 * for a UI block may do so as well.
 */
#include <memory>
#include <optional>
#include <string>

#include "core/UI/RemoteUISettings.h"
#include "records/GameSettings/GameSettingsManager.h"

namespace QVGameSettings::GameSettings
{
namespace
{

// The framework UI's blocks, read from the document in force at each call; every block is absent
// while the manager is gone or the document lacks it.
class GameSettingsUISource : public QVCore::UI::RemoteUISettings
{
public:
    explicit GameSettingsUISource(std::weak_ptr<GameSettingsManager> manager) : m_manager(std::move(manager)) {}

    std::optional<QVCore::UI::ForceConnectionRule> GetForceConnectionSettings() const override
    {
        // This local pointer keeps the document alive until the return, so the reference `block`
        // below stays valid even if the manager puts another document in force meanwhile.
        const std::shared_ptr<GameSettings> settings = Settings();
        if (!settings || !settings->forceConnectionSettings)
        {
            return std::nullopt;
        }
        const ForceConnectionSettings& block = *settings->forceConnectionSettings;
        return QVCore::UI::ForceConnectionRule{.enabled = block.enabled,
                                               .showAfterXGames = block.showAfterXGames,
                                               .showAfterXBoots = block.showAfterXBoots,
                                               .showAfterXSessions = block.showAfterXSessions};
    }

    std::optional<QVCore::UI::IDFAPromptSettings> GetIDFASettings() const override
    {
        const std::shared_ptr<GameSettings> settings = Settings();
        if (!settings || !settings->idfaSettings)
        {
            return std::nullopt;
        }
        return QVCore::UI::IDFAPromptSettings{.softForceAccept = settings->idfaSettings->softForceAccept};
    }

    std::optional<QVCore::UI::RewardAdBlockerTiming> GetRewardAdBlockerSettings() const override
    {
        const std::shared_ptr<GameSettings> settings = Settings();
        // The blocker timing sits two levels down, and the order of the tests matters: each
        // pointer is checked before the next one is read through it.
        if (!settings || !settings->adSettings || !settings->adSettings->rewardAdBlockerSettings)
        {
            return std::nullopt;
        }
        const RewardAdBlockerSettings& block = *settings->adSettings->rewardAdBlockerSettings;
        return QVCore::UI::RewardAdBlockerTiming{.enabled = block.enabled,
                                                 .duration = block.duration,
                                                 .retryInterval = block.retryInterval,
                                                 .overtimeToKill = block.overtimeToKill};
    }

    std::optional<QVCore::UI::PublishingLinks> GetLinks() const override
    {
        const std::shared_ptr<GameSettings> settings = Settings();
        if (!settings || !settings->links)
        {
            return std::nullopt;
        }
        // A present links block gives both strings: if only publishingLink is set,
        // publishingBannerURI comes out empty rather than making the whole result absent.
        return QVCore::UI::PublishingLinks{.publishingLink = settings->links->publishingLink.value_or(std::string()),
                                           .publishingBannerURI =
                                               settings->links->publishingBannerURI.value_or(std::string())};
    }

    std::optional<std::string> GetPrivacyPolicyLink() const override
    {
        const std::shared_ptr<GameSettings> settings = Settings();
        if (!settings || !settings->gdpr)
        {
            return std::nullopt;
        }
        return settings->gdpr->privacyPolicyLink;
    }

private:
    std::shared_ptr<GameSettings> Settings() const
    {
        // The lock keeps the manager alive for the whole of the call on the next line.
        const std::shared_ptr<GameSettingsManager> manager = m_manager.lock();
        return manager ? manager->GetGameSettings() : nullptr;
    }

    std::weak_ptr<GameSettingsManager> m_manager;
};

}

std::shared_ptr<QVCore::UI::RemoteUISettings> GameSettingsManager::CreateRemoteUISettings()
{
    // weak_from_this needs a manager already owned by a shared_ptr; without an owner it yields an
    // empty pointer, and each getter would return nullopt for good. Holding it weakly also means
    // the UI does not extend the manager's life.
    return std::make_shared<GameSettingsUISource>(weak_from_this());
}

}
