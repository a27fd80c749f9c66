/*
 * Drives the engine frame by frame: construction settles the configuration and builds the
 * subsystems, then StepFrame advances the clocks and takes control through the phases in a fixed
 * order. The phases share m_phase and the time fields, which hooks read back through the
 * accessors. Other threads hand work in through a mutex-guarded queue that is emptied at the start
 * of a frame. Exceptions from frame services and queued work are caught one call at a time and
 * passed to ReportError, so the rest still run. Destruction takes things down in an order that
 * keeps services reachable while scene objects die.
 */
#include "platform/engine/Application.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <iostream>

#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/detail/ComponentLists.h"
#include "platform/engine/detail/ResourceRegistry.h"
#include "platform/engine/detail/RoutineScheduler.h"
#include "platform/engine/detail/SceneRegistry.h"

namespace Platform {

namespace {

// Scaled time counts as owed a fixed step when within this of a whole step, so that frames of
// exactly the fixed delta give exactly one step each despite rounding in the sums.
constexpr double FIXED_STEP_SLACK_SECONDS = 1e-9;

constexpr const char* CACHE_FOLDER_NAME = "gorsedale-cache";

// The system's temporary directory is only a preference: a TMPDIR that is empty, missing or names
// a file must not keep the app from starting, so the cache then lives beside the saved data.
std::filesystem::path DefaultCacheDir(const std::filesystem::path& dataDir)
{
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error && !temporary.empty()) {
        const std::filesystem::path cacheDir = temporary / CACHE_FOLDER_NAME;
        std::filesystem::create_directories(cacheDir, error);
        // create_directories may succeed without creating anything, so the result is checked again
        // before it is used. The fallback below is only named here; the constructor creates it.
        if (!error && std::filesystem::is_directory(cacheDir, error)) {
            return cacheDir;
        }
    }
    return dataDir / CACHE_FOLDER_NAME;
}
}

// The path is fixed at compile time: /r/platform/engine/Application.cpp loses three components and
// gives /r/assets. A relative __FILE__ gives a path relative to the working directory.
std::filesystem::path Application::DefaultAssetsDir()
{
    // This file lives at <repository>/platform/engine/.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

Application::Application(ApplicationConfig config) : m_config(std::move(config))
{
    // The data directory is settled first because the cache default may be placed inside it.
    if (m_config.dataDir.empty()) {
        std::error_code error;
        const std::filesystem::path workingDir = std::filesystem::current_path(error);
        m_config.dataDir = (error ? std::filesystem::path(".") : workingDir) / "data";
    }
    if (m_config.cacheDir.empty()) {
        m_config.cacheDir = DefaultCacheDir(m_config.dataDir);
    }
    if (m_config.assetsDir.empty()) {
        m_config.assetsDir = DefaultAssetsDir();
    }
    // Written as a negated comparison so that NaN also takes the default; zero or less would keep
    // RunFixedSteps from ever catching up.
    if (!(m_config.fixedDeltaSeconds > 0.0)) {
        m_config.fixedDeltaSeconds = 0.02;
    }
    if (!(m_config.maximumDeltaSeconds > 0.0)) {
        m_config.maximumDeltaSeconds = 1.0 / 3.0;
    }
    std::error_code error;
    std::filesystem::create_directories(m_config.dataDir, error);
    std::filesystem::create_directories(m_config.cacheDir, error);

    m_fixedDeltaTime = m_config.fixedDeltaSeconds;
    m_random.seed(m_config.randomSeed);

    // Registered before the subsystems are built, so Current() already gives this application
    // while their constructors run.
    s_live.push_back(this);
    s_current.store(this, std::memory_order_release);
    m_components = std::make_unique<detail::ComponentLists>(*this);
    m_routines = std::make_unique<RoutineScheduler>(*this);
    m_scenes = std::make_unique<SceneRegistry>(*this);
    m_resources = std::make_unique<ResourceRegistry>();
}

Application::~Application()
{
    // Objects first, so that their destroyed hooks can still reach every service.
    m_scenes->DestroyAll();
    m_routines->StopAll();
    // Services leave from the back, newest first, so one being destroyed can still use those made
    // before it. Each holder is taken out of the list, the index and the frame services before it
    // is destroyed, so no lookup finds a half-destroyed service. The loop tests the list anew each
    // time, so a service made by a destructor is removed too.
    while (!m_services.empty()) {
        std::unique_ptr<ServiceHolder> holder = std::move(m_services.back());
        m_services.pop_back();
        m_serviceIndex.erase(holder->key);
        if (holder->frameService != nullptr) {
            std::erase(m_frameServices, holder->frameService);
        }
        holder.reset();
    }
    m_scenes.reset();
    m_resources.reset();
    m_routines.reset();
    m_components.reset();
    std::erase(s_live, this);
    // Applications need not die in reverse order: with A then B alive, destroying A leaves B
    // current, while destroying B makes A current again.
    s_current.store(s_live.empty() ? nullptr : s_live.back(), std::memory_order_release);
}

void Application::SetFixedDeltaSeconds(double seconds)
{
    if (seconds > 0.0) {
        m_fixedDeltaTime = seconds;
    }
}

void Application::SetTargetFrameRate(int32_t framesPerSecond)
{
    m_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

template<class Call>
void Application::ForEachFrameService(Call&& call)
{
    // Services made during a phase take part from the next one.
    const std::size_t count = m_frameServices.size();
    // Indexed rather than iterated because a call may make a service and reallocate the vector;
    // the second bound covers a list that became shorter.
    for (std::size_t i = 0; i < count && i < m_frameServices.size(); ++i) {
        try {
            call(*m_frameServices[i]);
        } catch (const std::exception& error) {
            ReportError(std::string("Frame service threw: ") + error.what());
        } catch (...) {
            ReportError("Frame service threw");
        }
    }
}

void Application::StepFrame(double unscaledDeltaSeconds)
{
    // m_phase and the queue being drained belong to one frame at a time, so a hook that steps the
    // application gets an error report instead of a nested frame.
    if (IsInFrame()) {
        ReportError("StepFrame called from inside a frame; ignored");
        return;
    }
    // NaN, infinite and negative deltas become 0; the frame still counts and runs every phase.
    const double unscaled = std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0 ? unscaledDeltaSeconds : 0.0;
    ++m_frameCount;
    m_unscaledDeltaTime = unscaled;
    m_realtime += unscaled;
    // The cap comes before the scale: a 1 s hitch with the default cap and scale 2 gives about
    // 0.667 s. Real time above keeps the full second.
    m_deltaTime = std::min(unscaled, m_config.maximumDeltaSeconds) * m_timeScale;
    m_time += m_deltaTime;

    m_phase = FramePhase::Input;
    DrainMainThreadQueue();
    ForEachFrameService([](FrameService& service) { service.SampleInput(); });

    m_phase = FramePhase::FixedStep;
    RunFixedSteps();

    m_phase = FramePhase::Frame;
    // A frame may owe no fixed step, so start hooks still due are run here too, ahead of OnFrame.
    m_components->RunStarts();
    m_components->ForEachLive(true, "OnFrame", [](Component& component) { component.OnFrame(); });
    ForEachFrameService([this](FrameService& service) { service.FrameStep(m_deltaTime); });

    m_phase = FramePhase::Routines;
    m_routines->ResumeFrameWaiters();

    m_phase = FramePhase::Animation;
    ForEachFrameService([this](FrameService& service) { service.AnimationStep(m_deltaTime); });

    m_phase = FramePhase::Late;
    m_components->ForEachLive(true, "OnLateFrame", [](Component& component) { component.OnLateFrame(); });
    ForEachFrameService([this](FrameService& service) { service.LateStep(m_deltaTime); });

    m_phase = FramePhase::Render;
    ForEachFrameService([](FrameService& service) { service.Render(); });

    m_phase = FramePhase::EndOfFrame;
    m_routines->ResumeEndOfFrame();

    m_phase = FramePhase::Destroy;
    m_scenes->EndOfFrame();
    ForEachFrameService([](FrameService& service) { service.EndFrame(); });

    m_phase = FramePhase::None;
}

// Steps until fixed time has caught up with scaled time; the remainder carries over. With a step
// of 0.02 and m_time at 0.05 it runs at 0.02 and 0.04 and leaves 0.01 for later frames. While
// m_inFixedStep is set, DeltaSeconds and TimeSinceStartSeconds answer with the fixed values.
void Application::RunFixedSteps()
{
    while (m_fixedTime + m_fixedDeltaTime <= m_time + FIXED_STEP_SLACK_SECONDS) {
        m_fixedTime += m_fixedDeltaTime;
        m_inFixedStep = true;
        m_components->RunStarts();
        m_components->ForEachLive(true, "OnFixedStep", [](Component& component) { component.OnFixedStep(); });
        m_routines->ResumeFixedStep();
        const double step = m_fixedDeltaTime;
        ForEachFrameService([step](FrameService& service) { service.FixedStep(step); });
        m_inFixedStep = false;
    }
}

void Application::StepFrame()
{
    double now;
    if (m_config.monotonicSecondsClock) {
        now = m_config.monotonicSecondsClock();
    } else {
        now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    // A negative last reading means no frame has been measured yet, so the first delta is 0. A
    // configured clock must therefore not return negative values.
    const double delta = m_lastClockSeconds < 0.0 ? 0.0 : now - m_lastClockSeconds;
    m_lastClockSeconds = now;
    StepFrame(delta);
}

void Application::StepFrames(int32_t count, double unscaledDeltaSeconds)
{
    for (int32_t i = 0; i < count; ++i) {
        StepFrame(unscaledDeltaSeconds);
    }
}

void Application::SetPaused(bool paused)
{
    if (m_paused == paused) {
        return;
    }
    // Set before the hooks run, so they see the new state and a repeated call from one returns at
    // once. StepFrame does not consult this flag: frames stepped while paused still advance time.
    m_paused = paused;
    m_components->ForEachLive(false, "OnAppPause", [paused](Component& component) { component.OnAppPause(paused); });
    ForEachFrameService([paused](FrameService& service) { service.OnAppPause(paused); });
}

void Application::Quit()
{
    if (m_quitting) {
        return;
    }
    m_quitting = true;
    m_components->ForEachLive(false, "OnAppQuit", [](Component& component) { component.OnAppQuit(); });
    ForEachFrameService([](FrameService& service) { service.OnAppQuit(); });
}

int64_t Application::EpochMilliseconds() const
{
    if (m_config.epochMillisecondsClock) {
        return m_config.epochMillisecondsClock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Application::UtcOffsetMinutes() const
{
    if (m_config.utcOffsetMinutes) {
        return m_config.utcOffsetMinutes();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 19800 gives 330, -12600 gives
    // -210.
    return static_cast<int>(local.tm_gmtoff / 60);
}

double Application::RandomValue()
{
    // Draws from the generator that Random() exposes, so using either one shifts the sequence the
    // other sees.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

void Application::RunOnMainThread(std::function<void()> action)
{
    // An empty action must not be queued: DrainMainThreadQueue takes an entry without an action
    // for a message.
    if (!action) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(PendingMessage{{}, {}, {}, std::move(action)});
}

void Application::PostMessage(std::string objectName, std::string handlerName, std::string text)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(PendingMessage{std::move(objectName), std::move(handlerName), std::move(text), {}});
}

void Application::DrainMainThreadQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_queue.empty()) {
            return;
        }
        // m_draining is empty here, so the swap leaves m_queue empty and both buffers keep their
        // capacity. The lock ends with this block, so actions can queue more work without
        // deadlock; that work waits for the next frame. Entries run in the order they were queued,
        // actions and messages alike.
        m_draining.swap(m_queue);
    }
    for (PendingMessage& message : m_draining) {
        try {
            if (message.action) {
                message.action();
            } else {
                Messages::Deliver(message.objectName, message.handlerName, message.text);
            }
        } catch (const std::exception& error) {
            ReportError(std::string("Main-thread action or message handler threw: ") + error.what());
        } catch (...) {
            ReportError("Main-thread action or message handler threw");
        }
    }
    m_draining.clear();
}

RoutineHandle Application::StartRoutine(Routine routine)
{
    return m_routines->Start(std::move(routine), nullptr);
}

void Application::StopRoutine(RoutineHandle handle)
{
    m_routines->Stop(handle);
}

void Application::ReportError(const std::string& text) const
{
    // Called from catch blocks inside loops, so a sink must not throw: the exception would leave
    // the loop and skip the remaining services or messages.
    if (m_config.errorSink) {
        m_config.errorSink(text);
        return;
    }
    std::cerr << "[engine] " << text << '\n';
}

}
