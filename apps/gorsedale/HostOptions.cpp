#include "apps/gorsedale/HostOptions.h"

#include <charconv>
#include <cmath>

namespace {

template<class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error)
{
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--data-dir") {
            if (value.empty()) {
                error = "--data-dir needs a directory";
                return std::nullopt;
            }
            options.dataDir = value;
        } else if (flag == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more";
                return std::nullopt;
            }
        } else if (flag == "--dt") {
            if (!ParseNumber(value, options.dtSeconds) || !std::isfinite(options.dtSeconds) || options.dtSeconds <= 0.0) {
                error = "--dt needs a positive number of seconds";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!ParseNumber(value, options.seed)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
        }
        else if (flag == "--input-script")
        {
            if (value.empty())
            {
                error = "--input-script needs a file";
                return std::nullopt;
            }
            options.inputScript = value;
        }
        else
        {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    return options;
}

std::string HostUsage()
{
    return "usage: gorsedale [--data-dir DIR] [--frames N] [--dt SECONDS] [--seed N] [--input-script FILE]\n"
           "  --data-dir DIR   persistent data directory (default ./gorsedale-data)\n"
           "  --frames N       frames to step before quitting (default 600)\n"
           "  --dt SECONDS     unscaled delta of each frame (default 1/60)\n"
           "  --seed N         seed of the random source (default 0)\n"
           "  --input-script FILE  play the steps of a JSON input script (see README.md)\n";
}
