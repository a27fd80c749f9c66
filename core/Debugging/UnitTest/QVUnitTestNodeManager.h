#pragma once

#include "core/Debugging/UnitTest/QVUnitTestNodeInfo.h"
#include "core/Debugging/UnitTest/QVUnitTestRegistry.h"
#include "platform/engine/Routine.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace QVCore::UnitTest
{

// The developer test runner. The game never makes one. Main thread only.
class QVUnitTestNodeManager
{
public:
    // The tests of one group name, in ascending priority (registration order among equals).
    using NodeGroup = std::vector<std::shared_ptr<QVUnitTestNodeInfo>>;

    static constexpr std::string_view RESULTS_FOLDER = "QVTools/tmp";
    static constexpr std::string_view RESULTS_FILE_PREFIX = "QuorvinUnitTestResults_";

    // Collects the tests of QVUnitTestRegistry.
    QVUnitTestNodeManager();
    // Collects the given tests: sorted by group name, split by mode, grouped by group name (groups
    // in name order) and each group sorted by priority.
    explicit QVUnitTestNodeManager(std::vector<QVUnitTestRegistration> registrations);

    const std::vector<NodeGroup>& NodeInfoGroupEDIT() const { return m_nodeInfoGroupEDIT; }
    const std::vector<NodeGroup>& NodeInfoGroupPLAY() const { return m_nodeInfoGroupPLAY; }

    // A routine that runs the edit-mode tests one after another: each is called with its callback,
    // then the routine waits a frame at a time until the test has reported. A test that throws
    // counts as failed. The routine keeps the groups alive itself, so it may outlive the manager.
    Platform::Routine RunAllMethodsEdit();
    void InvokeAllTestMethods() {}

    // Writes the results of the groups as indented JSON
    // {"UnitTestInfo": [{"GroupName", "TestName", "Priority", "Result"}, ...]} to
    // <workingDirectory>/QVTools/tmp/QuorvinUnitTestResults_<mode>.json, replacing an earlier file.
    // Characters of the mode other than letters, digits, '-' and '_' become '_', so the file always
    // lands in that folder. Writes nothing and returns false when there are no tests; false too
    // when the file cannot be written.
    static bool SaveToJson(const std::vector<NodeGroup>& groups, std::string_view modeText,
                           const std::filesystem::path& workingDirectory = std::filesystem::current_path());

private:
    static Platform::Routine RunGroups(std::vector<NodeGroup> groups);

    std::vector<NodeGroup> m_nodeInfoGroupEDIT;
    std::vector<NodeGroup> m_nodeInfoGroupPLAY;
};

}
