/*
 * Carries the description under which a test is registered. The node manager copies the mode,
 * names and priority into a node of its own, and then splits, sorts and groups the tests by them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace QVCore::UnitTest
{

enum class UnitTestType : std::int32_t
{
    EDIT_MODE = 0,
    PLAY_MODE = 1,
};

// Marks a registered developer test: its mode, group, name and its order within the group
// (ascending priority).
class QVUnitTestAttribute
{
public:
    // The default priority of -1 places a test ahead of those in its group numbered from 0
    // upwards.
    QVUnitTestAttribute(UnitTestType testType, std::string groupName, std::string testName, std::int32_t priority = -1)
        : m_testType(testType), m_groupName(std::move(groupName)), m_testName(std::move(testName)), m_priority(priority)
    {
    }

    UnitTestType TestType() const { return m_testType; }
    const std::string& GroupName() const { return m_groupName; }
    const std::string& TestName() const { return m_testName; }
    std::int32_t Priority() const { return m_priority; }

    bool Output() const { return m_output; }
    void SetOutput(bool output) { m_output = output; }

private:
    UnitTestType m_testType;
    std::string m_groupName;
    std::string m_testName;
    std::int32_t m_priority;
    bool m_output = false;
};

}
