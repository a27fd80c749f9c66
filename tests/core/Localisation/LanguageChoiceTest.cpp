/*
 * Checks which language LocalisationManager settles on, which resources it accepts and what it
 * logs about the bad ones. Most tests write their own resources into the fixture's private folder,
 * load them through ReadLanguageFile or SetLanguage, and read "Probe.Id" to see which table
 * answered. Log lines are observed by replacing the platform log sink for the length of a scope.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debugging/PlatformLog.h"
#include "core/Localisation/LocalisationManager.h"
#include "tests/core/Localisation/LocalisationFixture.h"

namespace
{

using LocalisationTest::LocalisationFixture;
using QVLocalisation::Localisation::LocalisationManager;

// Captures the platform log lines written while it lives.
class LogCapture
{
public:
    // The lambda writes into this object, so the object must stay in place while its sink is
    // installed. The sink it replaces is kept and put back by the destructor, so nested captures
    // have to end in reverse order.
    LogCapture()
    {
        m_previous = QVCore::Debugging::SetPlatformLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { QVCore::Debugging::SetPlatformLogSink(m_previous); }

    std::vector<std::string> m_lines;

private:
    QVCore::Debugging::PlatformLogSink m_previous;
};

struct ChoiceCase
{
    std::string deviceId;
    std::string chosen;
};

class LanguageChoiceTest : public LocalisationFixture
{
protected:
    void Choose(const std::string& id) { m_manager.SetLanguage(id); }
    std::string Probe() const { return m_manager.GetString("Probe.Id"); }
};

TEST_F(LanguageChoiceTest, TheIdFallsBackToItsLanguageAndThenToEnglish)
{
    for (const char* id : {"en", "pt", "pt_BR", "zh_Hant"})
    {
        WriteProbe(id);
    }
    // pt_PT has no resource, so it is cut at the underscore to "pt"; de_DE finds neither itself
    // nor "de" and ends at "en". A hyphen does not separate language and region, so "pt-BR" gets
    // English. zh_Hans does not borrow its sibling zh_Hant, because only the bare "zh" would be
    // tried, and that is absent.
    const std::vector<ChoiceCase> cases = {
        {"pt_BR", "pt_BR"}, {"pt_PT", "pt"},   {"en_GB", "en"},   {"de_DE", "en"},     {"de", "en"},
        {"", "en"},         {"_BR", "en"},     {"pt-BR", "en"},   {"zh_Hant", "zh_Hant"}, {"zh_Hans", "en"},
    };
    for (const ChoiceCase& c : cases)
    {
        // A new manager for each case keeps a table loaded by an earlier case from answering for a
        // later one.
        LocalisationManager manager;
        manager.Initialize();
        manager.SetLanguage(c.deviceId);
        EXPECT_EQ(manager.CurrentLanguageID(), c.chosen) << c.deviceId;
        EXPECT_EQ(manager.GetString("Probe.Id"), c.chosen) << c.deviceId;
    }
}

TEST_F(LanguageChoiceTest, AnIdIsReducedToASafeNameBeforeItNamesAResource)
{
    WriteProbe("en");
    WriteProbe("fr");
    // Slashes, dots, line breaks and the bytes of a non-ASCII letter are dropped, while letters,
    // underscore and hyphen stay. Characters are removed rather than the id refused, so "../fr"
    // still selects "fr".
    const std::vector<std::pair<std::string, std::string>> reduced = {
        {"f/r", "fr"},
        {"../fr", "fr"},
        {"fr\n", "fr"},
        {"pt_BR-x", "pt_BR-x"},
        {"fr\xc3\xa9", "fr"},
        {"../../../etc/passwd", "etcpasswd"},
    };
    for (const auto& [raw, safe] : reduced)
    {
        EXPECT_EQ(LocalisationManager::SafeLanguageId(raw), safe) << raw;
    }
    Choose("../fr");
    EXPECT_EQ(m_manager.CurrentLanguageID(), "fr");
    EXPECT_EQ(Probe(), "fr");
    // Nothing is left of this id after the reduction, so there is no resource to read.
    EXPECT_FALSE(m_manager.ReadLanguageFile("/../"));
}

TEST_F(LanguageChoiceTest, ReadingATableAgainNeedsAHigherVersion)
{
    WriteLanguage("en", "en", 3, R"({"Probe":{"Id":"first"}})");
    EXPECT_TRUE(m_manager.ReadLanguageFile("en"));

    // An equal version counts as already read: 3 against 3 is refused and the first text stays, as
    // is 2 against 3 below. Only 4 replaces the table.
    WriteLanguage("en", "en", 3, R"({"Probe":{"Id":"same version"}})");
    EXPECT_FALSE(m_manager.ReadLanguageFile("en"));
    Choose("en");
    EXPECT_EQ(m_manager.CurrentLanguageID(), "en");
    EXPECT_EQ(Probe(), "first");

    WriteLanguage("en", "en", 2, R"({"Probe":{"Id":"older"}})");
    EXPECT_FALSE(m_manager.ReadLanguageFile("en"));

    WriteLanguage("en", "en", 4, R"({"Probe":{"Id":"newer"}})");
    EXPECT_TRUE(m_manager.ReadLanguageFile("en"));
    Choose("en");
    EXPECT_EQ(Probe(), "newer");
    EXPECT_EQ(m_manager.GetCurrentVersion(), 4);
}

TEST_F(LanguageChoiceTest, WithoutAnyResourceNoLanguageIsCurrentAndEveryKeyIsMissing)
{
    Choose("fr_FR");
    // The id reads "en" even though no table was loaded, so it does not prove that a language is
    // available. Callers have to check CurrentLanguage for null.
    EXPECT_EQ(m_manager.CurrentLanguageID(), "en");
    EXPECT_EQ(m_manager.CurrentLanguage(), nullptr);
    EXPECT_EQ(m_manager.GetString("Probe.Id"), LocalisationManager::FALLBACK_TEXT);
    EXPECT_EQ(m_manager.GetCurrentVersion(), 0);
}

TEST_F(LanguageChoiceTest, AResourceThatIsNotJsonIsRefusedAndEnglishIsUsed)
{
    WriteProbe("en");
    // The braces are left open, so this text cannot be parsed, whereas the "de" resource below is
    // valid JSON of the wrong kind.
    WriteResource("fr", "{\"locale\":\"fr\",\"version\":1,\"text\":{");
    EXPECT_FALSE(m_manager.ReadLanguageFile("fr"));
    WriteResource("de", "[1, 2]");
    EXPECT_FALSE(m_manager.ReadLanguageFile("de"));

    Choose("fr");
    EXPECT_EQ(Probe(), "en");
}

TEST_F(LanguageChoiceTest, AResourceThatIsNotAJsonObjectIsLoggedWithTheErrorsText)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"locale\":\"fr\",\"version\":1,\"text\":{", "the text is not valid JSON"},
        {"", "the text is not valid JSON"},
        {"locale = fr", "the text is not valid JSON"},
        {"[1, 2]", "the JSON value is an array, not an object"},
        {"\"fr\"", "the JSON value is a text, not an object"},
        {"12", "the JSON value is a number, not an object"},
        {"null", "the JSON value is null, not an object"},
    };
    for (const Case& c : cases)
    {
        WriteResource("fr", c.text);
        // The capture is made anew for each case, so the count covers this one read. The size is
        // asserted first because the next check indexes the line.
        LogCapture log;
        EXPECT_FALSE(m_manager.ReadLanguageFile("fr")) << c.text;
        ASSERT_EQ(log.m_lines.size(), 1u) << c.text;
        EXPECT_EQ(log.m_lines[0], std::string("The text file is not in JSON format, Configs/Localisation/Localisation_fr: ") +
                                      c.error)
            << c.text;
    }
    EXPECT_FALSE(m_manager.DoLanguageExist("fr"));
}

TEST_F(LanguageChoiceTest, ALocaleThatDiffersFromTheNameIsLoggedAndKeptUnderItsLocale)
{
    // The resource name says "fr" but the locale inside says "de". The read succeeds and the table
    // is filed under "de", so "fr" remains unknown.
    WriteLanguage("fr", "de", 1, R"({"Probe":{"Id":"german in the french file"}})");
    LogCapture log;

    EXPECT_TRUE(m_manager.ReadLanguageFile("fr"));

    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_NE(log.m_lines[0].find("Configs/Localisation/Localisation_fr"), std::string::npos);
    EXPECT_NE(log.m_lines[0].find("\"de\""), std::string::npos);
    EXPECT_TRUE(m_manager.DoLanguageExist("de"));
    EXPECT_FALSE(m_manager.DoLanguageExist("fr"));
}

TEST_F(LanguageChoiceTest, AResourceWithoutALocaleIsLoggedAndNotLoaded)
{
    WriteResource("fr", R"({"version":1,"text":{"Probe":{"Id":"fr"}}})");
    LogCapture log;

    EXPECT_FALSE(m_manager.ReadLanguageFile("fr"));
    EXPECT_EQ(log.m_lines.size(), 1u);
    // Without a locale there is no id to file the table under, and it must not end up under the
    // empty one.
    EXPECT_FALSE(m_manager.DoLanguageExist(""));
}

TEST_F(LanguageChoiceTest, TheRepositorysEnglishTableIsTheLastFallback)
{
    // This application uses its default configuration instead of the fixture's private folder,
    // which holds no languages here. The local manager is created after it so that it reads from
    // those assets.
    CoreTest::TestApp repositoryAssets;
    LocalisationManager manager;
    manager.Initialize();
    manager.SetLanguage("xx_YY");

    EXPECT_EQ(manager.CurrentLanguageID(), "en");
    ASSERT_NE(manager.CurrentLanguage(), nullptr);
    EXPECT_EQ(manager.CurrentLanguage()->ID(), "en");
    EXPECT_EQ(manager.GetString("UI.Level"), "Level {0}");
}

}
