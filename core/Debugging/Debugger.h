#pragma once

#include "core/Debugging/SharedSystems.h"

#include <cstdint>
#include <string>
#include <string_view>

class Dynamic;
class DynamicTable;

namespace QVCore::Debugging
{

// The framework's log facade. Framework code logs through it with its SharedSystems id; in the
// released configuration every call takes its arguments and writes nothing, the switches change
// nothing and a failed assertion stops nothing. Lines that must always be written go to
// PlatformLog instead. Any thread.
class Debugger
{
public:
    enum class Severity : std::int32_t
    {
        MESSAGE = 1,
        WARNING = 16,
        ERROR = 256,
    };

    enum class Colour : std::int32_t
    {
        WHITE = 0,
        RED = 1,
        BLUE = 2,
        GREEN = 3,
        YELLOW = 4,
        BLACK = 5,
    };

    static constexpr std::string_view DEBUGGER_SETTINGS_RESOURCES_PATH = "DebuggerSettings/DebuggerSettings";

    // True only in a development build that wants the log lines: they then go to PlatformLog,
    // filtered by the per-system switches and the logging level. Off in the released configuration.
    static constexpr bool DEVELOPMENT_OUTPUT = false;

    Debugger() = delete;

    // Reads the settings asset of the current application and hands each setting to
    // SetLoggingEnabled. A missing asset, or one without a list, is no error. Main thread.
    static void Init();

    static void SetLoggingEnabled(bool enabled, std::int32_t system);
    static void EnableDebugPopups(bool enabled);
    static void EnableAllSystems(bool enable = true);
    // Lines below this severity are dropped.
    static void SetLoggingLevel(std::int32_t level);
    static void CloseFileStream();

    static void Log(std::string_view log, Severity severity, std::int32_t system, Colour colour);
    static void Log(std::string_view log, std::int32_t system = SharedSystems::NO_SYSTEM, Colour colour = Colour::WHITE);
    static void Warning(std::string_view log, std::int32_t system = SharedSystems::NO_SYSTEM);
    static void Error(std::string_view log);
    // Never stops the caller, whether or not the condition holds.
    static void Assert(bool condition, std::string_view message);

    static void LogHashtableAsJson(std::string_view message, const Dynamic& table,
                                   std::int32_t system = SharedSystems::NO_SYSTEM);
    static void PrintHashTableAsServerObject(const Dynamic& table, std::string_view name = "object",
                                             std::int32_t system = SharedSystems::NO_SYSTEM);
    static void PrintDictionaryAsServerObject(const DynamicTable& dictionary, std::string_view name = "object",
                                              std::int32_t system = SharedSystems::NO_SYSTEM);
    static void PrintHashTableKeys(const Dynamic& table, std::string_view name = "object",
                                   std::int32_t system = SharedSystems::NO_SYSTEM);

    // Remembers a stack trace among the ignored ones.
    static void IgnoreStackTrace(std::string_view stackTrace);
    static bool IsStackTraceIgnored(std::string_view stackTrace);

    // The colour's RGBA code as eight upper-case hexadecimal digits; WHITE's code for any value
    // outside the enumeration.
    static std::string GetColour(Colour colour);
};

}
