#include <gtest/gtest.h>

#include "core/UI/Screen.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

// A screen that must not simply close: the dimmed background reaches its own back handler.
class GuardedScreen : public QVUserInterface::Screen
{
public:
    void OnBackPressed() override { ++backPresses; }
    int backPresses = 0;
};

TEST(ScreenDispatchTest, HandlersCalledThroughTheBaseReachTheOverride)
{
    TestSupport::TestApp app;
    auto* guarded = Platform::SceneObject::Create("Guarded")->AddComponent<GuardedScreen>();
    QVUserInterface::Screen& base = *guarded;
    base.OnBackPressed();
    base.OnBlackClicked();
    EXPECT_EQ(guarded->backPresses, 2);
}

}
