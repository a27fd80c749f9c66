#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/gorsedale/HostScriptStep.h"
#include "apps/gorsedale/HostStepKinds.h"

// When a step of an input script begins, and how long it waits for what it names. A step begins
// no earlier than the frame after the one the previous step finished in; the fields move it later.
struct HostStepTiming
{
    static constexpr int32_t DEFAULT_TIMEOUT_FRAMES = 300;
    static constexpr int32_t MAX_FRAMES = 100000000;
    static constexpr double MAX_WAIT_SECONDS = 1.0e6;

    std::optional<int32_t> atFrame;                  // "frame": begin in this frame of the run (from 1), or later
    int32_t waitFrames = 0;                          // "wait": idle frames after the previous step, >= 0
    double waitSeconds = 0.0;                        // "waitSeconds": the same in seconds, rounded to frames
    int32_t timeoutFrames = DEFAULT_TIMEOUT_FRAMES;  // "timeout": frames to wait for a target, >= 1

    // The idle frames the wait asks for at frames of `frameSeconds`.
    int32_t WaitFramesAt(double frameSeconds) const;
};

struct HostScriptEntry
{
    std::string kind;
    HostStepTiming timing;
    std::unique_ptr<HostScriptStep> step;
};

// A parsed input script: its steps in order. Move-only.
struct HostScript
{
    static constexpr std::size_t MAX_TEXT_BYTES = 4u << 20;

    std::vector<HostScriptEntry> steps;
};

// Parses the text of an input script: a JSON list of step tables (format in README.md), read with
// the project's JSON codec. Every step needs a "kind" known to `kinds`; a field that neither the
// parser nor the kind reads is refused. On a bad script returns none and sets `error` to one line
// naming the step (from 1) and the reason. Needs no application.
std::optional<HostScript> ParseHostScript(std::string_view text, const HostStepKinds& kinds, std::string& error);

// Parses a list of step tables as above, for a step that holds steps of its own; `error` names
// the step from 1 within the list.
std::optional<HostScript> ParseHostSteps(const DynamicList& list, const HostStepKinds& kinds, std::string& error);

// Reads the file and parses it as above; an unreadable or oversized file is refused the same way.
std::optional<HostScript> LoadHostScript(const std::filesystem::path& file, const HostStepKinds& kinds,
                                         std::string& error);
