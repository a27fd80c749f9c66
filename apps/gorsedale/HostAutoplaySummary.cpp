/*
 * Turns a run into figures by comparing the game's state after a frame with the state one frame
 * earlier. The constructor connects counters to game and advert events, while AfterFrame samples
 * money, upgrade levels, unlocks, path distance and fuel, adds the differences to running totals
 * and stores the sample for the next call. Lines formats those totals as text. StateHash and
 * TruckPose are static and use none of the totals: the pose text goes into the hash together with
 * the saved buckets, so that two runs can be compared.
 */
#include "apps/gorsedale/HostAutoplaySummary.h"

#include <bit>
#include <charconv>
#include <cstdio>

#include "apps/gorsedale/HostGameWatch.h"
#include "backend/JSON.h"
#include "core/SaveData/BucketEnvelope.h"
#include "core/Zazoruze.h"
#include "game/Customisation/ObjectCustomisationEvents.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Upgrades/ProjectUpgradeManager.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "monetisation/Market/Currencies.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDriver.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Truck/QuaggerVehicle.h"

namespace
{

constexpr const char* PLAY_BUTTON = "PlayButton";
// The position in this list is also the index into the sampled levels and m_upgradeLevels, so the
// three must keep the same order and length.
constexpr const char* UPGRADES[] = {ProjectUpgradeManager::ENGINE_UPGRADE, ProjectUpgradeManager::FUEL_UPGRADE,
                                    ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE};
// The saved buckets that hold the player's progress; the others hold clocks and device facts that
// differ between two runs of the same play.
constexpr const char* PROGRESS_BUCKETS[] = {"BUCKET_GAMEPLAY", "BUCKET_GAMEPLAYSUBMODULE", "BUCKET_BANK",
                                            "BUCKET_OBJECT_CUSTOMISATION"};

// std::to_chars ignores the locale, so the decimal mark is a point on every machine: Fixed(12.345,
// 1) gives "12.3".
std::string Fixed(double value, int digits)
{
    char text[48];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return std::string(text, written.ptr);
}

// One total over the three categories: AfterFrame looks for a rise in it, so it can tell that
// something was unlocked but not in which category.
std::size_t UnlockedCosmetics()
{
    if (!ObjectCustomisationManager::Exist())
    {
        return 0;
    }
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    return manager->GetUnlockedItems(ObjectCustomisationCategory::BODIES).size() +
           manager->GetUnlockedItems(ObjectCustomisationCategory::COLOURS).size() +
           manager->GetUnlockedItems(ObjectCustomisationCategory::ACCESSORIES).size();
}

// Null when there is no game manager, when it has no vehicle, or when the vehicle lacks the
// component. It is looked up afresh on each call and the pointer is not kept between frames.
const QuaggerVehicle* Truck()
{
    const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
    Platform::SceneObject* object = run != nullptr ? run->Vehicle() : nullptr;
    return object != nullptr ? object->GetComponent<QuaggerVehicle>() : nullptr;
}

// A bucket's value table without its clock readings: the time stamp of the last pause is wall-clock
// time, so two runs of one play would never hash alike with it. Unreadable text is hashed as stored.
std::string ProgressText(const std::string& stored)
{
    std::optional<Dynamic> table = QVCore::SaveData::BucketEnvelope::Decode(stored);
    if (!table || table->AsTable() == nullptr)
    {
        return stored;
    }
    table->AsTable()->Remove(QVGameplay::UpgradeManager::WHILE_AWAY_TIME_STAMP);
    // A table that cannot be encoded again falls back to the stored text, so the bucket still
    // counts in the hash.
    return QVServer::JSON::JsonEncode(*table).value_or(stored);
}

// The 64-bit FNV-1a step: exclusive-or first, then multiply, wrapping modulo 2^64. The hash is
// passed by reference, so successive calls continue one running hash and their order matters.
void Fnv(uint64_t& hash, std::string_view bytes)
{
    for (const char c : bytes)
    {
        // Without the cast a byte above 0x7F could be sign-extended, on platforms where char is
        // signed, and would flip the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
}

// Two entries ("Shop", 2) and ("Map", 1) give "Shop x2, Map x1".
std::string Joined(const std::vector<std::pair<std::string, int32_t>>& seen)
{
    std::string text;
    for (const auto& [name, count] : seen)
    {
        text += (text.empty() ? "" : ", ") + name + " x" + std::to_string(count);
    }
    return text.empty() ? "none" : text;
}

}

HostAutoplaySummary::HostAutoplaySummary(Platform::Application& app, std::chrono::steady_clock::time_point processStart)
    : m_app(app), m_processStart(processStart)
{
    // Makes a handler that holds a reference to the member it counts in, so this object has to
    // stay at its address for as long as the events are connected.
    const auto counter = [this](int32_t& count) { return [&count] { ++count; }; };
    m_connections.push_back(GameplayEvents::StageComplete.Connect(counter(m_stagesCompleted)));
    m_connections.push_back(GameplayEvents::LevelComplete.Connect(counter(m_levelsCompleted)));
    m_connections.push_back(GameplayEvents::TruckFlippedEvent.Connect(counter(m_flips)));
    m_connections.push_back(GameplayEvents::RecoveredVehicleEvent.Connect(counter(m_recoveries)));
    m_connections.push_back(GameplayEvents::GameOver.Connect(counter(m_gameOvers)));
    m_connections.push_back(GameplayEvents::FuelRefilled.Connect([this](float) { ++m_refills; }));
    // The event only marks the unlock total as out of date; the purchase itself is counted by
    // AfterFrame when the new total turns out higher.
    m_connections.push_back(ObjectCustomisationEvents::ItemPurchased.Connect(
        [this](const ObjectCustomisationEvents::ItemData&, ObjectCustomisationUnlockType) { m_unlockedStale = true; }));
    m_connections.push_back(GameplayEvents::RestartedGame.Connect([this] {
        // A restart after a game over is a retry of the stage lost.
        if (m_gameOvers > m_restarts)
        {
            // Catches up with the game overs rather than adding one: with 2 game overs and 1
            // restart counted it becomes 2, and a further restart without a new game over changes
            // nothing.
            m_restarts = m_gameOvers;
        }
    }));
    auto& ads = app.Service<Platform::AdMediationSdk>();
    // The handlers keep the bare pointer to the kind, which is fine for the string literals passed
    // below but would dangle for a temporary text.
    const auto shown = [this](const char* kind) {
        return [this, kind](const std::string&) {
            ++m_adverts[kind];
            Log(HostGameWatch::Instance().Frame(), std::string("advert ") + kind);
        };
    };
    m_connections.push_back(ads.InterstitialShown.Connect(shown("interstitial")));
    m_connections.push_back(ads.RewardedVideoShown.Connect(shown("rewarded")));
    // A banner is counted when it loads, and gets no line in the log.
    m_connections.push_back(ads.BannerLoaded.Connect([this](const std::string&, float) { ++m_adverts["banner"]; }));
}

void HostAutoplaySummary::Log(int32_t frame, const std::string& text) const
{
    HostGameWatch::Instance().Log("frame " + std::to_string(frame) + ": " + text);
}

// Meant to be called once after every frame, since each total grows by the difference between two
// successive calls. The first call only records a starting point, so coins, upgrades and unlocks
// present in it are not credited to the run.
void HostAutoplaySummary::AfterFrame(int32_t frame)
{
    const HostGameWatch& watch = HostGameWatch::Instance();
    // Measured once: as soon as the time is set, this whole search is skipped for the rest of the
    // run.
    if (!m_startScreenMilliseconds && watch.TopScreen() == "StartScreen" && watch.TopPopUp() == "none")
    {
        Platform::UiDriver driver(m_app, 0.0);
        Platform::SceneObject* play = driver.FindElement(PLAY_BUTTON);
        const Platform::Selectable* control = play != nullptr ? play->GetComponent<Platform::Selectable>() : nullptr;
        // Being on the start screen is not enough for the button to count as ready: it must be
        // enabled, accept input and have a centre on the screen that the driver can find.
        if (control != nullptr && control->IsActiveAndEnabled() && control->IsInteractable() &&
            driver.ScreenCentre(PLAY_BUTTON))
        {
            m_startScreenMilliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_processStart).count();
            m_startScreenFrame = frame;
        }
    }
    if (m_startedFrom.empty() && QVGameplay::GameProgressManager::Exist())
    {
        // Written on the first frame that has a progress manager and then kept, because the text
        // is no longer empty. The stored level and stage count from 0, so 0 and 0 read "level 1
        // stage 1".
        m_startedFrom = "level " + std::to_string(QVGameplay::GameProgressManager::CurrentLevel() + 1) + " stage " +
                        std::to_string(QVGameplay::GameProgressManager::CurrentStage() + 1);
    }
    const QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Exist() ? QVGameplay::SimpleBank::Instance() : nullptr;
    const QVGameplay::UpgradeManager* upgrades =
        QVGameplay::UpgradeManager::Exist() ? QVGameplay::UpgradeManager::Instance() : nullptr;
    // Offline the bank holds the coins; online the market's account does, from the balance the
    // back-end first reports (the gift of a new account is not earned in play).
    int64_t money = bank != nullptr ? bank->Money() : 0;
    if (QVCore::MarketAccess* market = QVCore::Zazoruze::Market())
    {
        const int64_t account =
            market->GetBalanceForCurrency(std::string(QVMarket::Market::Currencies::CURRENCY_COINS));
        // A balance of 0 is taken as not reported yet. If the first other balance is 500, it
        // becomes the baseline and adds nothing; a later 620 adds 120, and a later 450 adds -50.
        if (!m_accountBaseline && account != 0)
        {
            m_accountBaseline = account;
        }
        money += m_accountBaseline ? account - *m_accountBaseline : 0;
    }
    std::vector<int32_t> levels;
    for (const char* name : UPGRADES)
    {
        // An upgrade reads as level 0 while there is no upgrade manager, so the list has the same
        // length on every frame.
        levels.push_back(upgrades != nullptr ? upgrades->GetLevel(name) : 0);
    }
    // Reading the unlocks parses the saved lists, so they are read again only after an unlock or
    // when the customisation manager comes or goes.
    const bool customisation = ObjectCustomisationManager::Exist();
    if (m_unlockedStale || customisation != m_customisationSeen)
    {
        m_unlockedNow = UnlockedCosmetics();
        m_unlockedStale = false;
        m_customisationSeen = customisation;
    }
    const std::size_t unlocked = m_unlockedNow;
    const QuaggerVehicle* truck = Truck();
    const float pathDistance = truck != nullptr ? truck->DistanceAlongSpline() : 0.0f;
    const FuelSystem* fuelSystem = FuelSystem::Exist() ? FuelSystem::Instance() : nullptr;
    const float fuel = fuelSystem != nullptr ? fuelSystem->Fuel() : 0.0f;
    // A failure offers its rescue in a pop-up; the pop-up comes back over the advert's blocker
    // while the rescue plays, which is the same failure.
    const std::string& popUp = HostGameWatch::Instance().TopPopUp();
    // The rfind with position 0 is a prefix test, so any pop-up whose name begins with
    // "PopUpLastChance" counts.
    const bool failing = popUp == "PopUpOutOfFuel" || popUp.rfind("PopUpLastChance", 0) == 0;
    // Only the step from no pop-up to a failure pop-up counts. The sequence none, PopUpOutOfFuel,
    // blocker, PopUpOutOfFuel is one failure, because the second showing follows the blocker and
    // not "none".
    if (failing && m_lastPopUp == "none")
    {
        ++m_failures;
    }
    m_lastPopUp = popUp;
    // Before the first sample m_upgradeLevels is empty, so the indexing below depends on this
    // check as much as the totals do.
    if (m_sampled)
    {
        // Only the net change of a frame is seen: earning 30 and spending 100 between two samples
        // is booked as 70 spent and nothing earned.
        if (money > m_money)
        {
            m_earned += money - m_money;
        }
        else if (money < m_money)
        {
            m_spent += m_money - money;
            Log(frame, "purchase for " + std::to_string(m_money - money) + " coins");
        }
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            if (levels[i] > m_upgradeLevels[i])
            {
                // A rise of several levels within one frame counts in full: from 2 to 4 adds 2
                // upgrades but writes one log line.
                m_upgradesBought += levels[i] - m_upgradeLevels[i];
                Log(frame, std::string("upgrade ") + UPGRADES[i] + " to level " + std::to_string(levels[i]));
            }
        }
        if (unlocked > m_unlocked)
        {
            // The counts are unsigned, so this subtraction relies on the comparison above; with a
            // smaller new total it would wrap to a huge number.
            m_cosmeticsBought += static_cast<int32_t>(unlocked - m_unlocked);
            Log(frame, "cosmetic unlocked");
        }
        // Forward moves along the path only: a respawn or a new stage moves the truck back.
        if (pathDistance > m_pathDistance && pathDistance - m_pathDistance < 50.0f)
        {
            m_distance += pathDistance - m_pathDistance;
        }
        // A refill raises the level and is passed over, so the total keeps growing across refills
        // instead of being reduced by them.
        if (fuel < m_fuel)
        {
            m_fuelUsed += m_fuel - fuel;
        }
    }
    // The new sample replaces the old one only after all comparisons are done. The levels are
    // moved out here and must not be read afterwards.
    m_sampled = true;
    m_money = money;
    m_upgradeLevels = std::move(levels);
    m_unlocked = unlocked;
    m_pathDistance = pathDistance;
    m_fuel = fuel;
}

std::vector<std::string> HostAutoplaySummary::Lines(double simulatedSeconds, double wallSeconds) const
{
    const HostGameWatch& watch = HostGameWatch::Instance();
    std::string adverts;
    for (const auto& [kind, count] : m_adverts)
    {
        adverts += (adverts.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    }
    int32_t analytics = 0;
    if (const auto* recorder = m_app.FindService<Platform::SdkRecorder>())
    {
        for (const Platform::SdkRecorder::Call& call : recorder->Calls())
        {
            // Any recorded call counts if its SDK name contains "Analytics"; without a recorder
            // the figure stays 0.
            analytics += call.sdk.find("Analytics") != std::string::npos ? 1 : 0;
        }
    }
    // The check avoids a division by zero for a run that took no measurable time; 120 simulated
    // seconds in 4 real ones give "30x".
    const double speedUp = wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0;
    return {
        "started from: " + (m_startedFrom.empty() ? std::string("none") : m_startedFrom),
        "levels completed: " + std::to_string(m_levelsCompleted),
        // A level's last stage ends with LevelComplete, the others with StageComplete.
        "stages completed: " + std::to_string(m_stagesCompleted + m_levelsCompleted),
        "distance driven: " + Fixed(m_distance, 1),
        "fuel used: " + Fixed(m_fuelUsed, 2),
        "flips: " + std::to_string(m_flips),
        // A failure is the truck out of fuel or on its roof, offered a rescue; a retry is a rescue
        // taken (a refill or a recovery) or a new attempt after the game was over.
        "failures: " + std::to_string(m_failures),
        "game overs: " + std::to_string(m_gameOvers),
        "retries: " + std::to_string(m_refills + m_recoveries + m_restarts),
        "coins earned: " + std::to_string(m_earned),
        "coins spent: " + std::to_string(m_spent),
        "upgrades bought: " + std::to_string(m_upgradesBought),
        "cosmetics bought: " + std::to_string(m_cosmeticsBought),
        "adverts shown: " + (adverts.empty() ? std::string("none") : adverts),
        "pop-ups seen: " + Joined(watch.PopUpsSeen()),
        "screens visited: " + Joined(watch.ScreensSeen()),
        "analytics events sent: " + std::to_string(analytics),
        "time scale: " + Fixed(Platform::Time::TimeScale(), 2),
        "start screen interactive: " +
            (m_startScreenMilliseconds
                 ? Fixed(*m_startScreenMilliseconds, 1) + " ms, frame " + std::to_string(m_startScreenFrame)
                 : std::string("never")),
        "simulated time: " + Fixed(simulatedSeconds, 2) + " s",
        "wall time: " + Fixed(wallSeconds, 3) + " s",
        "speed-up: " + Fixed(speedUp, 0) + "x",
    };
}

// Writes the bit pattern of seven floats, three for position and four for rotation, as 8
// hexadecimal digits each, 56 in all; 1.0 becomes 3f800000. Rounded decimals could hide a small
// difference between two runs, and this cannot.
std::string HostAutoplaySummary::TruckPose()
{
    const QuaggerVehicle* truck = Truck();
    if (truck == nullptr)
    {
        return "none";
    }
    const Platform::Transform& transform = truck->Owner().GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    std::string pose;
    for (const float value : {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y, rotation.z})
    {
        char text[16];
        std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(value));
        pose += text;
    }
    return pose;
}

std::string HostAutoplaySummary::StateHash(const Platform::PreferenceStore& store, const std::string& truckPose)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char* bucket : PROGRESS_BUCKETS)
    {
        // The bucket's name and its text each end with a zero byte, so that characters moving from
        // one to the other change the hash: "AB" with "C" does not read like "A" with "BC".
        Fnv(hash, bucket);
        // The length is given because a view made from the bare literal would stop at the zero
        // byte and be empty.
        Fnv(hash, std::string_view("\0", 1));
        Fnv(hash, ProgressText(store.GetString(bucket)));
        Fnv(hash, std::string_view("\0", 1));
    }
    Fnv(hash, truckPose);
    char text[24];
    // Padded with zeros, so the hash is 16 digits long whatever its value.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
