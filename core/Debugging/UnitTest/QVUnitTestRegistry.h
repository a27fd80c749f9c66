#pragma once

#include "core/Debugging/UnitTest/QVUnitTestAttribute.h"
#include "core/Debugging/UnitTest/QVUnitTestNodeInfo.h"

#include <string>
#include <vector>

namespace QVCore::UnitTest
{

// A developer test as registered: the attribute that marks it, where it lives, and the call.
struct QVUnitTestRegistration
{
    QVUnitTestAttribute attribute;
    std::string className;
    std::string methodName;
    QVUnitTestMethod method;
};

// The process-wide list of developer tests. Code that offers tests registers them explicitly,
// typically once at start of a developer build. Any thread.
class QVUnitTestRegistry
{
public:
    QVUnitTestRegistry() = delete;

    // Ignored when the method is empty.
    static void Register(QVUnitTestRegistration registration);
    // A copy of every registration, in registration order.
    static std::vector<QVUnitTestRegistration> Registrations();
    static void Clear();
};

}
