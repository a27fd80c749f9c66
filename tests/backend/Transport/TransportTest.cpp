#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Transport/Request.h"
#include "backend/Transport/ResponseCallbackDispatcher.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/WebRequest.h"
#include "support/TestApp.h"

namespace {

using namespace std::chrono_literals;
using NetTest::LoopbackServer;
using NetTest::StepUntil;

using QVServer::HTTP::Request;
using QVServer::HTTP::ResponseCallbackDispatcher;

struct Received {
    std::string method;
    std::string body;
    std::string contentType;
    std::vector<std::string> tags;
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server.Http().Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("body of " + std::string(request.matches[1]), "text/plain");
        });
        m_server.Http().Get(R"(/delay/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(request.matches[1])));
            response.set_content(request.matches[1], "text/plain");
        });
        m_server.Http().Get("/bytes", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("ok \xff\xfe end"), "text/plain");
        });
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_received.method = request.method;
            m_received.body = request.body;
            m_received.contentType = request.get_header_value("Content-Type");
            m_received.tags = NetTest::HeaderValues(request, "X-Tag");
            response.set_content("{}", "application/json");
        };
        m_server.Http().Post("/echo", record);
        m_server.Http().Put("/echo", record);
        m_server.Start();
    }

    // Sends and steps until the completion ran; the request as the completion saw it.
    std::shared_ptr<Request> SendAndWait(std::shared_ptr<Request> request, int* calls = nullptr)
    {
        bool called = false;
        request->Send([&called, calls](Request&) {
            called = true;
            if (calls != nullptr) {
                ++*calls;
            }
        });
        EXPECT_TRUE(StepUntil(m_app, [&] { return called; }));
        return request;
    }

    Received LastReceived()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

    TestSupport::TestApp m_app;
    LoopbackServer m_server;
    std::mutex m_mutex;
    Received m_received;
};

TEST_F(TransportTest, AnswersGiveStatusBodyAndMessage)
{
    struct Case {
        int code;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {200, std::nullopt},
        {204, std::nullopt},
        {404, "HTTP/1.1 404 Not Found"},
        {421, "HTTP/1.1 421 Misdirected Request"},
        {426, "HTTP/1.1 426 Upgrade Required"},
        {503, "HTTP/1.1 503 Service Unavailable"},
        {599, "HTTP/1.1 599 Unknown HTTP Error"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.code);
        auto request =
            SendAndWait(std::make_shared<Request>("GET", m_server.Url("/status/" + std::to_string(testCase.code))));
        ASSERT_NE(request->response, nullptr);
        EXPECT_EQ(request->response->status(), testCase.code);
        EXPECT_EQ(request->response->message(), testCase.message);
        EXPECT_EQ(request->response->Text(), testCase.code == 204 ? "" : "body of " + std::to_string(testCase.code));
        EXPECT_EQ(request->response->request, request.get());
    }
}

TEST_F(TransportTest, UnreachableHostGivesStatusZeroAndThePlatformsErrorText)
{
    // A port that was just free: nothing listens there.
    std::string url;
    {
        LoopbackServer gone;
        gone.Start();
        url = gone.Url("/");
    }
    auto request = SendAndWait(std::make_shared<Request>("GET", url));
    EXPECT_EQ(request->response->status(), 0);
    EXPECT_EQ(request->response->Text(), "");
    ASSERT_TRUE(request->response->message().has_value());
    EXPECT_FALSE(request->response->message()->empty());
    EXPECT_EQ(request->response->message(), request->webRequest->Error());
}

TEST_F(TransportTest, CompletionsOfOneFrameRunInFinishingOrderInOneDispatcherStep)
{
    std::vector<std::string> order;
    std::vector<int> frames;
    // Sent slowest first, so that the order of sending is not the order of finishing.
    for (const char* delay : {"450", "50", "250"}) {
        std::make_shared<Request>("GET", m_server.Url(std::string("/delay/") + delay))->Send([&](Request& done) {
            order.push_back(done.response->Text());
            frames.push_back(m_app->FrameCount());
        });
    }
    m_app.Step();
    std::this_thread::sleep_for(900ms);
    ASSERT_TRUE(StepUntil(m_app, [&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"50", "250", "450"}));
    EXPECT_EQ(frames[0], frames[2]);
}

TEST_F(TransportTest, BodiesAndHeadersOfTheConstructors)
{
    struct Case {
        const char* name;
        std::shared_ptr<Request> request;
        std::string body;
        std::string contentType;
    };
    Dynamic::Table table;
    table.Set("limit", 1000);
    table.Set("sort_by", "new");
    const Case cases[] = {
        {"empty table", std::make_shared<Request>("POST", m_server.Url("/echo"), Dynamic::Table()), "{}",
         "application/json"},
        {"table", std::make_shared<Request>("PUT", m_server.Url("/echo"), table),
         "{\"limit\":1000, \"sort_by\":\"new\"}", "application/json"},
        {"text", std::make_shared<Request>("POST", m_server.Url("/echo"), std::string_view("{\"a\":\"\xc3\xa9\"}")),
         "{\"a\":\"\xc3\xa9\"}", "application/json"},
        {"no body", std::make_shared<Request>("POST", m_server.Url("/echo")), "", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SendAndWait(testCase.request);
        const Received received = LastReceived();
        EXPECT_EQ(received.method, testCase.request->method);
        EXPECT_EQ(received.body, testCase.body);
        EXPECT_EQ(received.contentType, testCase.contentType);
    }
    EXPECT_EQ(cases[0].request->headers, (QVServer::HTTP::HeaderMap{{"content-type", {"application/json"}}}));
}

TEST_F(TransportTest, AddedHeadersAreLowerCaseTrimmedAndKeepTheirOrder)
{
    auto request = std::make_shared<Request>("POST", m_server.Url("/echo"), std::string_view("x"));
    request->AddHeader("  X-Tag ", " first ");
    request->AddHeader("x-tag", "second");
    EXPECT_EQ(request->headers.at("x-tag"), (std::vector<std::string>{"first", "second"}));
    SendAndWait(request);
    EXPECT_EQ(LastReceived().tags, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TransportTest, DispatcherObjectIsMadeWithTheFirstCompletionAndOutlivesSceneLoads)
{
    EXPECT_EQ(ResponseCallbackDispatcher::SingletonObject(), nullptr);
    EXPECT_EQ(Platform::SceneObject::Find("HTTPResponseCallbackDispatcher"), nullptr);
    SendAndWait(std::make_shared<Request>("GET", m_server.Url("/status/200")));
    Platform::SceneObject* object = ResponseCallbackDispatcher::SingletonObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "HTTPResponseCallbackDispatcher");
    Platform::Ref<Platform::SceneObject> kept(object);

    Platform::SceneManager::RegisterScene("Elsewhere", [](Platform::Scene) {});
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Elsewhere"));
    m_app.Step(2);
    EXPECT_TRUE(kept.IsAlive());
    SendAndWait(std::make_shared<Request>("GET", m_server.Url("/status/200")));
    EXPECT_EQ(ResponseCallbackDispatcher::SingletonObject(), kept.Get());
}

TEST_F(TransportTest, EverySendCallsBackExactlyOnceEvenWhenTheCallerLetsGo)
{
    int calls = 0;
    std::make_shared<Request>("GET", m_server.Url("/status/200"))->Send([&calls](Request&) { ++calls; });
    ASSERT_TRUE(StepUntil(m_app, [&] { return calls > 0; }));
    m_app.Step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransportTest, ASecondSendSupersedesTheFirst)
{
    std::vector<std::string> calls;
    auto request = std::make_shared<Request>("GET", m_server.Url("/delay/200"));
    request->Send([&calls](Request&) { calls.push_back("first"); });
    m_app.Step();
    request->Send([&calls](Request& done) { calls.push_back("second " + done.response->Text()); });
    ASSERT_TRUE(StepUntil(m_app, [&] { return !calls.empty(); }));
    m_app.Step(20);
    std::this_thread::sleep_for(300ms);
    m_app.Step(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 200"}));

    // Sent again after the transfer finished but before the dispatcher called back.
    calls.clear();
    auto queued = std::make_shared<Request>("GET", m_server.Url("/status/201"));
    queued->Send([&calls](Request&) { calls.push_back("first"); });
    ASSERT_TRUE(StepUntil(m_app, [&] { return queued->webRequest->IsDone(); }));
    EXPECT_TRUE(calls.empty());
    queued->Send([&calls](Request& done) { calls.push_back("second " + std::to_string(done.response->status())); });
    ASSERT_TRUE(StepUntil(m_app, [&] { return !calls.empty(); }));
    m_app.Step(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 201"}));
}

TEST_F(TransportTest, ACompletionThatThrowsIsReportedAndTheOthersOfTheStepStillRun)
{
    m_app.ExpectError("HTTP completion threw");
    std::vector<std::string> order;
    std::make_shared<Request>("GET", m_server.Url("/delay/10"))->Send([](Request&) {
        throw std::runtime_error("caller fault");
    });
    std::make_shared<Request>("GET", m_server.Url("/delay/100"))->Send([&order](Request& done) {
        order.push_back(done.response->Text());
    });
    std::this_thread::sleep_for(400ms);
    ASSERT_TRUE(StepUntil(m_app, [&] { return !order.empty(); }));
    EXPECT_EQ(m_app.Errors().size(), 1u);
}

TEST_F(TransportTest, TextIsWellFormedUtf8)
{
    auto request = SendAndWait(std::make_shared<Request>("GET", m_server.Url("/bytes")));
    EXPECT_EQ(request->response->Text(), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(TransportTest, ARequestThatNoSharedPointerOwnsIsRefused)
{
    m_app.ExpectError("without shared ownership");
    Request request("GET", m_server.Url("/status/200"));
    bool called = false;
    request.Send([&called](Request&) { called = true; });
    m_app.Step(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(m_app.Errors().size(), 1u);
}

}
