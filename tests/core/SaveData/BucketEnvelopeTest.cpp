/*
 * Checks the text under which a bucket is stored: a JSON envelope whose data member is the Base64
 * form of the gzipped value table. Written text is taken apart with decoders local to these tests,
 * while older and broken texts are put straight into the store before the manager starts and reads
 * them. A broken text must load as an empty bucket, be logged, be copied to a second key ending in
 * "_damaged", and stay in place until a value of that bucket is written. A table that cannot be
 * encoded must leave the earlier text standing.
 */
#include "core/SaveData/BucketEnvelope.h"
#include "core/Debugging/PlatformLog.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Utils/Base64.h"
#include "core/Utils/GZip.h"
#include "core/Utils/JsonSerializer.h"

#include "SaveDataFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace QVCore::SaveData;
using QVCore::Utils::Base64;
using QVCore::Utils::GZip;
using QVCore::Utils::JsonSerializer;
using SaveDataTest::SaveDataFixture;

// Independent of the framework's helpers, so that a fault shared by its encoder and decoder
// still shows.
std::optional<std::string> DecodeBase64ByHand(const std::string& text)
{
    // A character's position in this string is its six-bit value, so the order must not change.
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j)
        {
            const char c = text[i + j];
            std::size_t value = 0;
            if (c == '=')
            {
                ++padding;
            }
            else if ((value = ALPHABET.find(c)) == std::string::npos || padding > 0)
            {
                return std::nullopt;
            }
            // Four characters of six bits fill the 24 bits of a group, and a padding sign adds six
            // zero bits. "TWE=" gives 0x4D6100, and its single padding sign drops the last byte,
            // leaving the two bytes of "Ma".
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<char>(group >> 16));
        if (padding < 2)
        {
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
        }
        if (padding < 1)
        {
            out.push_back(static_cast<char>(group & 0xFF));
        }
    }
    return out;
}

std::optional<std::string> GunzipByHand(const std::string& bytes)
{
    // Zeroed allocator fields make zlib use its own default allocation.
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer, so bare deflate or
    // zlib data is rejected.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    {
        return std::nullopt;
    }
    // The zlib field may be declared without const; inflate reads the input but does not modify
    // it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[4096];
    int result = Z_OK;
    // Z_OK means there was progress and more may follow. The loop ends with Z_STREAM_END on a
    // complete stream, or with an error code when the data is bad or runs out early, so truncated
    // input cannot loop forever.
    while (result == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - stream.avail_out);
    }
    inflateEnd(&stream);
    // Output gathered before an error is discarded; only a stream that reached its end counts.
    return result == Z_STREAM_END ? std::optional<std::string>(out) : std::nullopt;
}

// The spaces after the commas belong to the expected format, as the stored text is compared
// character by character. The data is inserted without escaping, so it must not contain quotes or
// backslashes.
std::string Envelope(const std::string& data)
{
    return R"({"version":"1.1.0.2094", "compressed":true, "data":")" + data + "\"}";
}

// Takes the platform log's lines for the life of the object.
class PlatformLogCapture
{
public:
    PlatformLogCapture()
    {
        m_previous =
            QVCore::Debugging::SetPlatformLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    // Puts back the sink that was active before. Otherwise the log would go on calling a lambda
    // that points to a destroyed object.
    ~PlatformLogCapture() { QVCore::Debugging::SetPlatformLogSink(std::move(m_previous)); }
    // The sink holds this object's address, so a copy would not receive any lines, and its
    // destructor would interfere with the sink a second time.
    PlatformLogCapture(const PlatformLogCapture&) = delete;
    PlatformLogCapture& operator=(const PlatformLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    QVCore::Debugging::PlatformLogSink m_previous;
    std::vector<std::string> m_lines;
};

class BucketEnvelopeTest : public SaveDataFixture
{
};

TEST_F(BucketEnvelopeTest, StoredTextIsExactlyTheEnvelopeOfTheValueTable)
{
    Initialise();
    Manager().SetInt(BucketUseStats::BOOT_COUNT, "", 3);
    Manager().SetString(BucketUseStats::CURRENT_INSTALL_VERSION, "", "1.1.0.2094");
    Manager().SaveToDisk();

    const std::string text = Store().GetString(BucketUseStats::BUCKET_KEY);
    const std::string prefix = R"({"version":"1.1.0.2094", "compressed":true, "data":")";
    // The prefix is compared first and stops the test on a mismatch, so a wrong header is reported
    // before any decoding is tried.
    ASSERT_EQ(text.substr(0, prefix.size()), prefix);
    ASSERT_EQ(text.back(), '}');

    const Dynamic envelope = JsonSerializer::JsonDecode(text);
    ASSERT_TRUE(envelope.IsTable());
    ASSERT_EQ(envelope.Size(), 3u);
    const std::string data = std::string(envelope["data"].AsString());
    // Rebuilding the whole text from its data member shows that nothing else stands before,
    // between or after the three members.
    EXPECT_EQ(text, Envelope(data));
    // Some Base64 encoders wrap long lines; this one has to produce a single line.
    EXPECT_EQ(data.find_first_of("\r\n"), std::string::npos);

    const std::optional<std::string> gzip = DecodeBase64ByHand(data);
    ASSERT_TRUE(gzip);
    ASSERT_GE(gzip->size(), 2u);
    // 0x1F and 0x8B are the two bytes that open every gzip stream.
    EXPECT_EQ(static_cast<unsigned char>((*gzip)[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>((*gzip)[1]), 0x8B);
    const std::optional<std::string> json = GunzipByHand(*gzip);
    ASSERT_TRUE(json);
    // Compared as text, so member order, the space after the comma and the unquoted number all
    // count.
    EXPECT_EQ(*json, R"({"stats_boot_count":3, "current_install_version":"1.1.0.2094"})");
    // The number must come back as a 32-bit integer, not as a wider or floating type.
    EXPECT_TRUE(JsonSerializer::JsonDecode(*json)["stats_boot_count"].IsInt32());
}

// Texts that an older or a damaged build may have left under a bucket key.
struct StoredTextCase
{
    // Also used as the suffix of the generated test name, so it has to be unique and keep to
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the struct's raw bytes.
void PrintTo(const StoredTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadableBucketTest : public BucketEnvelopeTest, public ::testing::WithParamInterface<StoredTextCase>
{
};

TEST_P(UnreadableBucketTest, StartsEmptyWhileTheOthersLoadAndTheNextWriteRepairsIt)
{
    Initialise();
    Manager().SetInt(BucketUseStats::BOOT_COUNT, "", 3);
    Manager().Save();
    // The bad text goes in after the manager has saved, so it is not overwritten by that save and
    // sits beside a healthy bucket.
    Store().SetString(BucketRating::BUCKET_KEY, GetParam().text);
    Store().Save();

    Restart();
    EXPECT_EQ(Manager().GetInt(BucketRating::RATING_SHOWN, "", -1), -1);
    EXPECT_EQ(Manager().GetBucketForKey(BucketRating::RATING_SHOWN)->Data().Size(), 0u);
    EXPECT_EQ(Manager().GetInt(BucketUseStats::BOOT_COUNT, "", -1), 3);
    Manager().SaveToDisk();
    // Loading bad text does not mark the bucket as changed, so a save without a new value leaves
    // the text untouched.
    EXPECT_EQ(Store().GetString(BucketRating::BUCKET_KEY), GetParam().text);

    Manager().SetInt(BucketRating::RATING_SHOWN, "", 1);
    Manager().SaveToDisk();
    const std::optional<Dynamic> repaired = BucketEnvelope::Decode(Store().GetString(BucketRating::BUCKET_KEY));
    ASSERT_TRUE(repaired);
    EXPECT_EQ((*repaired)["RATING_SHOWN"], Dynamic(1));
    SaveAndRestart();
    EXPECT_EQ(Manager().GetInt(BucketRating::RATING_SHOWN, "", -1), 1);
}

TEST_P(UnreadableBucketTest, KeepsTheDamagedTextAsideBesideTheEnvelopeAndLogsIt)
{
    const std::string damagedKey = std::string(BucketRating::BUCKET_KEY) + "_damaged";
    Store().SetString(BucketRating::BUCKET_KEY, GetParam().text);
    // The capture must start before Initialise, because the damage is found and logged while the
    // buckets load.
    PlatformLogCapture log;

    Initialise();
    EXPECT_EQ(Manager().GetBucketForKey(BucketRating::RATING_SHOWN)->GetDamagedKey(), damagedKey);
    EXPECT_EQ(Store().GetString(damagedKey), GetParam().text);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(BucketRating::BUCKET_KEY), std::string::npos);
    EXPECT_NE(log.Lines()[0].find(damagedKey), std::string::npos);
    // The log line names the two keys but must not repeat the stored contents.
    EXPECT_EQ(log.Lines()[0].find(GetParam().text), std::string::npos);

    // The next write replaces the bucket's text with a plain envelope; the copy outlives it.
    Manager().SetInt(BucketRating::RATING_SHOWN, "", 1);
    SaveAndRestart();
    EXPECT_EQ(Store().GetString(damagedKey), GetParam().text);
    const Dynamic envelope = JsonSerializer::JsonDecode(Store().GetString(BucketRating::BUCKET_KEY));
    ASSERT_TRUE(envelope.IsTable());
    EXPECT_EQ(envelope.Size(), 3u);
    EXPECT_EQ(Manager().GetInt(BucketRating::RATING_SHOWN, "", -1), 1);
    // After the repair the restart reads a proper envelope, so no second line is logged.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The cases break one stage after another: the outer JSON, the types of its members, Base64, gzip,
// then the inner JSON. The compressed member must be a real boolean, so both "true" as text and
// the number 1 are unreadable, even with a usable value beside it. A gzip header takes at least 10
// bytes, so cutting at 12 leaves at most two bytes after it.
INSTANTIATE_TEST_SUITE_P(
    Forms, UnreadableBucketTest,
    ::testing::Values(
        StoredTextCase{"NotJson", "RATING_SHOWN=1"}, StoredTextCase{"TruncatedJson", R"({"RATING_SHOWN":1)"},
        StoredTextCase{"NotAnObject", "[1, 2]"},
        StoredTextCase{"CompressedNotBool", R"({"version":"1", "compressed":"true", "data":""})"},
        StoredTextCase{"CompressedNumber", R"({"compressed":1, "RATING_SHOWN":1})"},
        StoredTextCase{"DataMissing", R"({"version":"1", "compressed":true})"},
        StoredTextCase{"DataNotText", R"({"version":"1", "compressed":true, "data":5})"},
        StoredTextCase{"BadBase64", Envelope("H4sI*not*base64")},
        StoredTextCase{"BadGzip", Envelope(Base64::Encode("plain bytes, no gzip header"))},
        StoredTextCase{"TruncatedGzip", Envelope(Base64::Encode(GZip::Compress(R"({"RATING_SHOWN":1})").substr(0, 12)))},
        StoredTextCase{"InnerNotJson", Envelope(Base64::Encode(GZip::Compress("RATING_SHOWN")))},
        StoredTextCase{"InnerNotAnObject", Envelope(Base64::Encode(GZip::Compress("[1]")))}),
    [](const ::testing::TestParamInfo<StoredTextCase>& info) { return std::string(info.param.name); });

TEST_F(BucketEnvelopeTest, OnlyANewDamageReplacesTheKeptText)
{
    const std::string damagedKey = std::string(BucketRating::BUCKET_KEY) + "_damaged";
    Store().SetString(BucketRating::BUCKET_KEY, "first damage");
    Store().Save();
    PlatformLogCapture log;

    // Found again before the bucket was ever written: already kept, nothing more to log.
    Initialise();
    // Writes the copy made during loading to the store before the restart. The second start then
    // finds the same bad text with an identical copy beside it.
    Store().Save();
    Restart();
    EXPECT_EQ(Store().GetString(damagedKey), "first damage");
    EXPECT_EQ(log.Lines().size(), 1u);

    // Readable or empty texts leave the copy alone.
    Manager().SetInt(BucketRating::RATING_SHOWN, "", 1);
    SaveAndRestart();
    // Without its key the bucket's text reads as empty, which means an empty bucket and not
    // damage.
    Store().DeleteKey(BucketRating::BUCKET_KEY);
    Store().Save();
    Restart();
    EXPECT_EQ(Store().GetString(damagedKey), "first damage");
    EXPECT_EQ(log.Lines().size(), 1u);

    Store().SetString(BucketRating::BUCKET_KEY, "second damage");
    Store().Save();
    Restart();
    // There is one copy per bucket, so a different damaged text takes the place of the first and
    // is logged anew.
    EXPECT_EQ(Store().GetString(damagedKey), "second damage");
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(Store().HasKey(std::string(BucketUseStats::BUCKET_KEY) + "_damaged"));
}

TEST_F(BucketEnvelopeTest, OlderFormsAreReadAsTheirDecodedObject)
{
    struct Case
    {
        const char* name;
        std::string text;
        // The keys expected in the loaded table. In an uncompressed envelope the whole object is
        // the table, so version and compressed count as values too and its size is 3.
        std::vector<std::string> members;
    };
    const std::vector<Case> cases = {
        {"uncompressed envelope", R"({"version":"1.0", "compressed":false, "RATING_SHOWN":1})",
         {"version", "compressed", "RATING_SHOWN"}},
        {"plain object", R"({"RATING_SHOWN":1})", {"RATING_SHOWN"}},
        {"gzip text with byte-order mark",
         Envelope(Base64::Encode(GZip::Compress("\xEF\xBB\xBF{\"RATING_SHOWN\":1}"))), {"RATING_SHOWN"}},
    };
    for (const Case& c : cases)
    {
        Store().SetString(BucketRating::BUCKET_KEY, c.text);
        Initialise();
        const BucketBase* rating = Manager().GetBucketForKey(BucketRating::RATING_SHOWN);
        EXPECT_EQ(Manager().GetInt(BucketRating::RATING_SHOWN, "", -1), 1) << c.name;
        EXPECT_EQ(rating->Data().Size(), c.members.size()) << c.name;
        for (const std::string& member : c.members)
        {
            EXPECT_TRUE(rating->Data().Contains(member)) << c.name << ": " << member;
        }
        // Reading an older form does not mark the bucket for saving, so the old text stays until a
        // value changes.
        EXPECT_FALSE(rating->NeedsSaveToDisk()) << c.name;
    }
}

TEST(BucketEnvelopeCodecTest, EncodeAndDecodeAreInverse)
{
    Dynamic table = Dynamic::MakeTable();
    table.Set("int", 1);
    // This is 2^53 + 1, the first whole number a double cannot hold. Kept as text, it must return
    // digit for digit.
    table.Set("long", "9007199254740993");
    // 0.25 is exact in binary, so the comparison of the two tables needs no tolerance.
    table.Set("float", 0.25f);
    table.Set("null", nullptr);
    table.Set("text", "\xF0\x9F\x9A\x9A truck");
    const std::optional<std::string> text = BucketEnvelope::Encode(table);
    ASSERT_TRUE(text);
    const std::optional<Dynamic> decoded = BucketEnvelope::Decode(*text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, table);

    // Empty text succeeds with an empty table, whereas unreadable text gives no result at all;
    // that difference keeps a new bucket from being treated as damaged.
    const std::optional<Dynamic> empty = BucketEnvelope::Decode("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsTable());
    EXPECT_EQ(empty->Size(), 0u);
}

TEST_F(BucketEnvelopeTest, ATableTooDeepToEncodeKeepsThePreviousStoredText)
{
    Initialise();
    Manager().SetInt(BucketRating::RATING_SHOWN, "", 1);
    Manager().SaveToDisk();
    const std::string previous = Store().GetString(BucketRating::BUCKET_KEY);

    Dynamic deep = Dynamic::MakeTable();
    Dynamic* level = &deep;
    for (int i = 0; i < 600; ++i)
    {
        // Set returns a reference to the value just stored, so each turn descends into the new
        // table and nests the next one inside it, 600 levels in all.
        level = &level->Set("n", Dynamic::MakeTable());
    }
    EXPECT_FALSE(BucketEnvelope::EncodeEnvelope(deep));
    EXPECT_FALSE(BucketEnvelope::Encode(deep));

    BucketBase* rating = Manager().GetBucketForKey(BucketRating::RATING_SHOWN);
    rating->SetValue("deep", std::move(deep));
    Manager().SaveToDisk();
    EXPECT_EQ(Store().GetString(BucketRating::BUCKET_KEY), previous);
    // The failed attempt still clears the pending mark, so the same table does not stay queued for
    // saving.
    EXPECT_FALSE(rating->NeedsSaveToDisk());
}

}
