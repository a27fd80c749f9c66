/*
 * Runs the game from the command line for a bounded number of frames and prints a summary of the
 * state it ended in. Options and scripts are read first, then the application, the SDK, the
 * back-end and the optional window are set up, and only then is the boot scene loaded. Each loop
 * turn lets the script act, takes the window's events, steps the game and updates the observers.
 * Most summary lines are collected before the application quits, while the save result and the
 * state hash are taken after it. The helpers above main read game singletons and hub services, and
 * report "none" or 0 where one is absent.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "apps/gorsedale-backend/EndpointsCrossPromotion.h"
#include "apps/gorsedale-backend/EndpointsMarket.h"
#include "apps/gorsedale/HostAutoplay.h"
#include "apps/gorsedale/HostAutoplaySummary.h"
#include "apps/gorsedale/HostBackend.h"
#include "apps/gorsedale/HostGameSummary.h"
#include "apps/gorsedale/HostGameWatch.h"
#include "apps/gorsedale/HostOptions.h"
#include "apps/gorsedale/HostQualitySummary.h"
#include "apps/gorsedale/HostScript.h"
#include "apps/gorsedale/HostScriptRunner.h"
#include "apps/gorsedale/HostSdk.h"
#include "apps/gorsedale/HostStartup.h"
#include "apps/gorsedale/HostTruckSummary.h"
#include "apps/gorsedale/HostWindow.h"
#include "core/Bootstrap.h"
#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/Quorvin.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/PopUpBase.h"
#include "core/Zazoruze.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/Levels/LevelManager.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/Scenes/BootScene.h"
#include "game/Screens/CompleteScreenBase.h"
#include "game/Upgrades/ProjectUpgradeManager.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "monetisation/Market/Currencies.h"
#include "monetisation/Market/MarketManager.h"
#include "monetisation/Market/MutationHistoryManager.h"
#include "monetisation/Market/SpecialOfferManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "vehicle/Surfaces/SurfaceManager.h"

namespace
{

// The hub's slots in the order the hub declares them, with whether each has been registered.
std::vector<std::pair<const char*, bool>> HubSlots()
{
    using QVCore::Zazoruze;
    // Reads the hub anew on each call, so the answer describes the moment of the call and two
    // calls can differ.
    return {
        {"Ads", Zazoruze::Ads() != nullptr},
        {"Analytics", Zazoruze::Analytics() != nullptr},
        {"Audio", Zazoruze::Audio() != nullptr},
        {"Core", Zazoruze::Core() != nullptr},
        {"CrossPromotion", Zazoruze::CrossPromotion() != nullptr},
        {"GDPR", Zazoruze::GDPR() != nullptr},
        {"GameCore", Zazoruze::GameCore() != nullptr},
        {"GameSettings", Zazoruze::GameSettings() != nullptr},
        {"Haptics", Zazoruze::Haptics() != nullptr},
        {"Localisation", Zazoruze::Localisation() != nullptr},
        {"Market", Zazoruze::Market() != nullptr},
        {"Rating", Zazoruze::Rating() != nullptr},
        {"Server", Zazoruze::Server() != nullptr},
    };
}

// The truck's cosmetics: per category the equipped ids (joined with ",", "none" when empty) and
// how many ids are unlocked, from the save data the customisation manager keeps.
std::vector<std::string> CustomisationSummaryLines()
{
    std::vector<std::string> lines;
    ObjectCustomisationManager* manager =
        ObjectCustomisationManager::Exist() ? ObjectCustomisationManager::Instance() : nullptr;
    // Fixes the order of the output: two lines for each category, bodies first, printed even when
    // there is no manager.
    for (const auto& [category, name] : {std::pair{ObjectCustomisationCategory::BODIES, "bodies"},
                                         std::pair{ObjectCustomisationCategory::COLOURS, "colours"},
                                         std::pair{ObjectCustomisationCategory::ACCESSORIES, "accessories"}})
    {
        std::string equipped;
        // The conditional yields a vector that the range-for keeps alive for the whole loop;
        // without a manager it is empty and the loop does nothing.
        for (const std::string& id :
             manager != nullptr ? manager->GetEquippedItems(category) : std::vector<std::string>())
        {
            // The separator goes before every id but the first, so ids "a" and "b" give "a,b" with
            // no trailing comma.
            equipped += (equipped.empty() ? "" : ",") + id;
        }
        const std::size_t unlocked = manager != nullptr ? manager->GetUnlockedItems(category).size() : 0;
        lines.push_back(std::string("customisation equipped ") + name + ": " + (equipped.empty() ? "none" : equipped));
        lines.push_back(std::string("customisation unlocked ") + name + ": " + std::to_string(unlocked));
    }
    return lines;
}

// The results' lines: the soft-currency balance, the three upgrade levels, the count of won stages
// and the result screen shown last.
std::vector<std::string> ResultsSummaryLines()
{
    const QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Exist() ? QVGameplay::SimpleBank::Instance() : nullptr;
    const QVGameplay::UpgradeManager* upgrades =
        QVGameplay::UpgradeManager::Exist() ? QVGameplay::UpgradeManager::Instance() : nullptr;
    // The balance starts the list, and the upgrade, stage and result-screen lines are appended
    // after it in a fixed order. A missing bank or upgrade manager changes the values to 0 but not
    // the number of lines.
    std::vector<std::string> lines{"balance: " + std::to_string(bank != nullptr ? bank->Money() : 0)};
    for (const char* name : {ProjectUpgradeManager::ENGINE_UPGRADE, ProjectUpgradeManager::FUEL_UPGRADE,
                             ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE})
    {
        lines.push_back(std::string("upgrade level ") + name + ": " +
                        std::to_string(upgrades != nullptr ? upgrades->GetLevel(name) : 0));
    }
    lines.push_back("TOTAL_STAGE_NUMBER: " + std::to_string(Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0)));
    lines.push_back("last result screen: " + CompleteScreenBase::LastShown());
    return lines;
}

// The current stage's surface streaming: surfaces built and unloaded since its set-up and the
// surface meshes alive now (all 0 on a stage whose theme does not deform).
std::vector<std::string> SurfaceSummaryLines()
{
    // Null without a current surface manager, which gives the same zeros as a manager that has
    // built nothing.
    const SurfaceManager* surfaces = LevelManager::SurfaceManager();
    return {"surfaces built: " + std::to_string(surfaces != nullptr ? surfaces->SurfacesBuilt() : 0),
            "surfaces unloaded: " + std::to_string(surfaces != nullptr ? surfaces->SurfacesUnloaded() : 0),
            "surface meshes live: " + std::to_string(surfaces != nullptr ? surfaces->LiveMeshCount() : 0)};
}

// The market's lines: the pop-up drawn on top of the framework canvas (by class name), the shown
// "coin" balance and the records the balance journal still holds.
std::vector<std::string> MarketSummaryLines()
{
    std::string visible = "none";
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        if (Platform::SceneObject* canvas = core->GetCanvas().Get())
        {
            // Walks from the last child to the first, since the last is drawn on top. The index is
            // unsigned, so it is tested before it is decremented: 3 children are visited as 2, 1,
            // 0, and an empty canvas is not entered at all.
            for (std::size_t i = canvas->ChildCount(); i-- > 0;)
            {
                Platform::SceneObject* child = canvas->Child(i);
                auto* popUp = child != nullptr && child->IsActiveInHierarchy()
                                  ? child->GetComponent<QVCore::UI::PopUpBase>()
                                  : nullptr;
                // A pop-up that is not counted or is already closing is passed over, and the
                // search goes on to the one beneath it.
                if (popUp != nullptr && popUp->IsCounted() && !popUp->IsClosing())
                {
                    visible = popUp->GetPopupTypeName();
                    break;
                }
            }
        }
    }
    // Both stay 0 without a market. The journal needs two further objects, the manager and its
    // history manager, so the balance can be real while the pending count is still 0.
    std::int32_t balance = 0;
    std::size_t pending = 0;
    if (QVCore::MarketAccess* market = QVCore::Zazoruze::Market())
    {
        balance = market->GetBalanceForCurrency(std::string(QVMarket::Market::Currencies::CURRENCY_COINS));
        if (auto manager = market->Manager(); manager && manager->GetMutationHistoryManager())
        {
            pending = manager->GetMutationHistoryManager()->PendingCount();
        }
    }
    return {"visible pop-up: " + visible, "market coin balance: " + std::to_string(balance),
            "market journal pending: " + std::to_string(pending)};
}

// Where the remote settings document in force came from; "none" without a settings manager.
std::string GameSettingsSource()
{
    const QVCore::GameSettingsAccess* access = QVCore::Zazoruze::GameSettings();
    // An absent access object and an absent manager are reported alike, as "none".
    const auto manager = access != nullptr ? access->GetGameSettingsManager() : nullptr;
    return manager ? std::string(QVGameSettings::GameSettings::GameSettingsManager::SettingsSourceName(
                         manager->GetSettingsSource()))
                   : std::string("none");
}

// Keeps the slots whose state equals `filled`, so the calls with true and false split the hub's
// slots into two lists between them.
std::string JoinSlots(bool filled)
{
    std::string names;
    for (const auto& [name, isFilled] : HubSlots())
    {
        if (isFilled == filled)
        {
            names += names.empty() ? "" : " ";
            names += name;
        }
    }
    // An empty list still prints something visible after its label.
    return names.empty() ? "(none)" : names;
}

}

// Returns 2 for arguments or scripts that cannot be used, 1 when start-up fails or when the save
// flush, the screenshot or the script fails at the end, and 0 otherwise, including for help.
int main(int argc, char** argv)
{
    // Taken before anything else, so the wall time reported at the end includes parsing and
    // start-up.
    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<HostOptions> options = ParseHostOptions(args, error);
    if (!options)
    {
        std::fprintf(stderr, "gorsedale: %s\n%s", error.c_str(), HostUsage().c_str());
        return 2;
    }
    if (options->help)
    {
        std::fputs(HostUsage().c_str(), stdout);
        return 0;
    }

    std::optional<HostScript> script;
    // Loaded before the application is created, so a bad script ends the run without starting
    // anything.
    if (!options->inputScript.empty())
    {
        script = LoadHostScript(options->inputScript, HostStepKinds::Standard(), error);
        if (!script)
        {
            std::fprintf(stderr, "gorsedale: bad input script: %s\n", error.c_str());
            return 2;
        }
    }

    // Wall-clock time, moved on by the time the script spends in the background, so that a pause
    // of an hour is an hour to everything that reads the epoch clock.
    int64_t backgroundMilliseconds = 0;
    Platform::ApplicationConfig config;
    config.dataDir = options->dataDir;
    config.randomSeed = options->seed;
    // Captures the counter by reference. The counter is declared before the application and
    // therefore outlives it, which keeps the clock usable until the application is destroyed.
    config.epochMillisecondsClock = [&backgroundMilliseconds] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + backgroundMilliseconds;
    };
    Platform::Application app(config);
    if (!options->autoplay.empty())
    {
        // Takes the place of an input script loaded above: there is one `script`, and the later
        // assignment wins.
        script = LoadAutoplayScript(options->autoplay, error);
        if (!script)
        {
            std::fprintf(stderr, "gorsedale: bad autoplay script: %s\n", error.c_str());
            return 2;
        }
    }

    // Declared after the application, as are the back-end and the window further down. Locals are
    // destroyed in reverse order, so each of them goes while the application still exists; the
    // window's destructor relies on that to uninstall its backend.
    HostSdk sdk;
    if (!sdk.Start(options->sdkConfig, app, error))
    {
        std::fprintf(stderr, "gorsedale: %s\n", error.c_str());
        return 1;
    }
    sdk.ScriptAds(options->adsFill, app);

    HostBackend backend;
    if (!backend.Start(options->backend, app, error))
    {
        std::fprintf(stderr, "gorsedale: %s\n", error.c_str());
        return 1;
    }
    // Offer images come from the back-end the game talks to, which serves them as well.
    if (!backend.Address().empty())
    {
        // The address, the route and a closing slash form a prefix for image names. Both hosts are
        // set before the boot scene loads, so start-up code already finds them. With an empty
        // address neither is touched.
        QVMarket::Market::SpecialOfferManager::SetImageHostOverride(
            backend.Address() + std::string(GorsedaleBackend::MARKET_IMAGES_ROUTE) + "/");
        QVCrossPromotion::CrossPromotion::CrossPromotionLocation::SetImageHost(
            backend.Address() + std::string(GorsedaleBackend::CROSS_PROMOTION_MEDIA_ROUTE) + "/");
    }

    // Counted from before the scene loads, so updates that arrive during start-up are included.
    // The handler refers to this local, which is declared first and so outlives the connection.
    int32_t gameSettingsUpdates = 0;
    const Platform::EventConnection gameSettingsUpdated =
        QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect(
            [&gameSettingsUpdates] { ++gameSettingsUpdates; });
    const HostGameSummary gameSummary;
    HostGameWatch& watch = HostGameWatch::Instance();
    watch.Attach();
    // The log is set before the scene loads, so that what the watch reports during start-up is
    // printed too.
    if (options->verbose)
    {
        watch.SetLog([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    }
    HostAutoplaySummary playSummary(app, wallStart);
    // Opened before the game wakes, so that its interface is laid out for the window's size.
    std::unique_ptr<HostWindow> window;
    // Without a window flag the pointer stays null, and every later use of the window checks for
    // that.
    if (options->window.Wanted())
    {
        window = HostWindow::Open(app, options->window, error);
        if (!window)
        {
            std::fprintf(stderr, "gorsedale: %s\n", error.c_str());
            return 1;
        }
    }
    // The scene is loaded by name on the next line, so it has to be registered first.
    BootScene::Register(SaveStartAt(options->startAt));
    Platform::SceneManager::LoadScene(BootScene::SCENE_NAME);
    // Checked straight after loading, so that no frame is stepped on a game that did not start.
    if (std::optional<std::string> failure = HostStartupFailure())
    {
        std::fprintf(stderr, "gorsedale: %s\n", failure->c_str());
        return 1;
    }

    watch.SetLevelTarget(AutoplayLevelTarget(options->levels));
    std::optional<HostScriptRunner> runner;
    if (script)
    {
        // The script is moved into the runner, so from here on only the runner may be used. The
        // callback advances the clock between pausing and resuming, so that code running on resume
        // sees the time away: 90.5 seconds add 90500 ms.
        runner.emplace(app, std::move(*script), options->dtSeconds, [&](double seconds) {
            app.SetPaused(true);
            backgroundMilliseconds += static_cast<int64_t>(seconds * 1000.0);
            app.SetPaused(false);
        });
    }

    // The frame the loading screen closed on, or -1 while it is still up.
    int32_t loadScreenClosedFrame = -1;
    // Lives outside the loop because the load-screen handler reads it and the frame count is
    // derived from it afterwards.
    int32_t frame = 0;
    // The address of the result variable serves as the key under which the handler is added, and
    // the same address removes it after the loop.
    QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Add(&loadScreenClosedFrame, [&] {
        loadScreenClosedFrame = frame;
    });
    // Frames count from 1. Every early exit sits before StepFrame, so the frame that breaks out
    // has not been simulated.
    for (frame = 1; frame <= options->frames; ++frame)
    {
        watch.BeginFrame(frame);
        if (runner)
        {
            // The script acts before the window's events are taken and before the game steps, so
            // its effects belong to this same frame. The stop test follows at once, so a failing
            // or quitting step ends the run without another game step.
            runner->BeforeFrame(frame);
            // A played script ends the run when it is done; a plain input script runs --frames.
            if (runner->HasFailed() || runner->QuitRequested() || (!options->autoplay.empty() && runner->IsFinished()))
            {
                break;
            }
        }
        // A closed window ends the run as the last frame does: the summary is still printed and
        // the game is still saved.
        if (window && !window->BeforeFrame())
        {
            break;
        }
        // A person plays in real time; a screenshot is of a reproducible run.
        app.StepFrame(window && options->window.open ? window->PaceFrame() : options->dtSeconds);
        // The buffers are swapped only after the step, which is what draws the new picture.
        if (window)
        {
            window->AfterFrame();
        }
        watch.AfterFrame();
        playSummary.AfterFrame(frame);
        // Frames are stepped much faster than real time, while requests take real time: give a
        // waiting request a moment, so that answers arrive within a run of a few hundred frames.
        // The simulation itself still moves by the fixed delta only.
        if (backend.ClientIsWaiting(app))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Holds for both ways out of the loop: with 300 frames the loop ends at 301 and gives 300,
    // while a break at frame 120 gives 119, the last frame stepped.
    const int32_t framesRun = frame - 1;
    std::string scriptFailure;
    if (runner)
    {
        // A failed step takes precedence; otherwise the runner is asked what was left undone after
        // the frames that ran. An empty text means success at the end of main.
        scriptFailure = runner->HasFailed() ? runner->Failure() : runner->Unfinished(framesRun);
    }
    // The handler refers to locals of main, so it is removed once they have served their purpose.
    QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Remove(&loadScreenClosedFrame);
    int32_t boots = 0;
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        if (auto stats = core->GetUseStats())
        {
            boots = stats->GetNumberOfBoots();
        }
    }
    // From here to the quit, the game's state is copied into strings while its objects can still
    // be read. Printing waits until afterwards, so moving one of these calls below Quit would
    // change what it sees.
    const std::string gameSettings = GameSettingsSource();
    const std::vector<std::string> marketLines = MarketSummaryLines();
    const std::vector<std::string> gameLines = gameSummary.Lines();
    const std::vector<std::string> truckLines = TruckSummaryLines();
    const std::vector<std::string> customisationLines = CustomisationSummaryLines();
    const std::vector<std::string> resultsLines = ResultsSummaryLines();
    const std::vector<std::string> surfaceLines = SurfaceSummaryLines();
    // Taken before the quit although the hash that uses it is computed after it.
    const std::string truckPose = HostAutoplaySummary::TruckPose();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const std::vector<std::string> playLines = playSummary.Lines(framesRun * options->dtSeconds, wallSeconds);
    const std::vector<std::string> qualityLines = QualitySummaryLines();
    std::string screenshotFailure;
    // Written while the last frame is still in the backend. A failure is kept as text, so the quit
    // and the summary go ahead and only the exit code changes.
    if (window && !options->window.screenshot.empty() &&
        !window->WriteScreenshot(options->window.screenshot, screenshotFailure))
    {
        screenshotFailure = "screenshot not written: " + screenshotFailure;
    }
    const std::vector<std::string> windowLines = window ? window->SummaryLines() : std::vector<std::string>();
    // The start-up component's quit fan-out writes the save buckets and flushes the store.
    app.Quit();
    // Must follow Quit, whose flush is the save being asked about.
    const Platform::FileResult& flush = app.Service<Platform::PreferenceStore>().LastSaveResult();
    // Computed after the quit, so that it covers the values written by the final save as well as
    // the truck's pose.
    const std::string stateHash = HostAutoplaySummary::StateHash(app.Service<Platform::PreferenceStore>(), truckPose);
    watch.Detach();

    std::printf("gorsedale: %d frames of %.4f s, %.2f s simulated\n", framesRun, options->dtSeconds,
                framesRun * options->dtSeconds);
    std::printf("data directory: %s\n", app.Config().dataDir.string().c_str());
    std::printf("active scene: %s\n", Platform::SceneManager::GetActiveScene().Name().c_str());
    std::printf("services registered: %s\n", JoinSlots(true).c_str());
    std::printf("services absent: %s\n", JoinSlots(false).c_str());
    // The handler stores a frame number of 0 or more, so -1 can only mean that it was not called.
    if (loadScreenClosedFrame >= 0)
    {
        std::printf("loading screen: closed at frame %d\n", loadScreenClosedFrame);
    }
    else
    {
        std::printf("loading screen: still open\n");
    }
    std::printf("boots counted: %d\n", boots);
    for (const std::string& line : backend.SummaryLines())
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : sdk.SummaryLines())
    {
        std::printf("%s\n", line.c_str());
    }
    std::printf("game settings: %s\n", gameSettings.c_str());
    std::printf("game settings updates: %d\n", gameSettingsUpdates);
    for (const std::string& line : marketLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : gameLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : truckLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : customisationLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : surfaceLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : qualityLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : resultsLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : playLines)
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : windowLines)
    {
        std::printf("%s\n", line.c_str());
    }
    std::printf("frames: %d\n", framesRun);
    std::printf("state hash: %s\n", stateHash.c_str());
    if (runner)
    {
        std::printf("input script: %zu steps done\n", runner->StepsDone());
    }
    else
    {
        std::printf("input script: none\n");
    }
    // The checks below do not stop at the first failure: each prints its own message, and one or
    // several of them give the same exit code 1. The flush result goes to standard output with the
    // summary, the other two to standard error.
    int exitCode = 0;
    if (!flush.Ok())
    {
        std::printf("preference store: flush FAILED (%s)\n", flush.Message().c_str());
        exitCode = 1;
    }
    else
    {
        std::printf("preference store: flushed\n");
    }
    if (!screenshotFailure.empty())
    {
        std::fprintf(stderr, "gorsedale: %s\n", screenshotFailure.c_str());
        exitCode = 1;
    }
    if (!scriptFailure.empty())
    {
        std::fprintf(stderr, "gorsedale: %s\n", scriptFailure.c_str());
        exitCode = 1;
    }
    return exitCode;
}
