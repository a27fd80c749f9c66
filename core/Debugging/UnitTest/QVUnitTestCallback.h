#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace QVCore::UnitTest
{

// The one argument a developer test receives; the test reports its end through it, at once or
// from a later frame.
class QVUnitTestCallback
{
public:
    using Report = std::function<void(std::string_view callerName, std::string_view callerPath,
                                      std::int32_t callerLineNumber)>;

    struct Delegate
    {
        Report OnSuccess;
        Report OnFailure;
    };

    void Initialise(Delegate delegate) { m_delegate = std::move(delegate); }

    // Forward to the delegate's OnSuccess / OnFailure; nothing happens without one.
    void Success(std::string_view callerName = "", std::string_view callerPath = "",
                 std::int32_t callerLineNumber = 0) const;
    void Failed(std::string_view callerName = "", std::string_view callerPath = "",
                std::int32_t callerLineNumber = 0) const;

private:
    Delegate m_delegate;
};

}
