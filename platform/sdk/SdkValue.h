#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Platform {

// A parameter value as the SDKs take it: none, an integer, a number, a flag or a text.
using SdkValue = std::variant<std::monostate, std::int64_t, double, bool, std::string>;
// Text-keyed parameters of an app or design event, in key order.
using SdkParameters = std::map<std::string, SdkValue, std::less<>>;

// The value as the host's log shows it ("null" for none; numbers locale-independent).
std::string SdkValueText(const SdkValue& value);

}
