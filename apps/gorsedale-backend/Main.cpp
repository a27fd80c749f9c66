/*
 * Turns the command line into server options and runs the loopback back-end until SIGINT or
 * SIGTERM arrives. Parse only checks and collects the options; main blocks the two signals, starts
 * the server, waits in sigwait and then stops it. The exit status is 2 for a bad command line, 1
 * when the server cannot start, and 0 after help or a requested stop.
 */
#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <pthread.h>

#include "apps/gorsedale-backend/LoopbackBackend.h"

namespace
{

constexpr const char* USAGE =
    "usage: gorsedale-backend --port N [--db FILE] [--cert FILE --key FILE] [--fixtures DIR]\n"
    "  --port N         port on 127.0.0.1 (0: any free port)\n"
    "  --db FILE        SQLite database (default: in memory, gone when the server stops)\n"
    "  --cert FILE      PEM certificate; with --key the server speaks https\n"
    "  --key FILE       PEM private key of the certificate\n"
    "  --fixtures DIR   JSON fixtures to seed from (default: the source tree's fixtures)\n";

struct Arguments
{
    GorsedaleBackend::LoopbackBackendOptions options;
    bool portGiven = false;
    bool help = false;
};

// Returns nothing, with `error` set, at the first bad argument. Help does not end the loop, so
// "--help --bogus x" is still refused for the unknown option.
std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& error)
{
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h")
        {
            parsed.help = true;
            continue;
        }
        // The value is checked before the name is known, so an unknown option in last place is
        // reported as needing a value. An empty value counts as missing.
        if (i + 1 >= args.size() || args[i + 1].empty())
        {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--port")
        {
            int port = -1;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars stops at the first character that is no digit, so the pointer test is
            // what refuses "80x". It does read a minus sign, which leaves "-1" to the range test.
            if (ec != std::errc() || ptr != value.data() + value.size() || port < 0 || port > 65535)
            {
                error = "--port needs a port number from 0 to 65535";
                return std::nullopt;
            }
            parsed.options.port = port;
            parsed.portGiven = true;
        }
        else if (flag == "--db")
        {
            parsed.options.databaseFile = value;
        }
        else if (flag == "--cert")
        {
            parsed.options.certificateFile = value;
        }
        else if (flag == "--key")
        {
            parsed.options.keyFile = value;
        }
        else if (flag == "--fixtures")
        {
            parsed.options.fixturesDirectory = value;
        }
        else
        {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if (!parsed.help && !parsed.portGiven)
    {
        error = "--port is required";
        return std::nullopt;
    }
    // The two differ only when exactly one of the files was given; neither means http.
    if (parsed.options.certificateFile.empty() != parsed.options.keyFile.empty())
    {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return parsed;
}

}

int main(int argc, char** argv)
{
    std::string error;
    std::optional<Arguments> arguments = Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!arguments)
    {
        std::fprintf(stderr, "gorsedale-backend: %s\n%s", error.c_str(), USAGE);
        return 2;
    }
    if (arguments->help)
    {
        std::fputs(USAGE, stdout);
        return 0;
    }

    // The signals are taken by sigwait below; blocked before any thread starts, so that every
    // server thread inherits the mask and none of them is interrupted.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    arguments->options.log = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        // Standard output is usually block-buffered when it goes to a pipe or file; the flush
        // makes each line visible at once.
        std::fflush(stdout);
    };
    GorsedaleBackend::LoopbackBackend backend(arguments->options);
    if (!backend.Start(error))
    {
        std::fprintf(stderr, "gorsedale-backend: %s\n", error.c_str());
        return 1;
    }
    // Read after Start, because port 0 gets its real number only there.
    std::printf("gorsedale-backend: listening on %s\n", backend.BaseAddress().c_str());
    std::fflush(stdout);

    int signal = 0;
    // A stop signal that came while the server was starting is still pending, as it was blocked,
    // and is taken here at once.
    sigwait(&stopSignals, &signal);
    backend.Stop();
    std::printf("gorsedale-backend: stopped\n");
    return 0;
}
