#pragma once

#include <cstdint>

#include "core/Access/HapticsAccess.h"

namespace QVHaptics::Haptics
{

// The platform's pulse implementation behind the haptics manager.
class HapticsBase
{
public:
    virtual ~HapticsBase() = default;
    // Whether this device gives pulses at all; asked once, at start-up.
    virtual bool IsSupported() = 0;
    virtual std::int32_t Trigger(HapticType type) = 0;
};

}
