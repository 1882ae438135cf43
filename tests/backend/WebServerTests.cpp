/*
 * Drives the backend's web server over raw sockets and checks the limits on heads, bodies,
 * connections, buffered and unsent bytes, request allowances and slow work. A test sets small
 * limits with Limit, sends bytes from chosen loopback addresses, and reads the answers or waits
 * for the connection to close. The limits' time is moved by AdvanceWireTime, while WaitForClose
 * waits in real time. Since sent bytes may not have been read yet, Settle has to come between
 * sending and moving the clock, or a request could be timed from too late a moment. Addresses with
 * the same first three numbers are one network, and many of the tests turn on which network holds
 * the most.
 */
#include "BackendTest.h"
#include "RawHttp.h"
#include "Saves.h"

#include <fmt/format.h>

#include <span>
#include <thread>
#include <tuple>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// The largest body that the fixture's limits allow. Sizes below are given as parts of it, so the
// sums against the 250 kB of buffered bytes hold only while the two are changed together.
constexpr std::int64_t MaxBody = 100'000;
// A whole request that needs no guest and is answered at once with 200. As HTTP/1.1 it leaves the
// connection open, so it serves both as a probe and as a way to get an idle connection.
constexpr const char* Discover = "GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

/// Small limits, so that a test reaches each of them quickly.
class WebServerLimits : public BackendTest {
protected:
    // Each test has a fixture of its own, so these limits are in place before its body runs. A
    // test that needs others calls Limit again.
    WebServerLimits() { Limit(Json::object()); }

    /// The web limits over the fixture's, and other settings besides.
    void Limit(const Json& limits, Json settings = Json::object()) {
        // The object is built anew on each call, so a limit from an earlier call that is not
        // repeated goes back to the value here. A test that raised MaxBufferedBytes and then calls
        // Limit without it has 250'000 again.
        Json web{{"MaxHeadBytes", 1024},          {"MaxBodyBytes", MaxBody},
                 {"MaxBufferedBytes", 250'000},   {"MaxConnections", 8},
                 {"MaxConnectionsPerAddress", 6}, {"HeadSeconds", 1},
                 {"RequestSeconds", 1},           {"IdleSeconds", 2}};
        web.update(limits);
        settings["Web"] = web;
        Reconfigure(settings);
    }

    /// Writes a save of that many bytes for the guest, and returns a request that reads it back.
    std::string SavedRead(const Guest& guest, std::int64_t bytes) {
        // The save is written with the fixture's own client, so it counts for no address that a
        // test chooses. The request that is returned can be sent from any address, and more than
        // once.
        EXPECT_EQ(Http("PUT", BlobUrl(guest, "Post"), SaveOf(bytes)).status, 200);
        return "GET " + PathOf(BlobUrl(guest, "Get")) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }

    /// A connection whose client takes what it is sent only as it is asked to, through a small receive buffer, and
    /// which has sent the requests, and has begun to be answered.
    RawConnection Unread(const char* from, const std::string& requests) {
        // The receive buffer of 4096 bytes keeps the client's system from taking a large answer by
        // itself. Most of the answer then stays with the backend's side until the test reads.
        RawConnection connection(PortOf(Backend->Url()), from, 4096);
        connection.Send(requests);
        // The wait only sees that bytes have come and leaves them unread, so on return the answer
        // is on its way and held up.
        EXPECT_TRUE(connection.WaitForBytes()) << from << " was not answered";
        return connection;
    }

    // Each call makes a new connection, which the caller has to keep for as long as it is to hold
    // a place.
    RawConnection Open(const char* from = nullptr) { return RawConnection(PortOf(Backend->Url()), from); }

    /// The backend reads sockets in the order that their bytes came, so once this has its answer, the backend has also
    /// read what was sent before, and the clock may move on.
    void Settle() {
        // The probe takes a place of its own while it lives, so there must be room for it under
        // the limits on connections. A failed assertion here ends Settle and not the test that
        // called it.
        RawConnection probe = Open();
        probe.Send(Discover);
        ASSERT_EQ(probe.Read().status, 200);
    }

    /// A connection from the address on which a request has been answered, if the backend took it.
    std::optional<RawConnection> Served(const char* from) {
        // The connection that is returned is idle and holds its place while the caller keeps it. A
        // caller that only tests the result gives the place up again at once.
        RawConnection connection = Open(from);
        connection.Send(Discover);
        const RawConnection::Answer answer = connection.Read();
        if (answer.status != 200) {
            // A refusal for want of room is an expected outcome and gives an empty result. Another
            // status would fail the test here.
            EXPECT_EQ(answer.status, 503);
            return std::nullopt;
        }
        return connection;
    }

    /// Connections from the address, each idle after a request that was answered.
    std::vector<RawConnection> Hold(const std::string& from, int count) {
        // The connections are in the order of their opening, so the first is the oldest. Tests
        // rely on that when they check which one had to give way.
        std::vector<RawConnection> held;
        for (int index = 0; index < count; ++index) {
            std::optional<RawConnection> connection = Served(from.c_str());
            if (!connection) {
                // ASSERT macros work only in functions that return nothing, so the failure is
                // recorded by hand and the connections held so far are returned.
                ADD_FAILURE() << from << " was turned away";
                break;
            }
            held.push_back(std::move(*connection));
        }
        return held;
    }

    /// The status of the answer to a whole request on a connection of its own.
    int Status(const std::string& request) {
        // The connection is gone on return, so nothing of it is kept for the checks that follow.
        RawConnection connection = Open();
        connection.Send(request);
        return connection.Read().status;
    }

    /// Opens connections until the backend turns one away, and returns those that it kept.
    std::vector<RawConnection> Fill(int most) {
        // The connections come from one address, so they count towards its limit and towards the
        // limit in all, and the smaller of the two ends the loop.
        std::vector<RawConnection> kept;
        for (int count = 0; count < most; ++count) {
            RawConnection connection = Open();
            connection.Send(Discover);
            const RawConnection::Answer answer = connection.Read();
            if (answer.status != 200) {
                EXPECT_EQ(answer.status, 503);
                EXPECT_EQ(answer.body, "Too many connections");
                break;
            }
            kept.push_back(std::move(connection));
        }
        return kept;
    }

    /// The path and query of an address that the backend gave.
    static std::string PathOf(const std::string& url) { return url.substr(url.find('/', url.find("//") + 2)); }

    // A whole sign-in request to put on a raw connection. The tests use e-mail addresses that no
    // account has, so the answer is code 1112, and it comes from a worker thread and not at once
    // as a discovery does.
    static std::string Login(const std::string& address) {
        const std::string body =
            Json{{"appId", AppId},
                 {"credentials", {{"credentialType", 2}, {"credentialKey", address}, {"credentialValue", "x"}}}}
                .dump();
        return RequestHead("POST", "/Identity?Action=Login", std::ssize(body)) + body;
    }
};

TEST_F(WebServerLimits, ARequestThatCannotBeServedIsAnsweredAfterThoseBeforeItAndTheConnectionClosed) {
    // Each case is sent as raw bytes, since a proper client would not produce most of them. The
    // body over the limit announces one byte too many but sends three times the limit, so the
    // backend must go on reading after its refusal. The request without a version ends after its
    // first line, and must be refused without waiting for an empty line.
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"a body over the limit", RequestHead("PUT", "/Blobs", MaxBody + 1) + std::string(3 * MaxBody, 'x'), 413},
        {"a head over the limit", "GET / HTTP/1.1\r\nX-Padding: " + std::string(1024, 'x') + "\r\n\r\n", 431},
        {"a chunked body", "POST /Trace HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
        {"two lengths", "POST /Trace HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", 400},
        {"a length that is no number", "POST /Trace HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400},
        {"a folded header", "POST /Trace HTTP/1.1\r\nX-A: 1\r\n Content-Length: 5\r\n\r\nhello", 400},
        {"a line that is no request", "HELLO THERE\r\n\r\n", 400},
        {"a request without a version", "GET /Discover?Action=Discover&AppId=98\r\n", 400},
        {"a version that is not 1.x", "GET /Discover?Action=Discover&AppId=98 HTTP/9.9\r\nHost: 127.0.0.1\r\n\r\n",
         505},
        {"a method that no address takes", "BREW /Discover HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 501},
    };
    // Three good requests go ahead of the bad one in the second round, to show that a refusal
    // waits for its turn.
    const std::string pipelined = std::string(Discover) + Discover + Discover;
    for (const auto& [what, request, status] : cases) {
        SCOPED_TRACE(what);
        for (const std::string& before : {std::string(), pipelined}) {
            RawConnection connection = Open();
            EXPECT_TRUE(connection.Send(before + request)) << "the backend reads what is sent after, rather than reset";
            // The division gives 0 for the empty string and 1 for the pipelined one, so either no
            // answer or three are read before the refusal.
            for (std::size_t answered = 0; answered < before.size() / pipelined.size() * 3; ++answered) {
                EXPECT_EQ(connection.Read().status, 200) << "a request before the refused one is answered first";
            }
            const RawConnection::Answer answer = connection.Read();
            EXPECT_EQ(answer.status, status);
            // The end of a refused request may be unknown, so what follows it cannot be taken for
            // a new request. The answer says that the connection closes, and it does.
            EXPECT_THAT(answer.head, HasSubstr("Connection: close"));
            EXPECT_TRUE(connection.WaitForClose());
        }
    }
    // A body of exactly the limit is let through to the handler, which answers 401 because the
    // request is not signed. In these tests 401 therefore means that the server took the whole
    // body.
    EXPECT_EQ(Status(RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody, 'x')), 401) << "at the limit";
    EXPECT_EQ(Status("GET /Discover?Action=Discover&AppId=98 HTTP/1.0\r\n\r\n"), 200) << "HTTP/1.0";
}

TEST_F(WebServerLimits, AClientThatHasClosedItsSideIsAnsweredAndThenClosed) {
    const Guest guest = NewGuest();
    // The address is the one that the guest may write to, so this PUT is a real save and is
    // answered 200, unlike the unsigned ones elsewhere.
    const std::string save =
        RequestHead("PUT", PathOf(BlobUrl(guest, "Post")), std::ssize(Save("saved"))) + Save("saved");
    // A discovery is answered at once, a sign-in by a worker thread, and a save by the store.
    for (const auto& [what, request, statuses] :
         {std::tuple("a GET", std::string(Discover), std::vector{200}),
          std::tuple("a POST", Login("ann@example.org"), std::vector{200}), std::tuple("a PUT", save, std::vector{200}),
          std::tuple("pipelined", std::string(Discover) + Login("bob@example.org"), std::vector{200, 200})}) {
        SCOPED_TRACE(what);
        RawConnection connection = Open();
        connection.Send(request);
        // Only the sending side is closed. The end of input must not be taken for a client that
        // has gone, as it still reads its answers.
        connection.CloseForWriting();
        for (const int status : statuses) {
            EXPECT_EQ(connection.Read().status, status);
        }
        EXPECT_TRUE(connection.WaitForClose());
    }
    // Its side closes while the answer is being made.
    RawConnection connection = Open();
    connection.Send(Login("cat@example.org"));
    // Makes sure that the backend has read the sign-in before the side closes, so the end of input
    // comes as a separate event while the answer is outstanding.
    Settle();
    connection.CloseForWriting();
    EXPECT_EQ(Code(Json::parse(connection.Read().body)), 1112);
    EXPECT_TRUE(connection.WaitForClose());
}

TEST_F(WebServerLimits, AClientThatWaitsToSendItsBodyIsToldToOnceTheAnswersBeforeItAreOut) {
    // The head announces five bytes and asks for leave to send them, so the backend has to answer
    // twice: 100 first, and the final status once the body is there.
    const std::string expecting = RequestHead("PUT", "/Blobs", 5, "Expect: 100-continue\r\n");
    RawConnection connection = Open();
    // The discovery's answer has to come first. A 100 sent as soon as the head is read would be
    // taken by the client for the answer to its first request.
    connection.Send(std::string(Discover) + expecting);
    EXPECT_EQ(connection.Read().status, 200);
    const RawConnection::Answer go = connection.Read();
    EXPECT_EQ(go.status, 100);
    EXPECT_EQ(go.head, "HTTP/1.1 100 Continue\r\n\r\n");
    connection.Send("hello");
    EXPECT_EQ(connection.Read().status, 401) << "then the final answer";
    // Here the body comes along with the head, and the 100 is still sent before the final answer.
    connection.Send(expecting + "hello");
    EXPECT_EQ(connection.Read().status, 100) << "also to a client that did not wait";
    EXPECT_EQ(connection.Read().status, 401);

    RawConnection tooLarge = Open();
    // The final answer takes the place of the 100, so the client never sends the body.
    tooLarge.Send(RequestHead("PUT", "/Blobs", MaxBody + 1, "Expect: 100-continue\r\n"));
    EXPECT_EQ(tooLarge.Read().status, 413) << "a body that would be refused is not asked for";
}

TEST_F(WebServerLimits, ASlowRequestIsAnswered408AndASilentConnectionIsClosed) {
    RawConnection probe = Open();
    // Uses one connection for all its probes, where Settle opens a new one each time. Each probe
    // is a request, so this connection does not stay idle for the two seconds that would close it.
    const auto settle = [&] {
        probe.Send(Discover);
        ASSERT_EQ(probe.Read().status, 200);
    };
    RawConnection trickling = Open();
    trickling.Send(RequestHead("PUT", "/Blobs", 100));
    settle();
    // Three steps of 300 ms come to 900 ms, just within the second that a request has. The 100 ms
    // after the loop complete the second, with 3 of the 100 bytes sent.
    for (int sent = 0; sent < 3; ++sent) {
        Backend->AdvanceWireTime(300ms);
        EXPECT_TRUE(trickling.Send("x"));
        settle();
    }
    // Waiting 300 ms of real time gives the backend the chance to close the connection too early.
    // The limits' clock stands still meanwhile.
    EXPECT_FALSE(trickling.WaitForClose(300ms));
    Backend->AdvanceWireTime(100ms);
    EXPECT_EQ(trickling.Read().status, 408) << "however steadily it trickles in";
    EXPECT_TRUE(trickling.WaitForClose());

    RawConnection silent = Open();
    RawConnection idle = Open();
    idle.Send(Discover);
    EXPECT_EQ(idle.Read().status, 200);
    // The backend must have taken the silent connection before the clock moves, since its second
    // runs from then.
    settle();
    Backend->AdvanceWireTime(1s);
    EXPECT_TRUE(silent.WaitForClose()) << "a connection that never begins a request";
    EXPECT_FALSE(idle.WaitForClose(300ms)) << "an idle connection is kept for a while";
    // The second step brings the answered connection to its two idle seconds. The silent one was
    // closed after one, as it never completed a head.
    Backend->AdvanceWireTime(1s);
    EXPECT_TRUE(idle.WaitForClose());
}

TEST_F(WebServerLimits, AHeadIsDueWithinAFewSecondsAndABodyWithinTheRequestsTime) {
    // The two times differ here, so that it shows which of them a connection is measured by.
    Limit({{"HeadSeconds", 1}, {"RequestSeconds", 3}});
    RawConnection fresh = Open();
    // The empty line that ends a head is missing, so this head stays unfinished.
    fresh.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    RawConnection kept = Open();
    kept.Send(Discover);
    EXPECT_EQ(kept.Read().status, 200);
    // The connection was idle until now. These bytes begin a new request, which puts it under the
    // time for a head.
    kept.Send("GET / HTTP/1.1\r\n");
    RawConnection uploading = Open();
    uploading.Send(RequestHead("PUT", "/Blobs", 100));
    Settle();
    Backend->AdvanceWireTime(1s);
    EXPECT_EQ(fresh.Read().status, 408) << "the first head, from the connection's opening";
    EXPECT_EQ(kept.Read().status, 408) << "a later head, from its first byte";
    EXPECT_FALSE(uploading.WaitForClose(300ms)) << "a body has the request's time";
    // The body comes after a whole second, past the time for a head, and is still taken. The 401
    // shows that it was read to its end.
    uploading.Send(std::string(100, 'x'));
    EXPECT_EQ(uploading.Read().status, 401);
}

TEST_F(WebServerLimits, AWebSocketHandshakeIsBoundedAsARequestUntilItIsComplete) {
    // The test holds several connections at once, so the limits on them are raised out of the way.
    Limit({{"MaxConnections", 32}, {"MaxConnectionsPerAddress", 32}});
    const Guest guest = NewGuest();
    const std::string target = "/Chat/ws?token=" + guest.gameToken;
    const std::string handshake = "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    for (const auto& [what, request] :
         {std::pair("a POST", RequestHead("POST", target, MaxBody, handshake) + std::string(MaxBody, 'x')),
          std::pair("a GET with a body", RequestHead("GET", target, 5, handshake) + "hello")}) {
        SCOPED_TRACE(what);
        RawConnection connection = Open();
        EXPECT_TRUE(connection.Send(request));
        EXPECT_EQ(connection.Read().status, 400) << "a handshake has no body";
        EXPECT_TRUE(connection.WaitForClose());
    }

    // Heads that say as much as a handshake, but that Qt's server cannot complete.
    std::vector<RawConnection> unfinished;
    // Both heads end properly but lack what a handshake needs: the first has no Connection header,
    // and neither has a key. They must not escape the request's bounds by looking like a
    // handshake.
    for (const std::string& head : {"Upgrade: websocket\r\n", "Upgrade: websocket\r\nConnection: Upgrade\r\n"}) {
        unfinished.push_back(Open());
        unfinished.back().Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + "\r\n");
    }
    const auto socket = Connect(guest);
    Settle();
    Backend->AdvanceWireTime(1s);
    for (RawConnection& connection : unfinished) {
        EXPECT_TRUE(connection.WaitForClose()) << "within the request's time";
    }
    // An hour is far past the times for a head, a request and an idle connection, so the chat
    // socket can only stay open if none of them applies to it.
    Backend->AdvanceWireTime(1h);
    // There is no event to wait for when nothing should happen, so half a second of real time lets
    // the backend act on the moved clock before the socket is tried.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(socket->Ask("Ping", Json::object())["CCU"], 1) << "a completed handshake leaves the request's bounds";
}

TEST_F(WebServerLimits, AFullServerMakesRoomForAnAddressThatHoldsFewerThanAnother) {
    const Guest guest = NewGuest();
    Limit({{"MaxConnections", 6}, {"MaxConnectionsPerAddress", 4}});
    std::vector<RawChatSocket> sockets;
    for (int count = 0; count < 2; ++count) {
        ASSERT_TRUE(sockets.emplace_back(PortOf(Backend->Url()), guest.gameToken, "127.0.0.2").IsOpen());
    }
    std::vector<RawConnection> heavy;
    std::vector<RawConnection> light;
    for (int count = 0; count < 2; ++count) {
        // There is still room at this point, so Served gives a connection each time. An empty
        // result must not be dereferenced.
        heavy.push_back(*Served("127.0.0.2"));
        light.push_back(*Served("127.0.0.3"));
    }
    EXPECT_FALSE(Served("127.0.0.2")) << "the server is full, and this address holds the most";

    // Each newcomer takes the place of one of the address that holds the most: first a connection between requests,
    // then a chat socket, the oldest first.
    std::vector<RawConnection> newcomers;
    // The holdings of .2 and .3 go from 4 and 2 to 3 and 2, and then to 2 and 2. At that tie an
    // idle connection of .3 goes before a chat socket of .2. Then .2 holds two sockets against
    // one, and loses the older.
    for (const auto& [from, yielding] :
         {std::pair("127.0.0.4", &heavy[0]), std::pair("127.0.0.5", &heavy[1]), std::pair("127.0.0.6", &light[0]),
          std::pair("127.0.0.7", &sockets[0].Connection())}) {
        SCOPED_TRACE(from);
        std::optional<RawConnection> newcomer = Served(from);
        ASSERT_TRUE(newcomer);
        newcomers.push_back(std::move(*newcomer));
        EXPECT_TRUE(yielding->WaitForClose());
    }
    // Six addresses now hold one connection each, so a newcomer would have no more right to a
    // place than the one that it displaced.
    EXPECT_FALSE(Served("127.0.0.8")) << "no address holds more than one";
    EXPECT_FALSE(sockets[1].Connection().WaitForClose(200ms));
    EXPECT_FALSE(light[1].WaitForClose(200ms));
}

TEST_F(WebServerLimits, ANewcomerFromAnotherNetworkTakesThePlaceOfOneOfTheNetworkThatHoldsTheMost) {
    // No address comes near its limit of four, so the places are decided between networks.
    Limit({{"MaxConnections", 16}, {"MaxConnectionsPerAddress", 4}});
    // Sixteen addresses in three networks fill the server with a connection each.
    std::vector<RawConnection> idle;
    // The vector holds network 1 at 0 to 5, network 2 at 6 to 10 and network 3 at 11 to 15, each
    // oldest first. The checks below use these positions.
    for (const auto& [network, addresses] : {std::pair(1, 6), std::pair(2, 5), std::pair(3, 5)}) {
        for (int host = 1; host <= addresses; ++host) {
            std::ranges::move(Hold(fmt::format("127.0.{}.{}", network, host), 1), std::back_inserter(idle));
        }
    }
    ASSERT_EQ(std::ssize(idle), 16);

    std::vector<RawConnection> newcomers;
    std::optional<RawConnection> first = Served("127.0.4.1");
    ASSERT_TRUE(first) << "no address holds more than one, but its network holds none";
    newcomers.push_back(std::move(*first));
    EXPECT_TRUE(idle[0].WaitForClose()) << "the oldest of the network that holds the most";
    EXPECT_FALSE(idle[1].WaitForClose(200ms));
    EXPECT_FALSE(idle[6].WaitForClose(200ms));
    // The networks now hold 5, 5, 5 and 1. Taking a place from another network would only turn the
    // inequality round.
    EXPECT_FALSE(Served("127.0.1.1")) << "its network holds five, as many as any other, and each of its addresses one";

    // Newcomers from networks of their own come in until no network holds more than one.
    for (int network = 5; network < 20; ++network) {
        std::optional<RawConnection> newcomer = Served(fmt::format("127.0.{}.1", network).c_str());
        if (!newcomer) {
            break;
        }
        newcomers.push_back(std::move(*newcomer));
    }
    EXPECT_EQ(std::ssize(newcomers), 13);
    EXPECT_EQ(std::ranges::count_if(idle, [](RawConnection& connection) { return !connection.WaitForClose(50ms); }), 3);
}

TEST_F(WebServerLimits, ANetworkThatHoldsTheMostMakesRoomOnlyAmongItsOwnAddresses) {
    Limit({{"MaxConnections", 16}, {"MaxConnectionsPerAddress", 4}});
    // These are opened first, so they are the oldest of all. If age or the count of an address
    // were to decide alone, they would be the ones to go.
    std::vector<RawConnection> few = Hold("127.0.2.1", 3);
    std::vector<RawConnection> most = Hold("127.0.1.1", 3);
    std::vector<RawConnection> flood;
    // With these ten, network 127.0.1 holds 13 places against 3 and the server is full.
    for (int host = 2; host <= 11; ++host) {
        std::ranges::move(Hold(fmt::format("127.0.1.{}", host), 1), std::back_inserter(flood));
    }
    ASSERT_EQ(std::ssize(flood), 10);

    // The other network's address holds as many, and longer, but its network far fewer.
    for (const char* from : {"127.0.1.12", "127.0.1.13"}) {
        SCOPED_TRACE(from);
        std::optional<RawConnection> newcomer = Served(from);
        ASSERT_TRUE(newcomer);
        flood.push_back(std::move(*newcomer));
    }
    EXPECT_TRUE(most[0].WaitForClose());
    EXPECT_TRUE(most[1].WaitForClose());
    EXPECT_FALSE(most[2].WaitForClose(200ms));
    for (RawConnection& connection : few) {
        EXPECT_FALSE(connection.WaitForClose(200ms));
    }
}

TEST_F(WebServerLimits, AnAddressOfANetworkThatHoldsFewIsNotClosedForOneOfANetworkThatHoldsMany) {
    Limit({{"MaxConnections", 16}, {"MaxConnectionsPerAddress", 4}});
    // The address holds three, more than any address of the flood, which holds one each. Going by
    // addresses alone would close one of these.
    std::vector<RawConnection> few = Hold("127.0.2.1", 3);
    std::vector<RawConnection> flood;
    for (int host = 1; host <= 13; ++host) {
        std::ranges::move(Hold(fmt::format("127.0.1.{}", host), 1), std::back_inserter(flood));
    }
    ASSERT_EQ(std::ssize(flood), 13);

    // The newcomer's own network holds 13 of the 16 places, so it may take nothing from the
    // smaller one, and among its own addresses there is none with more than one.
    EXPECT_FALSE(Served("127.0.1.14")) << "each address of its network holds one, and the other network far fewer";
    std::optional<RawConnection> newcomer = Served("127.0.3.1");
    ASSERT_TRUE(newcomer) << "a network of its own";
    // For a new network the place comes from the network with 13, and from its oldest connection.
    EXPECT_TRUE(flood[0].WaitForClose());
    for (RawConnection& connection : few) {
        EXPECT_FALSE(connection.WaitForClose(200ms));
    }
}

TEST_F(WebServerLimits, AConnectionBetweenRequestsGivesWayBeforeOneInTheMiddleOfARequest) {
    Limit({{"MaxConnections", 4}});
    const std::string_view discover = Discover;
    RawConnection busy = Open("127.0.0.2");
    // The first twenty characters end within the request line, so this connection is in the middle
    // of a head and not idle.
    busy.Send(discover.substr(0, 20));
    // Once it has its answer, the backend has also read the head that came before.
    std::optional<RawConnection> between = Served("127.0.0.2");
    ASSERT_TRUE(between);
    const std::vector<RawConnection> third = Hold("127.0.0.3", 1);
    const std::vector<RawConnection> fourth = Hold("127.0.0.4", 1);

    std::optional<RawConnection> newcomer = Served("127.0.0.5");
    ASSERT_TRUE(newcomer);
    EXPECT_TRUE(between->WaitForClose()) << "though the other is older";
    // The rest of the same request follows on the same connection, and is only answered if the
    // backend kept the first part.
    busy.Send(discover.substr(20));
    EXPECT_EQ(busy.Read().status, 200) << "the request whose head was coming kept its place";
}

TEST_F(WebServerLimits, ConnectionsAreCountedByAddressAndInAll) {
    // The first pair lets the limit of an address bind at 3, the second the limit in all at 4. The
    // ten connections tried come from one address, so both counts grow together.
    for (const auto& [perAddress, inAll] : {std::pair(3, 8), std::pair(8, 4)}) {
        SCOPED_TRACE(perAddress);
        Limit({{"MaxConnectionsPerAddress", perAddress}, {"MaxConnections", inAll}});
        std::vector<RawConnection> kept = Fill(10);
        EXPECT_EQ(std::ssize(kept), std::min(perAddress, inAll));

        kept.pop_back();
        bool isAdmitted = false;
        // The backend learns of the closed connection in its own time, so the test tries again for
        // up to three seconds. Each attempt gives its own place back when its result is dropped.
        for (int attempt = 0; attempt < 300 && !isAdmitted; ++attempt) {
            isAdmitted = !Fill(1).empty();
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(isAdmitted) << "a closed connection gives its place back";
    }
}

// The room is 250 kB. A body is to count with the bytes that have come, and to stop counting once
// it is answered.
TEST_F(WebServerLimits, TheBytesOfUnfinishedRequestsAreBoundedInAllByWhatHasComeAndFreedByTheAnswer) {
    RawConnection first = Open();
    RawConnection second = Open();
    first.Send(RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody / 2, 'x'));
    second.Send(RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody / 2, 'x'));
    EXPECT_EQ(Status(Discover), 200) << "once answered, the backend has read what came before";
    const std::string whole = RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody, 'x');
    // The two halves hold 100 kB and this one adds 100 kB, which fits. Counted as announced, the
    // three would be 300 kB and be refused.
    EXPECT_EQ(Status(whole), 401) << "a body holds what it has sent, not what it announced";

    // Each unfinished body now holds 90 kB, so the two hold 180 kB and another 100 kB no longer
    // fits.
    first.Send(std::string(MaxBody * 2 / 5, 'x'));
    second.Send(std::string(MaxBody * 2 / 5, 'x'));
    Settle();
    RawConnection refused = Open();
    refused.Send(whole);
    const RawConnection::Answer answer = refused.Read();
    EXPECT_EQ(answer.status, 503) << "once what has come fills the room";
    EXPECT_EQ(answer.body, "The server is busy");
    EXPECT_EQ(Status(Discover), 200) << "a small request still fits";

    // The last 10 kB complete the first body. Its answer frees 100 kB, and with 90 kB left from
    // the second the whole request fits again.
    first.Send(std::string(MaxBody / 10, 'x'));
    EXPECT_EQ(first.Read().status, 401);
    EXPECT_TRUE(first.WaitForClose()) << "Qt keeps a request until the next, so a large one ends its connection";
    EXPECT_EQ(Status(whole), 401);
    second.Send(std::string(MaxBody / 10, 'x'));
    EXPECT_EQ(second.Read().status, 401);
}

TEST_F(WebServerLimits, ABodyMustKeepUpWithTheLeastRate) {
    // A body has one second of grace and then one more for each hundred bytes that have come,
    // within the ten seconds of the request.
    Limit({{"RequestSeconds", 10}, {"MinBodyBytesPerSecond", 100}, {"BodyGraceSeconds", 1}});
    RawConnection stalled = Open();
    stalled.Send(RequestHead("PUT", "/Blobs", 1000) + "x");
    RawConnection steady = Open();
    steady.Send(RequestHead("PUT", "/Blobs", 1000) + std::string(200, 'x'));
    Settle();
    // One byte buys a hundredth of a second, so the stalled body is due after 1.01 s. The steady
    // one with 200 bytes has until 3 s.
    Backend->AdvanceWireTime(1100ms);
    const RawConnection::Answer answer = stalled.Read();
    EXPECT_EQ(answer.status, 408) << "a second for nothing, and then a hundred bytes each";
    EXPECT_EQ(answer.body, "The request's body came too slowly");
    EXPECT_TRUE(stalled.WaitForClose());

    EXPECT_FALSE(steady.WaitForClose(300ms)) << "its 200 bytes bought it two seconds more";
    Backend->AdvanceWireTime(1s);
    // The time is now 2.1 s. These bytes make 500, which moves the limit to 6 s, and they must be
    // read before the clock goes past 3 s.
    steady.Send(std::string(300, 'x'));
    Settle();
    Backend->AdvanceWireTime(1s);
    EXPECT_FALSE(steady.WaitForClose(300ms));
    steady.Send(std::string(500, 'x'));
    EXPECT_EQ(steady.Read().status, 401) << "a body that kept up is served";
}

TEST_F(WebServerLimits, AnAddressHoldsItsShareOfTheBytesAndAFullRoomTakesABodyOfTheNetworkThatHoldsTheMost) {
    // Each body keeps up with the least rate, and no clock moves.
    Limit({{"MaxBufferedBytes", 200'000},
           {"MaxBufferedBytesPerAddress", 150'000},
           {"MaxConnections", 16},
           {"RequestSeconds", 600},
           {"MinBodyBytesPerSecond", 1000},
           {"BodyGraceSeconds", 60}});
    const std::string head = RequestHead("PUT", "/Blobs", MaxBody);
    // Announces a body of the largest size but sends only the given part, so that what is
    // announced and what has come differ for each connection.
    const auto upload = [&](const char* from, std::int64_t sent) {
        RawConnection connection = Open(from);
        connection.Send(head + std::string(sent, 'x'));
        return connection;
    };
    // Network 127.0.1 holds 90 kB in two addresses, and 127.0.2 holds 60 kB in one.
    RawConnection first = upload("127.0.1.2", 45'000);
    // Two bodies of 100 kB announced make 200 kB, over the address's share of 150 kB. The share
    // goes by what is announced, while the room in all goes by what has come.
    RawConnection again = upload("127.0.1.2", 0);
    EXPECT_EQ(again.Read().status, 503) << "what the address announces is past its share, though the room is not full";
    RawConnection second = upload("127.0.1.3", 45'000);
    RawConnection other = upload("127.0.2.2", 60'000);
    Settle();
    // The bodies hold 45, 45 and 60 kB, so another 40 kB makes 190 kB and still fits in the 200
    // kB.
    EXPECT_EQ(Status(RequestHead("PUT", "/Blobs", 40'000) + std::string(40'000, 'x')), 401)
        << "the bodies hold what they have sent, not the 300 kB that they announce";

    RawConnection newcomer = Open("127.0.3.2");
    // With 150 kB held, these 60 kB go past the room by 10 kB. Network 127.0.1 holds 90 kB against
    // 60 kB, so its oldest body is the one that goes.
    newcomer.Send(RequestHead("PUT", "/Blobs", 60'000) + std::string(60'000, 'x'));
    EXPECT_EQ(newcomer.Read().status, 401) << "the room is full, and a body gives way";
    EXPECT_TRUE(first.WaitForClose()) << "of the network that holds the most, the oldest";
    EXPECT_FALSE(second.WaitForClose(300ms));
    EXPECT_FALSE(other.WaitForClose(300ms)) << "its address holds more, its network less";
    // The two that are left are completed and answered, which shows that they kept their bytes and
    // not only their connections.
    second.Send(std::string(MaxBody - 45'000, 'x'));
    EXPECT_EQ(second.Read().status, 401);
    other.Send(std::string(MaxBody - 60'000, 'x'));
    EXPECT_EQ(other.Read().status, 401);
}

TEST_F(WebServerLimits, FourLargestBodiesThatKeepTheRateLeaveRoomForAnotherNetwork) {
    // Four requests of the largest size, heads included, fill the room if each holds what it announces.
    const std::int64_t body = MaxBody - std::ssize(RequestHead("PUT", "/Blobs", MaxBody - 100));
    // The room is four times the largest body and an address's share is one. Were announced bytes
    // to count, the four uploads would leave nothing for a fifth client.
    Limit({{"MaxBufferedBytes", 4 * MaxBody},
           {"MaxBufferedBytesPerAddress", MaxBody},
           {"MaxConnections", 16},
           {"RequestSeconds", 600},
           {"MinBodyBytesPerSecond", 1000},
           {"BodyGraceSeconds", 1}});
    const Guest guest = NewGuest();
    const std::string target = PathOf(BlobUrl(guest, "Post"));
    std::vector<RawConnection> large;
    for (const char* from : {"127.0.1.2", "127.0.2.2", "127.0.3.2", "127.0.4.2"}) {
        large.emplace_back(PortOf(Backend->Url()), from).Send(RequestHead("PUT", "/Blobs", body));
    }
    // Each sends 2 kB a second, twice the least rate, and the client from another network saves meanwhile.
    int saved = 0;
    constexpr int Seconds = 10;
    for (int second = 0; second < Seconds; ++second) {
        // The uploads send before the clock moves on, which keeps them ahead of the rate. After
        // ten seconds they hold about 20 kB each, far from filling the room.
        for (RawConnection& connection : large) {
            connection.Send(std::string(2000, 'x'));
        }
        RawConnection client = Open("127.0.5.2");
        client.Send(RequestHead("PUT", target, 10'000) + SaveOf(10'000));
        // Each save has to succeed, so the count must equal the seconds. One refusal on the way
        // would show.
        saved += client.Read().status == 200;
        Backend->AdvanceWireTime(1s);
    }
    EXPECT_EQ(saved, Seconds);
    for (RawConnection& connection : large) {
        // Sends what is left of each body after ten times 2000 bytes.
        connection.Send(std::string(body - Seconds * 2000, 'x'));
        EXPECT_EQ(connection.Read().status, 401) << "the large bodies are served too";
    }
}

TEST_F(WebServerLimits, ABodyThatKeepsTheLeastRateHasTheTimeThatItsSizeNeeds) {
    // A save that needs thirty seconds at the least rate, where a request has five.
    constexpr int RequestSeconds = 5;
    // Five seconds would cut off either upload below, so they can finish only if bytes that arrive
    // in time extend the request's time.
    Limit({{"MaxConnections", 16},
           {"RequestSeconds", RequestSeconds},
           {"MinBodyBytesPerSecond", 1000},
           {"BodyGraceSeconds", 1}});
    std::string state(30'000, 's');
    for (std::size_t at = 0; at < state.size(); ++at) {
        // The letters step by seven through the alphabet, a, h, o, v, c and so on, and repeat only
        // after 26. A piece that is lost or out of place therefore changes the text.
        state[at] = static_cast<char>('a' + at * 7 % 26);
    }
    const std::string data = Save(state);
    const auto Size = std::ssize(data);
    // The first rate is three times the least one, and the second is exactly the least, where the
    // second of grace is all that the upload has in hand.
    for (const std::int64_t rate : {3000, 1000}) {
        SCOPED_TRACE(rate);
        const Guest guest = NewGuest();
        RawConnection upload = Open();
        upload.Send(RequestHead("PUT", PathOf(BlobUrl(guest, "Post")), Size));
        for (int second = 0; second * rate < Size; ++second) {
            // The last piece may be shorter, as substr stops at the end of the data.
            upload.Send(std::string_view(data).substr(second * rate, rate));
            // A connection that sends nothing is closed a second after the backend took it, by the sweep that would
            // also cut off a request past its time; the backend takes connections in turn, so once the settling one
            // is answered, it has taken this one, and its second runs from now.
            std::optional<RawConnection> witness;
            // It is opened when five seconds have passed, which is the request's own time. Its
            // closing a second later proves that the backend has looked at its connections since,
            // and has still let the upload go on.
            if (second == RequestSeconds) {
                witness.emplace(PortOf(Backend->Url()));
            }
            Settle();
            // After the last piece the clock stays where it is, since the request is complete and
            // only its answer is awaited.
            if ((second + 1) * rate >= Size) {
                break;
            }
            Backend->AdvanceWireTime(1s);
            if (witness) {
                ASSERT_TRUE(witness->WaitForClose()) << "the request's own time is up";
            }
        }
        EXPECT_EQ(upload.Read().status, 200);
        const std::string kept = Http("GET", BlobUrl(guest, "Get")).body;
        EXPECT_EQ(kept.size(), data.size());
        // Compared as a plain truth, so that a difference does not print both saves in full.
        EXPECT_TRUE(kept == data) << "the whole save is kept";
    }

    RawConnection behind = Open();
    // The 3000 bytes buy three seconds on top of the one of grace, so the body is due at 4 s. The
    // clock goes to 4.1 s, still within the five seconds of the request.
    behind.Send(RequestHead("PUT", "/Blobs", Size) + std::string(3000, 'x'));
    Settle();
    Backend->AdvanceWireTime(4100ms);
    const RawConnection::Answer answer = behind.Read();
    EXPECT_EQ(answer.status, 408) << "a body that falls behind has no more time than before";
    EXPECT_EQ(answer.body, "The request's body came too slowly");
}

TEST_F(WebServerLimits, ASlowBodyGivesUpItsPlaceAsAnIdleConnectionDoes) {
    // Four uploads and the probe fill the five places. The grace of sixty seconds keeps the
    // uploads from being closed for slowness during the test.
    Limit({{"MaxConnections", 5},
           {"MaxConnectionsPerAddress", 2},
           {"RequestSeconds", 600},
           {"MinBodyBytesPerSecond", 1000},
           {"BodyGraceSeconds", 60}});
    std::vector<RawConnection> uploads;
    for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3"}) {
        uploads.emplace_back(PortOf(Backend->Url()), from).Send(RequestHead("PUT", "/Blobs", 10'000) + "x");
    }
    // It takes the last place, and stays: its address holds only one.
    RawConnection probe = Open();
    probe.Send(Discover);
    ASSERT_EQ(probe.Read().status, 200);
    // No time has passed yet, so one byte is enough to keep up with the rate.
    EXPECT_FALSE(Served("127.0.0.4")) << "bodies that keep up hold their places";
    // After a second each body should have 1000 bytes and has one. The grace puts off the 408 but
    // does not protect the place, so one upload goes, and only one, for the one newcomer.
    Backend->AdvanceWireTime(1s);
    EXPECT_TRUE(Served("127.0.0.4")) << "a body that is behind yields";
    EXPECT_EQ(std::ranges::count_if(uploads, [](RawConnection& upload) { return upload.WaitForClose(300ms); }), 1);
}

TEST_F(WebServerLimits, AnAddressHasAnAllowanceOfRequests) {
    // A refill of zero leaves exactly three requests, however long the test takes.
    Limit({{"RequestBurstPerAddress", 3}, {"RequestsPerSecondPerAddress", 0}});
    RawConnection connection = Open("127.0.0.2");
    for (int request = 0; request < 3; ++request) {
        connection.Send(Discover);
        EXPECT_EQ(connection.Read().status, 200);
    }
    connection.Send(Discover);
    const RawConnection::Answer answer = connection.Read();
    EXPECT_EQ(answer.status, 429);
    EXPECT_EQ(answer.body, "Too many requests");
    RawConnection fresh = Open("127.0.0.2");
    fresh.Send(Discover);
    EXPECT_EQ(fresh.Read().status, 429) << "a new connection brings no new requests";
    EXPECT_TRUE(Served("127.0.0.3")) << "another address has its own";
    Backend->Restart();
    RawConnection restarted = Open("127.0.0.2");
    restarted.Send(Discover);
    EXPECT_EQ(restarted.Read().status, 429) << "nor does a restart";
    EXPECT_TRUE(Served("127.0.0.4"));
}

TEST_F(WebServerLimits, APlayerHasAnAllowanceOfRequestsFromWhicheverAddressTheyCome) {
    Limit({{"RequestBurstPerPlayer", 4}, {"RequestsPerSecondPerPlayer", 0}});
    const Guest guest = NewGuest(); // Its start-up is the first of its four.
    int sent = 0;
    // The requests differ in their last parameter, and each may come from another address, so what
    // they have in common is the player.
    const auto refresh = [&](const Guest& player, const char* from) {
        const std::string body = BodyOf(player, {});
        RawConnection connection = Open(from);
        connection.Send(
            RequestHead("POST",
                        "/SocialCompressed?Action=Match&MatchAction=RefreshMatches&__cb=" + std::to_string(++sent),
                        std::ssize(body), "Session-Id: " + Sign(body) + "\r\n") +
            body);
        return connection.Read().status;
    };
    // Three requests after the start-up use up the allowance of four. With no refill, the next one
    // is refused wherever it comes from.
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        EXPECT_EQ(refresh(guest, from), 200) << from;
    }
    EXPECT_EQ(refresh(guest, "127.0.0.5"), 429) << "a new address brings no new requests";
    // The same address that was just refused serves another player, so the refusal was not the
    // address's.
    EXPECT_EQ(refresh(NewGuest(), "127.0.0.5"), 200) << "another player has their own";
    Backend->Restart();
    EXPECT_EQ(refresh(guest, "127.0.0.6"), 429) << "nor does a restart";
}

TEST_F(WebServerLimits, AnswersFollowTheOrderOfTheirRequestsOnAConnection) {
    RawConnection connection = Open();
    // The sign-in waits for a worker thread, and the discovery is answered at once.
    connection.Send(Login("ann@example.org") + Discover + Login("bob@example.org"));
    // The discovery is ready long before the first sign-in, but must wait for it. HTTP/1.1 answers
    // carry nothing to match them to their requests but their order.
    EXPECT_EQ(Code(Json::parse(connection.Read().body)), 1112);
    EXPECT_TRUE(Json::parse(connection.Read().body).contains("appDetails"));
    EXPECT_EQ(Code(Json::parse(connection.Read().body)), 1112);
    EXPECT_FALSE(connection.WaitForClose(200ms));
}

TEST_F(WebServerLimits, AnswersLeftUnreadHoldTheRoomForWhatIsUnsentAndGiveWayToAnotherNetwork) {
    // The system takes no more than a small buffer of each answer, so each reader that reads nothing leaves most of
    // its save in the room, which holds two of them and a half.
    constexpr std::int64_t Save = 1 << 20;
    // The body and buffer limits are raised so that the save itself can be written. What is tested
    // is MaxUnsentBytes, at two and a half saves.
    Limit({{"MaxBodyBytes", 2 * Save},
           {"MaxBufferedBytes", 4 * Save},
           {"MaxUnsentBytes", Save * 5 / 2},
           {"MaxConnections", 16},
           {"RequestSeconds", 600},
           {"IdleSeconds", 600}});
    const std::string read = SavedRead(NewGuest(), Save);
    // Each pipelines two reads, and is answered one at a time.
    RawConnection first = Unread("127.0.1.2", read + read);
    RawConnection second = Unread("127.0.1.3", read + read);
    Settle();
    RawConnection third(PortOf(Backend->Url()), "127.0.1.4", 4096);
    // Two saves of the network's own are unsent, and a third would go past two and a half. The
    // newcomer is of the same network, so nobody gives way for it.
    third.Send(read);
    const RawConnection::Answer refused = third.Read();
    EXPECT_EQ(refused.status, 503) << "the room holds what the network's two readers have yet to take";
    EXPECT_EQ(refused.body, "The server is busy");
    EXPECT_TRUE(third.WaitForClose()) << "and nothing sent behind the read is served";

    RawConnection newcomer = Open("127.0.2.2");
    // The room must come from 127.0.1, which holds all that is unsent, so one of its two readers
    // is closed.
    newcomer.Send(read);
    const RawConnection::Answer answer = newcomer.Read();
    EXPECT_EQ(answer.status, 200) << "another network takes the room of the network that holds the most";
    EXPECT_EQ(answer.body.size(), Save);
    int served = 0;
    for (RawConnection* reader : {&first, &second}) {
        const RawConnection::Answer one = reader->Read();
        // A reader counts only if both its answers come whole. For the one that was closed, the
        // first failed condition ends the checks, and no second answer is read.
        served += one.status == 200 && one.body.size() == Save && reader->Read().body.size() == Save;
    }
    EXPECT_EQ(served, 1) << "one of them gave way, and the other is served both of its answers";
}

TEST_F(WebServerLimits, AClientThatTakesItsAnswerBelowTheLeastRateGivesUpItsPlaceAndIsClosed) {
    constexpr std::int64_t Save = 1 << 20;
    // These limits let the save of 1 MB be stored. It is still there after the next call of Limit,
    // which sets the ones under test.
    Limit({{"MaxBodyBytes", 2 * Save}, {"MaxBufferedBytes", 4 * Save}});
    const std::string read = SavedRead(NewGuest(), Save);
    // On a backend of its own, which no connection that wrote the save holds a place of.
    Limit({{"MaxBodyBytes", 2 * Save},
           {"MaxConnections", 4},
           {"MaxConnectionsPerAddress", 4},
           {"RequestSeconds", 600},
           {"IdleSeconds", 30},
           {"MinBodyBytesPerSecond", 10'000},
           {"BodyGraceSeconds", 1}});
    std::vector<RawConnection> slow;
    for (int count = 0; count < 3; ++count) {
        // Three readers that take nothing hold three of the four places, and the one below holds
        // the last, idle after taking its whole answer.
        slow.push_back(Unread("127.0.1.2", read + read));
    }
    RawConnection reader = Open("127.0.2.2");
    reader.Send(read);
    EXPECT_EQ(reader.Read().body.size(), Save);
    EXPECT_FALSE(Served("127.0.1.3")) << "the server is full, and clients of the newcomer's network that take their "
                                         "answers hold their places";

    // One second is the grace that an answer has too. After it, a reader that has taken nothing is
    // behind and has to make room.
    Backend->AdvanceWireTime(1s);
    std::optional<RawConnection> newcomer = Served("127.0.1.3");
    EXPECT_TRUE(newcomer) << "a client that has taken none of its answer for a second gives way";
    // Past the time that their answers need at the least rate, whatever they read meanwhile, and past the idle time
    // of the others, which shows that the sweep has run.
    Backend->AdvanceWireTime(1000s);
    EXPECT_TRUE(reader.WaitForClose());
    EXPECT_EQ(std::ranges::count_if(slow, [](RawConnection& each) { return each.WaitForClose(); }), 3);
}

TEST_F(WebServerLimits, WhatAClientsSystemHasTakenButNotAcknowledgedIsNotRead) {
    constexpr std::int64_t Save = 1 << 20;
    Limit({{"MaxBodyBytes", 2 * Save}, {"MaxBufferedBytes", 4 * Save}});
    const std::string read = SavedRead(NewGuest(), Save);
    // The backend's system takes a buffer's worth at once, which the least rate would take some seconds to bring.
    Limit({{"MaxBodyBytes", 2 * Save},
           {"RequestSeconds", 600},
           {"IdleSeconds", 600},
           {"MinBodyBytesPerSecond", 10'000},
           {"BodyGraceSeconds", 1}});
    // What the backend's system has accepted for sending is not yet with the client. Counted as
    // taken, it would buy the connection seconds that its client has not earned.
    RawConnection unread = Unread("127.0.1.2", read);
    // Its closing is awaited without reading it, which would have its system take more as the sweep goes on.
    Settle();
    // After the second of grace, two seconds at 10 kB each ask for 20 kB. The client's small
    // buffer has taken only a part of that.
    Backend->AdvanceWireTime(3s);
    // WaitForHangUp is used where other tests use WaitForClose, because reading would let more of
    // the answer through and so change what is measured.
    EXPECT_TRUE(unread.WaitForHangUp()) << "it has taken a few kB in three seconds, a second of them for nothing";
}

TEST_F(WebServerLimits, ANetworkThatHoldsTheMostGivesWayThoughAllItsConnectionsAreBusy) {
    Limit({{"MaxConnections", 5}, {"RequestSeconds", 600}, {"MinBodyBytesPerSecond", 1000}, {"BodyGraceSeconds", 60}});
    // Bodies that keep up with the least rate, which hold their places against their own network.
    std::vector<RawConnection> uploads;
    // Network 127.0.1 gets three uploads and 127.0.2 one. With the idle connection below, the five
    // places are taken.
    for (const char* from : {"127.0.1.2", "127.0.1.3", "127.0.1.4", "127.0.2.2"}) {
        uploads.emplace_back(PortOf(Backend->Url()), from).Send(RequestHead("PUT", "/Blobs", 10'000) + "x");
    }
    // Once it is answered, the backend has read the bodies' heads.
    const std::optional<RawConnection> idle = Served("127.0.2.3");
    ASSERT_TRUE(idle);
    // The clock does not move, so none of the uploads is behind. A neighbour has no claim on a
    // connection that is at work and keeps up.
    EXPECT_FALSE(Served("127.0.1.5")) << "its own network's bodies keep their places";
    EXPECT_TRUE(Served("127.0.3.2")) << "another network that holds none";
    // The idle connection belongs to the smaller network and does not have to go for this. Which
    // network holds the most is settled first, and only then which of its connections yields.
    EXPECT_TRUE(uploads[0].WaitForClose()) << "the oldest of the network that holds the most";
    for (RawConnection& upload : std::span(uploads).subspan(1)) {
        EXPECT_FALSE(upload.WaitForClose(200ms));
    }
}

TEST_F(WebServerLimits, ALargeSaveIsReadInItsNetworksShareOfTheSlowWork) {
    // A password takes the one piece of slow work that a network may have in hand for a while.
    constexpr std::int64_t Save = 1 << 20;
    // One piece of slow work for a network and a costly password check make the share easy to
    // fill: the sign-in keeps it for as long as its check runs.
    Limit({{"MaxBodyBytes", 2 * Save}, {"MaxBufferedBytes", 4 * Save}, {"MaxConnections", 16}, {"RequestSeconds", 60}},
          {{"SlowWorkPerNetwork", 1}, {"PasswordIterations", 3'000'000}});
    const std::string mine = SavedRead(NewGuest(), Save);
    const std::string theirs = SavedRead(NewGuest(), Save);
    RawConnection signIn = Open("127.0.1.2");
    signIn.Send(Login("ann@example.org"));
    // The sign-in must be in hand before the read arrives, or the read could get the share itself.
    Settle();
    RawConnection busy = Open("127.0.1.3");
    busy.Send(mine);
    const RawConnection::Answer refused = busy.Read();
    EXPECT_EQ(refused.status, 503) << "its network's share of the slow work is in hand";
    EXPECT_EQ(refused.body, "The server is busy");
    RawConnection other = Open("127.0.2.2");
    other.Send(theirs);
    // This read may have to wait while the password is checked, so it has a longer limit. It is
    // delayed and not refused, because its network has nothing else in hand.
    const RawConnection::Answer answer = other.Read(30s);
    EXPECT_EQ(answer.status, 200) << "another network's read has its own share";
    EXPECT_TRUE(answer.body == SaveOf(Save)) << "whole";
    // The sign-in is read last, and its code shows that the work that held the share was finished
    // as usual.
    EXPECT_EQ(Code(Json::parse(signIn.Read(30s).body)), 1112);
}

} // namespace
} // namespace glimmer::test
