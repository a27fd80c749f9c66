#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TestApp.h"

namespace
{

using QVCore::UI::TextRole;
using QVCore::UI::UITemplateKit;

// A line of the UI font is about this many ems high, and its characters about this wide on average.
constexpr float LINE_HEIGHT_EMS = 1.17f;
constexpr float ADVANCE_EMS = 0.6f;

bool OneLine(TextRole role)
{
    return role == TextRole::Title || role == TextRole::Caption || role == TextRole::Value ||
           role == TextRole::RowLabel;
}

// Whatever the rectangle, a label's type fits it: a line in the height and, for a one-line role, the
// text it was made with (or a typical one) across the width; and it sits where its role reads.
TEST(UITemplateKitTextTest, EveryRolesTypeFitsItsRectangleAndSitsWhereItReads)
{
    TestSupport::TestApp app;
    Platform::SceneObject* root = Platform::SceneObject::Create("Root");
    struct Box
    {
        glm::vec2 size;
        std::string text;
    };
    const Box boxes[] = {
        {{900.0f, 160.0f}, ""},  // a banner, text set later
        {{900.0f, 160.0f}, "Checkpoint reached!"},
        {{600.0f, 200.0f}, "Play"},             // a wide button
        {{220.0f, 220.0f}, ""},                 // a round button, localised later
        {{120.0f, 120.0f}, "X"},                // a close button
        {{300.0f, 48.0f}, "Offline Earnings"},  // a row of an upgrade button
        {{360.0f, 110.0f}, "Privacy Policy"},
        {{760.0f, 400.0f}, "Please connect to the internet to keep playing."},
        {{4.0f, 2.0f}, "tiny"},
    };
    for (const TextRole role :
         {TextRole::Title, TextRole::Caption, TextRole::Value, TextRole::Body, TextRole::Hint, TextRole::RowLabel})
    {
        for (const Box& box : boxes)
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(role)) + " in " + std::to_string(box.size.x) + " x " +
                         std::to_string(box.size.y) + " \"" + box.text + "\"");
            const Platform::TextLabel* label =
                UITemplateKit::MakeLabel(*root, "Label", {0.0f, 0.0f}, box.size, box.text, role);
            const auto size = static_cast<float>(label->FontSize());
            EXPECT_GE(label->FontSize(), 1);
            if (box.size.y >= 2.0f)
            {
                EXPECT_LE(size * LINE_HEIGHT_EMS, box.size.y) << "one line fits the height";
            }
            if (OneLine(role) && !box.text.empty() && size > 1.0f)
            {
                EXPECT_LE(size * ADVANCE_EMS * static_cast<float>(box.text.size()), box.size.x)
                    << "the text fits on one line";
            }
            EXPECT_EQ(label->Alignment(), role == TextRole::RowLabel ? Platform::UiAlignment::MiddleLeft
                                                                     : Platform::UiAlignment::MiddleCenter);
        }
    }
}

TEST(UITemplateKitTextTest, AButtonsCaptionIsCentredAndSizedForTheButton)
{
    TestSupport::TestApp app;
    Platform::SceneObject* root = Platform::SceneObject::Create("Root");
    Platform::Button* wide = UITemplateKit::MakeButton(*root, "Wide", {0.0f, 0.0f}, {600.0f, 200.0f}, "Play", {});
    Platform::Button* close = UITemplateKit::MakeButton(*root, "Close", {0.0f, 0.0f}, {120.0f, 120.0f}, "X", {});
    const auto caption = [](Platform::Button* button) {
        return button->Owner().Child(0)->GetComponent<Platform::TextLabel>();
    };
    EXPECT_EQ(caption(wide)->Alignment(), Platform::UiAlignment::MiddleCenter);
    EXPECT_EQ(caption(wide)->GetText(), "Play");
    // The bigger button has the bigger caption; a one-character caption is not narrowed as a word
    // would be, so the cross still fills close to half its button.
    EXPECT_GT(caption(wide)->FontSize(), caption(close)->FontSize());
    EXPECT_GE(caption(close)->FontSize(), 48);
}

}
