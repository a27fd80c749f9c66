/*
 * Checks the cross-promotion pop-up from end to end: a back-end program serves promotion fixtures,
 * the game runs against it, and the test looks at the printed pop-up lines and at the video files
 * left in the data directory. The fixtures are copied and edited before the back-end starts. The
 * back-end runs in the background on a port picked beforehand, and the game may start only once
 * that port accepts connections. An offline run is the counter-check, with no promotion shown and
 * nothing cached.
 */
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/BackendFixtures.h"
#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;

constexpr const char* BOOT_POPUP_LINE =
    "visible pop-up: QVCrossPromotion.CrossPromotion.CrossPromotionInterstitialPopup";

std::filesystem::path BackendProgram()
{
    return std::filesystem::path(QV_GORSEDALE_PATH).parent_path() / "gorsedale-backend";
}

// A socket on 127.0.0.1 with the kernel's choice of port; its number, or 0.
int FreePort()
{
    // The zeroed address leaves the port at 0, which asks the kernel for an unused one at bind,
    // and getsockname reads the choice back. The socket is closed before returning so that the
    // back-end can bind the same number.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    {
        // The port is stored in network byte order, so it needs converting before it is put on a
        // command line.
        port = ntohs(address.sin_port);
    }
    if (fd >= 0)
    {
        ::close(fd);
    }
    return port;
}

// A bare connection that sends nothing is enough to tell whether a server is listening, and it
// adds no request of its own.
bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
    {
        ::close(fd);
    }
    return connected;
}

// `gorsedale-backend --port N --fixtures DIR`, started in the background by the shell and stopped
// by its process id when the test ends.
class BackendProgramRun
{
public:
    BackendProgramRun(const std::filesystem::path& root, const std::filesystem::path& fixtures) : m_port(FreePort())
    {
        const std::filesystem::path pidFile = root / "backend.pid";
        // The shell puts the back-end in the background with `&`, and `echo $!` then writes its
        // process id to the file. std::system returns after the echo, so the file is complete when
        // it is read below. The status is that of the echo: a back-end that fails to start is
        // noticed only because its port never accepts.
        const std::string command = "'" + BackendProgram().string() + "' --port " + std::to_string(m_port) +
                                    " --fixtures '" + fixtures.string() + "' > '" + (root / "backend.log").string() +
                                    "' 2>&1 & echo $! > '" + pidFile.string() + "'";
        // On this early return m_pid stays 0, so IsServing() is false and the destructor sends no
        // signal.
        if (m_port == 0 || std::system(command.c_str()) != 0)
        {
            return;
        }
        std::ifstream(pidFile) >> m_pid;
        // Up to 200 tries with 50 ms between them, so about 10 seconds in all. Running out is not
        // reported here; the test has to ask IsServing().
        for (int attempt = 0; attempt < 200 && !Accepts(m_port); ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~BackendProgramRun()
    {
        // The test matters, because kill with process id 0 would signal the test's own process
        // group. The back-end was started by a shell that has since ended, so it is not a child of
        // this process and there is nothing to wait for.
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGTERM);
        }
    }
    // A copy would signal the same process id again when it is destroyed.
    BackendProgramRun(const BackendProgramRun&) = delete;
    BackendProgramRun& operator=(const BackendProgramRun&) = delete;

    bool IsServing() const { return m_pid > 0 && Accepts(m_port); }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_port;
    pid_t m_pid = 0;
};

// A file that cannot be opened gives an empty string, which lets a failure message include a log
// that may not exist.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> CachedVideos(const std::filesystem::path& data)
{
    std::vector<std::string> videos;
    // directory_iterator throws on a missing directory, and a run that stored nothing may not have
    // made one. That case counts as no videos.
    if (std::filesystem::exists(data))
    {
        for (const auto& entry : std::filesystem::directory_iterator(data))
        {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("crossPromoCachedVideo") && name.ends_with(".qvv"))
            {
                videos.push_back(name);
            }
        }
    }
    return videos;
}

class GorsedaleCrossPromotionRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Also skips the offline test, although that one does not start the back-end.
        if (!std::filesystem::exists(BackendProgram()))
        {
            GTEST_SKIP() << BackendProgram() << " is not built";
        }
    }

    StartupTest::DataDir m_dir;
};

TEST_F(GorsedaleCrossPromotionRunTest, ADueBootLocationShowsTheBootPromoOnAFreshStartAndCachesItsVideo)
{
    // The shipped fixtures with the "Boot" location due on the very first boot.
    const std::filesystem::path root = m_dir.Data().parent_path();
    // A copy is edited, so that the shipped fixtures stay as they are for other users.
    const std::filesystem::path fixtures = root / "fixtures";
    std::filesystem::copy(GorsedaleBackend::DefaultFixturesDirectory(), fixtures,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path locations = fixtures / "cross-promotion-locations.json";
    std::string text = ReadText(locations);
    const std::string shipped = R"("bootsBeforeFirst": 2)";
    const std::size_t at = text.find(shipped);
    // If the shipped file is ever worded differently, the test stops here and does not go on with
    // a location that is not due.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, shipped.size(), R"("bootsBeforeFirst": 0)");
    // The temporary stream closes at the end of the statement, so the edited file is complete
    // before the back-end is started on it.
    std::ofstream(locations, std::ios::binary) << text;

    BackendProgramRun backend(root, fixtures);
    // The back-end's own log is the message here, as it is the place where a failed start explains
    // itself.
    ASSERT_TRUE(backend.IsServing()) << ReadText(root / "backend.log");
    const RunResult run = RunGorsedale(m_dir, "--frames 600 --verbose --backend " + backend.Address());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(BOOT_POPUP_LINE), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("pop-up CrossPromotionInterstitialPopup"), std::string::npos) << run.output;

    const std::vector<std::string> videos = CachedVideos(m_dir.Data());
    ASSERT_FALSE(videos.empty()) << run.output;
    const std::string index = ReadText(m_dir.Data() / "crossPromoCachedList");
    // The index records where a video came from, so the entry has to carry this run's own address,
    // port included.
    EXPECT_NE(index.find(backend.Address() + "cross-promotion-media/harbour-haulers.qvv"), std::string::npos) << index;
}

TEST_F(GorsedaleCrossPromotionRunTest, OfflineShowsNoPromoAndCachesNothing)
{
    const RunResult run = RunGorsedale(m_dir, "--frames 600 --verbose --backend offline");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The consent pop-up may be up; the promo never is.
    EXPECT_NE(run.output.find("visible pop-up: "), std::string::npos) << run.output;
    // The search uses the bare class name, so it covers both the "visible pop-up" line and the
    // "pop-up" line that the other test expects.
    EXPECT_EQ(run.output.find("CrossPromotionInterstitialPopup"), std::string::npos) << run.output;
    EXPECT_TRUE(CachedVideos(m_dir.Data()).empty());
}

}
