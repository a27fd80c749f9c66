// Save-data costs at the two moments they are paid: writing every bucket (on pause, quit or an
// explicit save) and reading every bucket at start-up. Target: under 1 ms each, the fsync of the
// preference store's flush excluded (that is the device's, not ours; it is reported apart).

#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/SaveData/BucketGameplaySubmodule.h"
#include "game/SaveData/BucketObjectCustomisation.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/PreferenceCodec.h"
#include "platform/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace QVCore::SaveData;

// Pads to two digits, so 7 gives prefix_07 and 12 gives prefix_12, and ids below 100 sort as text
// in number order.
std::string Id(const char* prefix, int i)
{
    return std::string(prefix) + "_" + (i < 10 ? "0" : "") + std::to_string(i);
}

// Contents of a player a few weeks in: every declared key set, per-item values for a full
// cosmetic catalogue and a backlog of stored analytics events.
void FillTypicalContents(SaveDataManager& m)
{
    // Each setter takes a key, a sub-key and the value. One key can hold several values told apart
    // by sub-key, as AGREED does below with terms and privacy.
    m.SetString(BucketDevice::VENDOR_ID, "", "6f1c2d9e-3b4a-4c8d-9e7f-0a1b2c3d4e5f");
    const std::string_view statsInts[] = {
        BucketUseStats::SESSION_COUNT, BucketUseStats::BOOT_COUNT, BucketUseStats::SESSION_COUNT_THIS_VERSION,
        BucketUseStats::BOOT_COUNT_THIS_VERSION, BucketUseStats::TOTAL_NUMBER_OF_PLAYS,
        BucketUseStats::INTERSTITIALS_WATCHED};
    for (std::string_view key : statsInts)
    {
        m.SetInt(key, "", 137);
    }
    // Millisecond times need the 64-bit setter: 1700000000123 is far past the 32-bit limit of
    // 2147483647.
    m.SetLong(BucketUseStats::INSTALL_TIME, "", 1700000000123);
    m.SetLong(BucketUseStats::SESSION_FINISHED_TIME_STAMP, "", 1702000000456);
    m.SetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, "", 86400123);
    m.SetString(BucketUseStats::CURRENT_INSTALL_VERSION, "", "1.1.0.2094");
    m.SetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, "", "1.0.9.1980");
    // Three hundred characters in one value put a bulky text among the many small entries.
    m.SetString(BucketDebug::DEBUGGER_SETTINGS, "", std::string(300, 'd'));
    m.SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 12);
    m.SetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, "", 3);
    m.SetBool(BucketCore::IDFA_HARD_ANSWERED, "", true);
    m.SetBool(BucketCore::IDFA_HARD_ACCEPTED, "", false);
    m.SetInt(BucketAds::ADS_WATCHED, "", 58);
    m.SetLong(BucketAds::FREE_NO_ADS_TIME, "", 1702000000000);
    m.SetInt(BucketAds::CUSTOM_FIREBASE_AD, "", 58);
    m.SetBool(BucketGDPR::AGREED, "terms", true);
    m.SetBool(BucketGDPR::AGREED, "privacy", true);
    m.SetLong(BucketGDPR::TIME_AGREED, "terms", 1700000000123);
    m.SetBool(BucketProducts::UPGRADE_RESTORE_REQUIRED, "", false);
    for (int i = 0; i < 5; ++i)
    {
        m.SetInt(BucketProducts::VIDEO_REWARD_KEY, Id("reward", i), i);
    }
    // Three offers with five values each add 15 entries that share five keys.
    for (std::string_view offer : {"home", "shop", "level_end"})
    {
        m.SetLong(BucketSpecialOffer::LAST_OFFER_TIME, offer, 1702000000000);
        m.SetInt(BucketSpecialOffer::REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN, offer, 40);
        m.SetInt(BucketSpecialOffer::REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN, offer, 90);
        m.SetLong(BucketSpecialOffer::REPEAT_COOLDOWN_LAST_SHOWN_TIME, offer, 1702000000000);
        m.SetInt(BucketSpecialOffer::REPEAT_SHOWN_COUNT, offer, 2);
    }
    m.SetInt(BucketCrossPromotion::CROSSPROMO_BOOT_COUNTER, "", 9);
    m.SetBool(BucketCrossPromotion::CROSSPROMO_BOOT_FIRST, "", false);
    m.SetLong(BucketCrossPromotion::INTERSTITITAL_SHOWN_TIMESTAMP, "", 1702000000000);
    m.SetBool(BucketCrossPromotion::INTERSTITITAL_SHOWN_THIS_SESSION, "", false);
    m.SetBool(BucketCrossPromotion::CROSSPROMO_ADD_FIRST, "", false);
    m.SetInt(BucketCrossPromotion::CROSSPROMO_ADD_COUNTER, "", 4);
    m.SetString(BucketCrossPromotion::PROMOTION_HASH, "", "9b2f6c1e");
    m.SetInt(BucketCrossPromotion::PROMOTION_INDEX, "", 2);
    m.SetInt(BucketCrossPromotion::PROMOTION_DAY, "", 19700);
    m.SetBool(BucketAudio::MUSIC_ENABLED, "", true);
    m.SetBool(BucketAudio::SFX_ENABLED, "", true);
    m.SetInt(BucketRating::RATING_SHOWN, "", 1);
    m.SetBool(BucketHaptic::HAPTIC_ENABLED, "", true);
    m.SetString(BucketClientAB::AB_TEST_GROUP, "", "B");
    // The count has to agree with the loop below, which stores items under sub-keys 0 to 19.
    m.SetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, "", 20);
    for (int i = 0; i < 20; ++i)
    {
        m.SetString(BucketAnalyticsProviderLocalStorage::ITEM_JSON, std::to_string(i),
                    R"({"event":"level_end","ts":1702000000123,"session":137,"params":{"level":12,"stage":3,)"
                    R"("time":87,"distance":1432,"status":"stage_complete"},"user":"6f1c2d9e-3b4a-4c8d-9e7f"})");
    }
    m.SetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, "", true);

    m.SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, "", 1234567890);
    m.SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 12);
    m.SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, "", 3);
    // Whole seconds, unlike the millisecond times above, so the value still fits a 32-bit int.
    m.SetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, "", 1702000000);
    for (std::string_view upgrade : {"engine", "fuel", "offline_earnings"})
    {
        m.SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, upgrade, 17);
        m.SetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, upgrade, true);
        m.SetInt(BucketGameplaySubmodule::UPGRADE_UNAFFORD_COST, upgrade, 2);
        m.SetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COST, upgrade, 1);
        m.SetFloat(BucketGameplaySubmodule::UPGRADE_DECAY, upgrade, 0.85f);
    }
    // The 40 ids are collected once and reused for the lists and choices below, so those refer to
    // the same items that have progress values.
    std::vector<std::string> items;
    for (int i = 0; i < 40; ++i)
    {
        items.push_back(Id("cosmetic", i));
        // back() is the id just added, and the call is over before the next push_back can move the
        // strings. Progress runs from 0 to 97.5.
        m.SetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PROGRESS, items.back(),
                   2.5f * static_cast<float>(i));
    }
    m.SetList(BucketGameplaySubmodule::UNLOCKED_ITEMS, "cosmetics", items);
    m.SetList(BucketGameplaySubmodule::SEEN_COSMETICS, "cosmetics", items);
    // Takes the first five ids, cosmetic_00 to cosmetic_04, so these items are in the unlocked,
    // seen and skipped lists alike.
    m.SetList(BucketGameplaySubmodule::SKIPPED_ITEMS, "cosmetics",
              std::vector<std::string>(items.begin(), items.begin() + 5));
    m.SetString(BucketGameplaySubmodule::CURRENT_COSMETIC, "cosmetics", items[7]);
    m.SetInt(BucketGameplaySubmodule::COSMETIC_UNLOCK_INDEX, "", 14);
    m.SetInt(BucketGameplaySubmodule::DOUBLE_BUTTON_IGNORE_COUNT, "", 3);

    m.SetBool(BucketGameplay::HAS_FLIPPED, "", true);
    for (int i = 0; i < 8; ++i)
    {
        // Themes 00 to 02 are stored as true and 03 to 07 as false, so both values are present.
        m.SetBool(BucketGameplay::WORLD_THEMES, Id("Theme", i), i < 3);
    }
    for (std::string_view sub : {"POS_X", "POS_Y", "POS_Z", "ROT_X", "ROT_Y", "ROT_Z", "FURTHEST_DIST"})
    {
        m.SetFloat(BucketGameplay::GHOST_RECORD, sub, 123.456f);
    }
    m.SetInt(BucketGameplay::TOTAL_STAGE_NUMBER, "", 61);
    m.SetInt(BucketGameplay::LAST_HINT_IDX, "", 2);
    m.SetInt(BucketGameplay::FUEL_LEVEL_AT_EOL, "", 15);
    m.SetInt(BucketGameplay::SCREEN_RESOLUTION_WIDTH, "", 1080);
    m.SetInt(BucketGameplay::SCREEN_RESOLUTION_HEIGHT, "", 2340);
    m.SetFloat(BucketGameplay::TREE_DISTANCE, "", 180.0f);
    for (std::string_view category : {"BODIES", "COLOURS", "ACCESSORIES"})
    {
        // Every category gets the same first twelve ids; the equipped one, cosmetic_03, is among
        // them, so the two lists agree.
        m.SetList(BucketObjectCustomisation::OBJECT_CUSTOMISATION_UNLOCKED_ITEMS, category,
                  std::vector<std::string>(items.begin(), items.begin() + 12));
        // A braced list gives template deduction nothing to work from, hence the element type
        // spelled out.
        m.SetList<std::string>(BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS, category, {items[3]});
    }
}

// An application on a fresh data directory whose manager holds every bucket with typical contents.
class SaveDataBench
{
public:
    // The order matters: the application must exist before a scene object is created, the manager
    // gets its interface before it takes values, and the final Save puts the buckets in the store,
    // where the start-up, flush and size code reads them back.
    SaveDataBench()
        : m_dataDir(std::filesystem::temp_directory_path() / ("qv-bench-savedata-" + std::to_string(::getpid()))),
          m_app(Platform::ApplicationConfig{.dataDir = m_dataDir})
    {
        m_interface = Platform::SceneObject::Create("SaveData")->AddComponent<ProjectSaveDataInterface>();
        m_manager.Initialise(m_interface);
        FillTypicalContents(m_manager);
        m_manager.Save();
    }
    ~SaveDataBench()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    // Puts the same small entry in every bucket ahead of a write. Key and value are fixed, so the
    // contents do not grow with the number of iterations.
    void MarkEveryBucketChanged()
    {
        for (const auto& bucket : m_manager.Buckets())
        {
            bucket->SetValue("bench_marker", Dynamic(1));
        }
    }

    // Declared ahead of the application because members are initialised in this order and the
    // application's configuration takes the path. The manager comes last, so it is destroyed
    // before the application.
    std::filesystem::path m_dataDir;
    Platform::Application m_app;
    // Kept so that the start-up benchmark can initialise further managers on the same interface.
    ProjectSaveDataInterface* m_interface = nullptr;
    SaveDataManager m_manager;
};

// Adds up the text of each bucket as the store holds it. Keys and the store's own file encoding
// are not counted, so the file on disk can differ in size.
std::int64_t StoredBytes(SaveDataBench& bench)
{
    const Platform::PreferenceStore& store = bench.m_app.Service<Platform::PreferenceStore>();
    std::int64_t bytes = 0;
    for (const auto& bucket : bench.m_manager.Buckets())
    {
        bytes += static_cast<std::int64_t>(store.GetString(bucket->GetBucketKey()).size());
    }
    return bytes;
}

void BM_WriteAllBuckets(benchmark::State& state)
{
    SaveDataBench bench;
    for (auto _ : state)
    {
        // Marking is inside the timed loop, so one SetValue per bucket is part of the figure.
        // Without it, passes after the first would run on unchanged buckets.
        bench.MarkEveryBucketChanged();
        bench.m_manager.SaveToDisk();
    }
    // The counters are taken after the loop, so the stored size includes the marker entries.
    state.counters["buckets"] = static_cast<double>(bench.m_manager.Buckets().size());
    state.counters["storedBytes"] = static_cast<double>(StoredBytes(bench));
}
BENCHMARK(BM_WriteAllBuckets)->Unit(benchmark::kMicrosecond);

// The full Save: the write above, then the store's atomic file replacement with its two fsyncs.
void BM_SaveAllBucketsWithFsync(benchmark::State& state)
{
    // Differs from BM_WriteAllBuckets in calling Save instead of SaveToDisk, so subtracting that
    // figure leaves roughly the cost of the flush with its syncs.
    SaveDataBench bench;
    for (auto _ : state)
    {
        bench.MarkEveryBucketChanged();
        bench.m_manager.Save();
    }
}
BENCHMARK(BM_SaveAllBucketsWithFsync)->Unit(benchmark::kMicrosecond);

// The store always syncs, so the flush without fsync is measured beside it: the store's encoding of
// the same entries and a plain unsynced file write of those bytes.
void BM_FlushWithoutFsync(benchmark::State& state)
{
    SaveDataBench bench;
    const Platform::PreferenceStore& store = bench.m_app.Service<Platform::PreferenceStore>();
    Platform::PreferenceMap entries;
    // The entries are copied before the loop, so gathering them is not timed. Only bucket texts
    // are taken; anything else in the store is left out of the figure.
    for (const auto& bucket : bench.m_manager.Buckets())
    {
        entries.emplace(std::string(bucket->GetBucketKey()), store.GetString(bucket->GetBucketKey()));
    }
    // Lies in the bench's data directory, so the destructor removes it with the rest.
    const std::filesystem::path file = bench.m_dataDir / "unsynced.dat";
    for (auto _ : state)
    {
        const std::optional<std::vector<std::uint8_t>> bytes = Platform::PreferenceCodec::Encode(entries);
        // Truncation makes every pass write the whole file in place, with no temporary file,
        // rename or sync.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Closing hands the stream's buffered bytes to the operating system within the timing, and
        // lets good() below reflect a failure of that last write too.
        out.close();
        benchmark::DoNotOptimize(out.good());
    }
}
BENCHMARK(BM_FlushWithoutFsync)->Unit(benchmark::kMicrosecond);

// Start-up: Initialise on a store holding every bucket (create, register, decode all).
void BM_InitialiseAllBuckets(benchmark::State& state)
{
    // The constructor has already saved the typical contents, so each pass loads filled buckets
    // instead of defaults.
    SaveDataBench bench;
    for (auto _ : state)
    {
        // A new manager each pass repeats the work from nothing; its destruction falls inside the
        // timing too.
        SaveDataManager manager;
        manager.Initialise(bench.m_interface);
        // Reads one stored value, 1 in the typical contents and 0 if it were missing, so the
        // loaded state is actually used.
        benchmark::DoNotOptimize(manager.GetInt(BucketRating::RATING_SHOWN, "", 0));
    }
}
BENCHMARK(BM_InitialiseAllBuckets)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
