#pragma once

#include <ostream>

#include "backend/Dynamic.h"
#include "backend/JSON.h"

// Lets GoogleTest show a value as its kind and JSON text when an expectation fails.
inline void PrintTo(const Dynamic& value, std::ostream* os)
{
    static constexpr const char* KIND_NAMES[] = {"Null", "Bool", "Int32", "Int64", "Float", "Double", "String", "Table", "List"};
    *os << KIND_NAMES[static_cast<int>(value.GetKind())] << ' '
        << QVServer::JSON::JsonEncode(value).value_or("<too deep>");
}
