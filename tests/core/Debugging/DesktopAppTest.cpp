/*
 * Checks that the desktop marker component is gone after one stepped frame, while its object and
 * the other component on it carry on.
 */
#include "core/Debugging/DesktopApp.h"

#include "core/CoreTestApp.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

namespace
{

class FrameCounter : public Platform::Component
{
public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};

TEST(DesktopAppTest, RemovesItselfButNotItsObjectBeforeTheFirstFrame)
{
    CoreTest::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("Desktop");
    // A Ref tests false once its target is destroyed, so the test can ask about the marker and the
    // object without touching a dead pointer.
    const Platform::Ref<Platform::SceneObject> objectRef(object);
    const Platform::Ref<QVCore::Debugging::DesktopApp> marker(object->AddComponent<QVCore::Debugging::DesktopApp>());
    auto* counter = object->AddComponent<FrameCounter>();

    app.App().StepFrame(0.02);

    EXPECT_FALSE(marker);
    ASSERT_TRUE(objectRef);
    EXPECT_EQ(objectRef->GetComponent<QVCore::Debugging::DesktopApp>(), nullptr);
    EXPECT_EQ(counter->frames, 1);
}

}
