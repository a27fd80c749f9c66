#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "apps/gorsedale/HostScriptStep.h"
#include "apps/gorsedale/HostStepFields.h"

// Makes a step of one kind from its table; reads only the kind's own fields (the script parser
// reads "kind" and the timing fields). Returns null, with a reason recorded in `fields`, when a
// field is missing or unusable.
using HostStepParser = std::function<std::unique_ptr<HostScriptStep>(HostStepFields& fields)>;

// The table of step kinds an input script may use, by kind name. The script parser and runner know
// no kind: a new kind is a parser and a step class in a file of its own, registered in `Standard`.
class HostStepKinds
{
public:
    // The kinds of the game's host.
    static HostStepKinds Standard();

    // Adds a kind, or replaces the parser of a kind of that name.
    void Register(std::string name, HostStepParser parser);
    // The parser of the kind, or null.
    const HostStepParser* Find(std::string_view name) const;
    // The kind names in alphabetical order, joined by ", ".
    std::string Names() const;

private:
    std::map<std::string, HostStepParser, std::less<>> m_parsers;
};
