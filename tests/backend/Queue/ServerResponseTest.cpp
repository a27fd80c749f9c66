#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/Queue/ServerResponse.h"

namespace {

using QVServer::Server::InnerDocument;
using QVServer::Server::OuterDocument;

Dynamic Parse(const char* text)
{
    return QVServer::JSON::JsonDecode(text);
}

TEST(ServerResponseTest, OuterDocumentKinds)
{
    const struct {
        const char* body;
        OuterDocument::Kind kind;
        int32_t code;
        std::optional<std::string> status;
        std::string response;
    } cases[] = {
        {"", OuterDocument::Kind::NotTable, 0, std::nullopt, ""},
        {"<html>500</html>", OuterDocument::Kind::NotTable, 0, std::nullopt, ""},
        {"[1,2]", OuterDocument::Kind::NotTable, 0, std::nullopt, ""},
        {R"({"status": 401, "message": "Bad signature"})", OuterDocument::Kind::Message, 401, "Bad signature", ""},
        {R"({"status": "409", "message": "Conflict"})", OuterDocument::Kind::Message, 409, "Conflict", ""},
        {R"({"message": null})", OuterDocument::Kind::Message, -1, std::nullopt, ""},
        {R"({"status": 200, "response": "{}"})", OuterDocument::Kind::Response, 0, std::nullopt, "{}"},
        {R"({"status": 200, "response": 5})", OuterDocument::Kind::Response, 0, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const OuterDocument document = QVServer::Server::ReadOuterDocument(Parse(c.body));
        EXPECT_EQ(document.kind, c.kind) << c.body;
        if (c.kind == OuterDocument::Kind::Message) {
            EXPECT_EQ(document.code, c.code) << c.body;
            EXPECT_EQ(document.status, c.status) << c.body;
        }
        EXPECT_EQ(document.responseText, c.response) << c.body;
    }
}

TEST(ServerResponseTest, InnerDocumentKindsAndCodes)
{
    const struct {
        const char* inner;
        InnerDocument::Kind kind;
        int32_t code;
        std::optional<std::string> message;
    } cases[] = {
        {R"({"status": {"code": 200}, "resources": {}})", InnerDocument::Kind::Success, 200, std::nullopt},
        {R"({"status": {"code": 203, "message": "ok"}, "resources": {}})", InnerDocument::Kind::Success, 203, "ok"},
        {R"({"status": {"code": 204, "message": "No"}, "resources": {}})", InnerDocument::Kind::Error, 204, "No"},
        {R"({"status": {"code": 202}, "resources": {}})", InnerDocument::Kind::Error, 202, std::nullopt},
        // No code: -1 with the status table's message.
        {R"({"status": {"message": "odd"}, "resources": {}})", InnerDocument::Kind::Error, -1, "odd"},
        // Unusable answers end their item instead of leaving it in progress.
        {R"({"status": {"code": 0}, "resources": {}})", InnerDocument::Kind::Unusable, -1, std::nullopt},
        {R"({"status": {"code": 200}})", InnerDocument::Kind::Unusable, -1, std::nullopt},
        {R"({"resources": {}})", InnerDocument::Kind::Unusable, -1, std::nullopt},
        {R"({"status": {"code": 200}, "resources": [1]})", InnerDocument::Kind::Unusable, -1, std::nullopt},
        {"null", InnerDocument::Kind::Unusable, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        const InnerDocument document = QVServer::Server::ReadInnerDocument(Parse(c.inner));
        EXPECT_EQ(document.kind, c.kind) << c.inner;
        EXPECT_EQ(document.code, c.code) << c.inner;
        EXPECT_EQ(document.message, c.message) << c.inner;
    }
}

TEST(ServerResponseTest, InnerTimeIsReadAsEpochMilliseconds)
{
    EXPECT_EQ(QVServer::Server::ReadInnerDocument(
                  Parse(R"({"status": {"code": 200}, "resources": {}, "time": 1700000004000})"))
                  .time,
              1700000004000);
    EXPECT_EQ(QVServer::Server::ReadInnerDocument(Parse(R"({"status": {"code": 200}, "resources": {}, "time": "x"})"))
                  .time,
              std::nullopt);
}

}
