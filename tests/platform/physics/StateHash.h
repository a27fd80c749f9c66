#pragma once

#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace PhysicsTest
{

// A 64-bit FNV-1a hash of a run's state, to be compared with a constant written in the test, so
// that a run is pinned across processes, builds and changes rather than only compared with a
// second run of the same process.
//
// Numbers are rounded to a grid of QUANTUM before they are hashed: an optimised build and a
// sanitizer build may round a few operations differently (contracted multiply-adds, a value kept
// in a register), and the rounding keeps one constant for both. A run that is meant to change
// changes the hash; the test prints the new one.
class StateHash
{
public:
    static constexpr double QUANTUM = 1.0e-4;

    void Add(uint64_t value)
    {
        for (int byte = 0; byte < 8; ++byte)
        {
            m_hash ^= (value >> (8 * byte)) & 0xffu;
            m_hash *= 0x100000001b3ull;
        }
    }

    void Add(float value)
    {
        // Not finite: one fixed word each, far from any rounded value.
        if (!std::isfinite(value))
        {
            const uint64_t word = std::isnan(value) ? 0x7ff8000000000001u
                                  : value > 0       ? 0x7ff0000000000001u
                                                    : 0xfff0000000000001u;
            Add(word);
            return;
        }
        Add(static_cast<uint64_t>(std::llround(static_cast<double>(value) / QUANTUM)));
    }

    void Add(bool value) { Add(static_cast<uint64_t>(value ? 1 : 0)); }

    void Add(const glm::vec3& value)
    {
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }

    void Add(const glm::quat& value)
    {
        Add(value.w);
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }

    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 0xcbf29ce484222325ull;
};

}
