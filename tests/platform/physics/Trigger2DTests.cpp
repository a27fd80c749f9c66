/*
 * Tests 2D overlap between box and circle colliders, and the enter and exit calls that a trigger
 * contact produces. Make puts a TriggerLog beside each collider, and Calls reads that log back
 * through the collider. The first test asks Overlaps directly, without stepping the app. The
 * second moves, disables and destroys one collider, and steps the app after each change before it
 * reads the logs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "support/TestApp.h"

namespace
{

using Platform::BoxCollider2D;
using Platform::CircleCollider2D;
using Platform::Collider2D;

// Keeps the 2D trigger calls its object receives, as "enter Other" / "exit Other".
class TriggerLog : public Platform::Component
{
public:
    std::vector<std::string> calls;
    void OnTriggerEnter2D(Collider2D& other) override { calls.push_back("enter " + other.Owner().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { calls.push_back("exit " + other.Owner().Name()); }
};

// The object owns the returned collider, so the pointer is dead once the object is destroyed.
template<class T>
T* Make(const char* name, glm::vec3 position)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<TriggerLog>();
    return object->AddComponent<T>();
}

// Returns a copy of the log. The collider must come from Make, because the log is dereferenced
// without a null check.
std::vector<std::string> Calls(const Collider2D& collider)
{
    return collider.GetComponent<TriggerLog>()->calls;
}

TEST(Trigger2DTest, ShapesOverlapInTheirPlane)
{
    TestSupport::TestApp app;
    struct Case
    {
        const char* what;
        glm::vec3 circleAt;
        float boxTurnDegrees;
        bool overlaps;
    };
    // The box reaches 0.5 from its centre and the circle has radius 0.5. From (0.9, 0.9) the
    // corner at (0.5, 0.5) is 0.57 away, a miss that a test of bounding squares would call a hit.
    // Turned by 45 degrees, the corner reaches x 0.71, only 0.34 from a circle at 1.05.
    const Case cases[] = {
        {"circle inside the box", {0.2f, 0.0f, 0.0f}, 0.0f, true},
        {"circle clear of a corner", {0.9f, 0.9f, 0.0f}, 0.0f, false},
        {"just clear of the side", {1.05f, 0.0f, 0.0f}, 0.0f, false},
        {"reached by a corner of the turned box", {1.05f, 0.0f, 0.0f}, 45.0f, true},
        {"depth plays no part", {0.0f, 0.0f, 50.0f}, 0.0f, true},
        {"touching is not overlapping", {1.0f, 0.0f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        auto* box = Make<BoxCollider2D>("Box", {0, 0, 0});
        box->SetSize({1.0f, 1.0f});
        box->GetTransform().SetEulerAngles({0.0f, 0.0f, c.boxTurnDegrees});
        auto* circle = Make<CircleCollider2D>("Circle", c.circleAt);
        circle->SetRadius(0.5f);
        // Asked from both sides, as the answer must not depend on which shape does the asking.
        EXPECT_EQ(box->Overlaps(*circle), c.overlaps) << c.what;
        EXPECT_EQ(circle->Overlaps(*box), c.overlaps) << c.what;
        Platform::DestroyNow(&box->Owner());
        Platform::DestroyNow(&circle->Owner());
    }
    auto* wide = Make<BoxCollider2D>("Wide", {0, 0, 0});
    wide->SetSize({4.0f, 0.2f});
    auto* tall = Make<BoxCollider2D>("Tall", {1.5f, 0.0f, 0.0f});
    tall->SetSize({0.2f, 4.0f});
    // The bars cross although no corner of one lies inside the other. Wide ends at x 2, so Tall,
    // 0.1 to each side of its centre, is clear at 2.2.
    EXPECT_TRUE(wide->Overlaps(*tall));
    tall->GetTransform().SetPosition({2.2f, 0.0f, 0.0f});
    EXPECT_FALSE(wide->Overlaps(*tall));
}

TEST(Trigger2DTest, EnterAndExitReachBothSidesOncePerContact)
{
    TestSupport::TestApp app;
    auto* gate = Make<BoxCollider2D>("Gate", {0, 0, 0});
    gate->SetTrigger(true);
    auto* ball = Make<CircleCollider2D>("Ball", {5, 0, 0});
    auto* wall = Make<BoxCollider2D>("Wall", {5, 0, 0});
    app.Step(2, 0.02);
    EXPECT_TRUE(Calls(*ball).empty()) << "two solid colliders report nothing to each other";

    ball->GetTransform().SetPosition({0.3f, 0, 0});
    // The contact lasts three steps but is reported once.
    app.Step(3, 0.02);
    EXPECT_EQ(Calls(*gate), (std::vector<std::string>{"enter Ball"}));
    EXPECT_EQ(Calls(*ball), (std::vector<std::string>{"enter Gate"}));

    ball->GetTransform().SetPosition({3, 0, 0});
    app.Step(1, 0.02);
    EXPECT_EQ(Calls(*ball), (std::vector<std::string>{"enter Gate", "exit Gate"}));

    ball->GetTransform().SetPosition({0, 0, 0});
    app.Step(1, 0.02);
    ball->SetEnabled(false);
    app.Step(1, 0.02);
    EXPECT_EQ(Calls(*gate), (std::vector<std::string>{"enter Ball", "exit Ball", "enter Ball", "exit Ball"}))
        << "disabling ends the contact";

    ball->SetEnabled(true);
    app.Step(1, 0.02);
    Platform::DestroyNow(&ball->Owner());
    app.Step(2, 0.02);
    // The last entry is the enter from enabling the ball again. Destroying it adds no exit, and
    // the contact count below shows that the pair was dropped too.
    EXPECT_EQ(Calls(*gate).back(), "enter Ball") << "a destroyed collider is never named";
    EXPECT_EQ(app.App().Service<Platform::Physics2D>().ContactCount(), 0u);
    EXPECT_TRUE(Calls(*wall).empty());
}

}
