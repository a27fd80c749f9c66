#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/FrameService.h"
#include "platform/engine/Routine.h"

namespace Platform {

class SceneRegistry;
class RoutineScheduler;
class ResourceRegistry;
namespace detail {
class ComponentLists;
}

struct ApplicationConfig {
    std::filesystem::path dataDir;    // persistent data directory; empty = "./data"; created at start
    std::filesystem::path cacheDir;   // temporary cache directory; empty = <temp>/gorsedale-cache, or
                                      // <dataDir>/gorsedale-cache when the temporary directory is unusable; created
    std::filesystem::path assetsDir;  // resource root; empty = the repository's assets/
    double fixedDeltaSeconds = 0.02;  // seconds per fixed step, > 0
    double maximumDeltaSeconds = 1.0 / 3.0;  // cap of one frame's scaled delta, seconds, > 0
    std::function<int64_t()> epochMillisecondsClock;  // UTC epoch milliseconds; null = system clock
    std::function<int()> utcOffsetMinutes;            // local minus UTC; null = the machine's
    std::function<double()> monotonicSecondsClock;    // for StepFrame() without a delta; null = steady clock
    uint64_t randomSeed = 0;
    int32_t sceneLoadFrames = 2;  // frames an asynchronous load takes to reach 0.9, >= 1
    std::function<void(const std::string&)> errorSink;  // hook exceptions and engine faults; null = stderr
};

// The phases of one frame, always in this order:
//  1 Input       queued messages and main-thread actions, then input services sample
//  2 FixedStep   while scaled time is owed, per step: start hooks still due, components' fixed-step
//                hooks, routines waiting for a fixed step, services' FixedStep (simulate + contacts)
//  3 Frame       start hooks still due, components' frame hooks, services' FrameStep
//  4 Routines    routines waiting on frames, time, conditions and other routines resume
//  5 Animation   services' AnimationStep
//  6 Late        components' late hooks, services' LateStep
//  7 Render      services' Render
//  8 EndOfFrame  routines waiting for the end of the frame resume
//  9 Destroy     deferred destroys (disabled and destroyed hooks run here), scene loads and
//                unloads advance, services' EndFrame
enum class FramePhase : uint8_t {
    None,
    Input,
    FixedStep,
    Frame,
    Routines,
    Animation,
    Late,
    Render,
    EndOfFrame,
    Destroy,
};

// Owns the frame loop, the scenes and every platform service. One application is current at a
// time: the most recently constructed one that still exists (destroying it makes the one before
// current again); tests make a fresh one per case. Main thread only unless a member says otherwise.
class Application {
public:
    explicit Application(ApplicationConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null. Any thread may read it.
    static Application* Current() { return s_current.load(std::memory_order_acquire); }

    const ApplicationConfig& Config() const { return m_config; }
    // The repository's assets/ folder, the resource root when the configuration names none.
    static std::filesystem::path DefaultAssetsDir();

    // The service of type T, made on first use as `T(Application&)` and kept until the
    // application is destroyed (services go in reverse creation order, after every scene object).
    // A service derived from `FrameService` takes part in the frame phases from then on.
    template<class T>
    T& Service();
    // The service if it has been made; never makes it.
    template<class T>
    T* FindService() const;

    // Runs one frame of the phases with this unscaled delta (seconds, negative taken as 0).
    void StepFrame(double unscaledDeltaSeconds);
    // Runs one frame with the delta measured by the monotonic clock since the last frame.
    void StepFrame();
    void StepFrames(int32_t count, double unscaledDeltaSeconds);
    bool IsInFrame() const { return m_phase != FramePhase::None; }

    // Frame time (see Time.h for the meaning of each).
    int32_t FrameCount() const { return m_frameCount; }
    double DeltaSeconds() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    double UnscaledDeltaSeconds() const { return m_unscaledDeltaTime; }
    double TimeScale() const { return m_timeScale; }
    void SetTimeScale(double scale) { m_timeScale = scale > 0.0 ? scale : 0.0; }
    double FixedDeltaSeconds() const { return m_fixedDeltaTime; }
    void SetFixedDeltaSeconds(double seconds);
    double TimeSinceStartSeconds() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double RealtimeSinceStartSeconds() const { return m_realtime; }
    bool InFixedStep() const { return m_inFixedStep; }
    int32_t TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int32_t framesPerSecond);
    FramePhase CurrentPhase() const { return m_phase; }

    // Sends OnAppPause(paused) to components, then services, when the state changes.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    // Sends OnAppQuit to components, then services, once; the host then stops stepping.
    void Quit();
    bool IsQuitting() const { return m_quitting; }

    int64_t EpochMilliseconds() const;
    int UtcOffsetMinutes() const;
    std::mt19937_64& Random() { return m_random; }
    // Uniform in [0, 1].
    double RandomValue();

    // Thread-safe: runs the action on the main thread at the start of the next frame's input phase.
    void RunOnMainThread(std::function<void()> action);
    // Thread-safe: queues a message to a named object (see Messages.h).
    void PostMessage(std::string objectName, std::string handlerName, std::string text);

    // A routine that belongs to the application: it ends when it finishes, is stopped, or the
    // application is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);

    // Reports a fault (a hook that threw, a failed routine) to the error sink.
    void ReportError(const std::string& text) const;

    // Engine internals (platform/engine/detail); not for code outside the engine.
    SceneRegistry& Scenes() { return *m_scenes; }
    RoutineScheduler& Routines() { return *m_routines; }
    ResourceRegistry& ResourceStore() { return *m_resources; }
    detail::ComponentLists& Components() { return *m_components; }

private:
    // Services are keyed by the address of a per-type tag rather than by type_info: names of types in
    // anonymous namespaces of different files can compare equal as type_info under some toolchains,
    // while each such type gets its own tag.
    using ServiceKey = const void*;
    // Writable, so that no toolchain folds the tags of different types into one constant.
    template<class T>
    static inline char s_serviceTag = 0;
    template<class T>
    static ServiceKey KeyOf()
    {
        return &s_serviceTag<T>;
    }

    struct ServiceHolder {
        explicit ServiceHolder(ServiceKey serviceKey) : key(serviceKey) {}
        virtual ~ServiceHolder() = default;
        ServiceKey key;
        FrameService* frameService = nullptr;
    };
    template<class T>
    struct TypedServiceHolder final : ServiceHolder {
        explicit TypedServiceHolder(Application& app) : ServiceHolder(KeyOf<T>()), service(app) {}
        T service;
    };
    struct PendingMessage {
        std::string objectName;
        std::string handlerName;
        std::string text;
        std::function<void()> action;
    };

    void DrainMainThreadQueue();
    void RunFixedSteps();
    template<class Call>
    void ForEachFrameService(Call&& call);

    static inline std::atomic<Application*> s_current{nullptr};
    static inline std::vector<Application*> s_live;

    ApplicationConfig m_config;
    FramePhase m_phase = FramePhase::None;
    bool m_paused = false;
    bool m_quitting = false;

    double m_deltaTime = 0.0;
    double m_unscaledDeltaTime = 0.0;
    double m_timeScale = 1.0;
    double m_fixedDeltaTime = 0.02;
    double m_time = 0.0;
    double m_fixedTime = 0.0;
    double m_realtime = 0.0;
    int32_t m_frameCount = 0;
    int32_t m_targetFrameRate = 60;
    bool m_inFixedStep = false;
    double m_lastClockSeconds = -1.0;

    std::mt19937_64 m_random;

    std::unique_ptr<detail::ComponentLists> m_components;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<SceneRegistry> m_scenes;
    std::unique_ptr<ResourceRegistry> m_resources;

    std::vector<std::unique_ptr<ServiceHolder>> m_services;
    std::unordered_map<ServiceKey, void*> m_serviceIndex;
    std::vector<FrameService*> m_frameServices;

    std::mutex m_queueMutex;
    std::vector<PendingMessage> m_queue;
    std::vector<PendingMessage> m_draining;
};

template<class T>
T& Application::Service()
{
    if (T* existing = FindService<T>()) {
        return *existing;
    }
    auto holder = std::make_unique<TypedServiceHolder<T>>(*this);
    T* service = &holder->service;
    if constexpr (std::is_base_of_v<FrameService, T>) {
        holder->frameService = static_cast<FrameService*>(service);
    }
    FrameService* frameService = holder->frameService;
    m_services.push_back(std::move(holder));
    m_serviceIndex.emplace(KeyOf<T>(), service);
    if (frameService != nullptr) {
        m_frameServices.push_back(frameService);
    }
    return *service;
}

template<class T>
T* Application::FindService() const
{
    auto found = m_serviceIndex.find(KeyOf<T>());
    return found == m_serviceIndex.end() ? nullptr : static_cast<T*>(found->second);
}

}
