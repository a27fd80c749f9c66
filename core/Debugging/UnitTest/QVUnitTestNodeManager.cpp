/*
 * Collects registered tests into ordered groups, runs the edit-mode ones and saves results as
 * JSON. The constructor turns each registration into a shared node and splits the nodes by mode;
 * the default one works on a copy of the registry, so later registrations do not appear. While
 * running, a test reports through its node's callback, which sets the node's result and finished
 * flag, and the routine watches that flag. SaveToJson reads the results from the same nodes, so it
 * belongs after the routine has ended.
 */
#include "core/Debugging/UnitTest/QVUnitTestNodeManager.h"

#include "backend/Dynamic.h"
#include "core/Utils/JsonSerializer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace QVCore::UnitTest
{
namespace
{

using NodeGroup = QVUnitTestNodeManager::NodeGroup;

std::shared_ptr<QVUnitTestNodeInfo> MakeNode(QVUnitTestRegistration registration)
{
    auto node = std::make_shared<QVUnitTestNodeInfo>();
    node->priority = registration.attribute.Priority();
    node->groupName = registration.attribute.GroupName();
    node->testName = registration.attribute.TestName();
    node->mode = registration.attribute.TestType();
    node->className = std::move(registration.className);
    node->methodName = std::move(registration.methodName);
    node->method = std::move(registration.method);
    // The callback lives inside the node, so it refers back to it weakly.
    std::weak_ptr<QVUnitTestNodeInfo> weak = node;
    // A shared pointer captured here would make the node own itself and never be freed. A report
    // that arrives after the node is gone finds lock() null and does nothing; a second report on a
    // live node overwrites the first.
    node->callback.Initialise(QVUnitTestCallback::Delegate{
        .OnSuccess =
            [weak](std::string_view, std::string_view, std::int32_t) {
                if (auto target = weak.lock())
                {
                    target->output = true;
                    target->finished = true;
                }
            },
        .OnFailure =
            [weak](std::string_view, std::string_view, std::int32_t) {
                if (auto target = weak.lock())
                {
                    target->output = false;
                    target->finished = true;
                }
            },
    });
    return node;
}

// The nodes are already in group-name order; consecutive equal names form one group.
std::vector<NodeGroup> GroupByName(const NodeGroup& sorted)
{
    // Sorted input matters because each node is compared with the latest group alone: A, A, B
    // gives two groups, while A, B, A would give three.
    std::vector<NodeGroup> groups;
    for (const auto& node : sorted)
    {
        // front() is valid here, as every group receives a node right after it is created.
        if (groups.empty() || groups.back().front()->groupName != node->groupName)
        {
            groups.emplace_back();
        }
        groups.back().push_back(node);
    }
    for (NodeGroup& group : groups)
    {
        // Stable, so equal priorities keep their incoming order: priorities 5, -1, 5 become -1,
        // then the two 5s as registered.
        std::stable_sort(group.begin(), group.end(),
                         [](const auto& a, const auto& b) { return a->priority < b->priority; });
    }
    return groups;
}

// Replaces path separators and dots too, so "a/b.c" becomes "a_b_c" and cannot change the folder.
std::string SafeModeText(std::string_view modeText)
{
    std::string safe(modeText);
    for (char& c : safe)
    {
        // The cast is required: std::isalnum has undefined behaviour for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
        {
            c = '_';
        }
    }
    return safe;
}

}

QVUnitTestNodeManager::QVUnitTestNodeManager() : QVUnitTestNodeManager(QVUnitTestRegistry::Registrations()) {}

QVUnitTestNodeManager::QVUnitTestNodeManager(std::vector<QVUnitTestRegistration> registrations)
{
    NodeGroup all;
    all.reserve(registrations.size());
    for (QVUnitTestRegistration& registration : registrations)
    {
        all.push_back(MakeNode(std::move(registration)));
    }
    // Must be stable, or registration order would be lost before GroupByName sorts by priority.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->groupName < b->groupName; });
    NodeGroup edit;
    NodeGroup play;
    for (const auto& node : all)
    {
        (node->mode == UnitTestType::EDIT_MODE ? edit : play).push_back(node);
    }
    m_nodeInfoGroupEDIT = GroupByName(edit);
    m_nodeInfoGroupPLAY = GroupByName(play);
}

Platform::Routine QVUnitTestNodeManager::RunAllMethodsEdit()
{
    return RunGroups(m_nodeInfoGroupEDIT);
}

// Taken by value so that the coroutine frame holds its own list; a reference could dangle once the
// routine is suspended. The nodes themselves are shared, so results also show in the manager's
// groups.
Platform::Routine QVUnitTestNodeManager::RunGroups(std::vector<NodeGroup> groups)
{
    for (const NodeGroup& group : groups)
    {
        for (const auto& node : group)
        {
            try
            {
                node->method(node->callback);
            }
            catch (...)
            {
                // Marks the test finished, which lets the wait below end, and overrides a Success
                // reported before the throw. An empty method ends up here too, since calling it
                // throws.
                node->callback.Failed(node->methodName);
            }
            // A test that reported during its call skips the wait. There is no time limit, so
            // every test must report eventually.
            while (!node->finished)
            {
                co_await Platform::WaitNextFrame{};
            }
        }
    }
}

bool QVUnitTestNodeManager::SaveToJson(const std::vector<NodeGroup>& groups, std::string_view modeText,
                                       const std::filesystem::path& workingDirectory)
{
    Dynamic list = Dynamic::MakeList();
    for (const NodeGroup& group : groups)
    {
        for (const auto& node : group)
        {
            Dynamic entry = Dynamic::MakeTable();
            entry.Set("GroupName", node->groupName);
            entry.Set("TestName", node->testName);
            entry.Set("Priority", node->priority);
            // A test that has not reported is written as false, the same as a failed one.
            entry.Set("Result", node->output);
            list.Append(std::move(entry));
        }
    }
    if (list.Size() == 0)
    {
        return false;
    }
    Dynamic document = Dynamic::MakeTable();
    document.Set("UnitTestInfo", std::move(list));
    const std::optional<std::string> text = Utils::JsonSerializer::JsonEncode(document, true);
    if (!text)
    {
        return false;
    }

    const std::filesystem::path folder = workingDirectory / RESULTS_FOLDER;
    const std::filesystem::path file =
        folder / (std::string(RESULTS_FILE_PREFIX) + SafeModeText(modeText) + ".json");
    // The error code keeps these calls from throwing and is not examined; if the folder could not
    // be made, opening the file fails and the stream carries that to the return value.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::remove(file, error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *text;
    // Closing flushes the buffered text, so the check that follows covers the final write as well.
    out.close();
    return static_cast<bool>(out);
}

}
