/*
 * Checks how the host learns whether the framework came up after the first scene was loaded. A
 * scene built here holds a Bootstrap component, with or without a save-data interface whose bucket
 * repeats a key, and the tests compare the start-up's own error, the errors the app reported and
 * the answer of HostStartupFailure. A TestApp must exist before a scene is registered and loaded.
 */
#include "apps/gorsedale/HostStartup.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Bootstrap.h"
#include "core/Interface/SaveDataInterface.h"
#include "core/SaveData/BucketBase.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/KeyBucketMap.h"
#include "core/Zazoruze.h"
#include "game/Scenes/BootScene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::Bootstrap;
using QVCore::SaveData::BucketUseStats;

// A game bucket that also declares a value key of the framework's use-statistics bucket.
class ClashingBucket final : public QVCore::SaveData::BucketBase
{
public:
    void AddKeys(QVCore::SaveData::KeyBucketMap& keyBucketDict) override
    {
        // The base class adds its keys first; the line after it then declares a key that belongs
        // to another bucket, which is the clash under test.
        BucketBase::AddKeys(keyBucketDict);
        keyBucketDict.Add(BucketUseStats::INSTALL_TIME, *this);
    }
    std::string_view GetBucketKey() const override { return "BUCKET_CLASHING"; }
};

class ClashingSaveDataInterface final : public QVCore::Interface::SaveDataInterface
{
public:
    void CreateProjectBuckets(QVCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<ClashingBucket>());
    }
};

void LoadStartUpScene(bool clashing)
{
    // The flag is captured by value because the scene function is stored under its name and run by
    // the later LoadScene.
    Platform::SceneManager::RegisterScene("StartUp", [clashing](Platform::Scene) {
        Platform::SceneObject* object = Platform::SceneObject::Create("Bootstrap");
        QVCore::Interface::SaveDataInterface* saveData = nullptr;
        if (clashing)
        {
            saveData = object->AddComponent<ClashingSaveDataInterface>();
        }
        // The interface is handed over after AddComponent has returned, so the clashing case
        // relies on start-up reading it later than that. Without a clash the pointer is null, and
        // start-up must still complete.
        object->AddComponent<Bootstrap>()->SetSaveDataInterface(saveData);
    });
    ASSERT_TRUE(Platform::SceneManager::LoadScene("StartUp"));
}

TEST(HostStartupTest, AValueKeyDeclaredTwiceStopsStartUpAndTheHostSeesWhy)
{
    CoreTest::TestApp app;
    LoadStartUpScene(true);

    ASSERT_TRUE(Bootstrap::Instance());
    const std::string error = Bootstrap::Instance()->GetStartupError();
    // The message has to name both the repeated key and the bucket that repeated it.
    EXPECT_NE(error.find("\"stats_install_time\""), std::string::npos) << error;
    EXPECT_NE(error.find("BUCKET_CLASHING"), std::string::npos) << error;
    EXPECT_EQ(QVCore::Zazoruze::Core(), nullptr) << "no service is registered after the failed start-up";
    const std::vector<std::string> reported = app.TakeErrors();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Start-up stopped: " + error) << "reported once, by the start-up, not as a hook fault";

    const std::optional<std::string> failure = HostStartupFailure();
    ASSERT_TRUE(failure.has_value()) << "the host must not carry on without services";
    // The host's text differs from the reported one in its small first letter alone; the cause
    // after the colon is the same.
    EXPECT_EQ(*failure, "start-up stopped: " + error);
}

TEST(HostStartupTest, ACompleteStartUpIsNoFailure)
{
    CoreTest::TestApp app;
    LoadStartUpScene(false);
    EXPECT_EQ(Bootstrap::Instance()->GetStartupError(), "");
    EXPECT_NE(QVCore::Zazoruze::Core(), nullptr);
    EXPECT_EQ(HostStartupFailure(), std::nullopt);
}

TEST(HostStartupTest, AFirstSceneWithoutAStartUpComponentIsAFailure)
{
    CoreTest::TestApp app;
    // The scene loads without error but is empty, so the failure must come from the absent
    // component and not from the load.
    Platform::SceneManager::RegisterScene("Empty", [](Platform::Scene) {});
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Empty"));
    EXPECT_EQ(HostStartupFailure(), "the first scene did not start the framework");
}

}
