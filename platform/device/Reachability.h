#pragma once

#include <cstdint>

namespace Platform
{

class Application;

// How the device reaches the internet.
enum class NetworkType : std::uint8_t
{
    None,     // no connection (airplane mode)
    Carrier,  // the mobile carrier's data network
    Wifi,     // a local network
};

// The device's reachability. A desktop cannot tell the kinds apart, so it reads as Wifi until a
// host or a test sets another value. One per application (`Application::Service`); main thread only.
class Reachability
{
public:
    explicit Reachability(Application& app) {}

    NetworkType Current() const { return m_current; }
    void Set(NetworkType type) { m_current = type; }
    bool IsReachable() const { return m_current != NetworkType::None; }

private:
    NetworkType m_current = NetworkType::Wifi;
};

}
