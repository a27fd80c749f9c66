/*
 * Maps the name of each step kind to the parser that builds it; script parsing looks kinds up here
 * and lists the known ones when a name is not found.
 */
#include "apps/gorsedale/HostStepKinds.h"

#include <utility>

#include "apps/gorsedale/HostBuiltInSteps.h"
#include "apps/gorsedale/HostGameSteps.h"

HostStepKinds HostStepKinds::Standard()
{
    HostStepKinds kinds;
    RegisterBuiltInSteps(kinds);
    RegisterGameSteps(kinds);
    return kinds;
}

void HostStepKinds::Register(std::string name, HostStepParser parser)
{
    // Registering a name again replaces its parser, so the later registration wins.
    m_parsers.insert_or_assign(std::move(name), std::move(parser));
}

const HostStepParser* HostStepKinds::Find(std::string_view name) const
{
    const auto found = m_parsers.find(name);
    return found != m_parsers.end() ? &found->second : nullptr;
}

std::string HostStepKinds::Names() const
{
    std::string names;
    for (const auto& [name, parser] : m_parsers)
    {
        names += names.empty() ? "" : ", ";
        names += name;
    }
    return names;
}
