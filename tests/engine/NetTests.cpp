#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebSocket.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackSocketServer.h"

namespace glimmer {
namespace {

using test::Await;
using test::PumpUntil;
using testing::ElementsAre;
using Fault = test::LoopbackServer::Fault;

TEST(UrlTest, AllowsTheClearOnlyOnThisMachine) {
    for (const char* url : {"https://a.example/x", "wss://a.example", "http://localhost:1", "ws://[::1]:2/ws"}) {
        EXPECT_TRUE(Url::IsSecureOrLoopback(url)) << url;
    }
    for (const char* url : {"", "a.example", "http://a.example", "http://127.0.0.1.a.example", "https://",
                            "http://127.0.0.1@a.example", "file:///etc/passwd", "ftp://127.0.0.1"}) {
        EXPECT_FALSE(Url::IsSecureOrLoopback(url)) << url;
    }
    EXPECT_EQ(Url::WithScheme("127.0.0.1:80/a"), "http://127.0.0.1:80/a");
    EXPECT_EQ(Url::WithScheme("cdn.example"), "https://cdn.example");
}

TEST(UrlTest, AnOriginIsTheSchemeHostAndPort) {
    const char* home = "http://127.0.0.1:8750";
    for (const char* url : {"http://127.0.0.1:8750/Blobs?grant=x", "HTTP://127.0.0.1:8750"}) {
        EXPECT_TRUE(Url::IsSameOrigin(url, home)) << url;
    }
    for (const char* url : {"http://127.0.0.1:8751/Blobs", "https://127.0.0.1:8750/", "http://localhost:8750/",
                            "http://127.0.0.1:8750@a.example/", "/Blobs", ""}) {
        EXPECT_FALSE(Url::IsSameOrigin(url, home)) << url;
    }
    EXPECT_TRUE(Url::IsSameOrigin("https://a.example:443/x", "https://a.example"));
    EXPECT_FALSE(Url::IsSameOrigin("https://a.example.evil/x", "https://a.example"));
}

class WebRequestTest : public test::EngineTest {
protected:
    test::LoopbackServer _server;
};

TEST_F(WebRequestTest, SendsTheAddressByteForByte) {
    const std::string target = "/a/../%7eb%2Fc//d?sig=%c3%A9%41+%2b&empty=";
    Await(SendWebRequest({.Url = _server.Url(target)}));
    EXPECT_EQ(_server.Requests().at(0).Target, target);
}

TEST_F(WebRequestTest, CarriesLargeBinaryBodiesBothWays) {
    std::string bytes(3'000'000, '\0');
    std::ranges::generate(bytes, [next = 0]() mutable { return static_cast<char>(next++ % 251); });
    _server.Handle([](const auto& request) { return test::LoopbackServer::Reply{.Body = request.Body}; });
    EXPECT_TRUE(Await(SendWebRequest({.Method = "PUT", .Url = _server.Url(), .Body = bytes})).Body == bytes);
    EXPECT_FALSE(FindHeader(_server.Requests().at(0).Headers, "Expect"));
}

TEST_F(WebRequestTest, ReportsAnUnfinishedExchangeAsNoAnswer) {
    for (const Fault fault : {Fault::Drop, Fault::CutShort, Fault::Hang}) {
        _server.Enqueue({.Body = "saved state", .Fault = fault});
        const WebResponse response = Await(SendWebRequest({.Url = _server.Url(), .Timeout = 200ms}));
        EXPECT_EQ(response.StatusCode, 0);
        EXPECT_EQ(response.Body, "");
        EXPECT_NE(response.Error, "");
    }
}

// The limit counts on the game's clock as well, which moves on while a device sleeps and which a test steps.
TEST_F(WebRequestTest, EndsAnExchangeOnceTheGamesClockPassesItsLimit) {
    _server.Enqueue({.Fault = Fault::Hang});
    const Task<WebResponse> request = SendWebRequest({.Url = _server.Url(), .Timeout = 10s});
    ASSERT_TRUE(PumpUntil([&] { return !_server.Requests().empty(); }));
    Clock::Advance(9.9);
    Engine::RunFrame();
    EXPECT_FALSE(request.IsCompleted());
    EXPECT_TRUE(PendingIo::Any());
    Clock::Advance(0.1);
    Engine::RunFrame();
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_EQ(request.Result().StatusCode, 0);
    EXPECT_EQ(request.Result().Error, "Timeout was reached");
    EXPECT_FALSE(PendingIo::Any());
}

TEST_F(WebRequestTest, EndsAnAnswerLongerThanItsLimitAsOneThatFailed) {
    const std::string body(100'000, 'x');
    for (const Fault fault : {Fault::None, Fault::Unmeasured}) {
        _server.Enqueue({.Body = body, .Fault = fault});
        const WebResponse refused = Await(SendWebRequest({.Url = _server.Url(), .MaxAnswerBytes = body.size() - 1}));
        EXPECT_EQ(refused.StatusCode, 0);
        EXPECT_EQ(refused.Body.size(), 0u);
        EXPECT_EQ(refused.Error, "The answer was longer than 99999 bytes");

        _server.Enqueue({.Body = body, .Fault = fault});
        EXPECT_TRUE(Await(SendWebRequest({.Url = _server.Url(), .MaxAnswerBytes = body.size()})).Body == body);
    }
}

TEST_F(WebRequestTest, RefusesWhatIsUnsafeToSend) {
    EXPECT_THROW(Await(SendWebRequest({.Url = "http://a.example/"})), std::invalid_argument);
    EXPECT_THROW(Await(SendWebRequest({.Url = _server.Url(), .Headers = {{"A", "b\r\nC: d"}}})), std::invalid_argument);

    _server.Enqueue({.Status = 302, .Headers = {{"Location", "file:///etc/passwd"}}});
    EXPECT_EQ(Await(SendWebRequest({.Url = _server.Url()})).StatusCode, 0);
}

TEST_F(WebRequestTest, HoldsTheClockUntilItEndsOrTheEngineIsReset) {
    _server.Enqueue({.Fault = Fault::Hang});
    const Task<WebResponse> request = SendWebRequest({.Url = _server.Url()});
    ASSERT_TRUE(PumpUntil([&] { return !_server.Requests().empty(); }));
    EXPECT_TRUE(PendingIo::Any());
    Engine::Reset();
    EXPECT_FALSE(PendingIo::Any());
}

TEST_F(WebRequestTest, HandsAnswersOverInTheOrderOfSendingOnlyWhenAsked) {
    _server.Handle([](const auto& request) {
        return request.Target == "/slow" ? test::LoopbackServer::Reply{.Fault = Fault::Hang}
                                         : test::LoopbackServer::Reply{.Body = "quick"};
    });
    for (const bool inOrder : {false, true}) {
        HandOverAnswersInOrder(inOrder);
        const Task<WebResponse> slow = SendWebRequest({.Url = _server.Url("/slow"), .Timeout = 500ms});
        const Task<WebResponse> quick = SendWebRequest({.Url = _server.Url("/quick")});
        EXPECT_TRUE(PumpUntil([&] { return slow.IsCompleted() || quick.IsCompleted(); })) << inOrder;
        EXPECT_EQ(slow.IsCompleted(), inOrder);
        EXPECT_TRUE(PumpUntil([&] { return slow.IsCompleted() && quick.IsCompleted(); }));
        EXPECT_EQ(quick.Result().Body, "quick");
        EXPECT_EQ(slow.Result().StatusCode, 0);
    }
    HandOverAnswersInOrder(false);
}

// Two requests on their way at once reach the peer in an order that the machine's speed picks, and a replayed run
// would then see the peer draw for them in that order.
TEST_F(WebRequestTest, InOrderSendsEachRequestOnlyOnceTheOneBeforeItIsAnswered) {
    _server.Handle([](const auto& request) {
        return request.Target == "/slow" ? test::LoopbackServer::Reply{.Fault = Fault::Hang}
                                         : test::LoopbackServer::Reply{.Body = "quick"};
    });
    HandOverAnswersInOrder(true);
    const Task<WebResponse> slow = SendWebRequest({.Url = _server.Url("/slow"), .Timeout = 300ms});
    const Task<WebResponse> quick = SendWebRequest({.Url = _server.Url("/quick")});
    ASSERT_TRUE(PumpUntil([&] { return !_server.Requests().empty(); }));
    Engine::PumpEvents(100);
    EXPECT_EQ(_server.Requests().size(), 1u) << "the second waits for the first";
    EXPECT_EQ(WebRequestsWaitingOn("/slow"), 2);
    EXPECT_EQ(WebRequestsWaitingOn("/quick"), 0) << "it waits on the slow one";
    EXPECT_TRUE(PumpUntil([&] { return slow.IsCompleted() && quick.IsCompleted(); }));
    ASSERT_EQ(_server.Requests().size(), 2u);
    EXPECT_EQ(_server.Requests()[1].Target, "/quick");
    EXPECT_EQ(quick.Result().Body, "quick");
    HandOverAnswersInOrder(false);
}

TEST(WebResponseTest, DecodesTheNamedCharsetAndOtherwiseUtf8) {
    const auto text = [](const char* contentType, const char* body) {
        return WebResponse{.Headers = {{"content-type", contentType}}, .Body = body}.Text();
    };
    EXPECT_EQ(text("text/plain; Charset=\"ISO-8859-1\"", "\xE9"), "é");
    EXPECT_EQ(text("application/json", "\uFEFFé"), "é");
    EXPECT_EQ(text("text/plain; charset=unheard-of", "é"), "é");
}

class WebSocketTest : public test::EngineTest {
protected:
    void Connect(const std::string& url) {
        _socket = std::make_shared<WebSocket>(url);
        _socket->Opened.Subscribe(&_sandbox, [this] { _events.emplace_back("opened"); });
        _socket->MessageReceived.Subscribe(&_sandbox, [this](const std::string& text) { _events.push_back(text); });
        _socket->ErrorReceived.Subscribe(&_sandbox, [this] { _events.emplace_back("error"); });
        _socket->Closed.Subscribe(&_sandbox, [this](int code) { _events.push_back(std::to_string(code)); });
        const Task<> connecting = _socket->Connect();
        EXPECT_EQ(_socket->State(), WebSocketState::Connecting);
        Await(connecting);
    }

    bool WaitUntilClosed() {
        return PumpUntil([this] { return _socket->State() == WebSocketState::Closed; });
    }

    test::LoopbackSocketServer _server;
    std::shared_ptr<WebSocket> _socket;
    std::vector<std::string> _events;
};

TEST_F(WebSocketTest, ExchangesMessagesAndCloses) {
    Connect(_server.Url());
    Await(_socket->SendText("héllo"));
    ASSERT_TRUE(PumpUntil([this] { return !_server.Received().empty(); }));
    _server.Send(_server.Received().front());
    ASSERT_TRUE(PumpUntil([this] { return _events.size() == 2; }));

    Await(_socket->Close());
    EXPECT_THAT(_events, ElementsAre("opened", "héllo", "1000"));
    EXPECT_THROW(Await(_socket->SendText("late")), std::runtime_error);
}

TEST_F(WebSocketTest, AFailedAttemptEndsInOneErrorAndOneClose) {
    const std::string nobodyListens = test::LoopbackSocketServer().Url();
    const test::LoopbackServer refusesUpgrade;
    for (const std::string& url : {nobodyListens, "ws://" + refusesUpgrade.Host()}) {
        _events.clear();
        Connect(url);
        EXPECT_THAT(_events, ElementsAre("error", "1006")) << url;
    }
}

TEST_F(WebSocketTest, ReportsHowThePeerEndedIt) {
    Connect(_server.Url());
    _server.Close(1008);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_THAT(_events, ElementsAre("opened", "1008"));

    Await(_socket->Connect());
    _server.Drop();
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(_events.back(), "1006");
}

TEST_F(WebSocketTest, MayBeDroppedByItsOwnHandler) {
    Connect(_server.Url());
    _socket->MessageReceived.Subscribe(&_sandbox, [this] { _socket.reset(); });
    _server.Send("first");
    _server.Send("second");
    ASSERT_TRUE(PumpUntil([this] { return !_socket; }));
    test::RunFrames(2);
    EXPECT_THAT(_events, ElementsAre("opened", "first"));
}

} // namespace
} // namespace glimmer
