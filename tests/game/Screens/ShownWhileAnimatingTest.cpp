/*
 * Checks that ShownWhileAnimating enables a label just while the animator plays a state carrying
 * its tag. The banner gets a resting state, a tagged state that ends, a tagged state that loops
 * and an untagged one, and the test plays them in turn. Each Play is followed by at least one step
 * before the label is read.
 */
#include "game/Screens/ShownWhileAnimating.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TestApp.h"

namespace
{

TEST(ShownWhileAnimatingTest, ABannerShowsOnlyWhileATaggedStatePlaysAndItsObjectStaysLive)
{
    TestSupport::TestApp app;
    Platform::SceneObject* banner = Platform::SceneObject::Create("Banner");
    auto* label = banner->AddComponent<Platform::TextLabel>();
    label->SetText("Back on track!");
    auto controller = std::make_shared<Platform::AnimatorController>("Banner");
    controller->AddState(0, {.name = "Hidden"});
    controller->AddState(0, {.name = "Flash", .clipLengthSeconds = 0.5f, .tag = ShownWhileAnimating::SHOWN_TAG});
    controller->AddState(0, {.name = "Pulse",
                             .clipLengthSeconds = 0.5f,
                             .loop = true,
                             .tag = ShownWhileAnimating::SHOWN_TAG});
    // As long as the flash but without the tag, so it separates "a tagged state plays" from "some
    // clip plays".
    controller->AddState(0, {.name = "Other", .clipLengthSeconds = 0.5f});
    auto* animator = banner->AddComponent<Platform::Animator>();
    animator->SetController(controller);
    banner->AddComponent<ShownWhileAnimating>();

    app.Step();
    EXPECT_FALSE(label->IsEnabled()) << "resting";
    animator->Play("Flash");
    app.Step();
    EXPECT_TRUE(label->IsEnabled()) << "flashing";
    // With the step before it this makes 31 frames of 0.02 s, or 0.62 s, past the 0.5 s clip.
    app.Step(30);  // 0.6 s: the flash has run out
    EXPECT_FALSE(label->IsEnabled()) << "after the flash";
    EXPECT_TRUE(banner->IsActiveSelf()) << "only the graphic is switched";
    animator->Play("Pulse");
    // 1.2 s, more than two rounds of the 0.5 s clip.
    app.Step(60);
    EXPECT_TRUE(label->IsEnabled()) << "a looping state never runs out";
    animator->Play("Other");
    app.Step();
    EXPECT_FALSE(label->IsEnabled()) << "an untagged state";
}

}
