#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Application;

// Opens addresses outside the app (web pages, the mail composer, the store page). Every request is
// recorded. Only the schemes the app needs are allowed (http, https, mailto and the store's scheme);
// any other address, and one holding control characters or spaces, is refused. An allowed address
// is handed to the desktop's opener ("xdg-open", started directly with the address as its one
// argument, never through a shell) only while hand-off is on, which it is by default only when a
// display exists; headless, it is just recorded. One per application (`Application::Service`);
// main thread only.
class UrlLauncher
{
public:
    static constexpr std::string_view STORE_SCHEME = "market";
    static constexpr std::array<std::string_view, 4> ALLOWED_SCHEMES = {"http", "https", "mailto", STORE_SCHEME};
    // Longer addresses are refused.
    static constexpr std::size_t MAX_URL_LENGTH = 8192;

    enum class Outcome : std::uint8_t
    {
        Refused,         // scheme not allowed, or not a well-formed address
        Recorded,        // allowed; hand-off is off
        HandedToDesktop, // allowed and given to the desktop's opener
        HandOffFailed,   // allowed, but the opener could not be started
    };

    struct Request
    {
        std::string url;
        Outcome outcome = Outcome::Refused;
    };

    explicit UrlLauncher(Application& app);

    Outcome OpenURL(const std::string& url);

    // The scheme of an address in lower case ("HTTPS://a" gives "https"); nullopt when the text
    // does not start with a scheme and ":".
    static std::optional<std::string> SchemeOf(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // Allowed and either https or the store's scheme: what links that arrive with downloaded
    // content may open.
    static bool IsSecureOrStoreLink(std::string_view url);

    bool IsDesktopHandOffEnabled() const { return m_handOff; }
    void SetDesktopHandOffEnabled(bool enabled) { m_handOff = enabled; }
    // Whether this process can show windows (DISPLAY or WAYLAND_DISPLAY is set).
    static bool DisplayExists();

    // Every request, in order.
    const std::vector<Request>& Requests() const { return m_requests; }
    // The addresses that were allowed, in order.
    std::vector<std::string> AllowedUrls() const;

private:
    static bool HandToDesktop(const std::string& url);

    bool m_handOff = false;
    std::vector<Request> m_requests;
};

}
