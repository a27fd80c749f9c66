#pragma once

#include <cstdint>

namespace Platform {

// Where content sits in a box: rows top to bottom, columns left to right (so value % 3 is the
// column and value / 3 the row).
enum class UiAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}
