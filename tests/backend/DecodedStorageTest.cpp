#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/Dynamic.h"
#include "backend/DynamicPrinting.h"
#include "backend/JSON.h"

// A decoded document keeps its texts, tables and lists in storage shared by the whole tree. These
// tests take parts out of documents, let the documents go and use the parts; run under the
// address sanitizer they also prove that every shared chunk is freed exactly once.
namespace {

using QVServer::JSON;

std::string LongText(int i)
{
    return "a text long enough to live outside its value #" + std::to_string(i);
}

// A document of n records, each with long and short texts, a list and a nested table.
std::string Document(int n)
{
    std::string text = "{";
    for (int i = 0; i < n; ++i) {
        text += "\"record-with-a-long-key-" + std::to_string(i) + "\":{\"name\":\"" + LongText(i) +
                "\", \"short\":\"s" + std::to_string(i) + "\", \"items\":[1, \"" + LongText(-i) +
                "\", {\"deep\":\"" + LongText(i * 7) + "\"}], \"n\":" + std::to_string(i) + "},";
    }
    text += "}";
    return text;
}

void ExpectRecord(const Dynamic& record, int i)
{
    EXPECT_EQ(record["name"].AsString(), LongText(i));
    EXPECT_EQ(record["short"].AsString(), "s" + std::to_string(i));
    EXPECT_EQ(record["items"][1].AsString(), LongText(-i));
    EXPECT_EQ(record["items"][2]["deep"].AsString(), LongText(i * 7));
    EXPECT_EQ(record["n"].AsInt32(-1), i);
}

TEST(DecodedStorageTest, PartsTakenOutOutliveTheirDocument)
{
    std::vector<Dynamic> records;
    Dynamic text;
    Dynamic deep;
    Dynamic copied;
    {
        Dynamic document = JSON::JsonDecode(Document(300));
        ASSERT_EQ(document.Size(), 300u);
        for (int i = 0; i < 300; i += 3) {
            records.push_back(std::move(*document.Find("record-with-a-long-key-" + std::to_string(i))));
        }
        text = std::move(document["record-with-a-long-key-1"]["name"]);
        deep = std::move(*document["record-with-a-long-key-2"]["items"].At(2));
        copied = document["record-with-a-long-key-4"];
    }
    for (std::size_t k = 0; k < records.size(); ++k) {
        ExpectRecord(records[k], static_cast<int>(k) * 3);
    }
    EXPECT_EQ(text.AsString(), LongText(1));
    EXPECT_EQ(deep["deep"].AsString(), LongText(14));
    ExpectRecord(copied, 4);
}

TEST(DecodedStorageTest, DecodedContainersStayFullyWritable)
{
    Dynamic document = JSON::JsonDecode(Document(3));
    Dynamic& record = document["record-with-a-long-key-0"];
    // Growing a decoded table past its exact size and past the size that needs an index.
    for (int i = 0; i < 40; ++i) {
        record.Set("added-member-with-a-long-name-" + std::to_string(i), LongText(i));
    }
    EXPECT_TRUE(record.Remove("short"));
    EXPECT_FALSE(record.Contains("short"));
    record.Set("name", "replaced");
    Dynamic& items = record["items"];
    items.Append(LongText(99));
    items.At(0)->Set("x", 1);
    ASSERT_EQ(record.Size(), 43u);
    EXPECT_EQ(record["name"].AsString(), "replaced");
    EXPECT_EQ(record["added-member-with-a-long-name-39"].AsString(), LongText(39));
    EXPECT_EQ(items.Size(), 4u);
    EXPECT_EQ(items[3].AsString(), LongText(99));
    EXPECT_EQ(items[0]["x"], Dynamic(1));
    EXPECT_EQ(items[1].AsString(), LongText(0));

    // Whatever was built from the decoded parts encodes and decodes back to itself.
    const std::optional<std::string> text = JSON::JsonEncode(document);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(JSON::JsonDecode(*text), document);

    // Replacing the whole document drops every decoded part.
    document = JSON::JsonDecode(Document(1));
    ExpectRecord(document["record-with-a-long-key-0"], 0);
}

TEST(DecodedStorageTest, PartsOfOneDocumentMayBeDroppedOnManyThreads)
{
    constexpr int THREADS = 8;
    constexpr int RECORDS = 400;
    for (int round = 0; round < 5; ++round) {
        Dynamic document;
        std::thread decoder([&] { document = JSON::JsonDecode(Document(RECORDS)); });
        decoder.join();
        ASSERT_EQ(document.Size(), static_cast<std::size_t>(RECORDS));
        std::vector<std::vector<Dynamic>> shares(THREADS);
        int i = 0;
        for (auto& [key, value] : *document.AsTable()) {
            shares[static_cast<std::size_t>(i++ % THREADS)].push_back(std::move(value));
        }
        document = Dynamic();
        std::vector<std::thread> droppers;
        for (int t = 0; t < THREADS; ++t) {
            droppers.emplace_back([&shares, t] {
                int checked = 0;
                for (const Dynamic& record : shares[static_cast<std::size_t>(t)]) {
                    checked += record["items"][2]["deep"].AsString().empty() ? 0 : 1;
                }
                EXPECT_EQ(checked, static_cast<int>(shares[static_cast<std::size_t>(t)].size()));
                shares[static_cast<std::size_t>(t)].clear();
            });
        }
        for (std::thread& dropper : droppers) {
            dropper.join();
        }
    }
}

// Texts up to the length held inside a value and just past it, read from the very end of the
// input, from the middle and through the escape path.
TEST(DecodedStorageTest, TextsOfEveryLengthNearTheInlineLimitReadBackExactly)
{
    for (std::size_t length = 0; length <= Dynamic::SHORT_TEXT + 3; ++length) {
        const std::string text(length, 'x');
        const std::string escaped = length == 0 ? "" : "\\u0078" + text.substr(1);
        const struct {
            std::string json;
            Dynamic expected;
        } cases[] = {
            {'"' + text + '"', Dynamic(text)},
            {"[\"" + text + "\", 1, 2, 3, 4, 5, 6, 7, 8, 9]", Dynamic::List{text, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
            {"{\"" + text + "\":\"" + escaped + "\"}", [&] {
                 Dynamic table = Dynamic::MakeTable();
                 table.Set(text, text);
                 return table;
             }()},
        };
        for (const auto& c : cases) {
            // An exact-size copy, so that reading past the end of the input would be caught.
            const std::string input = c.json;
            const std::unique_ptr<char[]> exact(new char[input.size()]);
            std::copy(input.begin(), input.end(), exact.get());
            bool success = false;
            EXPECT_EQ(JSON::JsonDecode(std::string_view(exact.get(), input.size()), success), c.expected) << input;
            EXPECT_TRUE(success) << input;
        }
    }
}

}
