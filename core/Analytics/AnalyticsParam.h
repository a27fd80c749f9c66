#pragma once

#include <string>
#include <utility>

#include "backend/Dynamic.h"

namespace QVAnalytics::Analytics
{

// One parameter of a named event: a name and any value (text, integer, float, bool; null when
// missing). The handler knows it as `AnalyticsHandler::Param`.
struct Param
{
    std::string name;
    Dynamic value;

    Param() = default;
    Param(std::string _name, Dynamic _value) : name(std::move(_name)), value(std::move(_value)) {}
};

}
