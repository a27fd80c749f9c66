/*
 * Keeps batches of analytics events in numbered page files and sends them on once a player id is
 * known. `SaveEvents` writes a page and raises the count, and `GotUserID` walks the pages, sends
 * them, deletes them and sets the count back to 0. The count is held in memory and mirrored in the
 * preferences, so pages survive a restart. `Init` must run before saving, or numbering would start
 * at 0 over pages left from earlier.
 */
#include "core/Analytics/AnalyticLocalStorage.h"

#include <string>

#include "core/Analytics/AnalyticsSettingsEvents.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/engine/Application.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"

namespace QVAnalytics::Analytics
{

namespace
{

// Null when no application is running, so callers must test it before use.
Platform::PreferenceStore* Preferences()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

}

AnalyticLocalStorage::AnalyticLocalStorage(std::function<std::string()> playerId, AnalyticsBatchSender sender)
    : m_playerId(std::move(playerId)), m_sender(std::move(sender))
{
}

std::filesystem::path AnalyticLocalStorage::PagePath(std::int32_t index)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return {};
    }
    return app->Service<Platform::FileSystem>().PersistentDataPath() / (SAVE_FILE + std::to_string(index));
}

void AnalyticLocalStorage::Init()
{
    const Platform::PreferenceStore* preferences = Preferences();
    m_numPages = preferences != nullptr ? preferences->GetInt(PREFS_KEY, 0) : 0;
    // The callback captures `this`, so the connection is kept as a member and its lifetime is tied
    // to the store.
    m_settingsConnection = ConnectGameSettingsUpdated([this] { GotUserID(); });
}

void AnalyticLocalStorage::SaveEvents(const Dynamic::List& eventQueue)
{
    Platform::PreferenceStore* preferences = Preferences();
    const std::optional<std::string> text = QVCore::Utils::JsonSerializer::JsonEncode(Dynamic(eventQueue), false);
    if (preferences == nullptr || !text)
    {
        return;
    }
    // The count doubles as the next free index: with 2 pages stored as 0 and 1, this one becomes 2
    // and the count then rises to 3.
    const std::filesystem::path path = PagePath(m_numPages);
    if (!Platform::FileSystem::WriteAllText(path, *text).Ok())
    {
        // The count is not advanced, so a half-stored page is never read as one.
        QVCore::Debugging::PlatformLog("Analytics page could not be written: " + path.filename().string());
        return;
    }
    ++m_numPages;
    preferences->SetInt(PREFS_KEY, m_numPages);
}

void AnalyticLocalStorage::GotUserID()
{
    Platform::PreferenceStore* preferences = Preferences();
    // An empty `std::function` throws when called, so the callback is tested before it is asked
    // for the id.
    if (preferences == nullptr || !m_playerId || m_playerId().empty())
    {
        return;
    }
    for (std::int32_t i = 0; i < m_numPages; ++i)
    {
        const std::filesystem::path path = PagePath(i);
        // The count is reset only after the loop, so a pass cut short can leave gaps among the
        // numbers; the next pass steps over them.
        if (!Platform::FileSystem::Exists(path))
        {
            continue;
        }
        const std::optional<std::string> text = Platform::FileSystem::ReadAllText(path);
        if (text && !text->empty())
        {
            bool decoded = false;
            const Dynamic events = QVCore::Utils::JsonSerializer::JsonDecode(*text, decoded);
            // A page that is not a list is dropped with the others: keeping it would only make
            // every later pass read it again.
            if (decoded && events.IsList() && m_sender)
            {
                m_sender(*events.AsList());
            }
        }
        Platform::FileSystem::Delete(path);
    }
    m_numPages = 0;
    preferences->SetInt(PREFS_KEY, 0);
}

}
