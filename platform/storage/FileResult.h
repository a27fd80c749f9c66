#pragma once

#include <string>
#include <system_error>
#include <utility>

namespace Platform
{

// The outcome of a file operation. Storage operations never throw: every failure comes back as a
// FileResult whose Code() is the system's error and whose Message() names the operation and path.
class FileResult
{
public:
    FileResult() = default;

    static FileResult Success() { return FileResult{}; }

    static FileResult Failure(std::error_code code, std::string message)
    {
        FileResult result;
        result.m_code = code ? code : std::make_error_code(std::errc::io_error);
        result.m_message = std::move(message);
        return result;
    }

    bool Ok() const { return !m_code; }
    explicit operator bool() const { return Ok(); }

    // Empty on success.
    const std::error_code& Code() const { return m_code; }
    const std::string& Message() const { return m_message; }

private:
    std::error_code m_code;
    std::string m_message;
};

}
