#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/gorsedale/HostBackend.h"
#include "apps/gorsedale/HostWindow.h"

// The saved (level, stage) pair a run starts from, both 0-based.
struct HostStartAt
{
    int32_t level = 0;  // >= 0
    int32_t stage = 0;  // >= 0
};

// Command-line options of the headless host.
struct HostOptions {
    std::filesystem::path dataDir = "gorsedale-data";  // persistent data directory
    int32_t frames = 600;                              // frames to step before quitting, >= 0
    double dtSeconds = 1.0 / 60.0;                     // unscaled delta of each frame, > 0
    uint64_t seed = 0;                                 // seed of the app's random source
    std::filesystem::path inputScript;                 // input script to play; empty for none
    HostBackendChoice backend;                         // the back-end the client talks to
    std::filesystem::path sdkConfig;                   // SDK keys file; empty for placeholders
    std::optional<HostStartAt> startAt;                // saved progress set before the game wakes
    std::string adsFill = "ok";                        // the advert stand-in's load answer: ok, none, fail
    std::string autoplay;                              // "full" or "quick": the shipped script to play; empty for none
    std::optional<int32_t> levels;                     // levels that make "all levels done", >= 1
    bool verbose = false;                              // one line per screen, pop-up, stage, purchase, advert
    HostWindowOptions window;                          // a desktop window or a screenshot; none by default
    bool help = false;

    // The frame bound of an autoplay run without --frames: long enough for every authored level.
    static constexpr int32_t AUTOPLAY_FRAMES = 2000000;
    // The frame bound of a window run without --frames: as good as none (over a year at 60 fps).
    static constexpr int32_t WINDOW_FRAMES = 2147483000;
};

// Parses the arguments after the program name. Without --sdk-config the keys file is the one the
// environment variable GORSEDALE_SDK_CONFIG names, if any. On a bad argument returns nullopt and
// sets `error` to a one-line reason.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

// The usage text printed for --help and after a bad argument.
std::string HostUsage();
