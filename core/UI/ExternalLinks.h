#pragma once

#include <string>

namespace QVCore::UI
{

// Opens addresses outside the app for the framework's pop-ups and buttons, each kind only for the
// scheme it needs: links from remote data (the privacy policy, the publishing link) only when they
// are http or https, the feedback e-mail only as a "mailto:" address. Anything else is refused and
// nothing is opened. Main thread only.
class ExternalLinks
{
public:
    ExternalLinks() = delete;

    // True when the address was handed to the platform's opener.
    static bool OpenRemoteLink(const std::string& url);
    static bool OpenMailLink(const std::string& address);

    static bool IsRemoteLink(const std::string& url);
    static bool IsMailLink(const std::string& address);
};

}
