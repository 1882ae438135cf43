/*
 * Sends raw bytes to a running backend and checks where it sees one request end and the next
 * begin, how it bounds their size and time, and in what order it answers. Tests write one or more
 * requests to a RawConnection in one go, then read the answers and often whether the connection
 * closes. Several compare the count of discoveries before and after, which shows whether a hidden
 * request reached the services. AdvanceWireTime runs out the connections' deadlines, while waits
 * such as WaitForBytes take real time. Newly sent bytes need a Settle before that clock moves, or
 * the backend may not have read them yet.
 */
#include "BackendTest.h"
#include "RawHttp.h"

#include <fmt/format.h>

#include <thread>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Heads with about a hundred short header lines stay below 1600 bytes, so they are refused for the
// number of their lines and not for their size.
constexpr std::int64_t MaxHead = 4096;
// 68 bytes long. Its query holds the Action=Discover that the tests count, so each copy that is
// served shows.
constexpr const char* Discover = "GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

/// A small head, a least rate that a test reaches in a few seconds of the connections' clock, and one connection's
/// worth of requests that a hidden request would pass.
class RequestReading : public BackendTest {
protected:
    // The deadlines lie far apart, so the step by which a test moves the clock picks the one it
    // meets: 1 s for a head, 2 or 3 s for a body that is past its grace but within the request's
    // 10 s, and 30 s for an idle connection.
    RequestReading() {
        Reconfigure({{"Web",
                      {{"MaxHeadBytes", MaxHead},
                       {"HeadSeconds", 1},
                       {"RequestSeconds", 10},
                       {"IdleSeconds", 30},
                       {"MinBodyBytesPerSecond", 100},
                       {"BodyGraceSeconds", 1}}}});
    }

    /// Longer than a system holds back the acknowledgement of what it has taken.
    static constexpr auto DelayedAcknowledgement = 250ms;

    RawConnection Open() { return RawConnection(PortOf(Backend->Url())); }

    /// The backend reads sockets in the order that their bytes came, so once this has its answer, the backend has also
    /// read what was sent before, and the clock may move on.
    void Settle() {
        // The probe is a discovery itself, so each call adds one to the count of Action=Discover
        // and uses one request of an allowance. A failed ASSERT leaves this function only, and the
        // test goes on.
        RawConnection probe = Open();
        probe.Send(Discover);
        ASSERT_EQ(probe.Read().status, 200);
    }

    /// A sign-in whose body holds requests, which a second reader of the stream would take for requests of their own.
    static std::string Carrier(std::string_view header, int hidden = 20, std::string_view length = "Content-Length:") {
        // Twenty copies of 68 bytes make a body of 1360.
        std::string body;
        for (int count = 0; count < hidden; ++count) {
            body += Discover;
        }
        // The header is put in as it stands, so it must end in its own CRLF. The length's name
        // comes with its colon, which lets a case put a space before it, while the number is the
        // body's true size in each case.
        return fmt::format("POST /Identity?Action=Login HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{} {}\r\n\r\n", header, length,
                           body.size()) +
               body;
    }

    /// A discovery whose head is that many bytes long, its blank line included.
    static std::string HeadOf(std::int64_t bytes, std::string_view header = "X-Pad: ") {
        const std::string start = "GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        // For 4096 bytes, 66 of start, 7 of "X-Pad: " and 4 for the two CRLFs leave 4019 letters.
        // With the default header, bytes must be at least 77, since a negative pad would become a
        // huge count.
        const auto pad = bytes - std::ssize(start) - std::ssize(header) - 4;
        return start + std::string(header) + std::string(pad, 'p') + "\r\n\r\n";
    }
};

TEST_F(RequestReading, EachHeadThatTwoReadersCouldTellApartIsRefusedOrServedAsOneRequest) {
    // Header lines besides a carrier's host and length, which make as many as are taken.
    std::string lines;
    // 98 lines with the host and the length make 100, which are served. One more makes 101 and is
    // refused.
    for (int line = 0; line < 98; ++line) {
        lines += fmt::format("X-Line-{}: {}\r\n", line, line);
    }
    // The refused carriers are heads on which readers may disagree. In "X-A: 1\rContent-Length:
    // 0", one that ends a line at a bare carriage return finds an empty body and takes the twenty
    // discoveries for requests, while one that does not sees a single sign-in.
    const struct {
        const char* what;
        std::string request;
        /// 0 for a request that is served, as one.
        int refusal;
    } cases[] = {
        {"a header without a name", Carrier(": x\r\n"), 400},
        {"more header lines than are taken", Carrier(lines + "X-One-Too-Many: x\r\n"), 431},
        {"a space before the colon", Carrier("", 20, "Content-Length :"), 400},
        {"a name with a space", Carrier("X Name: x\r\n"), 400},
        {"a carriage return inside a value", Carrier("X-A: 1\rContent-Length: 0\r\n"), 400},
        {"a control character inside a value", Carrier(std::string("X-A: 1\0002\r\n", 10)), 400},
        {"two hosts", Carrier("Host: 127.0.0.2\r\n"), 400},
        {"a head a byte too large", HeadOf(MaxHead + 1), 431},
        {"a body that holds requests", Carrier(""), 0},
        {"as many header lines as are taken", Carrier(lines), 0},
        {"a head as large as is taken", HeadOf(MaxHead), 0},
    };
    for (const auto& [what, request, refusal] : cases) {
        SCOPED_TRACE(what);
        // Counted anew for each case, as the Settle of the case before has added to it.
        const int discoveries = Backend->RequestCount("Action=Discover");
        RawConnection connection = Open();
        connection.Send(request);
        const RawConnection::Answer answer = connection.Read();
        if (refusal != 0) {
            EXPECT_EQ(answer.status, refusal);
            EXPECT_THAT(answer.head, HasSubstr("Connection: close"));
            // After a refused head nobody can say where the next request starts, so nothing more
            // may be read from this connection.
            EXPECT_TRUE(connection.WaitForClose());
        } else {
            EXPECT_EQ(answer.status, 200);
            EXPECT_FALSE(connection.WaitForBytes(300ms)) << "one answer for one request";
        }
        Settle();
        // Settle adds one in each case. A request from HeadOf is itself a discovery and adds
        // another if it is served, while a carrier is a sign-in and adds none, so any hidden
        // request that was served would make the count too high.
        EXPECT_EQ(Backend->RequestCount("Action=Discover"),
                  discoveries + 1 + (refusal == 0 && request.starts_with("GET") ? 1 : 0))
            << "the settling discovery alone reached the services";
    }
}

TEST_F(RequestReading, RequestsInABodyAreNeitherServedNorLetPastTheAllowance) {
    // At a rate of 0 the allowance of three is not refilled, so the numbers below do not depend on
    // how long the test takes. Settle would use up one of the three and is not called here.
    Reconfigure(
        {{"Web", {{"MaxHeadBytes", MaxHead}, {"RequestBurstPerAddress", 3}, {"RequestsPerSecondPerAddress", 0}}}});
    const int discoveries = Backend->RequestCount("Action=Discover");
    std::string lines;
    // With the host and the length these make 102 lines, two more than are taken.
    for (int line = 0; line < 100; ++line) {
        lines += fmt::format("X-Line-{}: {}\r\n", line, line);
    }
    // The plain one is the first request of three, and those that are refused count for nothing.
    for (const std::string& carrier :
         {Carrier("", 100), Carrier(": x\r\n", 100), Carrier(lines, 100), Carrier("", 100, "Content-Length :")}) {
        RawConnection connection = Open();
        connection.Send(carrier);
        // Read gives the status 0 when no answer comes. Which answer it is does not matter here,
        // only that there is one and no second.
        EXPECT_NE(connection.Read().status, 0);
        EXPECT_EQ(connection.Read(300ms).status, 0) << "one answer at most";
    }
    RawConnection connection = Open();
    // The plain carrier has used one of three, so two discoveries pass and the last one gets 429.
    // Had a refused carrier or a hidden request been counted, the 429 would come sooner.
    connection.Send(std::string(Discover) + Discover + Discover);
    EXPECT_EQ(connection.Read().status, 200);
    EXPECT_EQ(connection.Read().status, 200) << "the third";
    EXPECT_EQ(connection.Read().status, 429);
    EXPECT_EQ(Backend->RequestCount("Action=Discover"), discoveries + 2);
}

TEST_F(RequestReading, ARefusalOfASlowBodyComesAfterTheAnswersBeforeIt) {
    // The stall holds up the first discovery only: the probe in Settle gets its 200 while the
    // fault is still set.
    Backend->InjectFault("Action=Discover", backend::Fault::Stall, 1);
    RawConnection connection = Open();
    // The PUT announces 1000 bytes and sends one, so its body stays unfinished behind the stalled
    // discovery.
    connection.Send(std::string(Discover) + RequestHead("PUT", "/Blobs", 1000) + "x");
    Settle();
    // 3 s are past the grace of 1 s, and one byte is far below 100 a second. The request's own 10
    // s have not run out, so the refusal is for the rate.
    Backend->AdvanceWireTime(3s);
    // HTTP/1.1 answers carry no mark of the request they belong to, so a 408 sent now would be
    // read as the answer to the discovery.
    EXPECT_FALSE(connection.WaitForBytes(500ms)) << "no answer in the place of the discovery's";
    Backend->ClearFaults();
    EXPECT_EQ(connection.Read().status, 200);
    const RawConnection::Answer refusal = connection.Read();
    EXPECT_EQ(refusal.status, 408);
    EXPECT_EQ(refusal.body, "The request's body came too slowly");
    EXPECT_TRUE(connection.WaitForClose());
}

TEST_F(RequestReading, AClientThatWaitsToSendItsBodyHasTheBodysTimeFromTheWordToSendIt) {
    Backend->InjectFault("Action=Discover", backend::Fault::Stall, 1);
    RawConnection connection = Open();
    connection.Send(std::string(Discover) + RequestHead("PUT", "/Blobs", 5, "Expect: 100-continue\r\n"));
    Settle();
    // Three times the request's 10 s, with none of the five bytes sent. The client is not late, as
    // it may not send before it has seen a 100, and that has to wait behind the stalled answer.
    Backend->AdvanceWireTime(30s);
    EXPECT_FALSE(connection.WaitForBytes(500ms)) << "past the grace and the request's time, as the answer before waits";
    Backend->ClearFaults();
    EXPECT_EQ(connection.Read().status, 200);
    EXPECT_EQ(connection.Read().status, 100);
    connection.Send("hello");
    // A 401 and not a 408, so the body was taken as in time. The connection also outlives this
    // answer, and the next request uses it again.
    EXPECT_EQ(connection.Read().status, 401);

    // Once the word has gone, the body is bounded as any other.
    connection.Send(RequestHead("PUT", "/Blobs", 5, "Expect: 100-continue\r\n"));
    EXPECT_EQ(connection.Read().status, 100);
    // The client's system may hold back its acknowledgement of the word for a while of real time, which the wire's
    // clock that the test moves does not wait for: unacknowledged, the word would count as read too slowly.
    std::this_thread::sleep_for(DelayedAcknowledgement);
    Settle();
    // The 100 has been sent this time, so 2 s without a byte are past the grace of 1 s.
    Backend->AdvanceWireTime(2s);
    EXPECT_EQ(connection.Read().status, 408);
}

TEST_F(RequestReading, TheWorldsClockMovesNoDeadlineOfTheConnections) {
    // Two connections under different deadlines: this one has had its answer and falls under the
    // idle limit of 30 s, while the other owes 999 bytes and falls under the least rate.
    RawConnection idle = Open();
    idle.Send(Discover);
    EXPECT_EQ(idle.Read().status, 200);
    RawConnection uploading = Open();
    uploading.Send(RequestHead("PUT", "/Blobs", 1000) + "x");
    Settle();
    Backend->AdvanceTime(1h);
    Settle();
    EXPECT_FALSE(idle.WaitForClose(300ms)) << "an hour forward closes nothing early";
    EXPECT_FALSE(uploading.WaitForClose(300ms));
    // One hour forward and two back leave the world's clock an hour before its start. A deadline
    // reckoned by it would now be an hour too far away.
    Backend->AdvanceTime(-2h);
    Settle();
    // Past the body's grace of 1 s but well within the idle limit of 30 s, so only the upload may
    // end here.
    Backend->AdvanceWireTime(2s);
    EXPECT_EQ(uploading.Read().status, 408) << "an hour back leaves no slow client unbounded";
    EXPECT_FALSE(idle.WaitForClose(300ms));
    // With the 2 s before, the idle connection has now waited 32 s on the wire's clock.
    Backend->AdvanceWireTime(30s);
    EXPECT_TRUE(idle.WaitForClose()) << "nor an idle one";
}

TEST_F(RequestReading, AClosingRequestIsAnsweredAloneAndItsConnectionClosed) {
    const std::string closing = "GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Connection: close\r\n\r\n";
    const std::string old = "GET /Discover?Action=Discover&AppId=98 HTTP/1.0\r\n\r\n";
    const struct {
        const char* what;
        std::string requests;
        bool isKept;
    } cases[] = {
        {"a close, and two requests behind it", closing + Discover + Discover, false},
        {"an HTTP/1.0 request, and one behind it", old + Discover, false},
        {"a close behind a request", std::string(Discover) + closing + Discover, false},
        {"an HTTP/1.0 request that asks to be kept",
         "GET /Discover?Action=Discover&AppId=98 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
    };
    for (const auto& [what, requests, isKept] : cases) {
        SCOPED_TRACE(what);
        const int discoveries = Backend->RequestCount("Action=Discover");
        RawConnection connection = Open();
        connection.Send(requests);
        // Discover ends in a blank line where the closing request goes on with its Connection
        // header, so only the third case starts with Discover and gets two answers.
        const int answers = requests.starts_with(Discover) ? 2 : 1;
        for (int answer = 1; answer <= answers; ++answer) {
            const RawConnection::Answer read = connection.Read();
            EXPECT_EQ(read.status, 200);
            // The close is announced on the last answer only. In the third case the first 200 must
            // not carry it, or the client would stop reading before the second.
            EXPECT_EQ(read.head.find("Connection: close") != std::string::npos, answer == answers && !isKept);
            // HTTP/1.1 stays open without a word, so its answers do not say keep-alive. A client
            // of HTTP/1.0 expects a close and has to be told.
            EXPECT_EQ(read.head.find("Connection: keep-alive") != std::string::npos, isKept);
        }
        if (isKept) {
            EXPECT_FALSE(connection.WaitForClose(300ms));
        } else {
            // One second is far short of the idle limit of 30 s, so the close comes from the
            // request and not from a deadline.
            EXPECT_TRUE(connection.WaitForClose(1s)) << "closed at once, with nothing more answered";
        }
        Settle();
        // In the third case two answers and the probe of Settle make three. The discovery behind
        // the close would be a fourth.
        EXPECT_EQ(Backend->RequestCount("Action=Discover"), discoveries + answers + 1);
    }
}

TEST_F(RequestReading, AHandshakeIsARequestAndOneThatCannotBeServedIsRefusedBeforeAnyAnswer) {
    const Guest guest = NewGuest();
    // The defaults make a handshake that is served, so each case below changes one thing only. An
    // empty version still sends the header line, with nothing after its colon.
    const auto handshake = [](const std::string& target,
                              std::string_view key = "dGhlIHNhbXBsZSBub25jZQ==", std::string_view version = "13") {
        return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: {}\r\nSec-WebSocket-Version: {}\r\n\r\n",
                           target, key, version);
    };
    const std::string chat = "/Chat/ws?token=" + guest.gameToken;
    // A WebSocket key is 16 bytes, and seventeen fill the same 24 characters of base64, so the
    // text's length alone would not tell that case from a good key.
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"a path that is no chat socket", handshake("/Discover?token=" + guest.gameToken), 404},
        {"a token that is no session", handshake("/Chat/ws?token=zz"), 401},
        {"no token", handshake("/Chat/ws"), 401},
        {"a key that is no base64", handshake(chat, "!!!!!!!!!!!!!!!!!!!!!!=="), 400},
        {"a key of seventeen bytes", handshake(chat, "AAAAAAAAAAAAAAAAAAAAAAA="), 400},
        {"another version", handshake(chat, "dGhlIHNhbXBsZSBub25jZQ==", "8"), 426},
        {"no version", handshake(chat, "dGhlIHNhbXBsZSBub25jZQ==", ""), 426},
    };
    for (const auto& [what, request, status] : cases) {
        SCOPED_TRACE(what);
        RawConnection connection = Open();
        connection.Send(request);
        const RawConnection::Answer answer = connection.Read();
        EXPECT_EQ(answer.status, status);
        EXPECT_TRUE(connection.WaitForClose());
        // A client refused for its version learns from this header which one to try instead.
        if (status == 426) {
            EXPECT_THAT(answer.head, HasSubstr("Sec-WebSocket-Version: 13\r\n"));
        }
    }
    RawConnection served = Open();
    served.Send(handshake(chat));
    EXPECT_EQ(served.Read().status, 101) << "the handshake that may be served is";

    // An address past its allowance is refused a handshake as any request.
    Reconfigure({{"Web", {{"RequestBurstPerAddress", 2}, {"RequestsPerSecondPerAddress", 0}}}});
    const int before = Backend->RequestCount("Action=Discover");
    const int port = PortOf(Backend->Url());
    // No request has come from this source address yet in this test, so its allowance of two is
    // whole and the two discoveries use it up.
    RawConnection spent(port, "127.0.3.9");
    spent.Send(std::string(Discover) + Discover);
    EXPECT_EQ(spent.Read().status, 200);
    EXPECT_EQ(spent.Read().status, 200);
    // With allowance left, the first would be served and the second refused for its path. Both get
    // 429, so the allowance is checked before the handshake is looked at.
    for (const std::string& request : {handshake(chat), handshake("/Discover")}) {
        RawConnection refused(port, "127.0.3.9");
        refused.Send(request);
        EXPECT_EQ(refused.Read().status, 429);
    }
    EXPECT_EQ(Backend->RequestCount("Action=Discover"), before + 2);
}

TEST_F(RequestReading, ARequestThatNamesNoAddressOfTheBackendsIsRefused) {
    Reconfigure({{"Web", {{"Address", "play.glimmer.test:8750"}}}});
    // The host is a whole header line with its CRLF, or empty for a request without one.
    const auto discover = [](std::string_view target, std::string_view host) {
        return fmt::format("GET {} HTTP/1.1\r\n{}\r\n", target, host);
    };
    // The listening address passes with or without its port, and the configured one in any letter
    // case but only with its own port. An authority in the target outranks the Host line: in the
    // last two cases that line alone would give the opposite result.
    const struct {
        const char* what;
        std::string request;
        bool isServed;
    } cases[] = {
        {"the address it listens on", discover("/Discover?Action=Discover&AppId=98", "Host: 127.0.0.1\r\n"), true},
        {"that address with its port",
         discover("/Discover?Action=Discover&AppId=98", fmt::format("Host: 127.0.0.1:{}\r\n", PortOf(Backend->Url()))),
         true},
        {"its own address", discover("/Discover?Action=Discover&AppId=98", "Host: PLAY.glimmer.test:8750\r\n"), true},
        {"another host", discover("/Discover?Action=Discover&AppId=98", "Host: evil.example:80\r\n"), false},
        {"its own host on another port",
         discover("/Discover?Action=Discover&AppId=98", "Host: play.glimmer.test:80\r\n"), false},
        {"a host with a user", discover("/Discover?Action=Discover&AppId=98", "Host: me@127.0.0.1\r\n"), false},
        {"no host", discover("/Discover?Action=Discover&AppId=98", ""), false},
        {"a target that names another authority",
         discover("http://evil.example/Discover?Action=Discover&AppId=98", "Host: 127.0.0.1\r\n"), false},
        {"a target that names its own",
         discover("http://play.glimmer.test:8750/Discover?Action=Discover&AppId=98", "Host: evil.example\r\n"), true},
    };
    for (const auto& [what, request, isServed] : cases) {
        SCOPED_TRACE(what);
        const int discoveries = Backend->RequestCount("Action=Discover");
        RawConnection connection = Open();
        connection.Send(request);
        const RawConnection::Answer answer = connection.Read();
        EXPECT_EQ(answer.status, isServed ? 200 : 400);
        if (isServed) {
            // What it gives out is its own address, whatever the request named.
            EXPECT_THAT(answer.body, HasSubstr(R"("cdnUrl":"play.glimmer.test:8750")"));
        } else {
            EXPECT_TRUE(connection.WaitForClose());
        }
        // No Settle is needed, since the answer has been read by now and a discovery that was
        // served is already counted.
        EXPECT_EQ(Backend->RequestCount("Action=Discover"), discoveries + (isServed ? 1 : 0));
    }
    // The link to a blob has to start with the configured address too, although the test reaches
    // the backend by another.
    const std::string picture = BlobUrl(NewGuest(), "Get", "ProfilePicture", "profile_picture");
    EXPECT_TRUE(picture.starts_with("http://play.glimmer.test:8750/Blobs?grant=")) << picture;
}

TEST_F(RequestReading, LineBreaksBeforeARequestAreBoundedAsItsHead) {
    RawConnection pipelined = Open();
    // At most two breaks, or four bytes, stand in one place here.
    pipelined.Send(std::string("\r\n") + Discover + "\r\n\r\n" + Discover);
    EXPECT_EQ(pipelined.Read().status, 200);
    EXPECT_EQ(pipelined.Read().status, 200) << "a few line breaks between requests are ignored";

    for (const bool isAfterARequest : {false, true}) {
        SCOPED_TRACE(isAfterARequest ? "between requests" : "before the first");
        RawConnection flood = Open();
        if (isAfterARequest) {
            flood.Send(Discover);
            EXPECT_EQ(flood.Read().status, 200);
        }
        // 4112 line feeds, 16 more than a head may have, so the few that are ignored do not bring
        // the rest back under the limit.
        flood.Send(std::string(MaxHead + 16, '\n'));
        EXPECT_EQ(flood.Read().status, 431);
        EXPECT_TRUE(flood.WaitForClose());
    }

    // And they take a head's time.
    RawConnection slow = Open();
    slow.Send(Discover);
    EXPECT_EQ(slow.Read().status, 200);
    // Three breaks are one more than passed unnoticed above. They begin a head, which has 1 s,
    // where a connection that is merely idle would have 30 s.
    slow.Send("\r\n\r\n\r\n");
    Settle();
    Backend->AdvanceWireTime(1s);
    EXPECT_EQ(slow.Read().status, 408);
}

TEST_F(RequestReading, AHeadIsAnsweredWithTheHeadOfItsGetAndAnExpectationThatIsNotMetIs417) {
    RawConnection connection = Open();
    const std::string target = "/Discover?Action=Discover&AppId=98";
    connection.Send(fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", target));
    const RawConnection::Answer get = connection.Read();
    ASSERT_EQ(get.status, 200);
    // Both requests go out in one piece, so a body wrongly sent for the HEAD would stand where the
    // second answer's status line belongs.
    connection.Send(
        fmt::format("HEAD {0} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET {0} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", target));
    // The head of the GET's answer, and then at once the answer to the next request.
    const std::string whole = get.head + get.body;
    std::string received;
    // Collected as raw bytes, because the answer to a HEAD may state the length of a body that
    // does not follow, and reading by that length would eat into the next answer. The loop ends
    // once enough has come or ReadSome brings no more.
    while (received.size() < get.head.size() + whole.size() && connection.ReadSome(received, 5s)) {
    }
    // Compared byte for byte, so a header whose value changed from one answer to the next would
    // fail here too.
    EXPECT_EQ(received, get.head + whole);
    RawConnection expecting = Open();
    // Five bytes are announced and none are sent, so the 417 has to come from the head alone. The
    // close follows because the backend cannot know whether the body is still on its way.
    expecting.Send(RequestHead("PUT", "/Blobs", 5, "Expect: to be paid\r\n"));
    EXPECT_EQ(expecting.Read(1s).status, 417);
    EXPECT_TRUE(expecting.WaitForClose());
}

} // namespace
} // namespace glimmer::test
