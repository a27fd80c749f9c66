#pragma once

#include <string>
#include <string_view>

namespace QVCore::Utils
{

// The app's own build facts. Not to be confused with Platform::Application, the running engine
// application.
class Application
{
public:
    // The version text of this build, written into every save bucket and sent to the back end.
    static constexpr std::string_view APPLICATION_VERSION = "1.1.0.2094";

    Application() = delete;

    // Any thread.
    static std::string GetApplicationVersion();
};

}
