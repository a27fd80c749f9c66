/*
 * Checks that the fake loading screen keeps the load gate shut until the level-generated event
 * arrives, then lets it open once and goes away. The gate is set up and handed to Zazoruze before
 * the cover is created, because the cover is expected in the gate's list straight after
 * AddComponent, with no frame in between.
 */
#include "game/Screens/FakeLoadingScreen.h"

#include <gtest/gtest.h>

#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/GameCore/LoadGame/QVLoadManager.h"
#include "core/Zazoruze.h"
#include "game/Flow/GameplayEvents.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

using QVGameCore::LoadGame::QVLoadManager;

TEST(FakeLoadingScreenTest, HoldsTheLoadGateUntilTheFirstStageIsGenerated)
{
    TestSupport::TestApp app;
    int closed = 0;
    const Platform::EventConnection closedConnection =
        QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Connect([&closed] { ++closed; });
    auto* gate = Platform::SceneObject::Create("QVLoadManager")->AddComponent<QVLoadManager>();
    gate->Initialise(nullptr, nullptr);
    const Platform::Ref<QVLoadManager> gateRef(gate);
    QVCore::Zazoruze::InitialiseGameCoreZazoruze(nullptr, gateRef);

    const Platform::Ref<FakeLoadingScreen> cover(
        Platform::SceneObject::Create("FakeLoadingScreen")->AddComponent<FakeLoadingScreen>());
    ASSERT_EQ(gate->GetRegisteredObjects().size(), 1u);
    app.Step(10);
    EXPECT_FALSE(gate->HasOpened());
    EXPECT_TRUE(cover);

    GameplayEvents::SendLevelGeneratedEvent();
    // Checked before another frame runs: the gate opens within the event call, while the cover's
    // object goes in the step that follows.
    EXPECT_TRUE(gate->HasOpened());
    EXPECT_EQ(closed, 1);
    app.Step();
    EXPECT_FALSE(cover) << "its object goes at the end of the frame";
    // No listener is left behind, so the second event below cannot close the load screen again.
    EXPECT_EQ(GameplayEvents::LevelGeneratedEvent.Count(), 0u);
    GameplayEvents::SendLevelGeneratedEvent();
    EXPECT_EQ(closed, 1);
}

}
