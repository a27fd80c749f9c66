/*
 * Checks the debugging layer from its table of system numbers and names, through the settings list
 * built on that table, to the debugger calls and the platform log sink. The settings tests cover
 * the default list, the JSON form in both directions and the shipped asset, which has to equal the
 * default list. The debugger tests swap in a capturing log sink and expect it to stay empty
 * whatever is called. Tests that read assets create an application first, since that is what
 * supplies the assets folder.
 */
#include "core/Debugging/Debugger.h"
#include "core/Debugging/DebuggerSettingsScriptable.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Debugging/SharedSystems.h"

#include "backend/Dynamic.h"
#include "core/CoreTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using QVCore::Debugging::Debugger;
using QVCore::Debugging::DebuggerSetting;
using QVCore::Debugging::DebuggerSettingsScriptable;
using QVCore::Debugging::SharedSystems;

// Captures the platform log for the lifetime of the fixture.
class PlatformLogCapture
{
public:
    PlatformLogCapture()
    {
        // Setting a sink returns the one it replaces, which is kept so that the destructor can put
        // it back. The lambda holds `this`, so the sink must not outlive the capture.
        m_previous = QVCore::Debugging::SetPlatformLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~PlatformLogCapture() { QVCore::Debugging::SetPlatformLogSink(std::move(m_previous)); }

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    QVCore::Debugging::PlatformLogSink m_previous;
    std::vector<std::string> m_lines;
};

TEST(SharedSystemsTest, ValuesAndNamesMatch)
{
    EXPECT_EQ(SharedSystems::SERVER, 0);
    EXPECT_EQ(SharedSystems::NETWORK_MANAGER, 36);
    EXPECT_EQ(SharedSystems::PLAYER, 38);
    EXPECT_EQ(SharedSystems::CLIENT_AB, 41);
    EXPECT_EQ(SharedSystems::ATTRIBUTION, 43);
    EXPECT_EQ(SharedSystems::LOADING, 49);
    EXPECT_EQ(SharedSystems::MAX_SYSTEMS, 50);
    // Going from number to name and back also proves the names unique: if two systems shared one,
    // the lookup would return the wrong number for one of them.
    for (std::int32_t system = 0; system < SharedSystems::SYSTEM_COUNT; ++system)
    {
        const std::string_view name = SharedSystems::Name(system);
        ASSERT_FALSE(name.empty()) << system;
        EXPECT_EQ(SharedSystems::FromName(name), system) << name;
    }
    EXPECT_EQ(SharedSystems::Name(SharedSystems::ANALYTICS_V2), "ANALYTICS_V2");
    EXPECT_TRUE(SharedSystems::Name(-1).empty());
    // 51 is the first number past MAX_SYSTEMS, which is 50 and still has a name.
    EXPECT_TRUE(SharedSystems::Name(51).empty());
    // The lookup is case-sensitive: "ADS" is a system, "ads" is not.
    EXPECT_FALSE(SharedSystems::FromName("ads").has_value());
}

TEST(DebuggerSettingsScriptableTest, DefaultHoldsEverySystemDisabledInNameOrder)
{
    DebuggerSettingsScriptable settings;
    // This is a reference to the settings' own list, so the SetAllEnabled call further down is
    // visible through it without fetching the list again.
    const auto& list = settings.DebuggerSettings();
    ASSERT_EQ(list.size(), 51u);
    EXPECT_EQ(list.front().DebugSystem(), SharedSystems::ADS);
    EXPECT_EQ(list.back().SystemName(), "XPSYSTEM");
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const auto& a, const auto& b) { return a.SystemName() < b.SystemName(); }));
    // MAX_SYSTEMS counts as an entry of its own, which is how the numbers 0 to 50 make 51
    // settings.
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [](const auto& s) { return s.DebugSystem() == SharedSystems::MAX_SYSTEMS; }));
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const auto& s) { return s.IsEnabled(); }));

    settings.SetAllEnabled(true);
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const auto& s) { return s.IsEnabled(); }));
}

TEST(DebuggerSettingsScriptableTest, ReadyListIsKeptAsGivenAndCloneCopies)
{
    const DebuggerSetting setting(SharedSystems::SERVER, true);
    const DebuggerSetting copy = setting.Clone();
    EXPECT_EQ(copy, setting);
    // XPROMO is placed before SERVER, against name order, so finding it still in front shows that
    // a list passed in is not sorted.
    DebuggerSettingsScriptable settings({DebuggerSetting(SharedSystems::XPROMO, false), setting});
    ASSERT_EQ(settings.DebuggerSettings().size(), 2u);
    EXPECT_EQ(settings.DebuggerSettings()[0].SystemName(), "XPROMO");
}

TEST(DebuggerSettingsScriptableTest, ReadsTheAssetForm)
{
    // Of the six entries two survive. ADS is read by name, and 38 is read by number as PLAYER with
    // the missing flag taken as false. The unknown name, the number 99, the bare string and the
    // entry without a system are dropped without failing the whole read.
    const auto read = DebuggerSettingsScriptable::FromJson(
        R"({"debuggerSettings":[{"debugSystem":"ADS","isEnabled":true},{"debugSystem":"NOPE","isEnabled":true},)"
        R"({"debugSystem":38},{"debugSystem":99},"junk",{"isEnabled":true}]})");
    ASSERT_TRUE(read.has_value());
    const std::vector<DebuggerSetting> expected = {DebuggerSetting(SharedSystems::ADS, true),
                                                   DebuggerSetting(SharedSystems::PLAYER, false)};
    EXPECT_EQ(read->DebuggerSettings(), expected);

    // Empty or broken text, a root without the list, and a list that is null or an object give no
    // value at all, which callers can tell apart from an empty list.
    for (const char* noList : {"", "[]", "{}", R"({"debuggerSettings":null})", R"({"debuggerSettings":{}})", "{"})
    {
        EXPECT_FALSE(DebuggerSettingsScriptable::FromJson(noList).has_value()) << noList;
    }
}

TEST(DebuggerSettingsScriptableTest, WrittenFormReadsBack)
{
    DebuggerSettingsScriptable settings;
    // One entry is switched on so that the comparison cannot pass by falling back to the defaults.
    settings.DebuggerSettings()[3].SetIsEnabled(true);
    const auto read = DebuggerSettingsScriptable::FromJson(settings.ToJson());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->DebuggerSettings(), settings.DebuggerSettings());
}

TEST(DebuggerSettingsScriptableTest, ShippedAssetHoldsTheDefaults)
{
    // The application points at the repository's assets, so this compares the shipped file with
    // the list built in code; a change to one needs the same change in the other.
    CoreTest::TestApp app;
    const auto loaded = DebuggerSettingsScriptable::Load(std::string(Debugger::DEBUGGER_SETTINGS_RESOURCES_PATH));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->DebuggerSettings(), DebuggerSettingsScriptable().DebuggerSettings());
    EXPECT_FALSE(DebuggerSettingsScriptable::Load("DebuggerSettings/Missing").has_value());
}

TEST(DebuggerTest, WritesNothingWhateverIsCalled)
{
    // The capture comes before the application, so lines written while the application starts
    // would be caught too.
    PlatformLogCapture capture;
    CoreTest::TestApp app;
    Debugger::Init();
    // Logging is turned on in every way offered here, so the silence checked at the end does not
    // come from a system being disabled.
    Debugger::EnableAllSystems();
    Debugger::SetLoggingEnabled(true, SharedSystems::SERVER);
    Debugger::SetLoggingLevel(0);
    Debugger::EnableDebugPopups(true);

    Dynamic table = Dynamic::MakeTable();
    table.Set("key", 1);
    Debugger::Log("message", Debugger::Severity::ERROR, SharedSystems::SERVER, Debugger::Colour::RED);
    Debugger::Log("message");
    Debugger::Warning("warning", SharedSystems::ADS);
    Debugger::Error("error");
    // A failed assertion must neither write a line nor stop the run; the calls after it still have
    // to be reached.
    Debugger::Assert(false, "x");
    Debugger::Assert(true, "y");
    Debugger::LogHashtableAsJson("table", table, SharedSystems::CORE);
    Debugger::PrintHashTableAsServerObject(table);
    Debugger::PrintDictionaryAsServerObject(*table.AsTable());
    Debugger::PrintHashTableKeys(table, "t");
    Debugger::CloseFileStream();

    EXPECT_TRUE(capture.Lines().empty());
}

TEST(DebuggerTest, InitWithoutApplicationOrAssetIsNoError)
{
    // The first call runs before this test has made an application, the second with an application
    // whose assets folder lacks the settings. Both must simply return.
    Debugger::Init();
    Platform::ApplicationConfig config;
    // A folder that is set, even to a path without assets, keeps the fixture from filling in the
    // repository's own.
    config.assetsDir = std::filesystem::temp_directory_path() / "qv-core-test-no-assets";
    CoreTest::TestApp app(config);
    EXPECT_FALSE(DebuggerSettingsScriptable::Load(std::string(Debugger::DEBUGGER_SETTINGS_RESOURCES_PATH)));
    Debugger::Init();
}

TEST(DebuggerTest, IgnoredStackTracesAreRemembered)
{
    // The whole text is the key: the first line of an ignored trace is not itself ignored.
    Debugger::IgnoreStackTrace("at Foo()\nat Bar()");
    EXPECT_TRUE(Debugger::IsStackTraceIgnored("at Foo()\nat Bar()"));
    EXPECT_FALSE(Debugger::IsStackTraceIgnored("at Foo()"));
}

TEST(DebuggerTest, ColourCodes)
{
    // Numbers outside the known range, here 6 and -1, fall back to the code of colour 0.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "C0C0C0FF"}, {1, "FF0000FF"}, {2, "00FFFFFF"}, {3, "00FF00FF"},
        {4, "FFFF00FF"}, {5, "000000FF"}, {6, "C0C0C0FF"}, {-1, "C0C0C0FF"},
    };
    for (const auto& [value, code] : cases)
    {
        EXPECT_EQ(Debugger::GetColour(static_cast<Debugger::Colour>(value)), code) << value;
    }
}

TEST(PlatformLogTest, LinesReachTheSinkWhole)
{
    PlatformLogCapture capture;
    QVCore::Debugging::PlatformLog("first line");
    // An empty text still counts as a line and must reach the sink as one.
    QVCore::Debugging::PlatformLog("");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"first line", ""}));
}

}
