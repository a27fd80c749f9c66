#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Platform
{
class Application;
class PreferenceStore;
}

// What a played run did, for the host summary: progress, driving, money, purchases, adverts and
// analytics, sampled after every frame and from the game's and the advert stand-in's events. The
// screens and pop-ups seen come from HostGameWatch. Main thread only.
class HostAutoplaySummary
{
public:
    // `processStart`: when the process began, for the time to the first interactive start screen.
    HostAutoplaySummary(Platform::Application& app, std::chrono::steady_clock::time_point processStart);

    // Reads the game after a frame; `frame` only for the verbose lines.
    void AfterFrame(int32_t frame);

    // The progress the run began from ("level L stage S", 1-based), read once the game is up.
    const std::string& StartedFrom() const { return m_startedFrom; }

    // One `name: value` line per figure; `wallSeconds` and `simulatedSeconds` of the run.
    std::vector<std::string> Lines(double simulatedSeconds, double wallSeconds) const;

    // FNV-1a over the saved game buckets (progress, bank, customisation, gameplay library; without
    // the wall-clock stamp of the last pause) and the truck's final pose, in hex; read after the
    // app's quit wrote the buckets.
    static std::string StateHash(const Platform::PreferenceStore& store, const std::string& truckPose);
    // The truck's position and rotation now, exactly ("none" without a truck).
    static std::string TruckPose();

private:
    void Log(int32_t frame, const std::string& text) const;

    Platform::Application& m_app;
    std::chrono::steady_clock::time_point m_processStart;
    // When the start screen first took a press: milliseconds since the process began, and frame.
    std::optional<double> m_startScreenMilliseconds;
    int32_t m_startScreenFrame = 0;
    std::string m_startedFrom;
    bool m_sampled = false;
    int64_t m_money = 0;
    std::optional<int64_t> m_accountBaseline;
    int64_t m_earned = 0;
    int64_t m_spent = 0;
    std::vector<int32_t> m_upgradeLevels;
    int32_t m_upgradesBought = 0;
    std::size_t m_unlocked = 0;
    std::size_t m_unlockedNow = 0;
    bool m_unlockedStale = true;
    bool m_customisationSeen = false;
    int32_t m_cosmeticsBought = 0;
    float m_pathDistance = 0.0f;
    double m_distance = 0.0;
    float m_fuel = 0.0f;
    double m_fuelUsed = 0.0;
    int32_t m_stagesCompleted = 0;
    int32_t m_levelsCompleted = 0;
    int32_t m_gameOvers = 0;
    int32_t m_flips = 0;
    int32_t m_recoveries = 0;
    int32_t m_restarts = 0;
    int32_t m_refills = 0;
    int32_t m_failures = 0;
    std::string m_lastPopUp = "none";
    std::map<std::string, int32_t> m_adverts;
    std::vector<Platform::EventConnection> m_connections;
};
