/*
 * Checks random points in colliders, the overlap test for placing spawned objects, and the manager
 * that hands out AI names. The collider tests share a fixture that owns a running app and collects
 * platform log lines, so that a logged warning, or its absence, can be checked too. The name tests
 * create an app of their own, and they rely on each new app starting with the index at 0. Both
 * name lists are walked by that one index, which is why the order of calls matters in those tests.
 */
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/Debugging/PlatformLog.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestApp.h"
#include "vehicle/Utils/ColliderExtension.h"
#include "vehicle/Utils/CollisionHelper.h"
#include "vehicle/Utils/RandomAINameManager.h"

namespace
{

using Platform::Ref;
using Platform::SceneObject;

SceneObject* Box(const char* name, glm::vec3 position)
{
    SceneObject* object = SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<Platform::BoxCollider>();
    return object;
}

// Redirects the platform log into m_log for the length of one test.
class SpawnHelpersTest : public ::testing::Test
{
protected:
    SpawnHelpersTest()
    {
        m_previousSink =
            QVCore::Debugging::SetPlatformLogSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    // The sink captures this fixture, so the previous one must be put back before m_log is
    // destroyed; members go only after this body has run.
    ~SpawnHelpersTest() override { QVCore::Debugging::SetPlatformLogSink(m_previousSink); }

    TestSupport::TestApp m_app;
    std::vector<std::string> m_log;
    QVCore::Debugging::PlatformLogSink m_previousSink;
};

TEST_F(SpawnHelpersTest, RandomPointsStayInsideTheirShapes)
{
    SceneObject* holder = SceneObject::Create("sphere");
    holder->GetTransform().SetPosition({10, 0, -4});
    // The x scale sizes the ball; the collider's own centre offset is not applied.
    holder->GetTransform().SetLocalScale({2, 1, 1});
    auto* sphere = holder->AddComponent<Platform::SphereCollider>();
    // Radius 1.5 times the x scale of 2 gives a ball of radius 3 in the world.
    sphere->SetRadius(1.5f);
    // An offset this large would put the points far beyond the distance limit below if it were
    // applied.
    sphere->SetCenter({100, 0, 0});
    const Platform::Bounds box{{1, 2, 3}, {0.5f, 1, 2}};
    float farthest = 0.0f;
    for (int i = 0; i < 500; ++i)
    {
        const float distance = glm::distance(ColliderExtension::RandomPointInSphere(*sphere), glm::vec3(10, 0, -4));
        EXPECT_LE(distance, 3.0f + 1e-4f);
        farthest = std::max(farthest, distance);
        EXPECT_TRUE(box.Contains(ColliderExtension::RandomPointInBounds(box)));
    }
    // Scaled by 2, not drawn from the unscaled radius only.
    EXPECT_GT(farthest, 1.5f);
}

TEST_F(SpawnHelpersTest, OverlapOnlyWithNearCollidingObjects)
{
    SceneObject* target = Box("target", {0, 0, 0});
    SceneObject* touching = Box("touching", {0.5f, 0, 0});
    SceneObject* apart = Box("apart", {3, 0, 0});
    SceneObject* bare = SceneObject::Create("bare");
    m_app.Step();

    // Within the distance but not touching, and a touching one beyond the distance.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {Ref(apart), Ref(bare)}, 10));
    // The boxes are exactly 0.5 apart and the limit is 0.5, which does not count as near; 0.6 on
    // the next line lets the same box through.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {Ref(touching)}, 0.5f));
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {Ref(apart), Ref(touching)}, 0.6f));
    // The target itself and destroyed entries are skipped.
    Ref<SceneObject> gone(touching);
    // Destroyed while gone still refers to it, so the list below holds a dead reference.
    Platform::DestroyNow(touching);
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {gone, Ref(target)}, 10));
    // Without a collider the target cannot be placed safely.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*bare, {}, 10));
    // None of the skips above counts as worth a log line.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SpawnHelpersTest, NonConvexMeshIsSkippedWithALogLine)
{
    SceneObject* target = Box("target", {0, 0, 0});
    SceneObject* rock = SceneObject::Create("Rock");
    rock->AddComponent<Platform::MeshCollider>()->SetConvex(false);
    SceneObject* touching = Box("touching", {0.2f, 0, 0});
    m_app.Step();
    // The rock was not moved, so it lies at the target's own position, well within 10, and is
    // still passed over.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {Ref(rock)}, 10));
    // The rock is skipped, not the rest of the list: the box after it is found. This call logs the
    // rock again, which makes two lines.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {Ref(rock), Ref(touching)}, 10));
    // Fatal on a mismatch, because the next line reads the first entry.
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0], "Overlapping will happen. Rock needs a convex mesh collider");
}

TEST(RandomAINameManagerTest, ListsHoldDistinctNamesAndCycle)
{
    TestSupport::TestApp app;
    const std::vector<std::string> names = RandomAINameManager::NameList();
    ASSERT_EQ(names.size(), 255u);
    ASSERT_EQ(RandomAINameManager::NameListRestricted().size(), 271u);
    std::set<std::string> all(names.begin(), names.end());
    // Both iterators must belong to one list, so NameListRestricted() has to return a reference
    // and not a copy.
    all.insert(RandomAINameManager::NameListRestricted().begin(), RandomAINameManager::NameListRestricted().end());
    // The set drops duplicates, so the full sum of 526 proves that no name repeats within a list
    // or between the two.
    EXPECT_EQ(all.size(), 255u + 271u);
    EXPECT_EQ(all.count(""), 0u);

    std::vector<std::string> handedOut;
    for (int i = 0; i < 255; ++i)
    {
        handedOut.push_back(RandomAINameManager::GetRandomName());
    }
    EXPECT_EQ(handedOut, names);
    // After 255 names the index has wrapped round to 0, and the next call starts again with the
    // first name.
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), names[0]);
}

TEST(RandomAINameManagerTest, SharedIndexWalksBothLists)
{
    TestSupport::TestApp app;
    const std::vector<std::string> names = RandomAINameManager::NameList();
    const std::vector<std::string> restricted = RandomAINameManager::NameListRestricted();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), names[0]);
    // The index is already 1 after the first call, so the restricted list gives its second name,
    // not its first.
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), restricted[1]);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), names[2]);
    // Walk the restricted list to a position that only it has: the shorter list starts over.
    for (int i = 3; i < 260; ++i)
    {
        RandomAINameManager::GetRandomNameRestricted();
    }
    // Three calls before the loop and 257 in it make 260: valid in the list of 271, past the end
    // of the one with 255.
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 260);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), names[0]);
    // The restart handed out position 0 and moved on to 1.
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
}

TEST(RandomAINameManagerTest, ShuffleIsSeededAndKeepsTheIndex)
{
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run)
    {
        TestSupport::TestApp app;
        const std::vector<std::string> original = RandomAINameManager::NameList();
        // Moves the index to 1, so that keeping it can be told apart from resetting it to 0.
        RandomAINameManager::GetRandomName();
        // Draws made before the seed must not change what the seeded shuffle gives.
        for (int draw = 0; draw < run * 7; ++draw)
        {
            // The first run draws nothing extra and the second draws 7 numbers, so the generator
            // is in a different state before each shuffle.
            app.App().Random()();
        }
        RandomAINameManager::ShuffleList(42);
        EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
        const std::vector<std::string> shuffled = RandomAINameManager::NameList();
        EXPECT_NE(shuffled, original);
        // Compares contents without order and with repeats counted: a shuffle may neither lose nor
        // double a name.
        EXPECT_EQ(std::multiset<std::string>(shuffled.begin(), shuffled.end()),
                  std::multiset<std::string>(original.begin(), original.end()));
        if (run == 0)
        {
            first = shuffled;
        }
        else
        {
            EXPECT_EQ(shuffled, first);
        }
    }
}

}
