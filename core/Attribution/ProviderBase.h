#pragma once

namespace QVAttribution::Attribution
{

// An attribution provider: started once, told of every pause and resume. Main thread only.
class ProviderBase
{
public:
    virtual ~ProviderBase() = default;

    virtual void Initialise() = 0;
    virtual void DoOnApplicationPause(bool pause) {}
};

}
