/*
 * Checks which addresses the launcher accepts and what it does with them. The scheme and allow
 * rules are tried on tables of addresses without an application. Other cases open addresses
 * through the service, either with hand-off disabled, so that they are only recorded, or enabled
 * with PATH altered, so that a small script or nothing at all takes the place of the system's
 * opener. The script runs as a separate process, so its result is read from a file it leaves
 * behind.
 */
#include "platform/device/UrlLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TestApp.h"

namespace
{

using Platform::UrlLauncher;
using Outcome = Platform::UrlLauncher::Outcome;

TEST(BridgeUrlLauncherTest, SchemeIsReadUpToTheFirstColonInLowerCase)
{
    // A scheme starts with a letter and may hold a plus sign, as in "svn+ssh". In
    // "//example.com/a:b" the colon comes after slashes, so there is no scheme; an empty,
    // digit-led or spaced one is none either.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"https://example.com", "https"},
        {"HTTP://EXAMPLE.COM", "http"},
        {"mailto:a@b.c", "mailto"},
        {"market://details?id=x", "market"},
        {"svn+ssh://host", "svn+ssh"},
        {"//example.com/a:b", std::nullopt},
        {"example.com", std::nullopt},
        {":nothing", std::nullopt},
        {"1http://x", std::nullopt},
        {"ht tp://x", std::nullopt},
    };
    for (const auto& [url, scheme] : cases)
    {
        EXPECT_EQ(UrlLauncher::SchemeOf(url), scheme) << url;
    }
}

TEST(BridgeUrlLauncherTest, OnlyTheAppsSchemesWithWellFormedAddressesAreAllowed)
{
    // The row with a zero byte passes its length, 20 characters plus the zero and the x, since a
    // plain literal would end at the zero. The last row is 20 characters over the limit.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://example.com", true},
        {"mailto:feedback@example.com?subject=Hi%20there&body=x", true},
        {"market://details?id=com.example.game", true},
        {"https:", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {std::string("https://example.com/\0x", 22), false},
        {"-https://x", false},
        {"", false},
        {"https://example.com/" + std::string(UrlLauncher::MAX_URL_LENGTH, 'a'), false},
    };
    for (const auto& [url, allowed] : cases)
    {
        EXPECT_EQ(UrlLauncher::IsAllowed(url), allowed) << url;
    }
}

TEST(BridgeUrlLauncherTest, EveryRequestIsRecordedAndOnlyAllowedOnesGoFurther)
{
    TestSupport::TestApp app;
    UrlLauncher& launcher = app->Service<UrlLauncher>();
    launcher.SetDesktopHandOffEnabled(false);

    EXPECT_EQ(launcher.OpenURL("https://example.com"), Outcome::Recorded);
    EXPECT_EQ(launcher.OpenURL("file:///etc/passwd"), Outcome::Refused);
    EXPECT_EQ(launcher.OpenURL("mailto:a@example.com"), Outcome::Recorded);

    ASSERT_EQ(launcher.Requests().size(), 3u);
    // A refused address keeps its place in Requests() but is left out of AllowedUrls().
    EXPECT_EQ(launcher.Requests()[1].url, "file:///etc/passwd");
    EXPECT_EQ(launcher.Requests()[1].outcome, Outcome::Refused);
    EXPECT_EQ(launcher.AllowedUrls(), (std::vector<std::string>{"https://example.com", "mailto:a@example.com"}));
}

TEST(BridgeUrlLauncherTest, HandOffIsOnByDefaultOnlyWithADisplay)
{
    TestSupport::TestApp app;
    // Compared with DisplayExists(), so the case holds on machines with and without a display.
    EXPECT_EQ(app->Service<UrlLauncher>().IsDesktopHandOffEnabled(), UrlLauncher::DisplayExists());
}

// A stand-in opener on PATH that writes its argument count and arguments to a file, so the test
// sees exactly what the launcher started.
class FakeOpenerPath
{
public:
    explicit FakeOpenerPath(const std::filesystem::path& root) : m_dir(root / "bin"), m_out(root / "opened.txt")
    {
        std::filesystem::create_directories(m_dir);
        const std::filesystem::path script = m_dir / "xdg-open";
        // The script writes the argument count and then one argument a line, as printf repeats its
        // format. Writing to a .tmp file and renaming it makes the output appear complete or not
        // at all. The stream is a temporary, so the script is fully written and closed before it
        // can be run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << m_out.string() << ".tmp'\nmv '"
                              << m_out.string() << ".tmp' '" << m_out.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_previousPath = path != nullptr ? std::optional<std::string>(path) : std::nullopt;
        // First on PATH, so the launcher finds it before any real opener; the rest stays for the
        // script's own tools.
        const std::string searchPath = m_dir.string() + (m_previousPath ? ":" + *m_previousPath : std::string());
        ::setenv("PATH", searchPath.c_str(), 1);
    }
    ~FakeOpenerPath()
    {
        // An unset PATH is put back as unset, which is not the same as an empty one.
        if (m_previousPath)
        {
            ::setenv("PATH", m_previousPath->c_str(), 1);
        }
        else
        {
            ::unsetenv("PATH");
        }
    }

    // The lines the opener wrote; empty when it has not run within the wait.
    std::vector<std::string> WaitForOutput() const
    {
        // Waits at most 500 times 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && !std::filesystem::exists(m_out); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(m_out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

    const std::filesystem::path& Output() const { return m_out; }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_out;
    std::optional<std::string> m_previousPath;
};

TEST(BridgeUrlLauncherTest, HandOffStartsTheOpenerWithTheAddressAsItsOneArgument)
{
    TestSupport::TestApp app;
    FakeOpenerPath opener(app.Root());
    UrlLauncher& launcher = app->Service<UrlLauncher>();
    launcher.SetDesktopHandOffEnabled(true);
    // The address is full of characters a shell would act on; run by a shell, the $(...) part
    // would create a file named x in the working directory.
    const std::string url = "https://example.com/a;b$(touch${IFS}x)&c='d'|e";

    EXPECT_EQ(launcher.OpenURL(url), Outcome::HandedToDesktop);

    // The leading "1" is the argument count, so the address was not split on its way.
    EXPECT_EQ(opener.WaitForOutput(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x"));
}

TEST(BridgeUrlLauncherTest, RefusedAddressesNeverReachTheOpener)
{
    TestSupport::TestApp app;
    FakeOpenerPath opener(app.Root());
    UrlLauncher& launcher = app->Service<UrlLauncher>();
    launcher.SetDesktopHandOffEnabled(true);

    EXPECT_EQ(launcher.OpenURL("file:///etc/passwd"), Outcome::Refused);
    // A wrongly started opener would need a moment to write, so the absence of its file is judged
    // after a short wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(opener.Output()));
}

TEST(BridgeUrlLauncherTest, AMissingOpenerIsReportedAsAFailedHandOff)
{
    TestSupport::TestApp app;
    const char* path = std::getenv("PATH");
    const std::string previous = path != nullptr ? path : "";
    ::setenv("PATH", (app.Root() / "empty").c_str(), 1);
    UrlLauncher& launcher = app->Service<UrlLauncher>();
    launcher.SetDesktopHandOffEnabled(true);

    // EXPECT, not ASSERT: a failure must not skip the line that restores PATH.
    EXPECT_EQ(launcher.OpenURL("https://example.com"), Outcome::HandOffFailed);
    ::setenv("PATH", previous.c_str(), 1);
}

}
