#include "platform/net/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "platform/net/NetService.h"
#include "support/TestApp.h"
#include "support/TestCertificates.h"

namespace {

using namespace std::chrono_literals;
using NetTest::LoopbackServer;
using NetTest::StepUntil;
using Platform::NetService;
using Platform::WebRequest;
using TestSupport::TestApp;

std::string HeaderValue(const WebRequest& request, const std::string& name)
{
    for (const auto& [key, value] : request.ResponseHeaders()) {
        if (key == name) {
            return value;
        }
    }
    return "<absent>";
}

// A TCP socket on an ephemeral port of 127.0.0.1, closed with the object. With `fillQueue`, it
// listens but accepts nothing, and its queue is filled at once, so the kernel drops every later
// connection attempt unanswered (a connect time-out); without, it is bound but not listening, so
// connections are refused.
class LoopbackPort {
public:
    explicit LoopbackPort(bool fillQueue)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        if (!fillQueue) {
            return;
        }
        ::listen(m_socket, 0);
        for (int& filler : m_fillers) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~LoopbackPort()
    {
        for (int filler : m_fillers) {
            if (filler >= 0) {
                ::close(filler);
            }
        }
        ::close(m_socket);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_socket = -1;
    int m_fillers[4] = {-1, -1, -1, -1};
    int m_port = 0;
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server.Http().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Served-By", "Loopback Test");
            response.set_content("hello, truck", "text/plain");
        });
        m_server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("{\"error\":\"no such record\"}", "application/json");
        });
        m_server.Http().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        m_server.Http().Get("/server-error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 503;
            response.set_content("later", "text/plain");
        });
        m_server.Http().Get(R"(/delay/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(request.matches[1])));
            response.set_content(request.matches[1], "text/plain");
        });
        m_server.Http().Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
            m_server.Hold();
            response.set_content("too late", "text/plain");
        });
        m_server.Http().Get("/stops-midway", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(100, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("first ten.", 10);
                    return true;
                }
                m_server.Hold();
                return false;
            });
        });
        m_server.Start();
    }

    std::shared_ptr<WebRequest> SendAndWait(const std::string& method, const std::string& url)
    {
        auto request = WebRequest::Create(method, url);
        request->Send();
        EXPECT_TRUE(StepUntil(m_app, [&] { return request->IsDone(); }));
        return request;
    }

    TestApp m_app;
    LoopbackServer m_server;
};

TEST_F(WebRequestTest, AnswerIsHandedBackAtTheStartOfAFrameOnly)
{
    std::vector<std::string> seen;
    auto request = WebRequest::Create("GET", m_server.Url("/hello"));
    request->Send([&seen](WebRequest& done) { seen.push_back(done.DownloadedText()); });
    EXPECT_TRUE(request->IsSent());

    // The transfer ends in the background meanwhile; nothing the caller sees changes between frames.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(request->ResponseCode(), 0);

    m_app.Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(seen, std::vector<std::string>{"hello, truck"});
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(HeaderValue(*request, "x-served-by"), "Loopback Test");
    EXPECT_EQ(HeaderValue(*request, "content-type"), "text/plain");
    EXPECT_EQ(m_app->Service<NetService>().RunningCount(), 0);

    m_app.Step(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WebRequestTest, StatusCodesAreAnswersNotErrors)
{
    struct Case {
        const char* path;
        int64_t code;
        const char* body;
    };
    const Case cases[] = {
        {"/missing", 404, "{\"error\":\"no such record\"}"},
        {"/server-error", 503, "later"},
        // Redirects are not followed: the 3xx itself is the answer.
        {"/moved", 302, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        auto request = SendAndWait("GET", m_server.Url(testCase.path));
        EXPECT_EQ(request->ResponseCode(), testCase.code);
        EXPECT_EQ(request->DownloadedText(), testCase.body);
        EXPECT_EQ(request->Error(), "");
    }
    auto moved = SendAndWait("GET", m_server.Url("/moved"));
    EXPECT_EQ(HeaderValue(*moved, "location"), "/hello");
}

TEST_F(WebRequestTest, TransportFailuresEndWithCodeZeroAndAnErrorText)
{
    LoopbackPort refusing(false);
    LoopbackPort unanswered(true);
    m_app->Service<NetService>().Configure(
        {.connectTimeoutSeconds = 0.2, .stallTimeoutSeconds = 0.5, .maxResponseBytes = 11});
    struct Case {
        const char* name;
        std::string url;
        const char* errorPart;
    };
    const Case cases[] = {
        {"refused", refusing.Url(), ""},
        {"no connection in time", unanswered.Url(), "Timeout"},
        {"not a web address", "ftp://127.0.0.1/file", ""},
        {"nothing received", m_server.Url("/silent"), "stalled"},
        // A status line and part of the body arrived, then nothing: still no answer.
        {"stopped midway", m_server.Url("/stops-midway"), "stalled"},
        {"larger than allowed", m_server.Url("/hello"), "larger than 11 bytes"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto started = std::chrono::steady_clock::now();
        auto request = SendAndWait("GET", testCase.url);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_NE(request->Error(), "");
        EXPECT_NE(request->Error().find(testCase.errorPart), std::string::npos) << request->Error();
        EXPECT_TRUE(request->DownloadedBytes().empty());
        EXPECT_TRUE(request->ResponseHeaders().empty());
    }
}

TEST_F(WebRequestTest, TransfersFinishingInOneFrameComeBackInFinishingOrder)
{
    std::vector<std::string> order;
    std::vector<int> frames;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const char* delay : {"450", "50", "250"}) {
        auto request = WebRequest::Create("GET", m_server.Url(std::string("/delay/") + delay));
        request->Send([&](WebRequest& done) {
            order.push_back(done.DownloadedText());
            frames.push_back(m_app->FrameCount());
        });
        requests.push_back(request);
    }
    std::this_thread::sleep_for(900ms);
    m_app.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"50", "250", "450"}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], frames[2]);
}

TEST_F(WebRequestTest, AbortedTransfersNeverCallBack)
{
    int completions = 0;
    auto running = WebRequest::Create("GET", m_server.Url("/silent"));
    running->Send([&completions](WebRequest&) { ++completions; });
    // Finished in the background, aborted before the frame that would hand it back.
    auto finished = WebRequest::Create("GET", m_server.Url("/hello"));
    finished->Send([&completions](WebRequest&) { ++completions; });
    m_app.Step(2);
    std::this_thread::sleep_for(300ms);

    for (auto* request : {running.get(), finished.get()}) {
        request->Abort();
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_EQ(request->Error(), "aborted");
    }
    EXPECT_EQ(m_app->Service<NetService>().RunningCount(), 0);
    m_app.Step(5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(finished->DownloadedText(), "");

    // A second Send of an aborted request does nothing, nor does aborting again.
    finished->Send([&completions](WebRequest&) { ++completions; });
    finished->Abort();
    m_app.Step(5);
    EXPECT_EQ(completions, 0);
}

TEST_F(WebRequestTest, ProgressFollowsTheBodyAtFrameStarts)
{
    auto request = WebRequest::Create("GET", m_server.Url("/stops-midway"));
    request->Send();
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    // Ten of a hundred bytes arrive, then the server waits.
    ASSERT_TRUE(StepUntil(m_app, [&] { return request->DownloadProgress() > 0.0f; }));
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 0.1f);
    EXPECT_FALSE(request->IsDone());
    request->Abort();
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, HeadAsksForHeadersOnly)
{
    auto request = SendAndWait("HEAD", m_server.Url("/hello"));
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->DownloadedText(), "");
    EXPECT_EQ(HeaderValue(*request, "content-length"), "12");
    EXPECT_EQ(request->Error(), "");
}

TEST_F(WebRequestTest, RequestHeadersAndRawBodiesArriveForEveryMethod)
{
    struct Seen {
        std::string method;
        std::string body;
        std::string contentType;
        std::vector<std::string> tags;
        bool injected = false;
    };
    std::mutex mutex;
    Seen seen;
    auto record = [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        seen.method = request.method;
        seen.body = request.body;
        seen.contentType = request.get_header_value("Content-Type");
        seen.tags = NetTest::HeaderValues(request, "X-Tag");
        seen.injected = request.has_header("X-Injected");
        response.set_content("ok", "text/plain");
    };
    m_server.Http().Post("/echo", record);
    m_server.Http().Put("/echo", record);
    m_server.Http().Patch("/echo", record);
    m_server.Http().Delete("/echo", record);

    const std::vector<uint8_t> body = {'{', '"', 'a', '"', ':', 0, 0xff, '}'};
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        auto request = WebRequest::Create(method, m_server.Url("/echo"));
        request->SetRequestHeader("Content-Type", "application/json");
        request->SetRequestHeader("X-Tag", "first");
        request->SetRequestHeader("X-Tag", "second");
        // A value that would smuggle in a header of its own is not sent.
        request->SetRequestHeader("X-Evil", "a\r\nX-Injected: yes");
        request->SetBody(body);
        request->Send();
        ASSERT_TRUE(StepUntil(m_app, [&] { return request->IsDone(); }));
        EXPECT_EQ(request->ResponseCode(), 200);
        std::lock_guard lock(mutex);
        EXPECT_EQ(seen.method, method);
        EXPECT_EQ(seen.body, std::string(body.begin(), body.end()));
        EXPECT_EQ(seen.contentType, "application/json");
        EXPECT_EQ(seen.tags, (std::vector<std::string>{"first", "second"}));
        EXPECT_FALSE(seen.injected);
    }

    // A body without a content type is sent as it is, not claimed to be a form.
    auto bare = WebRequest::Create("POST", m_server.Url("/echo"));
    bare->SetBody({'x'});
    bare->Send();
    ASSERT_TRUE(StepUntil(m_app, [&] { return bare->IsDone(); }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.body, "x");
    EXPECT_EQ(seen.contentType, "");
}

TEST_F(WebRequestTest, ARequestLetGoByItsCallerStillCompletes)
{
    std::string text;
    WebRequest::Create("GET", m_server.Url("/hello"))->Send([&text](WebRequest& done) {
        text = done.DownloadedText();
    });
    EXPECT_TRUE(StepUntil(m_app, [&] { return !text.empty(); }));
    EXPECT_EQ(text, "hello, truck");
}

TEST_F(WebRequestTest, ACompletionThatThrowsIsReportedAndOthersStillRun)
{
    m_app.ExpectError("completion threw");
    int calls = 0;
    auto first = WebRequest::Create("GET", m_server.Url("/hello"));
    first->Send([](WebRequest&) { throw std::runtime_error("boom"); });
    auto second = WebRequest::Create("GET", m_server.Url("/delay/100"));
    second->Send([&calls](WebRequest&) { ++calls; });
    ASSERT_TRUE(StepUntil(m_app, [&] { return second->IsDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_app.Errors().size(), 1u);
}

TEST(WebRequestLifetimeTest, ApplicationTeardownAbortsRunningTransfersWithoutCompletion)
{
    LoopbackServer server;
    server.Http().Get("/silent", [&server](const httplib::Request&, httplib::Response& response) {
        server.Hold();
        response.set_content("late", "text/plain");
    });
    server.Http().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hi", "text/plain");
    });
    server.Start();

    int completions = 0;
    std::shared_ptr<WebRequest> kept;
    {
        TestApp app;
        kept = WebRequest::Create("GET", server.Url("/silent"));
        kept->Send([&completions](WebRequest&) { ++completions; });
        app.Step(2);
    }
    EXPECT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->Error(), "aborted");
    EXPECT_EQ(completions, 0);

    // A later application starts afresh.
    TestApp next;
    auto request = WebRequest::Create("GET", server.Url("/hello"));
    request->Send([&completions](WebRequest&) { ++completions; });
    EXPECT_TRUE(StepUntil(next, [&] { return request->IsDone(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->ResponseCode(), 200);
}

TEST(WebRequestLifetimeTest, WithoutAnApplicationASendEndsAtOnce)
{
    auto request = WebRequest::Create("GET", "http://127.0.0.1:9/");
    bool called = false;
    request->Send([&called](WebRequest&) { called = true; });
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error(), "");
    EXPECT_FALSE(called);
}

TEST(NetReachabilityTest, DesktopDefaultIsTheLocalNetworkAndHostsMaySetIt)
{
    TestApp app;
    NetService& net = app->Service<NetService>();
    EXPECT_EQ(net.Reachability(), Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    net.SetReachability(Platform::NetworkReachability::NotReachable);
    EXPECT_EQ(net.Reachability(), Platform::NetworkReachability::NotReachable);
}

TEST(WebRequestTlsTest, ServerOfAnUnknownAuthorityIsRefusedUntilItsAuthorityIsTrusted)
{
    TestSupport::TempDirectory directory("qv-tls");
    const auto certificates = TestSupport::TestCertificates::Make(directory.Path());
    LoopbackServer server(certificates.serverCertificate, certificates.serverKey);
    server.Http().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure hello", "text/plain");
    });
    server.Start();

    TestApp app;
    auto send = [&app](const std::string& url) {
        auto request = WebRequest::Create("GET", url);
        request->Send();
        EXPECT_TRUE(StepUntil(app, [&] { return request->IsDone(); }));
        return request;
    };

    auto refused = send(server.Url("/hello"));
    EXPECT_EQ(refused->ResponseCode(), 0);
    EXPECT_NE(refused->Error(), "");
    EXPECT_EQ(refused->DownloadedText(), "");

    app->Service<NetService>().Configure({.trustedCertificates = certificates.caCertificate});
    auto accepted = send(server.Url("/hello"));
    EXPECT_EQ(accepted->ResponseCode(), 200) << accepted->Error();
    EXPECT_EQ(accepted->DownloadedText(), "secure hello");

    // The host name is checked too: the certificate names localhost and 127.0.0.1 only.
    const std::string port = server.Url("").substr(server.Url("").rfind(':') + 1);
    auto wrongName = send("https://127.0.0.2:" + port + "/hello");
    EXPECT_EQ(wrongName->ResponseCode(), 0);
    EXPECT_NE(wrongName->Error(), "");
}

}
