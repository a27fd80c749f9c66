#pragma once

#include <string>

namespace Platform
{

class Application;

// The device's advertising identifier and whether the user allows tracking by it. Both start from
// the device profile; an empty identifier there is derived from the device's unique identifier
// (stable on this machine), or drawn from the application's random source when there is none.
// While tracking is not allowed the identifier reads as all zeros, as devices report it. One per
// application (`Application::Service`); main thread only.
class AdvertisingIdentifier
{
public:
    static constexpr const char* ZERO_IDENTIFIER = "00000000-0000-0000-0000-000000000000";

    explicit AdvertisingIdentifier(Application& app);

    // 36 characters, lower-case hex digits in groups of 8-4-4-4-12.
    std::string Identifier() const;
    bool IsTrackingEnabled() const { return m_trackingEnabled; }
    void SetTrackingEnabled(bool enabled) { m_trackingEnabled = enabled; }
    // Replaces the identifier (a reset by the user); an empty one is derived again as above.
    void SetIdentifier(std::string identifier);

private:
    Application& m_app;
    std::string m_identifier;
    bool m_trackingEnabled = true;
};

}
