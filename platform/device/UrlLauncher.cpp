/*
 * Checks an address, hands it to the desktop's opener in a separate process if hand-off is on, and
 * records the request with its outcome. The checks run from cheap to specific: length and
 * forbidden bytes, then the scheme's syntax, then the list of allowed schemes. The hand-off
 * happens after them, so a refused address does not reach a process. Hand-off starts out on or off
 * according to the display variables and can be switched later.
 */
#include "platform/device/UrlLauncher.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform
{
namespace
{

constexpr const char* OPENER = "xdg-open";

// A scheme starts with a letter; digits and "+", "-", "." may follow. The unsigned parameter
// matters because the cctype functions are undefined for negative values.
bool IsSchemeCharacter(unsigned char c, bool first)
{
    if (std::isalpha(c) != 0)
    {
        return true;
    }
    return !first && (std::isdigit(c) != 0 || c == '+' || c == '-' || c == '.');
}

// Spaces and control characters never belong in an address; they would let one text pose as
// another in the opener's parsing.
bool HasForbiddenCharacters(std::string_view url)
{
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes above 0x7f would be negative where char is signed and would
        // count as control characters. As it is, non-ASCII text passes.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// The opener's full path, looked up on PATH before forking so that the child only calls execve.
std::string FindOpener()
{
    const char* path = std::getenv("PATH");
    // The fallback list applies when PATH is unset; a PATH that is set but empty finds no opener.
    std::string_view directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!directories.empty())
    {
        const std::size_t colon = directories.find(':');
        const std::string_view directory = directories.substr(0, colon);
        directories = colon == std::string_view::npos ? std::string_view() : directories.substr(colon + 1);
        // An empty entry, as in "/usr/bin::/bin", traditionally means the current directory; here
        // it is skipped.
        if (directory.empty())
        {
            continue;
        }
        std::string candidate = std::string(directory) + "/" + OPENER;
        if (::access(candidate.c_str(), X_OK) == 0)
        {
            return candidate;
        }
    }
    return {};
}

}

UrlLauncher::UrlLauncher(Application&) : m_handOff(DisplayExists()) {}

UrlLauncher::Outcome UrlLauncher::OpenURL(const std::string& url)
{
    Outcome outcome = Outcome::Refused;
    if (IsAllowed(url))
    {
        // The opener is started only while hand-off is on; otherwise the allowed address is just
        // recorded.
        outcome = !m_handOff ? Outcome::Recorded : HandToDesktop(url) ? Outcome::HandedToDesktop : Outcome::HandOffFailed;
    }
    m_requests.push_back(Request{url, outcome});
    return outcome;
}

std::optional<std::string> UrlLauncher::SchemeOf(std::string_view url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
    {
        return std::nullopt;
    }
    std::string scheme;
    scheme.reserve(colon);
    for (std::size_t i = 0; i < colon; ++i)
    {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!IsSchemeCharacter(c, i == 0))
        {
            return std::nullopt;
        }
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

bool UrlLauncher::IsSecureOrStoreLink(std::string_view url)
{
    const std::optional<std::string> scheme = SchemeOf(url);
    return scheme && (*scheme == "https" || *scheme == STORE_SCHEME) && IsAllowed(url);
}

bool UrlLauncher::IsAllowed(std::string_view url)
{
    if (url.size() > MAX_URL_LENGTH || HasForbiddenCharacters(url))
    {
        return false;
    }
    const std::optional<std::string> scheme = SchemeOf(url);
    // Something must follow the colon: "mailto:" has 7 characters, the scheme's 6 plus 1, and is
    // refused.
    if (!scheme || url.size() == scheme->size() + 1)
    {
        return false;
    }
    return std::find(ALLOWED_SCHEMES.begin(), ALLOWED_SCHEMES.end(), *scheme) != ALLOWED_SCHEMES.end();
}

bool UrlLauncher::DisplayExists()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value != nullptr && *value != '\0')
        {
            return true;
        }
    }
    return false;
}

std::vector<std::string> UrlLauncher::AllowedUrls() const
{
    std::vector<std::string> urls;
    for (const Request& request : m_requests)
    {
        // Addresses whose hand-off failed are included, since they passed the checks.
        if (request.outcome != Outcome::Refused)
        {
            urls.push_back(request.url);
        }
    }
    return urls;
}

bool UrlLauncher::HandToDesktop(const std::string& url)
{
    const std::string opener = FindOpener();
    if (opener.empty())
    {
        return false;
    }
    // The argument array needs writable characters, so both texts are copied. This happens before
    // the fork because allocating memory in the child is not async-signal-safe.
    std::string argument0(OPENER);
    std::string argument1(url);
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    // Close-on-exec keeps this descriptor out of the opener, while the copies made by dup2 do not
    // inherit the flag and stay open as its standard streams.
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    // Forked twice so that the opener is adopted by init and never left as this process's zombie;
    // between fork and exec only async-signal-safe calls are made.
    const pid_t child = ::fork();
    if (child < 0)
    {
        if (devNull >= 0)
        {
            ::close(devNull);
        }
        return false;
    }
    if (child == 0)
    {
        // The middle process exits at once and passes on through its exit code whether the second
        // fork worked.
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
        {
            if (devNull >= 0)
            {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            ::execve(opener.c_str(), argv, environ);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    if (devNull >= 0)
    {
        ::close(devNull);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated; the middle process exits at once,
    // so the wait is short.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}
