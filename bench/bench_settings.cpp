// Reading the remote settings document into `GameSettings`, which happens at start-up (the
// offline default) and on every settings answer, on the main thread. The document is the shipped
// offline default with the blocks it leaves out added, so every block and nested block of the
// document is read. Target: the whole read of the text under 1 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "backend/JSON.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "records/GameSettings/GameSettingsScriptable.h"

namespace {

using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::GameSettingsScriptable;

// The blocks that the offline default does not carry, as a back end might send them.
constexpr const char* EXTRA_BLOCKS = R"({
  "analyticsSampling": {
    "tarnicMandatoryEvents": ["level_start", "level_end", "item_unlocked", "upgrade_pressed"],
    "samplingLists": [
      {"isWhiteList": true, "providers": ["social"], "events": ["level_end", "upgrade_pressed"]},
      {"isWhiteList": false, "providers": ["game_analytics", "back_end"], "events": ["in_game_rv_offered"]}
    ]
  },
  "firehoseSettings": {"enabled": false, "countToSend": 20, "apiEndPoint": "https://stream.example/events"},
  "forceConnectionSettings": {"showAfterXBoots": 3, "showAfterXSessions": 2, "showAfterXGames": 5, "enabled": false},
  "idfaSettings": {"delayGDPRshow": false, "enabled": true, "showOnBoot": true, "softForceAccept": false},
  "tarnicSettings": {"productCodeForLocaleIOS": "coins_small"},
  "pushNotificationSettings": {"registerForNotifications": true, "bootsRequired": 2},
  "webImageSettings": {"imageCacheTimeout": 604800000},
  "tenjinAttributionSettings": {
    "attributionWindow": 72, "conversionMethod": "revenue",
    "conversionTable": [0.01, 0.05, 0.1, 0.25, 0.5, 1.0, 2.0, 5.0], "averageRVAdRevenue": 0.012
  },
  "gameplaySettings": {
    "prizeBoxSettings": {
      "giveKeyEveryX": 3, "prizeOrder": [0, 1, 0, 2, 1, 0, 3], "cosmeticUnlockOrder": [2, 5, 7],
      "adLocation": "prize_box", "timeBeforeNoThanksAppears": 2000, "enabled": true, "prizeOrderScalar": 1.5
    }
  }
})";

std::unique_ptr<Platform::Application> MakeApp(const std::filesystem::path& root)
{
    Platform::ApplicationConfig config;
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    return std::make_unique<Platform::Application>(std::move(config));
}

// Adds every member of extra that table lacks, and fills nested tables the same way.
void Merge(Dynamic::Table& table, const Dynamic::Table& extra)
{
    for (const auto& [key, value] : extra) {
        Dynamic* held = table.Find(key);
        if (held != nullptr && held->IsTable() && value.IsTable()) {
            Merge(*held->AsTable(), *value.AsTable());
        } else if (held == nullptr) {
            table.Set(key, value);
        }
    }
}

std::optional<std::string> FullDocumentText()
{
    const std::optional<std::string> text =
        Platform::Resources::LoadText(std::string(GameSettingsScriptable::DEFAULT_RESOURCE_PATH));
    if (!text) {
        return std::nullopt;
    }
    Dynamic document = QVServer::JSON::JsonDecode(*text);
    const Dynamic extra = QVServer::JSON::JsonDecode(EXTRA_BLOCKS);
    if (!document.IsTable() || !extra.IsTable()) {
        return std::nullopt;
    }
    Merge(*document.AsTable(), *extra.AsTable());
    return QVServer::JSON::JsonEncode(document);
}

// Runs body with the full document's text inside an application whose data stays in a temporary
// directory.
template<class Body>
void WithFullDocument(benchmark::State& state, Body body)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qv-bench-settings-" + std::to_string(::getpid()));
    {
        const auto app = MakeApp(root);
        const std::optional<std::string> text = FullDocumentText();
        if (text) {
            body(*text);
        } else {
            state.SkipWithError("the default settings document is missing");
        }
    }
    std::filesystem::remove_all(root);
}

// Text to document: the codec's decode and the mapping pass, as an answer or the asset is read.
void BM_SettingsFromText(benchmark::State& state)
{
    WithFullDocument(state, [&state](const std::string& text) {
        for (auto _ : state) {
            const std::shared_ptr<GameSettingsScriptable> asset = GameSettingsScriptable::FromJson(text);
            if (!asset || !asset->gameSettings->gameplaySettings->prizeBoxSettings) {
                state.SkipWithError("the document did not parse whole");
            }
            benchmark::DoNotOptimize(asset);
        }
        state.counters["document_bytes"] = static_cast<double>(text.size());
    });
}

// The mapping pass alone, from a decoded table (the back-end client decodes answers on a worker
// thread; this part runs on the main thread).
void BM_SettingsFromTable(benchmark::State& state)
{
    WithFullDocument(state, [&state](const std::string& text) {
        const Dynamic decoded = QVServer::JSON::JsonDecode(text);
        const auto table = std::make_shared<const Dynamic::Table>(*decoded.AsTable());
        for (auto _ : state) {
            auto settings = std::make_shared<GameSettings>();
            settings->ParseResponse(table, true);
            benchmark::DoNotOptimize(settings);
        }
    });
}

}

BENCHMARK(BM_SettingsFromText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsFromTable)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
