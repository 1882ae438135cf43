#include "BackendTest.h"
#include "RawHttp.h"

#include <thread>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr std::int64_t MaxBody = 100'000;
constexpr const char* Discover = "GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

/// Small limits, so that a test reaches each of them quickly.
class WebServerLimits : public BackendTest {
protected:
    WebServerLimits() { Limit(Json::object()); }

    void Limit(const Json& limits) {
        Json web{{"MaxHeadBytes", 1024}, {"MaxBodyBytes", MaxBody},       {"MaxBufferedBytes", 250'000},
                 {"MaxConnections", 8},  {"MaxConnectionsPerAddress", 6}, {"RequestSeconds", 1},
                 {"IdleSeconds", 2}};
        web.update(limits);
        Reconfigure({{"Web", web}});
    }

    RawConnection Open() { return RawConnection(PortOf(Backend->Url())); }

    /// The status of the answer to a whole request on a connection of its own.
    int Status(const std::string& request) {
        RawConnection connection = Open();
        connection.Send(request);
        return connection.Read().status;
    }

    /// Opens connections until the backend turns one away, and returns those that it kept.
    std::vector<RawConnection> Fill(int most) {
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

    static std::string Login(const std::string& address) {
        const std::string body =
            Json{{"appId", AppId},
                 {"credentials", {{"credentialType", 2}, {"credentialKey", address}, {"credentialValue", "x"}}}}
                .dump();
        return RequestHead("POST", "/Identity?Action=Login", std::ssize(body)) + body;
    }
};

TEST_F(WebServerLimits, AnOversizedOrUnframedRequestIsAnsweredBeforeItsBodyAndTheConnectionClosed) {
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
    };
    for (const auto& [what, request, status] : cases) {
        SCOPED_TRACE(what);
        RawConnection connection = Open();
        EXPECT_TRUE(connection.Send(request)) << "the backend reads what is sent after its answer, rather than reset";
        const RawConnection::Answer answer = connection.Read();
        EXPECT_EQ(answer.status, status);
        EXPECT_THAT(answer.head, HasSubstr("Connection: close"));
        EXPECT_TRUE(connection.WaitForClose());
    }
    EXPECT_EQ(Status(RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody, 'x')), 401) << "at the limit";
}

TEST_F(WebServerLimits, ASlowRequestIsAnswered408AndASilentConnectionIsClosed) {
    RawConnection probe = Open();
    // The backend reads sockets in the order that their bytes came, so once the probe has its answer, it has also
    // read what was sent before, and the clock may move on.
    const auto settle = [&] {
        probe.Send(Discover);
        ASSERT_EQ(probe.Read().status, 200);
    };
    RawConnection trickling = Open();
    trickling.Send(RequestHead("PUT", "/Blobs", 100));
    settle();
    for (int sent = 0; sent < 3; ++sent) {
        Backend->AdvanceTime(300ms);
        EXPECT_TRUE(trickling.Send("x"));
        settle();
    }
    EXPECT_FALSE(trickling.WaitForClose(300ms));
    Backend->AdvanceTime(100ms);
    EXPECT_EQ(trickling.Read().status, 408) << "however steadily it trickles in";
    EXPECT_TRUE(trickling.WaitForClose());

    RawConnection silent = Open();
    RawConnection idle = Open();
    idle.Send(Discover);
    EXPECT_EQ(idle.Read().status, 200);
    settle();
    Backend->AdvanceTime(1s);
    EXPECT_TRUE(silent.WaitForClose()) << "a connection that never begins a request";
    EXPECT_FALSE(idle.WaitForClose(300ms)) << "an idle connection is kept for a while";
    Backend->AdvanceTime(1s);
    EXPECT_TRUE(idle.WaitForClose());
}

TEST_F(WebServerLimits, ConnectionsAreCountedByAddressAndInAll) {
    for (const auto& [perAddress, inAll] : {std::pair(3, 8), std::pair(8, 4)}) {
        SCOPED_TRACE(perAddress);
        Limit({{"MaxConnectionsPerAddress", perAddress}, {"MaxConnections", inAll}});
        std::vector<RawConnection> kept = Fill(10);
        EXPECT_EQ(std::ssize(kept), std::min(perAddress, inAll));

        kept.pop_back();
        bool isAdmitted = false;
        for (int attempt = 0; attempt < 300 && !isAdmitted; ++attempt) {
            isAdmitted = !Fill(1).empty();
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(isAdmitted) << "a closed connection gives its place back";
    }
}

TEST_F(WebServerLimits, TheBytesOfUnfinishedRequestsAreBoundedInAllAndFreedByTheAnswer) {
    RawConnection first = Open();
    RawConnection second = Open();
    first.Send(RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody / 2, 'x'));
    second.Send(RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody / 2, 'x'));
    EXPECT_EQ(Status(Discover), 200) << "once answered, the backend has read what came before";
    const std::string third = RequestHead("PUT", "/Blobs", MaxBody) + std::string(MaxBody, 'x');

    RawConnection refused = Open();
    refused.Send(third);
    const RawConnection::Answer answer = refused.Read();
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.body, "The server is busy");
    EXPECT_EQ(Status(Discover), 200) << "a small request still fits";

    first.Send(std::string(MaxBody / 2, 'x'));
    EXPECT_EQ(first.Read().status, 401);
    EXPECT_TRUE(first.WaitForClose()) << "Qt keeps a request until the next, so a large one ends its connection";
    EXPECT_EQ(Status(third), 401);
}

TEST_F(WebServerLimits, AnswersFollowTheOrderOfTheirRequestsOnAConnection) {
    RawConnection connection = Open();
    // The sign-in waits for a worker thread, and the discovery is answered at once.
    connection.Send(Login("ann@example.org") + Discover + Login("bob@example.org"));
    EXPECT_EQ(Code(Json::parse(connection.Read().body)), 1112);
    EXPECT_TRUE(Json::parse(connection.Read().body).contains("appDetails"));
    EXPECT_EQ(Code(Json::parse(connection.Read().body)), 1112);
    EXPECT_FALSE(connection.WaitForClose(200ms));
}

} // namespace
} // namespace glimmer::test
