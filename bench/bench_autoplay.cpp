// The played game's figures, measured on the host program itself (a child process per run):
// CPU time per frame while driving, cold start to the first interactive start screen, the full
// script's wall time against the simulated time, its peak resident memory, and the memory of one
// level-1 attempt against ten. Run from the build tree: bench/bench_autoplay [path/to/gorsedale].
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
    std::string output;
    double cpuSeconds = 0.0;
    long peakKilobytes = 0;
    int exitCode = -1;
};

Run RunHost(const fs::path& host, const std::vector<std::string>& arguments)
{
    const fs::path out = fs::temp_directory_path() / ("bench_autoplay_" + std::to_string(::getpid()) + ".out");
    Run run;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(host.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        if (!std::freopen(out.c_str(), "w", stdout) || ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
            ::_exit(126);
        }
        ::execv(host.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakKilobytes = usage.ru_maxrss;
    std::ifstream in(out);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(out);
    return run;
}

std::string Value(const std::string& output, const std::string& name)
{
    const std::string prefix = "\n" + name + ": ";
    const std::string text = "\n" + output;
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + prefix.size();
    return text.substr(start, text.find('\n', start) - start);
}

void Write(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

// A level-1 attempt played `rounds` times over: the run is lost on its last stage each time (no
// refill) and begins again.
std::string ReplayScript(int rounds)
{
    const std::string dismiss = R"([
      {"kind": "if", "element": "GDPRTickButton", "then": [{"kind": "press", "target": "GDPRTickButton"}]},
      {"kind": "if", "element": "GDPRAcceptButton", "then": [{"kind": "press", "target": "GDPRAcceptButton"}]},
      {"kind": "if", "element": "GDPRCloseButton", "then": [{"kind": "press", "target": "GDPRCloseButton"}]},
      {"kind": "if", "element": "CollectButton", "then": [{"kind": "press", "target": "CollectButton"}]},
      {"kind": "if", "element": "ProgressRewardNoThanksButton", "then": [{"kind": "press", "target": "ProgressRewardNoThanksButton"}]},
      {"kind": "if", "element": "OutOfFuelNoThanksButton", "then": [{"kind": "press", "target": "OutOfFuelNoThanksButton"}]},
      {"kind": "if", "element": "RateCloseButton", "then": [{"kind": "press", "target": "RateCloseButton"}]},
      {"kind": "if", "element": "PlayButton", "then": [{"kind": "press", "target": "PlayButton"}]}])";
    const std::string attempt = R"({"kind": "repeat", "until": {"event": "GameOver"}, "timeout": 200000, "steps": [
      {"kind": "repeat", "until": {"popUp": "none"}, "timeout": 12000, "steps": )" +
                                dismiss + R"(},
      {"kind": "repeat", "until": {"screen": "GameScreen"}, "timeout": 12000, "steps": )" +
                                dismiss + R"(},
      {"kind": "drive", "timeout": 40000}]})";
    return R"([{"kind": "repeat", "times": )" + std::to_string(rounds) + R"(, "timeout": 2000000, "steps": [)" +
           attempt + "]}, {\"kind\": \"quit\"}]";
}

}

int main(int argc, char** argv)
{
    const fs::path host =
        argc > 1 ? fs::path(argv[1]) : fs::absolute(argv[0]).parent_path().parent_path() / "apps" / "gorsedale";
    if (!fs::exists(host)) {
        std::fprintf(stderr, "bench_autoplay: no host program at %s\n", host.c_str());
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("bench_autoplay_" + std::to_string(::getpid()));
    fs::create_directories(work);
    const auto dataDir = [&](const char* name) { return (work / name).string(); };

    // CPU per frame while driving: a returning player drives stage 2 of level 1; the frames of a
    // longer run less those of a shorter one, so that start-up and quitting cancel out.
    Write(work / "drive.json", R"([{"kind": "press", "target": "PlayButton", "wait": 90, "timeout": 600},
                                   {"kind": "drive", "timeout": 100000}])");
    RunHost(host, {"--data-dir", dataDir("drive"), "--backend", "offline", "--autoplay", "quick"});
    const auto driveRun = [&](int frames) {
        return RunHost(host, {"--data-dir", dataDir("drive"), "--backend", "offline", "--start-at", "0:1", "--frames",
                              std::to_string(frames), "--input-script", (work / "drive.json").string()});
    };
    const Run shortDrive = driveRun(600);
    // The stage ends after about 1500 frames: both runs stop while the truck is still driving.
    const Run longDrive = driveRun(1400);
    const double perFrame = (longDrive.cpuSeconds - shortDrive.cpuSeconds) / 800.0;
    std::printf("cpu per frame while driving: %.4f ms (target <= 0.1 ms; truck at %s after 1400 frames)\n",
                perFrame * 1000.0, Value(longDrive.output, "truck path distance").c_str());

    // Cold start of a returning player, offline, to the first start screen that takes a press.
    double bestStart = 1e9;
    for (int i = 0; i < 5; ++i) {
        const Run start = RunHost(host, {"--data-dir", dataDir("drive"), "--backend", "offline", "--frames", "120"});
        const std::string value = Value(start.output, "start screen interactive");
        if (!value.empty() && value != "never") {
            bestStart = std::min(bestStart, std::atof(value.c_str()));
        }
    }
    std::printf("cold start to the interactive start screen: %.1f ms (best of 5; target <= 100 ms)\n", bestStart);

    // The full script from a fresh player, offline.
    const Run full = RunHost(host, {"--data-dir", dataDir("full"), "--backend", "offline", "--autoplay"});
    std::printf("full script: exit %d, %s levels, simulated %s, wall %s, speed-up %s (target >= 200x)\n", full.exitCode,
                Value(full.output, "levels completed").c_str(), Value(full.output, "simulated time").c_str(),
                Value(full.output, "wall time").c_str(), Value(full.output, "speed-up").c_str());
    std::printf("full script peak resident memory: %.1f MB (target <= 64 MB)\n", full.peakKilobytes / 1024.0);

    // Memory of one level-1 attempt against ten in one process.
    Write(work / "replay1.json", ReplayScript(1));
    Write(work / "replay10.json", ReplayScript(10));
    const Run once = RunHost(host, {"--data-dir", dataDir("replay1"), "--backend", "offline", "--frames", "2000000",
                                    "--input-script", (work / "replay1.json").string()});
    const Run tenTimes = RunHost(host, {"--data-dir", dataDir("replay10"), "--backend", "offline", "--frames",
                                        "2000000", "--input-script", (work / "replay10.json").string()});
    if (once.exitCode != 0 || tenTimes.exitCode != 0) {
        for (const Run* run : {&once, &tenTimes}) {
            const std::size_t failure = run->output.find("gorsedale: input script");
            std::printf("replay failed: %s\n",
                        failure == std::string::npos ? run->output.c_str() : run->output.substr(failure, 400).c_str());
        }
    }
    std::printf("peak resident memory, level 1 once: %.1f MB (exit %d), ten times: %.1f MB (exit %d), growth %.1f MB\n",
                once.peakKilobytes / 1024.0, once.exitCode, tenTimes.peakKilobytes / 1024.0, tenTimes.exitCode,
                (tenTimes.peakKilobytes - once.peakKilobytes) / 1024.0);
    if (std::getenv("BENCH_AUTOPLAY_KEEP") == nullptr) {
        fs::remove_all(work);
    }
    return 0;
}
