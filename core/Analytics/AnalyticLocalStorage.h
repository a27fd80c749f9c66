#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "backend/Dynamic.h"
#include "core/Analytics/AnalyticsBatch.h"
#include "platform/engine/Event.h"

namespace QVAnalytics::Analytics
{

// Page files of the back-end sink: batches made while no player id is known, each one JSON array
// of event records in "<persistent data>/cached_analytics_<i>", their count in the preference int
// "num_analytics_pages". Pages are sent (one batch each) and deleted only once a player id is
// known; until then they stay on disk with their count. Main thread only.
class AnalyticLocalStorage
{
public:
    static constexpr const char* PREFS_KEY = "num_analytics_pages";
    static constexpr const char* SAVE_FILE = "cached_analytics_";

    // `playerId` answers the owner's current player id (empty when none); `sender` takes batches.
    AnalyticLocalStorage(std::function<std::string()> playerId, AnalyticsBatchSender sender);

    // Reads the page count and listens to settings updates for as long as the store lives.
    void Init();
    // Writes the records as the next page file.
    void SaveEvents(const Dynamic::List& eventQueue);
    // Sends and deletes every stored page when a player id is known, then resets the count;
    // does nothing without one.
    void GotUserID();

    std::int32_t NumPages() const { return m_numPages; }
    static std::filesystem::path PagePath(std::int32_t index);

private:
    std::function<std::string()> m_playerId;
    AnalyticsBatchSender m_sender;
    std::int32_t m_numPages = 0;
    Platform::EventConnection m_settingsConnection;
};

}
