/*
 * Builds node managers from small registrations and checks how tests are grouped, run and saved. A
 * registration becomes a node in the edit or play groups; the node's callback receives the report
 * and sets the node's finished flag and output, which the JSON writer then stores. Running is a
 * routine stepped by the application's frames, and it moves on when the current test has reported.
 * The registry is static and shared by the whole process, so the test that uses it clears it
 * before and after.
 */
#include "core/Debugging/UnitTest/QVUnitTestNodeManager.h"

#include "backend/Dynamic.h"
#include "core/CoreTestApp.h"
#include "core/Utils/JsonSerializer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using QVCore::UnitTest::QVUnitTestAttribute;
using QVCore::UnitTest::QVUnitTestCallback;
using QVCore::UnitTest::QVUnitTestNodeManager;
using QVCore::UnitTest::QVUnitTestRegistration;
using QVCore::UnitTest::QVUnitTestRegistry;
using QVCore::UnitTest::UnitTestType;

// The name goes in twice, once in the attribute and once as a field of the registration, so it is
// copied while the group and the method are moved.
QVUnitTestRegistration Registration(UnitTestType type, std::string group, std::string name, int priority,
                                    std::function<void(QVUnitTestCallback&)> method)
{
    return QVUnitTestRegistration{QVUnitTestAttribute(type, std::move(group), name, priority), "Tests", name,
                                  std::move(method)};
}

// The method reports success before it returns, so a run would not have to wait for it.
QVUnitTestRegistration Passing(UnitTestType type, std::string group, std::string name, int priority)
{
    return Registration(type, std::move(group), std::move(name), priority,
                        [](QVUnitTestCallback& callback) { callback.Success(); });
}

// Flattens the nodes to "group.test" while keeping the nesting, so one comparison checks both the
// order of the groups and the order inside them.
std::vector<std::vector<std::string>> Names(const std::vector<QVUnitTestNodeManager::NodeGroup>& groups)
{
    std::vector<std::vector<std::string>> names;
    for (const auto& group : groups)
    {
        names.emplace_back();
        for (const auto& node : group)
        {
            names.back().push_back(node->groupName + "." + node->testName);
        }
    }
    return names;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(QVUnitTestNodeManagerTest, GroupsByModeAndNameAndSortsByPriority)
{
    QVUnitTestNodeManager manager({
        Passing(UnitTestType::EDIT_MODE, "B", "b2", 2),
        Passing(UnitTestType::EDIT_MODE, "A", "a1", 5),
        Passing(UnitTestType::PLAY_MODE, "A", "p", 0),
        Passing(UnitTestType::EDIT_MODE, "B", "b1", 1),
        Passing(UnitTestType::EDIT_MODE, "A", "a0", -1),
        Passing(UnitTestType::EDIT_MODE, "B", "b3", 1),
    });
    // Groups come out by name, so A precedes B although B was registered first. Inside a group the
    // lower priority goes first, negatives included: a0 with -1 precedes a1 with 5. Equal
    // priorities keep the order of registration, as b1 and b3 with 1 both precede b2 with 2.
    EXPECT_EQ(Names(manager.NodeInfoGroupEDIT()),
              (std::vector<std::vector<std::string>>{{"A.a0", "A.a1"}, {"B.b1", "B.b3", "B.b2"}}));
    EXPECT_EQ(Names(manager.NodeInfoGroupPLAY()), (std::vector<std::vector<std::string>>{{"A.p"}}));
}

TEST(QVUnitTestNodeManagerTest, DefaultManagerCollectsTheRegistry)
{
    QVUnitTestRegistry::Clear();
    QVUnitTestRegistry::Register(Passing(UnitTestType::EDIT_MODE, "G", "t", 0));
    // A registration without a method has nothing to run and must not become a node.
    QVUnitTestRegistry::Register(Registration(UnitTestType::EDIT_MODE, "G", "empty", 0, nullptr));
    QVUnitTestNodeManager manager;
    // The manager must have collected its nodes on construction, since they are still there after
    // the registry is emptied.
    QVUnitTestRegistry::Clear();
    EXPECT_EQ(Names(manager.NodeInfoGroupEDIT()), (std::vector<std::vector<std::string>>{{"G.t"}}));
}

TEST(QVUnitTestNodeManagerTest, CallbackWithoutDelegateDoesNothing)
{
    QVUnitTestCallback callback;
    // Reports may arrive when nobody listens; the test passes if both calls simply return.
    callback.Success();
    callback.Failed("caller", "path", 3);
}

TEST(QVUnitTestNodeManagerTest, RunsEditTestsOneAfterAnotherWaitingForEachReport)
{
    CoreTest::TestApp app;
    std::vector<std::string> calls;
    // Keeps the callback beyond the method's return to imitate a test that reports later. The
    // manager has to hold it at the same address until then.
    QVUnitTestCallback* pending = nullptr;
    QVUnitTestNodeManager manager({
        Registration(UnitTestType::EDIT_MODE, "A", "slow", 0,
                     [&](QVUnitTestCallback& callback) {
                         calls.push_back("slow");
                         pending = &callback;
                     }),
        Registration(UnitTestType::EDIT_MODE, "A", "throws", 1,
                     [&](QVUnitTestCallback&) {
                         calls.push_back("throws");
                         throw std::runtime_error("boom");
                     }),
        Registration(UnitTestType::EDIT_MODE, "B", "fails", 0,
                     [&](QVUnitTestCallback& callback) {
                         calls.push_back("fails");
                         callback.Failed();
                     }),
        Registration(UnitTestType::PLAY_MODE, "A", "play", 0, [&](QVUnitTestCallback&) { calls.push_back("play"); }),
    });

    app.App().StartRoutine(manager.RunAllMethodsEdit());
    // Three frames pass and "slow" is still the only call, so the run waits for the report and not
    // for a number of frames.
    app.App().StepFrames(3, 0.02);
    EXPECT_EQ(calls, std::vector<std::string>{"slow"});

    ASSERT_NE(pending, nullptr);
    pending->Success();
    // An exception counts as a failed report, otherwise the run would stay at "throws" and never
    // reach group B.
    app.App().StepFrames(2, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"slow", "throws", "fails"}));

    const auto& edit = manager.NodeInfoGroupEDIT();
    EXPECT_TRUE(edit[0][0]->finished && edit[0][0]->output);
    EXPECT_TRUE(edit[0][1]->finished && !edit[0][1]->output);
    EXPECT_TRUE(edit[1][0]->finished && !edit[1][0]->output);
    // Running the edit tests leaves the play nodes alone, even those in a group with the same
    // name.
    EXPECT_FALSE(manager.NodeInfoGroupPLAY()[0][0]->finished);
}

class SaveToJsonTest : public ::testing::Test
{
protected:
    SaveToJsonTest()
    {
        // The process id keeps test processes running at the same time out of each other's folder,
        // and removing the folder first clears what an earlier process with the same id may have
        // left.
        m_dir = std::filesystem::temp_directory_path() / ("qv-unit-results-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
    }
    ~SaveToJsonTest() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

TEST_F(SaveToJsonTest, WritesOneEntryPerTestInGroupOrder)
{
    QVUnitTestNodeManager manager({
        Passing(UnitTestType::EDIT_MODE, "B", "b", 0),
        Passing(UnitTestType::EDIT_MODE, "A", "a", 7),
    });
    // Groups are sorted, so index 1 is B. Only its test reports; the test in A never runs and has
    // to be saved as false.
    manager.NodeInfoGroupEDIT()[1][0]->callback.Success();
    const auto file = m_dir / "QVTools" / "tmp" / "QuorvinUnitTestResults_EDIT.json";
    std::filesystem::create_directories(file.parent_path());
    // The file already exists, so the save has to replace its content: text left in front of the
    // new document would not decode. The temporary stream closes at the end of this statement,
    // before the save opens the file.
    std::ofstream(file) << "old content that is longer than the new one will be, surely, many many bytes";

    ASSERT_TRUE(QVUnitTestNodeManager::SaveToJson(manager.NodeInfoGroupEDIT(), "EDIT", m_dir));

    const std::string text = ReadFile(file);
    EXPECT_NE(text.find('\n'), std::string::npos);
    bool ok = false;
    const Dynamic document = QVCore::Utils::JsonSerializer::JsonDecode(text, ok);
    ASSERT_TRUE(ok) << text;
    const Dynamic& list = document["UnitTestInfo"];
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list[0]["GroupName"].AsString(), "A");
    EXPECT_EQ(list[0]["TestName"].AsString(), "a");
    EXPECT_EQ(list[0]["Priority"].AsInt32(), 7);
    // The fallback is the opposite of the expected value here and for the second entry, so a
    // missing result fails the check.
    EXPECT_FALSE(list[0]["Result"].AsBool(true));
    EXPECT_EQ(list[1]["GroupName"].AsString(), "B");
    EXPECT_TRUE(list[1]["Result"].AsBool(false));
}

TEST_F(SaveToJsonTest, NothingIsWrittenWithoutTests)
{
    // With no groups the save reports false and creates no folder either.
    EXPECT_FALSE(QVUnitTestNodeManager::SaveToJson({}, "EDIT", m_dir));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "QVTools"));
}

TEST_F(SaveToJsonTest, ModeTextCannotLeaveTheResultsFolder)
{
    QVUnitTestNodeManager manager({Passing(UnitTestType::PLAY_MODE, "A", "a", 0)});
    ASSERT_TRUE(QVUnitTestNodeManager::SaveToJson(manager.NodeInfoGroupPLAY(), "../../PLAY", m_dir));
    // The six characters of "../../" each become an underscore; with the one already in the file
    // name that makes seven before PLAY.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "QVTools" / "tmp" / "QuorvinUnitTestResults_______PLAY.json"));
}

}
