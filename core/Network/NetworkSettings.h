#pragma once

namespace QVCore::Utils
{

// The device's connection facts as the connection rule sees them. Virtual so that the rule can be
// given other facts. Main thread only.
class NetworkSettings
{
public:
    virtual ~NetworkSettings() = default;

    // True when the platform reports no internet reachability (neither a carrier nor a local
    // network); false without an application.
    virtual bool IsAirplaneMode() const;
};

}
