/*
 * Plays a whole session through the started-up core and reads back the page files it leaves on
 * disk. A local variable drives the clock, and pausing and quitting the app are what make the
 * pages. The order of steps matters: the pause has to produce page 0 and the quit page 1 before
 * the settings updates are tried, first without and then with a player id.
 */
#include "core/Analytics/AnalyticLocalStorage.h"
#include "core/Bootstrap.h"
#include "core/Quorvin.h"
#include "core/Utils/JsonSerializer.h"
#include "core/Zazoruze.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "tests/core/CoreTestApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using QVAnalytics::Analytics::AnalyticLocalStorage;

// Gives the event types in file order. A page that does not exist gives an empty list, so a
// missing page shows up as a failed comparison with the expected names.
std::vector<std::string> PageEventTypes(std::int32_t page)
{
    std::vector<std::string> names;
    const auto text = Platform::FileSystem::ReadAllText(AnalyticLocalStorage::PagePath(page));
    if (!text)
    {
        return names;
    }
    const Dynamic records = QVCore::Utils::JsonSerializer::JsonDecode(*text);
    for (std::size_t i = 0; i < records.Size(); ++i)
    {
        names.emplace_back(records[i]["event_type"].AsString());
    }
    return names;
}

// Start-up without a back end: no player id exists, so every flush of the session becomes a page
// that waits on disk; once an id is known the next settings update takes the pages away.
TEST(NamedEventSessionTest, AScriptedSessionPagesItsEventsUntilAPlayerIdIsKnown)
{
    std::int64_t now = CoreTest::TestApp::EPOCH_MILLISECONDS;
    Platform::ApplicationConfig config;
    // The clock holds a reference to now, so each later addition to now moves the app's time. That
    // is why now is declared before the app and outlives it.
    config.epochMillisecondsClock = [&now] { return now; };
    CoreTest::TestApp app(config);
    Platform::SceneObject::Create("StartUp")->AddComponent<QVCore::Bootstrap>();
    ASSERT_NE(QVCore::Zazoruze::Analytics(), nullptr);

    Quorvin::SendEvent("level_start");
    Quorvin::SendEvent("level_end");
    now += 5000;
    app->SetPaused(true);
    // The pause itself adds "session_length" behind the two events sent by hand.
    EXPECT_EQ(PageEventTypes(0), (std::vector<std::string>{"level_start", "level_end", "session_length"}));

    now += 130000;
    app->SetPaused(false);
    Quorvin::SendEvent("after_resume");
    app->Quit();
    // The second page holds just what was sent after the resume; nothing from page 0 is repeated.
    EXPECT_EQ(PageEventTypes(1), std::vector<std::string>{"after_resume"});
    auto& preferences = app->Service<Platform::PreferenceStore>();
    EXPECT_EQ(preferences.GetInt(AnalyticLocalStorage::PREFS_KEY), 2);

    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_EQ(preferences.GetInt(AnalyticLocalStorage::PREFS_KEY), 2) << "still no player id";

    QVCore::Zazoruze::Analytics()->SetPlayerID("player-1");
    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // The counter has to fall from 2 to 0 together with the removal of both files.
    EXPECT_EQ(preferences.GetInt(AnalyticLocalStorage::PREFS_KEY), 0);
    EXPECT_FALSE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(0)));
    EXPECT_FALSE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(1)));
}

}
