/*
 * Holds the backend's wire helpers to the client's conventions, in both directions. The escaping
 * cases come first, since query reading relies on the same rules; next come the two JSON envelopes
 * of an answer, and last whole requests put together from method, path, query and body. Results
 * are judged through the public functions alone: a malformed text shows as an empty optional, a
 * malformed request as a WireParse without a request but with an error. The tests share no state.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/WireFormat.h"
#include "backend/JSON.h"

namespace
{

using namespace GorsedaleBackend;

TEST(WireFormatTest, QueryComponentsReadBackAsTheClientEscapedThem)
{
    struct Case
    {
        const char* text;
        std::optional<std::string> unescaped;
    };
    // An empty text is valid and gives an empty string, while a cut or non-hex escape gives no
    // value at all. A plus reads as a space, so a literal plus has to arrive as %2b; hex digits
    // count in either case.
    const std::vector<Case> cases = {
        {"x+y", "x y"},         {"%7b%22a%22%3a+1%7d", "{\"a\": 1}"},
        {"%7B%7D", "{}"},       {"a%2bb", "a+b"},
        {"%c3%a9", "\xc3\xa9"}, {"", ""},
        {"%", std::nullopt},    {"%4", std::nullopt},
        {"%zz", std::nullopt},  {"ab%g1", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnescapeQueryComponent(c.text), c.unescaped);
    }

    // The client's form of a request_data with the text "x y": braces, quotes and the space as it
    // sends them, and back.
    const std::string requestData = "{\"args\": {\"a\": \"x y\"}}";
    const std::string escaped = EscapeQueryComponent(requestData);
    // rfind with position 0 can match only at the start, so this is a prefix test. It also pins
    // lower-case hex digits.
    EXPECT_EQ(escaped.rfind("%7b%22args%22", 0), 0u) << escaped;
    EXPECT_NE(escaped.find("x+y"), std::string::npos) << escaped;
    EXPECT_EQ(UnescapeQueryComponent(escaped), requestData);
}

TEST(WireFormatTest, AQueryIsReadEntryByEntry)
{
    // Five non-empty entries give four keys: the gap in "&&" adds nothing, the second "a" replaces
    // the first, and "c" without an equals sign still becomes a string.
    const std::optional<Dynamic> query = ParseQuery("a=1&&b=&c&a=2&d=x+y");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->Size(), 4u);
    EXPECT_EQ((*query)["a"].AsString(), "2");
    EXPECT_EQ((*query)["b"].AsString(), "");
    EXPECT_TRUE((*query)["c"].IsString());
    EXPECT_EQ((*query)["d"].AsString(), "x y");
    // One bad escape, in a value or in a name, fails the whole query instead of dropping that
    // entry.
    EXPECT_FALSE(ParseQuery("a=%2"));
    EXPECT_FALSE(ParseQuery("%=1"));
}

TEST(WireFormatTest, AnswersCarryBothEnvelopes)
{
    Dynamic resources = Dynamic::MakeTable();
    resources.Set("order", Dynamic::MakeList());
    // The outer "response" is a string that itself holds JSON, hence the second decode below. The
    // time exceeds 32 bits and is read with AsInt64.
    const Dynamic outer = QVServer::JSON::JsonDecode(SuccessBody(203, resources, 1800000000123));
    EXPECT_EQ(outer["status"].AsInt32(), 203);
    EXPECT_FALSE(outer.Contains("message"));
    const Dynamic inner = QVServer::JSON::JsonDecode(outer["response"].AsString());
    EXPECT_EQ(inner["status"]["code"].AsInt32(), 203);
    EXPECT_TRUE(inner["status"]["message"].IsString());
    EXPECT_EQ(inner["time"].AsInt64(), 1800000000123);
    EXPECT_EQ(inner["resources"], resources);

    const Dynamic error = QVServer::JSON::JsonDecode(ErrorBody(401, "Bad signature"));
    EXPECT_EQ(error["status"].AsInt32(), 401);
    EXPECT_EQ(error["message"].AsString(), "Bad signature");
}

TEST(WireFormatTest, ABodyRequestTakesItsPayloadFromTheBodyAndItsPlayerFromEither)
{
    // request_data is JSON inside a JSON string, so its quotes are escaped once for JSON and again
    // for C++.
    const std::string body =
        "{\"request_data\": \"{\\\"args\\\": {\\\"k\\\": 1}, \\\"uri\\\": \\\"http://h/users/p\\\"}\","
        " \"request_data_hash\": \"sig\"}";
    // The body has no player id, so "p" can come only from the query. The outer slashes of the
    // path are dropped, giving two segments.
    const WireParse put = ParseWireRequest("PUT", "/users/p/", "auth_player_id=p", body);
    ASSERT_TRUE(put.request) << put.error.message;
    EXPECT_EQ(put.request->path, "users/p");
    EXPECT_EQ(put.request->segments, (std::vector<std::string>{"users", "p"}));
    EXPECT_EQ(put.request->authPlayerId, "p");
    EXPECT_EQ(put.request->requestDataHash, "sig");
    EXPECT_EQ(put.request->args["k"].AsInt32(), 1);
    EXPECT_TRUE(RequestDataNamesPath(*put.request));
    EXPECT_FALSE(SignatureMatches(*put.request, "some key"));

    // A GET without any payload is well formed; the endpoint decides whether that will do.
    const WireParse bare = ParseWireRequest("GET", "games-settings", "", "");
    ASSERT_TRUE(bare.request);
    EXPECT_TRUE(bare.request->authPlayerId.empty());
    EXPECT_FALSE(RequestDataNamesPath(*bare.request));

    // Valid JSON is not enough: the body has to be an object, and a numeric player id is refused,
    // not turned into "7".
    const WireParse listBody = ParseWireRequest("POST", "users", "", "[]");
    ASSERT_FALSE(listBody.request);
    EXPECT_EQ(listBody.error.status, 400);
    const WireParse numberId = ParseWireRequest("POST", "users", "", "{\"auth_player_id\": 7}");
    EXPECT_FALSE(numberId.request);
}

}
