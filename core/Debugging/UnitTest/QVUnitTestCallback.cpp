/*
 * Passes a test's report, caller details unchanged, to the matching function of the delegate set
 * by Initialise. Each function is tested first because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "core/Debugging/UnitTest/QVUnitTestCallback.h"

namespace QVCore::UnitTest
{

void QVUnitTestCallback::Success(std::string_view callerName, std::string_view callerPath,
                                 std::int32_t callerLineNumber) const
{
    if (m_delegate.OnSuccess)
    {
        m_delegate.OnSuccess(callerName, callerPath, callerLineNumber);
    }
}

void QVUnitTestCallback::Failed(std::string_view callerName, std::string_view callerPath,
                                std::int32_t callerLineNumber) const
{
    if (m_delegate.OnFailure)
    {
        m_delegate.OnFailure(callerName, callerPath, callerLineNumber);
    }
}

}
