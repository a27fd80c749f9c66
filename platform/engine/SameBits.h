#pragma once

#include <cstring>
#include <type_traits>

namespace Platform {

// Equal bit for bit: 0 and -0 differ and a NaN equals itself, where == would say otherwise. For
// plain values without padding (floats, doubles and the vectors and matrices made of them), as the
// caches use that must give back exactly what a fresh computation would.
template<class T>
requires std::is_trivially_copyable_v<T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}
