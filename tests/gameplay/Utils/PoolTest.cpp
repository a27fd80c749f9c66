/*
 * Checks a pool that parks inactive copies of a template under one object and hands them out, and
 * a config class that loads its shared instance from the resources. Templates and assets are
 * registered before the pool or config that should find them. The pools are locals of their tests,
 * so they are gone before the fixture's app.
 */
#include "gameplay/Utils/Pool.h"

#include <memory>

#include <gtest/gtest.h>

#include "gameplay/Utils/GenericConfig.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

class PooledMarker : public Platform::Component
{
};

constexpr const char* TEMPLATE_PATH = "Test/PooledMarker";

// m_app is declared first, so it exists before the two scene objects are created and before the
// constructor body registers the template.
class PoolTest : public ::testing::Test
{
protected:
    PoolTest()
    {
        Platform::Resources::RegisterTemplate(TEMPLATE_PATH,
                                              [](Platform::SceneObject& root) { root.AddComponent<PooledMarker>(); });
    }

    TestSupport::TestApp m_app;
    Platform::SceneObject* m_parking = Platform::SceneObject::Create("Parking");
    Platform::SceneObject* m_stage = Platform::SceneObject::Create("Stage");
};

TEST_F(PoolTest, AFixedPoolHandsOutItsCopiesAndThenNone)
{
    QVGameplay::Pool<PooledMarker> pool(false, TEMPLATE_PATH, 2, m_parking);
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(m_parking->ChildCount(), 2u);
    EXPECT_FALSE(m_parking->Child(0)->IsActiveSelf());

    PooledMarker* first = pool.GetElement(m_stage);
    // Without a parent argument the element stays under the parking object.
    PooledMarker* second = pool.GetElement();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Owner().Parent(), m_stage);
    EXPECT_TRUE(first->Owner().IsActiveSelf());
    EXPECT_EQ(second->Owner().Parent(), m_parking);
    EXPECT_EQ(pool.GetElement(), nullptr);

    pool.ReturnElement(first);
    EXPECT_EQ(first->Owner().Parent(), m_parking);
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    // The pool has no other idle element, so the returned one must come out again.
    EXPECT_EQ(pool.GetElement(m_stage), first);
}

TEST_F(PoolTest, ADynamicPoolGrowsAndSkipsElementsDestroyedElsewhere)
{
    QVGameplay::Pool<PooledMarker> pool(true, TEMPLATE_PATH, 1, m_parking);
    // Destroys the idle copy behind the pool's back. The pool must pass over it and, being
    // dynamic, make a new one.
    Platform::DestroyNow(m_parking->Child(0));
    PooledMarker* made = pool.GetElement(m_stage);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->Owner().IsActiveInHierarchy());
    EXPECT_NE(pool.GetElement(), nullptr);

    pool.ReturnElement(made);
    pool.Clear();
    EXPECT_EQ(pool.IdleCount(), 0u);
    // The children are counted after a step, so that a destruction put off to the end of the frame
    // has happened. The one child left is the second element, which was handed out without a
    // parent and never returned, so Clear does not touch it.
    m_app.Step();
    EXPECT_EQ(m_parking->ChildCount(), 1u);
}

TEST_F(PoolTest, APoolOfATemplateWithoutTheComponentHandsOutNothing)
{
    // Even a dynamic pool must give up with null here, as making another copy cannot succeed.
    QVGameplay::Pool<PooledMarker> missing(true, "Test/Missing", 3, m_parking);
    EXPECT_EQ(missing.GetElement(), nullptr);
    Platform::Resources::RegisterTemplate("Test/Plain", [](Platform::SceneObject&) {});
    QVGameplay::Pool<PooledMarker> plain(true, "Test/Plain", 2, m_parking);
    EXPECT_EQ(plain.GetElement(), nullptr);
}

struct TestConfig : QVGameplay::GenericConfig<TestConfig>
{
    int value = 0;
};

TEST(GenericConfigTest, TheInstanceIsLoadedFromConfigsOnceAndMayBeSet)
{
    {
        TestSupport::TestApp app;
        // This early miss must not be remembered: the same call finds the asset once it is
        // registered.
        EXPECT_EQ(TestConfig::Instance(), nullptr);
        Platform::Resources::RegisterAsset<TestConfig>("Configs", [] {
            auto config = std::make_shared<TestConfig>();
            config->value = 7;
            return config;
        });
        ASSERT_NE(TestConfig::Instance(), nullptr);
        EXPECT_EQ(TestConfig::Instance()->value, 7);
        auto replacement = std::make_shared<TestConfig>();
        TestConfig::SetInstance(replacement);
        EXPECT_EQ(TestConfig::Instance(), replacement);

        const std::filesystem::path nested = app.Root() / "a" / "b";
        // Creates the missing parent a along with b; the second call shows that an existing
        // directory is accepted too.
        EXPECT_TRUE(TestConfig::ValidateDirectory(nested));
        EXPECT_TRUE(std::filesystem::is_directory(nested));
        EXPECT_TRUE(TestConfig::ValidateDirectory(nested));
    }
    // The instance was set on the class and not on the app, so it is dropped by hand to keep it
    // from later tests.
    TestConfig::SetInstance(nullptr);
}

}
