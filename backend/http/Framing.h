#pragma once

#include "backend/http/Http.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// The header lines that a request's head may hold; one with more is refused (431).
inline constexpr int MaxHeaderLines = 100;

/// Where the blank line that ends a head ends, or 0 while there is none.
qsizetype HeadEnd(std::string_view head, qsizetype searchFrom);

/// What the first line of a request says: the fault that leaves it unserved, if there is one.
struct RequestLine {
    /// A line that is no request, such as an HTTP/0.9 client's, which names no version, cannot be read (400); a method
    /// that no address takes is not served (501), nor a version other than 1.x (505).
    std::optional<Status> fault = Status::BadRequest;
    const char* reason = "The request line cannot be read";
    Method method = Method::Other;
    std::string_view target;
    bool isVersion11 = false;
};

/// Reads the request line, without its line break.
RequestLine ReadRequestLine(std::string_view line);

/// What a request's head says: the request, its body's length, or the fault that leaves it unread. It is the only
/// reading of the head: what it does not say of a request is not served, a WebSocket handshake's included.
struct Framing {
    std::optional<Status> fault;
    const char* reason = "The request's head cannot be read";
    Method method = Method::Other;
    /// The target as the request line has it.
    std::string target;
    /// The "Host" and "Session-Id" headers, empty when there are none.
    std::string host;
    std::string signature;
    std::int64_t bodyBytes = 0;
    /// Whether the client asks for a WebSocket (an "Upgrade" that lists it), and what it says of the one it asks for:
    /// whether its "Connection" lists "upgrade", its key and its version, empty when it sends none.
    bool isUpgrade = false;
    bool isConnectionUpgrade = false;
    std::string webSocketKey;
    std::string webSocketVersion;
    /// Whether the client waits for a word that its body is wanted before it sends the body.
    bool isContinueExpected = false;
    /// Whether this is the connection's last request: its client said "Connection: close", or spoke HTTP/1.0 without
    /// asking for the connection to be kept; and whether it is an HTTP/1.0 request that asked for that, which is told
    /// that it is kept.
    bool isLast = false;
    bool isKeptAlive = false;
};

/// Reads a whole head, its blank line included. Each header line must be a token, a colon right after it and a value
/// of visible characters, spaces and tabs, as HTTP/1.1 has it, with one Host at most, which an HTTP/1.1 request must
/// have, and lengths that agree; anything else is refused, as are more than `maxHeaderLines` of them (431), a length
/// that cannot be read and a chunked body (411), and an expectation other than "100-continue" (417).
Framing ReadFraming(std::string_view head, int maxHeaderLines = MaxHeaderLines);

/// What bounds the reading of a request's head.
struct ReadingLimits {
    std::int64_t maxHeadBytes = 16 << 10;
    int maxHeaderLines = MaxHeaderLines;
    /// The line breaks before a request that are ignored; those past them count as the head's bytes, and its time.
    int ignoredBreakBytes = 4;
};

/// Reads a connection's requests from their bytes as they come, with no I/O of its own: given bytes, it says how many
/// it took and what they made, a head or a refusal, and then how much of what follows is the body's. Nothing that it
/// has not taken is its own, so what follows a head stays with its caller, for the body or a WebSocket.
class RequestReader {
public:
    struct Step {
        enum class Kind {
            /// It took all that it was given, and needs more.
            NeedMore,
            /// The head is whole (`Head`); its body's bytes (`BodyLeft`) follow, and then the next request's head. What
            /// it says stays until that next head begins.
            Head,
            /// The request cannot be served, as `status` and `reason` say, and nothing more is read.
            Refused,
        };
        Kind kind = Kind::NeedMore;
        /// Of the bytes that it was given.
        std::int64_t taken = 0;
        Status status = Status::BadRequest;
        const char* reason = "";
    };

    explicit RequestReader(ReadingLimits limits) : _limits(limits) {}

    /// Reads what it may of a request's head, or of the line breaks before one. At most `HeadRoom` of them are taken.
    Step ReadHead(std::string_view bytes);
    /// The most that `ReadHead` takes now: the bytes past it are never the head's.
    std::int64_t HeadRoom() const;
    /// Whether a request has begun: some of its head has come, or more line breaks than are ignored.
    bool HasBegun() const { return _stage == Stage::Head || _stage == Stage::Body; }
    bool IsInBody() const { return _stage == Stage::Body; }
    /// The head that was read, and its bytes.
    const Framing& Head() const { return _framing; }
    std::int64_t HeadBytes() const { return std::ssize(_head); }
    /// What is still to come of the body.
    std::int64_t BodyLeft() const { return _bodyLeft; }
    /// Counts the body's bytes that were taken, no more than `BodyLeft`: the next request's head follows the last.
    void TookBody(std::int64_t bytes);

private:
    enum class Stage { Between, Head, Body, Refused };

    Step Refuse(Status status, const char* reason, std::int64_t taken);

    ReadingLimits _limits;
    Stage _stage = Stage::Between;
    /// The line breaks before the request, and its head so far, from its request line.
    std::int64_t _breaks = 0;
    std::string _head;
    bool _isRequestLineRead = false;
    Framing _framing;
    std::int64_t _bodyLeft = 0;
};

} // namespace glimmer::backend
