#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Dynamic.h"
#include "core/Debugging/Debugger.h"

namespace QVServer::Server {

// Runs one caller's callback so that an error it throws stops only that callback: it is logged
// (by kind, never with request data) and the caller's loop goes on.
template<class Call>
void GuardCallback(std::string_view kind, Call&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        QVCore::Debugging::Debugger::Warning("A back-end " + std::string(kind) + " callback threw: " + error.what());
    } catch (...) {
        QVCore::Debugging::Debugger::Warning("A back-end " + std::string(kind) + " callback threw.");
    }
}

// The error table callers receive: {"code": code, "status": status or null}.
inline Dynamic::Table MakeErrorTable(int32_t code, const std::optional<std::string>& status)
{
    Dynamic::Table error;
    error.Set("code", Dynamic(code));
    error.Set("status", status ? Dynamic(*status) : Dynamic());
    return error;
}

}
