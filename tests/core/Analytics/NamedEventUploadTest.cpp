#include "core/Analytics/AnalyticLocalStorage.h"
#include "core/Analytics/AnalyticsHandler.h"
#include "core/Zazoruze.h"
#include "platform/storage/FileSystem.h"
#include "records/GameSettings/SettingsRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using QVAnalytics::Analytics::AnalyticLocalStorage;
using QVAnalytics::Analytics::AnalyticsHandler;

// Against the loopback back-end: events paged while the player is being created reach
// "analytics_events" once the player exists and the settings that follow arrive; later batches go
// straight out.
TEST(NamedEventUploadTest, PagesMadeBeforeThePlayerExistsAreUploadedWhenItDoes)
{
    SettingsTest::SettingsRig rig;
    rig.Boot(true);
    auto handler = std::make_shared<AnalyticsHandler>();
    QVCore::Zazoruze::InitialiseAnalyticsZazoruze(handler, nullptr);
    handler->Initialize(std::nullopt);
    handler->SendEvent("before_player");
    handler->FlushSession();
    ASSERT_TRUE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(0)));

    ASSERT_TRUE(rig.StepUntil([&] { return rig.Backend().RequestCount("POST", "analytics_events") >= 1; }))
        << "the page never went out";
    EXPECT_FALSE(rig.Client().GetStoredPlayerId().empty());
    EXPECT_FALSE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(0)));

    handler->SendEvent("with_player");
    handler->FlushSession();
    EXPECT_TRUE(rig.StepUntil([&] { return rig.Backend().RequestCount("POST", "analytics_events") >= 2; }));
    EXPECT_FALSE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(0)));
    handler.reset();
}

}
