#pragma once

#include "core/Debugging/UnitTest/QVUnitTestAttribute.h"
#include "core/Debugging/UnitTest/QVUnitTestCallback.h"

#include <cstdint>
#include <functional>
#include <string>

namespace QVCore::UnitTest
{

// A developer test method: it receives its callback and reports through it.
using QVUnitTestMethod = std::function<void(QVUnitTestCallback& callback)>;

// One collected test and its result. `output` is the result (true after Success); `finished` is set
// by either report.
struct QVUnitTestNodeInfo
{
    std::int32_t priority = -1;
    std::string groupName;
    std::string testName;
    UnitTestType mode = UnitTestType::EDIT_MODE;
    std::string className;
    std::string methodName;
    QVUnitTestMethod method;
    QVUnitTestCallback callback;
    bool output = false;
    bool finished = false;
};

}
