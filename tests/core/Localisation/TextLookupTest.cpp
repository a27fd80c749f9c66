/*
 * Checks how dotted keys are resolved to texts and arrays, first in LocalisationManager, then
 * through TextManager, and finally for the English table against the declared key constants. The
 * fixture tests share one small English table that the constructor writes and selects. Failed
 * lookups give the fallback text, a count of 0 or an empty array instead of an error.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Dynamic.h"
#include "core/Localisation/LocalisationKeys.h"
#include "core/Localisation/LocalisationManager.h"
#include "core/Localisation/TextManager.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/engine/Resources.h"
#include "tests/core/Localisation/LocalisationFixture.h"

namespace
{

using LocalisationTest::LocalisationFixture;
using QVLocalisation::Localisation::LocalisationKeys;
using QVLocalisation::Localisation::LocalisationManager;
using QVLocalisation::Localisation::TextManager;

const std::string MISSING(LocalisationManager::FALLBACK_TEXT);

class TextLookupTest : public LocalisationFixture
{
protected:
    // The base fixture has already made the private folder, and the resource has to be written
    // before the manager selects "en". The table mixes nested groups, arrays at two depths, an
    // empty array and scalars that are not texts, so that each lookup rule has an entry to meet.
    TextLookupTest()
    {
        WriteLanguage("en", "en", 1, R"({
            "Top": "top text",
            "Group": {
                "Leaf": "leaf text",
                "Inner": {"Deep": "deep text", "Steps": ["one", "two", "three"]},
                "Number": 12,
                "Flag": true,
                "Nothing": null,
                "Mixed": ["a", 2, 2.5, false]
            },
            "Hints": ["h0", "h1", "h2", "h3"],
            "Empty": [],
            "Count": 3
        })");
        m_manager.Initialize();
        m_manager.SetLanguage("en");
    }
};

TEST_F(TextLookupTest, DottedKeysWalkTheGroupsAndEndOnAText)
{
    // A key has to end exactly on a text: "Group" stops too early and "Group.Leaf.Extra" goes on
    // past one. An empty segment, as in "Top." or ".Top", matches nothing, and upper and lower
    // case differ.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Top", "top text"},
        {"Group.Leaf", "leaf text"},
        {"Group.Inner.Deep", "deep text"},
        {"Group.Inner.Deep.More", MISSING},
        {"Group.Leaf.Extra", MISSING},
        {"Group", MISSING},
        {"Group.Inner", MISSING},
        {"Group.Missing", MISSING},
        {"Missing.Leaf", MISSING},
        {"Top.", MISSING},
        {".Top", MISSING},
        {"", MISSING},
        {"group.leaf", MISSING},
    };
    for (const auto& [key, text] : cases)
    {
        EXPECT_EQ(m_manager.GetString(key), text) << key;
    }
}

TEST_F(TextLookupTest, NonTextScalarsAreSkipped)
{
    // Numbers, booleans and null outside an array are not turned into text, so these keys behave
    // as if they were absent.
    for (const char* key : {"Group.Number", "Group.Flag", "Group.Nothing", "Count"})
    {
        EXPECT_EQ(m_manager.GetString(key), MISSING) << key;
    }
    EXPECT_FALSE(m_manager.ContainsKey("Count"));
    EXPECT_EQ(m_manager.GetArrayCount("Count"), 0);
}

TEST_F(TextLookupTest, ArraysAreReadUnderTheirFullDottedKey)
{
    EXPECT_EQ(m_manager.GetArrayCount("Group.Inner.Steps"), 3);
    EXPECT_EQ(m_manager.GetArray("Group.Inner.Steps"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(m_manager.GetArrayCount("Hints"), 4);
    // The last segment alone does not find an array; the whole path is needed.
    EXPECT_EQ(m_manager.GetArrayCount("Steps"), 0);
    EXPECT_EQ(m_manager.GetArrayCount("Empty"), 0);
    EXPECT_TRUE(m_manager.GetArray("Nothing").empty());
    EXPECT_EQ(m_manager.GetString("Hints"), MISSING);
    // Inside an array the scalars are converted instead of skipped: 2 becomes "2", 2.5 becomes
    // "2.5" and false becomes "false". Dropping them would shift the indexes of later entries.
    EXPECT_EQ(m_manager.GetArray("Group.Mixed"), (std::vector<std::string>{"a", "2", "2.5", "false"}));
}

TEST_F(TextLookupTest, AnArrayEntryOutsideTheArrayReadsAsMissing)
{
    // "Hints" has four entries, so 3 is the last valid index. Both 4 and -1 give the fallback text
    // and do not wrap around.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "h0"}, {3, "h3"}, {4, MISSING}, {-1, MISSING}, {1000, MISSING},
    };
    for (const auto& [index, text] : cases)
    {
        EXPECT_EQ(m_manager.GetArrayEntry("Hints", index), text) << index;
    }
    EXPECT_EQ(m_manager.GetArrayEntry("Absent", 0), MISSING);
}

TEST_F(TextLookupTest, RandomEntriesComeFromTheArrayAndCoverIt)
{
    std::set<std::string> seen;
    // With even picks, the chance that a given one of the four entries never appears in 200 draws
    // is 0.75 to the power of 200, about 1e-25, so a missing entry points to a wrong range.
    for (int i = 0; i < 200; ++i)
    {
        seen.insert(m_manager.GetArrayRandomEntry("Hints"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"h0", "h1", "h2", "h3"}));
    EXPECT_EQ(m_manager.GetArrayRandomEntry("Empty"), MISSING);
    EXPECT_EQ(m_manager.GetArrayRandomEntry("Absent"), MISSING);
}

TEST_F(TextLookupTest, ContainsLooksAtTheTopLevelOnly)
{
    EXPECT_TRUE(m_manager.ContainsKey("Top"));
    EXPECT_TRUE(m_manager.ContainsKey("Group"));
    EXPECT_FALSE(m_manager.ContainsKey("Group.Leaf"));
    // Arrays do not count as contained keys, even at the top level; GetArrayCount is the way to
    // detect them.
    EXPECT_FALSE(m_manager.ContainsKey("Hints"));
}

TEST_F(TextLookupTest, TextManagerAnswersMissingBeforeItIsInitialisedAndPlaceholdersInDebugMode)
{
    // Before Initialise, each query returns its missing value, so early callers get the fallback
    // text or 0.
    TextManager manager;
    EXPECT_EQ(manager.Get("Top"), MISSING);
    EXPECT_EQ(manager.Get("Hints", 0), MISSING);
    EXPECT_EQ(manager.Count("Hints"), 0);
    EXPECT_FALSE(manager.Contains("Top"));

    manager.Initialise();
    EXPECT_EQ(manager.Get("Top"), "top text");
    EXPECT_EQ(manager.Get("Hints", 2), "h2");
    EXPECT_EQ(manager.GetAll("Group.Inner.Steps").size(), 3u);

    // The flag is static and affects every TextManager. The answers are collected first and the
    // flag is cleared before they are checked, so it is on for these four lookups only. Existing
    // and absent keys alike give the placeholder.
    TextManager::DEBUG_TEST_MISSING_STRINGS = true;
    const std::vector<std::string> debug = {manager.Get("Top"), manager.Get("Absent"), manager.Get("Hints", 0),
                                            manager.GetRandom("Hints")};
    TextManager::DEBUG_TEST_MISSING_STRINGS = false;
    for (const std::string& text : debug)
    {
        EXPECT_EQ(text, TextManager::DEBUG_MISSING_STRING_TEXT);
    }
    EXPECT_EQ(manager.Count("Hints"), 4);
}

// Every dotted key of a "text" table, texts and arrays alike.
void CollectKeys(const Dynamic& table, const std::string& prefix, std::set<std::string>& keys)
{
    // The value passed in has to be a table, because the result of AsTable is dereferenced at
    // once. The recursion keeps to this by descending only into values that are tables.
    for (const auto& [key, value] : *table.AsTable())
    {
        // The top level has no prefix, so its keys get no leading dot; "Inner" under "Group"
        // becomes "Group.Inner".
        const std::string full = prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
        if (value.IsTable())
        {
            CollectKeys(value, full, keys);
        }
        else
        {
            keys.insert(full);
        }
    }
}

TEST(EnglishTableTest, HoldsATextForEveryKeyConstantAndNoOtherKey)
{
    CoreTest::TestApp app;
    TextManager manager;
    manager.Initialise();

    std::set<std::string> constants;
    for (std::string_view key : LocalisationKeys::ALL_KEYS)
    {
        // Inserting into the set fails for a repeated key, which is how a constant declared twice
        // is found.
        EXPECT_TRUE(constants.insert(std::string(key)).second) << "declared twice: " << key;
        const std::string text = manager.Get(key);
        // Get returns the fallback text for groups and arrays too, so each constant has to name a
        // single text.
        EXPECT_NE(text, MISSING) << key;
        EXPECT_FALSE(text.empty()) << key;
    }

    const std::optional<std::string> file = Platform::Resources::LoadText("Configs/Localisation/Localisation_en");
    ASSERT_TRUE(file);
    const Dynamic json = QVCore::Utils::JsonSerializer::JsonDecode(*file);
    std::set<std::string> inFile;
    CollectKeys(json["text"], "", inFile);
    // Comparing whole sets also catches a key in the file that has no constant, which the loop
    // above cannot see.
    EXPECT_EQ(inFile, constants);
}

TEST(EnglishTableTest, KeyConstantsAreTheirKeysWithUnderscoresForDots)
{
    EXPECT_EQ(LocalisationKeys::SettingsScreen_EmailBody, "SettingsScreen.EmailBody");
    // The number is part of the key, so each hint is a text of its own, not an entry of an array.
    EXPECT_EQ(LocalisationKeys::Gameplay_Hints01, "Gameplay.Hints01");
    EXPECT_EQ(LocalisationKeys::Gameplay_Hints20, "Gameplay.Hints20");
    EXPECT_EQ(LocalisationKeys::IDFA_DontAllowButton, "IDFA.DontAllowButton");
}

}
