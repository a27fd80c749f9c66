/*
 * Checks that a link opens only through the method meant for its scheme: web links through one,
 * mail links through the other, and the remaining kinds through neither. Each address goes to both
 * methods, and the launcher's request list shows what was really passed on.
 */
#include "core/UI/ExternalLinks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/UrlLauncher.h"
#include "support/TestApp.h"

namespace
{

using QVCore::UI::ExternalLinks;

TEST(ExternalLinksTest, EachKindOfLinkOpensOnlyWithItsOwnScheme)
{
    struct Case
    {
        std::string url;
        bool remote;
        bool mail;
    };
    for (const Case& testCase : std::vector<Case>{{"https://example.com/privacy", true, false},
                                                  {"HTTP://example.com", true, false},
                                                  {"mailto:feedback@example.com?subject=Hi", false, true},
                                                  {"market://details?id=game", false, false},
                                                  {"javascript:alert(1)", false, false},
                                                  {"file:///etc/passwd", false, false},
                                                  {"example.com", false, false},
                                                  {"", false, false}})
    {
        // A new application starts with an empty request list, so the count below belongs to this
        // address alone.
        TestSupport::TestApp app;
        const Platform::UrlLauncher& launcher = app.App().Service<Platform::UrlLauncher>();
        EXPECT_EQ(ExternalLinks::OpenRemoteLink(testCase.url), testCase.remote) << testCase.url;
        EXPECT_EQ(ExternalLinks::OpenMailLink(testCase.url), testCase.mail) << testCase.url;
        // Comes to 1 for a web or mail address, whichever method accepted it, and to 0 for the
        // rest.
        const std::size_t expected = (testCase.remote ? 1u : 0u) + (testCase.mail ? 1u : 0u);
        EXPECT_EQ(launcher.Requests().size(), expected) << "refused links never reach the platform: " << testCase.url;
    }
}

}
