#include <memory>

#include <gtest/gtest.h>

#include "backend/Queue/ServerInterface.h"
#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Bootstrap.h"
#include "core/UI/PopUpSchemaReporter.h"
#include "core/Zazoruze.h"
#include "platform/device/Reachability.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVAnalytics::Analytics::AnalyticsManager;
using QVAnalytics::Analytics::GenericEvent;
using QVCore::Zazoruze;

// The start-up component with its real services: the schema manager is registered in the hub, the
// pop-up reporter installed, and pause and quit reach the manager.
class SchemaStartupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app->Service<Platform::Reachability>().Set(Platform::NetworkType::None);
        Platform::SceneObject* startUp = Platform::SceneObject::Create("StartUp");
        startUp->SetActive(false);
        auto* serverInterface = startUp->AddComponent<QVServer::Interface::ServerInterface>();
        auto* bootstrap = startUp->AddComponent<QVCore::Bootstrap>();
        bootstrap->SetServerInterface(serverInterface);
        startUp->SetActive(true);
    }

    CoreTest::TestApp m_app;
};

TEST_F(SchemaStartupTest, StartUpRegistersTheManagerAndPauseClosesOpenEvents)
{
    QVCore::AnalyticsAccess* analytics = Zazoruze::Analytics();
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(AnalyticsManager::GetGameSessionID().has_value());
    EXPECT_NE(QVCore::UI::PopUpSchemaReporter::Current(), nullptr);

    std::shared_ptr<GenericEvent> open = analytics->GetOrJoinEvent<GenericEvent>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(analytics->GetOrJoinEvent<GenericEvent>(), open);
    m_app->SetPaused(true);
    // The pause logged and let go of the open event: a later join makes a new one.
    EXPECT_NE(analytics->GetOrJoinEvent<GenericEvent>(), open);

    m_app->SetPaused(false);
    open = analytics->GetOrJoinEvent<GenericEvent>();
    m_app->Quit();
    EXPECT_NE(analytics->GetOrJoinEvent<GenericEvent>(), open);
}

}
