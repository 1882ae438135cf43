/*
 * Checks how a RequestReader cuts request heads out of a stream of bytes, with no socket involved.
 * Bytes go in through ReadHead, and each Step says how many of them were taken and whether the
 * head is whole, refused or in need of more. ReadAll repeats this until the reader has decided,
 * while WithHeaders builds a head around the header lines under test. A reader carries its state
 * from call to call, so each table case gets a new one, whereas the test of a body keeps one
 * reader through two requests.
 */
#include "backend/http/Framing.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace glimmer::backend {
namespace {

using Kind = RequestReader::Step::Kind;

constexpr std::int64_t MaxHead = 256;
constexpr const char* Discover = "GET /Discover HTTP/1.1\r\nHost: a\r\n\r\n";

// Four ignored bytes hold two CRLF pairs. The host counts among the four header lines, so three
// others fit beside it.
ReadingLimits Small() {
    return {.maxHeadBytes = MaxHead, .maxHeaderLines = 4, .ignoredBreakBytes = 4};
}

/// What a reader made of the bytes, given at once or a byte at a time: the refusal, or nothing when the head was read
/// whole.
struct Read {
    Kind kind = Kind::NeedMore;
    Status status = Status::Ok;
    std::int64_t taken = 0;
};

// Drops what each step took before it calls ReadHead again, so the reader must not claim more than
// it was given. Empty input leaves the defaults: NeedMore, Ok and nothing taken.
Read ReadAll(RequestReader& reader, std::string_view bytes, bool isByteByByte) {
    Read read;
    while (!bytes.empty()) {
        const auto given = isByteByByte ? std::string_view(bytes).substr(0, 1) : bytes;
        const RequestReader::Step step = reader.ReadHead(given);
        read.taken += step.taken;
        bytes.remove_prefix(step.taken);
        read.kind = step.kind;
        // A step's status is looked at only for a refusal. Otherwise Ok is kept, which lets a
        // table use Ok for a head that is read.
        read.status = step.kind == Kind::Refused ? step.status : Status::Ok;
        // A step that wants more but takes nothing would be given the same bytes again, so the
        // loop ends there rather than run forever.
        if (step.kind != Kind::NeedMore || step.taken == 0) {
            break;
        }
    }
    return read;
}

// Each header brings its own CRLF, and the one added after them makes the blank line that ends the
// head. If the last header lacked its CRLF, the head would never end.
std::string WithHeaders(std::string_view headers, std::string_view line = "GET /Discover HTTP/1.1") {
    return fmt::format("{}\r\n{}\r\n", line, headers);
}

TEST(RequestReader, RefusesEachHeadThatHttpDoesNotAllowWhetherItComesAtOnceOrAByteAtATime) {
    // The large heads have 40 bytes besides their padding: 24 for the request line, 9 for the
    // host, 3 for "X: " and 4 for the last two CRLFs. So 216 letters make exactly 256 bytes, and
    // 217 make 257.
    const struct {
        const char* what;
        // The case with a NUL passes its length, 17, because a literal given without one would be
        // cut at the zero byte. The escape takes three octal digits, so the 2 behind it is a
        // character of its own.
        std::string head;
        /// Ok for a head that is read.
        Status status;
    } cases[] = {
        {"a plain head", Discover, Status::Ok},
        {"a head as large as is taken", WithHeaders("Host: a\r\nX: " + std::string(MaxHead - 40, 'p') + "\r\n"),
         Status::Ok},
        {"a head a byte too large", WithHeaders("Host: a\r\nX: " + std::string(MaxHead - 39, 'p') + "\r\n"),
         Status::HeadersTooLarge},
        {"as many lines as are taken", WithHeaders("Host: a\r\nA: 1\r\nB: 2\r\nC: 3\r\n"), Status::Ok},
        {"a line too many", WithHeaders("Host: a\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n"), Status::HeadersTooLarge},
        {"HTTP/0.9", "GET /Discover\r\n", Status::BadRequest},
        {"HTTP/2.0", WithHeaders("Host: a\r\n", "GET / HTTP/2.0"), Status::VersionNotSupported},
        {"HTTP/1.10", WithHeaders("Host: a\r\n", "GET / HTTP/1.10"), Status::BadRequest},
        {"a method that nothing takes", WithHeaders("Host: a\r\n", "DELETE / HTTP/1.1"), Status::NotImplemented},
        {"a header without a name", WithHeaders("Host: a\r\n: x\r\n"), Status::BadRequest},
        {"a space before the colon", WithHeaders("Host: a\r\nContent-Length : 1\r\n"), Status::BadRequest},
        {"a folded line", WithHeaders("Host: a\r\nX: 1\r\n 2\r\n"), Status::BadRequest},
        {"a bare carriage return", WithHeaders("Host: a\r\nX: 1\rContent-Length: 0\r\n"), Status::BadRequest},
        {"a NUL", WithHeaders(std::string("Host: a\r\nX: 1\0002\r\n", 17)), Status::BadRequest},
        {"bytes past ASCII in a value", WithHeaders("Host: a\r\nX: \xc3\xa9\r\n"), Status::Ok},
        {"bytes past ASCII in a name", WithHeaders("Host: a\r\nX\xc3\xa9: 1\r\n"), Status::BadRequest},
        {"two hosts", WithHeaders("Host: a\r\nHost: b\r\n"), Status::BadRequest},
        {"no host in HTTP/1.1", WithHeaders("X: 1\r\n"), Status::BadRequest},
        {"no host in HTTP/1.0", WithHeaders("X: 1\r\n", "GET / HTTP/1.0"), Status::Ok},
        {"a chunked body", WithHeaders("Host: a\r\nTransfer-Encoding: chunked\r\n"), Status::LengthRequired},
        {"any transfer coding", WithHeaders("Host: a\r\nTransfer-Encoding: identity\r\n"), Status::LengthRequired},
        {"two lengths that differ", WithHeaders("Host: a\r\nContent-Length: 1\r\nContent-Length: 2\r\n"),
         Status::BadRequest},
        {"a signed length", WithHeaders("Host: a\r\nContent-Length: +1\r\n"), Status::BadRequest},
        {"a length past 64 bits", WithHeaders("Host: a\r\nContent-Length: 99999999999999999999\r\n"),
         Status::BadRequest},
        {"an expectation that is not met", WithHeaders("Host: a\r\nExpect: 100-continue-please\r\n"),
         Status::ExpectationFailed},
        {"two WebSocket keys", WithHeaders("Host: a\r\nSec-WebSocket-Key: a\r\nSec-WebSocket-Key: b\r\n"),
         Status::BadRequest},
        {"a handshake with a body", WithHeaders("Host: a\r\nUpgrade: websocket\r\nContent-Length: 1\r\n"),
         Status::BadRequest},
    };
    for (const auto& [what, head, status] : cases) {
        // A connection may split a head anywhere, so both ways must end alike. A byte at a time
        // puts a boundary inside each CRLF, name and number.
        for (const bool isByteByByte : {false, true}) {
            SCOPED_TRACE(fmt::format("{}{}", what, isByteByByte ? ", a byte at a time" : ""));
            RequestReader reader(Small());
            const Read read = ReadAll(reader, head, isByteByByte);
            if (status == Status::Ok) {
                EXPECT_EQ(read.kind, Kind::Head);
                EXPECT_EQ(read.taken, std::ssize(head)) << "the whole head, and nothing past it";
            } else {
                EXPECT_EQ(read.kind, Kind::Refused);
                EXPECT_EQ(read.status, status);
            }
        }
    }
}

TEST(RequestReader, TakesNothingPastAHeadAndCountsTheBodyThatFollowsIt) {
    RequestReader reader(Small());
    const std::string post = WithHeaders("Host: a\r\nContent-Length: 5\r\n", "POST /Identity HTTP/1.1");
    // What a client sends that does not wait for answers: a head, its five bytes of body, and the
    // next head right behind.
    const std::string bytes = post + "hello" + Discover;
    const RequestReader::Step head = reader.ReadHead(bytes);
    ASSERT_EQ(head.kind, Kind::Head);
    EXPECT_EQ(head.taken, std::ssize(post));
    EXPECT_EQ(reader.HeadBytes(), std::ssize(post));
    EXPECT_EQ(reader.Head().method, Method::Post);
    EXPECT_EQ(reader.BodyLeft(), 5);
    EXPECT_TRUE(reader.IsInBody());
    // The bytes offered are a valid head, yet none is taken while the body is unfinished.
    // Otherwise a request written into a body would be read as one.
    EXPECT_EQ(reader.ReadHead(Discover).taken, 0) << "a body's bytes are no head's";
    // The reader is told how much of the body was consumed and is not handed the bytes. 5 less 3
    // leaves 2, and the second report brings it to 0, which lets ReadHead take a head again.
    reader.TookBody(3);
    EXPECT_EQ(reader.BodyLeft(), 2);
    reader.TookBody(2);
    EXPECT_FALSE(reader.IsInBody());
    // The caller finds the next head by its own count, here the first head and the five bytes of
    // "hello".
    const RequestReader::Step next = reader.ReadHead(std::string_view(bytes).substr(post.size() + 5));
    EXPECT_EQ(next.kind, Kind::Head);
    // The new head has replaced the POST in Head(), so whatever is needed of a request must be
    // used before the next one is read.
    EXPECT_EQ(reader.Head().method, Method::Get);
    EXPECT_EQ(reader.Head().target, "/Discover");
}

TEST(RequestReader, IgnoresAFewLineBreaksBeforeARequestAndCountsTheRestAsItsHead) {
    {
        RequestReader reader(Small());
        // Four bytes, exactly as many as Small ignores.
        const RequestReader::Step step = reader.ReadHead("\r\n\r\n");
        EXPECT_EQ(step.kind, Kind::NeedMore);
        EXPECT_FALSE(reader.HasBegun()) << "two empty lines begin no request";
        EXPECT_EQ(reader.ReadHead(Discover).kind, Kind::Head);
    }
    {
        RequestReader reader(Small());
        // Six bytes are two more than are ignored, yet far from the limit of 256, so the request
        // behind them is still read.
        EXPECT_EQ(reader.ReadHead("\r\n\r\n\r\n").kind, Kind::NeedMore);
        EXPECT_TRUE(reader.HasBegun()) << "a third begins the head's time";
        EXPECT_EQ(reader.ReadHead(Discover).kind, Kind::Head);
    }
    for (const bool isByteByByte : {false, true}) {
        RequestReader reader(Small());
        const std::string breaks(2 * MaxHead, '\n');
        const Read read = ReadAll(reader, breaks, isByteByByte);
        EXPECT_EQ(read.kind, Kind::Refused);
        EXPECT_EQ(read.status, Status::HeadersTooLarge);
        // 256 bytes of head, the four ignored ones and one that goes past the limit make 261.
        EXPECT_LE(read.taken, MaxHead + 5) << "no more than a head's worth is taken";
    }
    {
        // Breaks and head together are bounded as a head.
        RequestReader reader(Small());
        // This head alone is 246 bytes and would fit. Twenty line feeds bring it to 266, or 262
        // without the four that are ignored, and both are past 256.
        const std::string head = WithHeaders("Host: a\r\nX: " + std::string(MaxHead - 50, 'p') + "\r\n");
        EXPECT_EQ(ReadAll(reader, std::string(20, '\n') + head, false).status, Status::HeadersTooLarge);
    }
}

TEST(RequestReader, SaysWhatAHeadAsksOfItsConnection) {
    // HTTP/1.1 stays open unless it is told to close, and HTTP/1.0 closes unless it asks to be
    // kept. Connection and Upgrade are read as lists in any letter case, and an upgrade counts
    // only if websocket is among those named.
    const struct {
        const char* what;
        std::string head;
        bool isLast;
        bool isUpgrade;
    } cases[] = {
        {"HTTP/1.1", WithHeaders("Host: a\r\n"), false, false},
        {"a close", WithHeaders("Host: a\r\nConnection: close\r\n"), true, false},
        {"a close in a list, in capitals", WithHeaders("Host: a\r\nConnection: TE, Close\r\n"), true, false},
        {"HTTP/1.0", WithHeaders("Host: a\r\n", "GET / HTTP/1.0"), true, false},
        {"HTTP/1.0 kept alive", WithHeaders("Connection: Keep-Alive\r\n", "GET / HTTP/1.0"), false, false},
        {"a handshake", WithHeaders("Host: a\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n"), false,
         true},
        {"a handshake among other upgrades, over two lines",
         WithHeaders("Host: a\r\nUpgrade: h2c\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\n"), false, true},
        {"another upgrade", WithHeaders("Host: a\r\nUpgrade: h2c\r\nConnection: Upgrade\r\n"), false, false},
    };
    for (const auto& [what, head, isLast, isUpgrade] : cases) {
        SCOPED_TRACE(what);
        RequestReader reader(Small());
        ASSERT_EQ(reader.ReadHead(head).kind, Kind::Head);
        EXPECT_EQ(reader.Head().isLast, isLast);
        // Expected for HTTP/1.0 alone: the first handshake also says keep-alive, but in HTTP/1.1,
        // where it changes nothing. The case is found by its label, so the two texts must be
        // changed together.
        EXPECT_EQ(reader.Head().isKeptAlive, std::string_view(what) == "HTTP/1.0 kept alive");
        EXPECT_EQ(reader.Head().isUpgrade, isUpgrade);
        if (isUpgrade) {
            EXPECT_TRUE(reader.Head().isConnectionUpgrade);
        }
    }
    RequestReader reader(Small());
    // The host and three more lines are as many as Small takes, so another header here would turn
    // this into a refusal.
    ASSERT_EQ(reader
                  .ReadHead(WithHeaders("Host: a\r\nExpect: 100-Continue\r\n"
                                        "Sec-WebSocket-Key: k\r\nSec-WebSocket-Version: 13\r\n",
                                        "HEAD /Discover HTTP/1.1"))
                  .kind,
              Kind::Head);
    EXPECT_EQ(reader.Head().method, Method::Head);
    EXPECT_TRUE(reader.Head().isContinueExpected);
    EXPECT_EQ(reader.Head().webSocketKey, "k");
    EXPECT_EQ(reader.Head().webSocketVersion, "13");
}

} // namespace
} // namespace glimmer::backend
