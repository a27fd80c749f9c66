/*
 * Reads the argument list from left to right into a HostOptions, then settles the defaults that
 * depend on several flags together. Flags that can stand alone are handled first; a shared check
 * then makes sure a value follows, and the long chain validates that value by flag. The first bad
 * argument ends the parse with a reason in `error`. Rules about combinations wait until after the
 * loop, so the order of the flags does not matter to them.
 */
#include "apps/gorsedale/HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/sdk/SdkConfiguration.h"

namespace {

// Succeeds only when the whole text is a number: "12x" stops short of the end, an empty text has
// no digits, and a value too large for T reports an error. std::from_chars skips no leading spaces
// and takes no plus sign, and for an unsigned T it refuses a minus, so a seed of -1 is rejected.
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
    // Kept apart from options.frames because an explicit `--frames 600` equals the default and
    // could not be told from no flag at all.
    bool framesGiven = false;
    // Read before the arguments, so that --sdk-config overwrites it.
    if (const char* sdkConfig = std::getenv(Platform::SdkConfiguration::ENVIRONMENT_VARIABLE))
    {
        options.sdkConfig = sdkConfig;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Parsing goes on after the help flag, so a bad argument later in the list still makes the
        // call fail.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        // The answer has three states: no value means this is not a window flag and the checks
        // below go on, false means it was one but was bad, and true means it has been dealt with.
        if (std::optional<bool> windowFlag = ParseHostWindowFlag(args, i, options.window, error))
        {
            if (!*windowFlag)
            {
                return std::nullopt;
            }
            continue;
        }
        if (flag == "--verbose")
        {
            options.verbose = true;
            continue;
        }
        if (flag == "--autoplay")
        {
            // The script's name is optional: a next argument that is not a flag is it.
            options.autoplay = "full";
            // rfind with position 0 tests only the start of the text. `--autoplay quick` consumes
            // "quick", while in `--autoplay --verbose` the script stays "full" and --verbose is
            // read as a flag in the next round.
            if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0)
            {
                options.autoplay = args[++i];
                if (options.autoplay != "full" && options.autoplay != "quick")
                {
                    error = "--autoplay needs full or quick (or nothing, for full)";
                    return std::nullopt;
                }
            }
            continue;
        }
        // Must stay below the flags that can stand alone; above them, a trailing --verbose would
        // be refused for lacking a value.
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value even when it starts with a dash, so `--frames
        // -5` reaches the range check and gets its message.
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
            framesGiven = true;
        } else if (flag == "--dt") {
            // The finite test is needed because std::from_chars accepts "inf" and "nan", and
            // neither is caught by the comparison with zero.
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
        else if (flag == "--backend")
        {
            std::optional<HostBackendChoice> backend = ParseHostBackend(value, error);
            if (!backend)
            {
                return std::nullopt;
            }
            // The assignment below replaces the whole backend choice, so the certificate file is
            // carried over first. This lets --backend-ca come before or after --backend.
            backend->trustedCertificates = options.backend.trustedCertificates;
            options.backend = std::move(*backend);
        }
        else if (flag == "--backend-ca")
        {
            if (value.empty())
            {
                error = "--backend-ca needs a PEM file";
                return std::nullopt;
            }
            options.backend.trustedCertificates = value;
        }
        else if (flag == "--start-at")
        {
            // Splits at the first colon: "3:1" gives level 3 and stage 1. In "3:1:2" the second
            // part is "1:2", which ParseNumber refuses, and an empty part on either side is
            // refused as well.
            const std::size_t colon = value.find(':');
            HostStartAt startAt;
            if (colon == std::string::npos || !ParseNumber(value.substr(0, colon), startAt.level) ||
                !ParseNumber(value.substr(colon + 1), startAt.stage) || startAt.level < 0 || startAt.stage < 0)
            {
                error = "--start-at needs LEVEL:STAGE, two whole numbers from 0";
                return std::nullopt;
            }
            options.startAt = startAt;
        }
        else if (flag == "--ads-fill")
        {
            if (value != "ok" && value != "none" && value != "fail")
            {
                error = "--ads-fill needs ok, none or fail";
                return std::nullopt;
            }
            options.adsFill = value;
        }
        else if (flag == "--levels")
        {
            // Parsed into a plain integer first, so options.levels stays unset until the number
            // has passed its check.
            int32_t levels = 0;
            if (!ParseNumber(value, levels) || levels < 1)
            {
                error = "--levels needs a whole number of levels, 1 or more";
                return std::nullopt;
            }
            options.levels = levels;
        }
        else if (flag == "--sdk-config")
        {
            if (value.empty())
            {
                error = "--sdk-config needs a file";
                return std::nullopt;
            }
            options.sdkConfig = value;
        }
        else
        {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // Tested after the loop so that the clash is found whichever flag came first.
    if (!options.autoplay.empty() && !options.inputScript.empty())
    {
        error = "use one of --autoplay and --input-script";
        return std::nullopt;
    }
    if (!options.autoplay.empty() && !framesGiven)
    {
        // Only fills in for a missing --frames; a given number stands, even 0.
        options.frames = HostOptions::AUTOPLAY_FRAMES;
    }
    // A person plays the window until they close it.
    if (options.window.open && !framesGiven)
    {
        // Runs after the autoplay case and so wins over it: with both --autoplay and --window, and
        // no --frames, the bound is WINDOW_FRAMES.
        options.frames = HostOptions::WINDOW_FRAMES;
    }
    return options;
}

// The defaults quoted in this text (600 frames, 1/60 second, seed 0, the data directory) are
// written out by hand, so a change to the initial values in HostOptions has to be repeated here. A
// new flag likewise needs both its branch in ParseHostOptions and its line here, except for the
// window flags, whose descriptions HostWindowUsage() appends.
std::string HostUsage()
{
    return "usage: gorsedale [--autoplay [full|quick]] [--levels N] [--verbose]\n"
           "                 [--data-dir DIR] [--frames N] [--dt SECONDS] [--seed N] [--input-script FILE]\n"
           "                 [--backend embedded|offline|URL] [--backend-ca FILE]\n"
           "                 [--sdk-config FILE] [--start-at LEVEL:STAGE] [--ads-fill ok|none|fail]\n"
           "                 [--window] [--width W] [--height H] [--screenshot FILE]\n"
           "  --autoplay [full|quick]  play the shipped script: the whole game (default) or level 1\n"
           "  --levels N       levels that make \"all levels done\" (default: every level left)\n"
           "  --verbose        one line per screen, pop-up, stage end, purchase and advert\n"
           "  --data-dir DIR   persistent data directory (default ./gorsedale-data)\n"
           "  --frames N       frames to step before quitting (default 600; an upper bound with --autoplay)\n"
           "  --dt SECONDS     unscaled delta of each frame (default 1/60)\n"
           "  --seed N         seed of the random source (default 0)\n"
           "  --input-script FILE  play the steps of a JSON input script (see README.md)\n"
           "  --backend embedded   start the loopback back-end inside the host (default)\n"
           "  --backend offline    run without a back-end; nothing is sent\n"
           "  --backend URL        use the back-end at URL (https, or http to 127.0.0.1)\n"
           "  --backend-ca FILE    also trust this certificate authority (PEM) for https\n"
           "  --sdk-config FILE    SDK keys file (default $GORSEDALE_SDK_CONFIG, else placeholders)\n"
           "  --start-at L:S       save level L, stage S (0-based) before the game wakes\n"
           "  --ads-fill ok|none|fail  adverts load, find no fill, or fail to load (default ok)\n" +
           HostWindowUsage();
}
