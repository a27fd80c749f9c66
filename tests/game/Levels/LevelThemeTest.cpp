/*
 * Checks when a level theme counts as unlocked and where its displayed name comes from. The
 * fixture starts the save data and text services and hands them to the hub before each test,
 * because the theme's calls take no service as an argument and depend on what the hub can reach.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/Localisation/TextManager.h"
#include "core/Quorvin.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "game/Levels/LevelThemeSO.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

// Save data with the game's buckets and the English texts behind the facade.
class LevelThemeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(Platform::SceneObject::Create("SaveData")->AddComponent<ProjectSaveDataInterface>());
        QVCore::Zazoruze::InitialiseCoreZazoruze({m_saveData});
        m_texts = std::make_shared<QVLocalisation::Localisation::TextManager>();
        m_texts->Initialise();
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(m_texts);
    }

    // Declared first and so destroyed last: the services below are released while the app still
    // exists.
    TestSupport::TestApp m_app;
    // The hub holds the services weakly: the test keeps them.
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVLocalisation::Localisation::TextManager> m_texts;
};

TEST_F(LevelThemeTest, AThemeIsOpenByDefaultOrOnceItsUnlockIsSavedUnderItsName)
{
    LevelThemeSO open;
    open.name = "Meadow";
    open.unlockedByDefault = true;
    LevelThemeSO locked;
    locked.name = "Quarry";
    EXPECT_TRUE(open.IsUnlocked());
    EXPECT_FALSE(locked.IsUnlocked());

    // The saved flag is keyed by theme name: Pinewood's entry in the same bucket leaves Quarry
    // locked.
    Quorvin::SetBool(BucketGameplay::WORLD_THEMES, true, "Pinewood");
    EXPECT_FALSE(locked.IsUnlocked());
    Quorvin::SetBool(BucketGameplay::WORLD_THEMES, true, "Quarry");
    EXPECT_TRUE(locked.IsUnlocked());
}

TEST_F(LevelThemeTest, TheThemesNameIsItsKeysLocalisedText)
{
    // `name` is not set here, so the text has to come from the key.
    LevelThemeSO theme;
    theme.localisedKey = "Theme.Quarry";
    EXPECT_EQ(theme.LocalisedThemeName(), "Muddy Quarry");
}

}
