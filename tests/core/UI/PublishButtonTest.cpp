/*
 * Checks when a button for a publishing link is visible and which links it opens. Each case runs
 * in a rig of its own: the link is put into the remote settings, the button is added to the
 * framework canvas and pressed by name, and the URL launcher tells what was opened.
 */
#include "core/UI/PublishButton.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "platform/device/UrlLauncher.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;

constexpr const char* BUTTON_NAME = "PublishButton";

// A publishing button on the framework canvas, wired as its template would wire it.
QVCore::UI::PublishButton* AddPublishButton(PopUpRig& rig)
{
    Platform::Button* button = QVCore::UI::UITemplateKit::MakeButton(rig.Canvas(), BUTTON_NAME, {0.0f, 0.0f},
                                                                      {300.0f, 120.0f}, "More games", {});
    auto* publish = button->Owner().AddComponent<QVCore::UI::PublishButton>();
    // Guards the click handler against a button component that has been destroyed in the meantime.
    const Platform::Ref<QVCore::UI::PublishButton> target(publish);
    button->OnClick().Add([target] {
        if (QVCore::UI::PublishButton* live = target.Get())
        {
            live->OnPublishPressed();
        }
    });
    return publish;
}

TEST(PublishButtonTest, OpensOnlyAWebPublishingLinkAndHidesWithoutOne)
{
    struct Case
    {
        std::optional<std::string> link;
        bool shown;
        std::vector<std::string> opened;
    };
    for (const Case& testCase : std::vector<Case>{{"https://example.com/games", true, {"https://example.com/games"}},
                                                  {"javascript:alert(1)", true, {}},
                                                  {"", false, {}},
                                                  {std::nullopt, false, {}}})
    {
        PopUpRig rig;
        // Without a link the whole links block stays absent, not just its field.
        if (testCase.link)
        {
            rig.Remote().links = QVCore::UI::PublishingLinks{.publishingLink = *testCase.link};
        }
        // Added after the link is set, with one frame to settle its visibility before the press.
        AddPublishButton(rig);
        rig.Step();
        const Platform::UiDriver::PressResult result = rig.Driver().PressByName(BUTTON_NAME);
        // Visibility is judged by the press: any result but Pressed counts as hidden. The
        // javascript link is pressed but not opened, so the scheme decides about opening and not
        // about showing.
        EXPECT_EQ(result == Platform::UiDriver::PressResult::Pressed, testCase.shown) << testCase.link.value_or("-");
        EXPECT_EQ(rig.App().Service<Platform::UrlLauncher>().AllowedUrls(), testCase.opened)
            << testCase.link.value_or("-");
    }
}

}
