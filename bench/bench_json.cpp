/*
 * Generates three documents, encodes each once with the codec under test, and times decoders and
 * encoders over those kept texts. Benchmarks are registered at run time: three decoders, a paired
 * ratio and three encoders for each document, which reaches them as an extra argument. Text builds
 * the texts on first use, before a timed loop begins, so generation does not enter a figure.
 * Creating and destroying the decoded value or the output happens inside the loops and is part of
 * the cost.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "backend/Dynamic.h"
#include "backend/JSON.h"

// Decode and encode throughput of the back-end codec against RapidJSON's DOM and nlohmann-json on
// the same texts: a remote-settings-sized document, a cache-sized document and a request's
// arguments, all generated from a fixed seed. Every figure counts the bytes of the codec's text of
// the document, so that bytes per second compare like times (the peers write shorter texts:
// no space after commas, raw UTF-8, shortest floats).
namespace {

using QVServer::JSON;

// Small linear congruential generator with a fixed starting state. Each document function makes
// its own, so a document's contents do not depend on which others were built before it.
class Generator {
public:
    std::uint32_t Next()
    {
        // The multiplication wraps modulo 2^64, which is well defined for an unsigned type. The
        // shift below keeps the top 31 bits, because the low bits of such a generator repeat in
        // short cycles; 31 bits also fit a non-negative int.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    // Gives 0 to bound - 1 by remainder, so bound must be above zero. The remainder favours low
    // results by a hair, which does not matter for filler data.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }
    std::string Word(int minLength, int maxLength)
    {
        static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJ0123456789";
        std::string word;
        // Both ends are included: Word(6, 14) draws Below(9), 0 to 8, and gives 6 to 14
        // characters. Word(16, 16) draws Below(1), which is 0, yet still advances the generator.
        const int length = minLength + Below(maxLength - minLength + 1);
        for (int i = 0; i < length; ++i) {
            // sizeof counts the terminating null, so one is taken off to keep it out of the words.
            word.push_back(LETTERS[Below(static_cast<int>(sizeof LETTERS) - 1)]);
        }
        return word;
    }

private:
    std::uint64_t m_state = 0x2545F4914F6CDD1Dull;
};

Dynamic SettingsBlock(Generator& g)
{
    Dynamic block;
    block.Set("enabled", g.Below(2) == 0);
    block.Set("refreshIntervalMs", 540000 + g.Below(60000));
    block.Set("apiEndPoint", "https://api.example.invalid/v2/" + g.Word(6, 14));
    block.Set("sampleRate", static_cast<float>(g.Below(1000)) / 1000.0f);
    // The braces make the sum 64-bit; the value is far above the 32-bit limit of 2147483647, so
    // the codecs have to handle a long integer.
    block.Set("maxCount", std::int64_t{1608473600000} + g.Below(100000));
    // The two escaped bytes are one accented letter in UTF-8, the block's only non-ASCII
    // character. The space after them also ends the hex escape, which would otherwise swallow a
    // following hex digit.
    block.Set("title", "Caf\xC3\xA9 " + g.Word(4, 10));
    Dynamic& weights = block["weights"];
    for (int i = 0; i < 6; ++i) {
        weights.Append(static_cast<float>(g.Below(10000)) / 100.0f);
    }
    // weights is not used past this point, so adding another key to block cannot disturb a
    // reference still in use.
    Dynamic& levels = block["levels"];
    for (int i = 0; i < 4; ++i) {
        Dynamic level;
        level.Set("id", g.Below(500));
        level.Set("name", g.Word(5, 12));
        level.Set("reward", g.Below(10000));
        level.Set("unlocked", g.Below(3) == 0);
        levels.Append(std::move(level));
    }
    return block;
}

Dynamic RemoteSettingsDocument()
{
    Generator g;
    Dynamic document;
    for (int i = 0; i < 100; ++i) {
        document.Set("block" + std::to_string(i) + g.Word(3, 8), SettingsBlock(g));
    }
    return document;
}

Dynamic CacheDocument()
{
    Generator g;
    Dynamic document;
    document.Set("version", "1.1.0.2094");
    Dynamic& objects = document["objects"];
    for (int i = 0; i < 2000; ++i) {
        Dynamic record;
        // The running number makes every id distinct whatever the random tail, so no record
        // replaces another in objects: i = 7 starts with 5f100007.
        const std::string id = "5f" + std::to_string(100000 + i) + g.Word(16, 16);
        record.Set("id", id);
        record.Set("class", g.Below(2) == 0 ? "PlayerRecord" : "LevelOrderRecord");
        record.Set("created_ms", std::int64_t{1608473600000} + g.Below(1000000));
        record.Set("updated_ms", std::int64_t{1608473600000} + g.Below(1000000));
        record.Set("name", g.Word(6, 20));
        record.Set("description", g.Word(60, 160));
        record.Set("score", g.Below(1000000));
        // Eighths are exact in binary, such as 37 / 8 = 4.625, whereas most of the settings'
        // thousandths are not, so the two documents give float printing different work.
        record.Set("ratio", static_cast<float>(g.Below(100)) / 8.0f);
        record.Set("active", g.Below(2) == 0);
        record.Set("parent", nullptr);
        Dynamic& tags = record["tags"];
        for (int t = 0; t < 3; ++t) {
            tags.Append(g.Word(3, 9));
        }
        Dynamic& fields = record["fields"];
        fields.Set("coins", g.Below(100000));
        fields.Set("gems", g.Below(1000));
        fields.Set("level", g.Below(200));
        objects.Set(id, std::move(record));
    }
    return document;
}

Dynamic SmallPayload()
{
    Generator g;
    Dynamic arguments;
    arguments.Set("limit", 1000);
    arguments.Set("sort_by", "new");
    arguments.Set("player_id", g.Word(24, 24));
    arguments.Set("device_time_ms", std::int64_t{1608473600123});
    arguments.Set("game_edition_id", g.Word(12, 12));
    Dynamic& events = arguments["events"];
    events.Append("level_start");
    events.Append(42);
    arguments.Set("order", 7);
    arguments.Set("consented", true);
    return arguments;
}

enum class Doc { Settings, Cache, Small };

const std::string& Text(Doc doc)
{
    // All three texts are built on the first call, whichever document is asked for, and live until
    // the program ends, so callers may keep the reference.
    static const std::string s_settings = *JSON::JsonEncode(RemoteSettingsDocument());
    static const std::string s_cache = *JSON::JsonEncode(CacheDocument());
    static const std::string s_small = *JSON::JsonEncode(SmallPayload());
    switch (doc) {
    case Doc::Settings:
        return s_settings;
    case Doc::Cache:
        return s_cache;
    default:
        return s_small;
    }
}

void DecodeOurs(benchmark::State& state, Doc doc)
{
    const std::string& text = Text(doc);
    for (auto _ : state) {
        Dynamic value = JSON::JsonDecode(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void DecodeRapid(benchmark::State& state, Doc doc)
{
    const std::string& text = Text(doc);
    for (auto _ : state) {
        rapidjson::Document document;
        // The length is passed, so the parser is bounded by it instead of looking for a
        // terminator. Errors come back through a flag, not an exception, hence the test below.
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document);
        if (document.HasParseError()) {
            state.SkipWithError("rapidjson parse error");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void DecodeNlohmann(benchmark::State& state, Doc doc)
{
    const std::string& text = Text(doc);
    for (auto _ : state) {
        // parse throws on malformed text, so there is no error flag to test here.
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Alternates runs of both decoders, so that the drift of a shared machine falls on both alike, and
// reports the median of the ratios of their speeds (ours over RapidJSON's; above 1 is faster).
// Each run decodes about 64 KB of text.
void DecodeRatio(benchmark::State& state, Doc doc)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = Text(doc);
    // A 200-byte text is decoded 327 times per run; a text over 64 KB gives 0 in the division and
    // is raised to one pass.
    const std::size_t repeats = std::max<std::size_t>(1, 65536 / text.size());
    std::vector<double> ratios;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (std::size_t i = 0; i < repeats; ++i) {
            Dynamic value = JSON::JsonDecode(text);
            benchmark::DoNotOptimize(value);
        }
        const Clock::time_point middle = Clock::now();
        for (std::size_t i = 0; i < repeats; ++i) {
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(document);
        }
        const Clock::time_point end = Clock::now();
        // Time of the second run over time of the first: 3 ms for RapidJSON against 2 ms for ours
        // gives 1.5.
        ratios.push_back(std::chrono::duration<double>(end - middle).count() /
                         std::chrono::duration<double>(middle - start).count());
    }
    // Only the middle element has to be in place, so a partial ordering is enough. An even count
    // takes the upper of the two middle values: of 4 ratios, index 2.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters["ours_over_rapidjson"] = ratios[ratios.size() / 2];
}

void EncodeOurs(benchmark::State& state, Doc doc)
{
    // The tree is built before the loop, so only writing it out is timed.
    const Dynamic value = JSON::JsonDecode(Text(doc));
    for (auto _ : state) {
        std::optional<std::string> text = JSON::JsonEncode(value);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text(doc).size()));
}

void EncodeRapid(benchmark::State& state, Doc doc)
{
    rapidjson::Document document;
    document.Parse(Text(doc).data(), Text(doc).size());
    for (auto _ : state) {
        // A new buffer each pass makes RapidJSON pay for its output memory, as the other two
        // encoders do with the strings they return.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text(doc).size()));
}

void EncodeNlohmann(benchmark::State& state, Doc doc)
{
    const nlohmann::json value = nlohmann::json::parse(Text(doc));
    for (auto _ : state) {
        std::string text = value.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text(doc).size()));
}

void RegisterAll()
{
    const struct {
        const char* name;
        Doc doc;
    } docs[] = {{"Settings60K", Doc::Settings}, {"Cache1M", Doc::Cache}, {"Small200B", Doc::Small}};
    for (const auto& d : docs) {
        // Names such as Decode/Cache1M/Ours let a benchmark filter pick by operation, document or
        // library.
        const std::string name = d.name;
        benchmark::RegisterBenchmark(("Decode/" + name + "/Ours").c_str(), DecodeOurs, d.doc);
        benchmark::RegisterBenchmark(("Decode/" + name + "/RapidJSON").c_str(), DecodeRapid, d.doc);
        benchmark::RegisterBenchmark(("Decode/" + name + "/nlohmann").c_str(), DecodeNlohmann, d.doc);
        benchmark::RegisterBenchmark(("Decode/" + name + "/AlternatingRatio").c_str(), DecodeRatio, d.doc);
        benchmark::RegisterBenchmark(("Encode/" + name + "/Ours").c_str(), EncodeOurs, d.doc);
        benchmark::RegisterBenchmark(("Encode/" + name + "/RapidJSON").c_str(), EncodeRapid, d.doc);
        benchmark::RegisterBenchmark(("Encode/" + name + "/nlohmann").c_str(), EncodeNlohmann, d.doc);
    }
}

}

int main(int argc, char** argv)
{
    // Registration has to come before the run, which sees only benchmarks already known.
    // Initialize then removes the flags it understands from argv, so whatever remains is a
    // mistyped or foreign argument and ends the program with 1 before anything is measured.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
