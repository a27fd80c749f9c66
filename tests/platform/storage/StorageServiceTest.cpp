/*
 * Checks that an application hands out its storage services set up from its configuration. Each
 * test points the data and cache directories into a temporary directory, starts an application and
 * asks it for the service.
 */
#include "platform/engine/Application.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"

#include "TempDirectory.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace
{

using Platform::ApplicationConfig;
using Platform::FileSystem;
using Platform::PreferenceStore;

ApplicationConfig ConfigUnder(const PlatformTest::TempDirectory& dir)
{
    ApplicationConfig config;
    config.dataDir = dir / "data";
    config.cacheDir = dir / "cache";
    return config;
}

TEST(StorageServiceTest, PreferencesLiveUnderTheDataDirectoryAcrossApplications)
{
    PlatformTest::TempDirectory dir;
    {
        TestSupport::TestApp app(ConfigUnder(dir));
        PreferenceStore& prefs = app->Service<PreferenceStore>();
        // Repeated requests return the same object, so changes made through one reference are seen
        // through the other.
        EXPECT_EQ(&prefs, &app->Service<PreferenceStore>());
        EXPECT_EQ(prefs.FilePath(), dir / "data" / "prefs.dat");
        prefs.SetInt("permissions_asked", 1);
        ASSERT_TRUE(prefs.Save()) << prefs.LastSaveResult().Message();
    }
    // The first application is gone by now, so the value has to come from the file.
    TestSupport::TestApp app(ConfigUnder(dir));
    EXPECT_EQ(app->Service<PreferenceStore>().GetInt("permissions_asked"), 1);
}

TEST(StorageServiceTest, FileSystemRootsComeFromTheConfiguration)
{
    PlatformTest::TempDirectory dir;
    TestSupport::TestApp app(ConfigUnder(dir));
    FileSystem& files = app->Service<FileSystem>();
    EXPECT_EQ(files.PersistentDataPath(), dir / "data");
    EXPECT_EQ(files.TemporaryCachePath(), dir / "cache");
    // The test creates neither directory itself; they exist once the service is up.
    EXPECT_TRUE(FileSystem::DirectoryExists(dir / "data"));
    EXPECT_TRUE(FileSystem::DirectoryExists(dir / "cache"));
}

}
