/*
 * Exercises the access object as a front for the save data and local notification managers. The
 * tests call a setter, getter or scheduling method on it, then look for the effect behind it: in
 * the save data manager, in a second manager reading the same store, or in the device's
 * notification service. All the access objects of one test share the fixture's save data manager,
 * so values written through one are visible to the next.
 */
#include "core/Access/CoreAccess.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/LocalPushNotification.h"
#include "platform/device/LocalNotifications.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::SaveData::SaveDataManager;

class CoreAccessTest : public ::testing::Test
{
protected:
    CoreAccessTest()
    {
        m_saveData->Initialise(nullptr);
    }

    // Fills just the save data slot and, on request, the notification slot; the other managers
    // stay null or empty. The list is positional, so a change in the order of the constructor's
    // fields has to be followed here.
    QVCore::CoreAccess MakeAccess(std::shared_ptr<QVCore::Utils::LocalPushNotification> notifications = nullptr)
    {
        return QVCore::CoreAccess(
            {m_saveData, nullptr, {}, std::move(notifications), nullptr, nullptr, nullptr, {}, nullptr});
    }

    // Declared before the manager, so the app is set up first and torn down last, and its services
    // exist for the manager's whole life.
    CoreTest::TestApp m_app;
    std::shared_ptr<SaveDataManager> m_saveData = std::make_shared<SaveDataManager>();
};

// Each typed write goes through the access object with a sub-key and is read back from the
// manager directly, so that a swapped argument order shows.
TEST_F(CoreAccessTest, SavedValuesReachTheManagerUnderTheirKeyAndSubKey)
{
    // Pairs a write through the access object with a check against the manager itself, so that a
    // getter and setter with the same mistake can't cancel each other out.
    struct Case
    {
        const char* name;
        std::function<void(QVCore::CoreAccess&)> write;
        std::function<bool(const SaveDataManager&)> storedUnderSubKey;
    };
    const std::string_view key = QVCore::SaveData::BucketGDPR::AGREED;
    // The values are picked to show conversions: 1LL << 40 doesn't fit in 32 bits and would come
    // back as 0 if cut to an int, and 2.5f is exact in binary, so comparing with == is sound.
    const std::vector<Case> cases = {
        {"Int", [&](QVCore::CoreAccess& a) { a.SetInt(key, 7, "v1"); },
         [&](const SaveDataManager& m) { return m.GetInt(key, "v1", 0) == 7; }},
        {"Long", [&](QVCore::CoreAccess& a) { a.SetLong(key, 1LL << 40, "v1"); },
         [&](const SaveDataManager& m) { return m.GetLong(key, "v1", 0) == (1LL << 40); }},
        {"Float", [&](QVCore::CoreAccess& a) { a.SetFloat(key, 2.5f, "v1"); },
         [&](const SaveDataManager& m) { return m.GetFloat(key, "v1", 0.0f) == 2.5f; }},
        {"Bool", [&](QVCore::CoreAccess& a) { a.SetBool(key, true, "v1"); },
         [&](const SaveDataManager& m) { return m.GetBool(key, "v1", false); }},
        {"String", [&](QVCore::CoreAccess& a) { a.SetString(key, "yes", "v1"); },
         [&](const SaveDataManager& m) { return m.GetString(key, "v1", std::nullopt) == "yes"; }},
        {"List", [&](QVCore::CoreAccess& a) { a.SetList<std::int32_t>(key, {1, 2}, "v1"); },
         [&](const SaveDataManager& m) { return m.GetList<std::int32_t>(key, "v1") == std::vector<std::int32_t>{1, 2}; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one key and sub-key; without this the value of the previous case would
        // still be there.
        m_saveData->DeleteKey(key, "v1");
        QVCore::CoreAccess access = MakeAccess();
        c.write(access);
        EXPECT_TRUE(c.storedUnderSubKey(*m_saveData));
        EXPECT_EQ(m_saveData->GetInt(key, {}, -1), -1) << "the value key alone holds nothing";
    }
}

TEST_F(CoreAccessTest, ReadsPassTheCallersDefault)
{
    QVCore::CoreAccess access = MakeAccess();
    const std::string_view key = QVCore::SaveData::BucketGDPR::AGREED;
    // The defaults differ from zero, false and the empty string, so a getter that lost the
    // caller's default would fail here.
    EXPECT_EQ(access.GetInt(key, 11, "unset"), 11);
    EXPECT_EQ(access.GetLong(key, -12, "unset"), -12);
    EXPECT_EQ(access.GetFloat(key, 1.25f, "unset"), 1.25f);
    EXPECT_TRUE(access.GetBool(key, true, "unset"));
    EXPECT_EQ(access.GetString(key, "d", "unset"), "d");
}

TEST_F(CoreAccessTest, SaveBucketDataWritesTheChangedBucketsToTheStore)
{
    QVCore::CoreAccess access = MakeAccess();
    access.SetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, 3);
    access.SaveBucketData();

    // A second manager has none of the first one's memory, so reading 3 rather than the default 0
    // proves the value went through the store.
    SaveDataManager reread;
    reread.Initialise(nullptr);
    EXPECT_EQ(reread.GetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, {}, 0), 3);
}

TEST_F(CoreAccessTest, LocalNotificationsAreScheduledThroughTheirManager)
{
    // The hub holds managers weakly; their owner (Bootstrap in the game) keeps them alive.
    auto notifications = std::make_shared<QVCore::Utils::LocalPushNotification>();
    QVCore::CoreAccess access = MakeAccess(notifications);
    EXPECT_NE(access.CreateLocalPushNotification(3600000, "Title", "Body", ""), -1);
    EXPECT_EQ(m_app.App().Service<Platform::LocalNotifications>().Pending().size(), 1u);

    // With no notification manager the call reports failure with -1, the value the successful call
    // above must not return.
    QVCore::CoreAccess without = MakeAccess();
    EXPECT_EQ(without.CreateLocalPushNotification(3600000, "Title", "Body", ""), -1);
}

}
