/*
 * Starts the real back-end program as a child process and checks its life from start to exit: the
 * port it announces, its request log, its exit codes and the database it leaves for the next
 * process. The wrapper class forks the child with its output on a pipe, and reading that pipe is
 * how a test waits for the child to reach a state, so no fixed sleeps are needed. Reading consumes
 * lines, so a test must wait for them in the order the child prints them. The client requests go
 * over loopback to the port taken from the first line waited for.
 */
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDirectory.h"
#include "tests/apps/BackendTestClient.h"

namespace
{

using BackendTest::Client;
using BackendTest::Identity;

// The back-end's program, built beside the game's host.
std::filesystem::path BackendProgram()
{
    return std::filesystem::path(QV_GORSEDALE_PATH).parent_path() / "gorsedale-backend";
}

// One gorsedale-backend process with its standard output (and error) read through a pipe.
class BackendProcess
{
public:
    // When the pipe cannot be made, the object stays with no process and no descriptor. The
    // destructor then does nothing and Port() returns 0, which the tests check before going on.
    explicit BackendProcess(const std::vector<std::string>& arguments)
    {
        // Everything the child needs is made before the fork: a forked child of a threaded process
        // may only make async-signal-safe calls.
        const std::string program = BackendProgram().string();
        // The pointers refer to the text of `program` and `arguments`, so both must stay alive and
        // unchanged until execv. The const_cast is there only for execv's parameter type, as execv
        // does not write to the strings.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
        {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0)
        {
            return;
        }
        m_pid = ::fork();
        // The child sends both output streams into the pipe and then becomes the back-end. _exit
        // is reached only when execv fails. It skips the exit handlers and buffered output copied
        // from the test process, and Wait() then reports 127.
        if (m_pid == 0)
        {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent's write end has to be closed by now. While it stayed open, read would never
        // report end of file after the child had ended.
        m_output = fds[0];
    }
    ~BackendProcess()
    {
        // A child already collected by Wait() must not be signalled, because its process id may
        // since belong to another process. Otherwise it is killed and then collected, so that no
        // zombie is left behind.
        if (m_pid > 0 && !m_exited)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
        {
            ::close(m_output);
        }
    }
    // A copy would close the same descriptor and kill the same process a second time.
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // Reads output until a line starts with `prefix`; that line, or none after the time-out.
    std::optional<std::string> WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout)
    {
        // The deadline is fixed once, so a child that keeps printing other lines cannot stretch
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            // Lines already received are searched before more is read. With "a\nb\nc" pending and
            // the prefix "b", lines a and b go to m_lines, b is returned, and "c" stays until the
            // rest of its line arrives. A line passed over here is not found by a later call.
            for (std::size_t end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n'))
            {
                std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                m_lines.push_back(line);
                if (line.rfind(prefix, 0) == 0)
                {
                    return line;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{m_output, POLLIN, 0};
            // The remainder is cut to whole milliseconds, so less than one counts as time up. poll
            // gives 0 on a time-out and a negative value on an error, and both end the wait.
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            {
                return std::nullopt;
            }
            char buffer[512];
            const ssize_t got = ::read(m_output, buffer, sizeof buffer);
            // Zero means end of file: the child has ended and the pipe is drained. A last piece of
            // text without a newline is not returned as a line.
            if (got <= 0)
            {
                return std::nullopt;
            }
            m_pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // The port of its "listening on http://127.0.0.1:PORT/" line; 0 when none came.
    int Port()
    {
        const std::optional<std::string> line =
            WaitForLine("gorsedale-backend: listening on ", std::chrono::seconds(10));
        const std::size_t colon = line ? line->rfind(':') : std::string::npos;
        return colon == std::string::npos ? 0 : std::stoi(line->substr(colon + 1));
    }

    // Sends the signal and waits for the exit code (-1 when it did not exit normally).
    int Stop(int signal)
    {
        ::kill(m_pid, signal);
        return Wait();
    }
    // Blocks without a time-out until the child ends. Setting m_exited keeps the destructor from
    // signalling it. Output the child wrote before ending stays in the pipe and can still be read
    // afterwards.
    int Wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Holds just the lines WaitForLine has taken from the pipe, not everything the child has
    // printed.
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

class GorsedaleBackendProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a build without the back-end
        // program reports a skip and not a failure.
        if (!std::filesystem::exists(BackendProgram()))
        {
            GTEST_SKIP() << BackendProgram() << " is not built";
        }
    }

    TestSupport::TempDirectory m_dir{"qv-backend-process"};
};

TEST_F(GorsedaleBackendProcessTest, RunsUntilSignalledAndKeepsItsDatabase)
{
    const std::string database = (m_dir / "backend.sqlite").string();
    // Declared outside the inner scope, because the identity made with the first process is used
    // again with the second.
    Identity player;
    {
        BackendProcess backend({"--port", "0", "--db", database});
        const int port = backend.Port();
        ASSERT_GT(port, 0);
        Client client("127.0.0.1", port);
        std::optional<Identity> created = client.CreatePlayer();
        ASSERT_TRUE(created);
        player = *created;
        EXPECT_TRUE(backend.WaitForLine("POST /users 201", std::chrono::seconds(5)));
        EXPECT_EQ(backend.Stop(SIGTERM), 0);
        // Read after the process has ended, which works because the pipe keeps what was written
        // until it is read.
        EXPECT_TRUE(backend.WaitForLine("gorsedale-backend: stopped", std::chrono::seconds(5)));
    }
    BackendProcess backend({"--port", "0", "--db", database});
    const int port = backend.Port();
    ASSERT_GT(port, 0);
    Client client("127.0.0.1", port);
    Client::Call call;
    call.path = "users/" + player.playerId;
    call.identity = player;
    // The second process has only the database in common with the first, so a 200 for this
    // identity shows that the player was kept there.
    EXPECT_EQ(client.Send(call).status, 200);
    EXPECT_TRUE(backend.WaitForLine("GET /users/" + player.playerId + " 200", std::chrono::seconds(5)));
    EXPECT_EQ(backend.Stop(SIGINT), 0);
    // The player's creation key must not appear in any log line read from this process, and by now
    // those include the line of the request made with that identity.
    for (const std::string& line : backend.Lines())
    {
        EXPECT_EQ(line.find(player.creationKey), std::string::npos) << line;
    }
}

TEST_F(GorsedaleBackendProcessTest, BadFlagsAndATakenPortEndTheProgram)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // This process stays alive through the loop, since its port is the taken one in the table
    // below.
    BackendProcess first({"--port", "0"});
    const int port = first.Port();
    ASSERT_GT(port, 0);
    // Code 2 stands for arguments that are refused, among them a certificate without its key. Code
    // 1 stands for well-formed arguments with which the program still cannot start.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--port", "70000"}, 2},
        {{"--port", "0", "--cert", "only-a-cert.pem"}, 2},
        {{"--port", "0", "--colour", "blue"}, 2},
        {{"--port", std::to_string(port)}, 1},
        {{"--port", "0", "--fixtures", (m_dir / "missing").string()}, 1},
    };
    for (const Case& c : cases)
    {
        // back() must not be called on an empty vector, so the row without arguments gets a name
        // of its own.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
        BackendProcess backend(c.arguments);
        EXPECT_EQ(backend.Wait(), c.exitCode);
    }
    // A clean exit here also shows that the failed attempt on its port did not bring the first
    // process down.
    EXPECT_EQ(first.Stop(SIGTERM), 0);
}

}
