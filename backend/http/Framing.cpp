#include "backend/http/Framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace glimmer::backend {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/// The characters of a method's or a header's name, a token.
bool IsTokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

/// What a header's value may hold: visible characters, those past ASCII, spaces and tabs, but no other control
/// character, a carriage return that ends no line least of all.
bool IsValueCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return c == '\t' || (code >= ' ' && code != 0x7f);
}

/// A line without its line break: a line feed, with the carriage return before it, if there is one.
std::string_view WithoutBreak(std::string_view line) {
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

/// Whether the comma-separated list holds the token, in any case.
bool ListHolds(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        if (SameName(Trimmed(list.substr(0, comma)), token)) {
            return true;
        }
        list = list.substr(std::min(comma + 1, list.size()));
    }
    return false;
}

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

Framing Refused(Status status, const char* reason) {
    Framing refused;
    refused.fault = status;
    refused.reason = reason;
    return refused;
}

} // namespace

RequestLine ReadRequestLine(std::string_view line) {
    RequestLine read;
    line = WithoutBreak(line);
    const std::size_t methodEnd = line.find(' ');
    const std::size_t targetEnd = methodEnd == std::string_view::npos ? methodEnd : line.find(' ', methodEnd + 1);
    if (methodEnd == 0 || targetEnd == std::string_view::npos || targetEnd == methodEnd + 1) {
        return read;
    }
    const std::string_view method = line.substr(0, methodEnd);
    const std::string_view target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    const std::string_view version = line.substr(targetEnd + 1);
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; };
    if (!std::ranges::all_of(method, IsTokenCharacter) || std::ranges::any_of(target, isControl) ||
        version.size() != 8 || !version.starts_with("HTTP/") || !isDigit(version[5]) || version[6] != '.' ||
        !isDigit(version[7])) {
        return read;
    }
    if (version[5] != '1') {
        read.fault = Status::VersionNotSupported;
        read.reason = "The server speaks HTTP/1.1";
        return read;
    }
    // The only methods that any address of the server takes.
    read.method = method == "GET"    ? Method::Get
                  : method == "HEAD" ? Method::Head
                  : method == "POST" ? Method::Post
                  : method == "PUT"  ? Method::Put
                                     : Method::Other;
    if (read.method == Method::Other) {
        read.fault = Status::NotImplemented;
        read.reason = "The server does not serve that method";
        return read;
    }
    read.fault.reset();
    read.target = target;
    read.isVersion11 = version[7] != '0';
    return read;
}

qsizetype HeadEnd(std::string_view head, qsizetype searchFrom) {
    for (qsizetype at = std::max<qsizetype>(searchFrom, 1); at < std::ssize(head); ++at) {
        if (head[at] != '\n') {
            continue;
        }
        if (head[at - 1] == '\n') {
            return at + 1;
        }
        if (at >= 2 && head[at - 1] == '\r' && head[at - 2] == '\n') {
            return at + 1;
        }
    }
    return 0;
}

Framing ReadFraming(std::string_view head, int maxHeaderLines) {
    const RequestLine requestLine = ReadRequestLine(head.substr(0, head.find('\n')));
    if (requestLine.fault) {
        return Refused(*requestLine.fault, requestLine.reason);
    }
    Framing framing;
    framing.method = requestLine.method;
    framing.target = requestLine.target;
    std::optional<std::int64_t> length;
    bool hasHost = false;
    bool hasSignature = false;
    bool isKeptAlive = false;
    bool hasKey = false;
    bool hasVersion = false;
    int lines = 0;
    std::size_t lineStart = head.find('\n') + 1;
    while (lineStart < head.size()) {
        const std::size_t lineEnd = std::min(head.find('\n', lineStart), head.size());
        const std::string_view line = WithoutBreak(head.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (line.empty()) {
            break;
        }
        if (++lines > maxHeaderLines) {
            return Refused(Status::HeadersTooLarge, "The request has too many header lines");
        }
        // A name is a token right up to its colon: a line folded onto the one before, a name with a space in it or
        // before its colon, and a line without a name are refused alike.
        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos ||
            !std::ranges::all_of(line.substr(0, colon), IsTokenCharacter)) {
            return Refused(Status::BadRequest, "A header's name cannot be read");
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view raw = line.substr(colon + 1);
        if (!std::ranges::all_of(raw, IsValueCharacter)) {
            return Refused(Status::BadRequest, "A header's value cannot be read");
        }
        const std::string_view value = Trimmed(raw);
        if (SameName(name, "Content-Length")) {
            std::int64_t parsed = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (value.empty() || error != std::errc() || end != value.data() + value.size() || parsed < 0 ||
                (length && *length != parsed)) {
                return Refused(Status::BadRequest, "The request's length cannot be read");
            }
            length = parsed;
        } else if (SameName(name, "Transfer-Encoding")) {
            return Refused(Status::LengthRequired, "The request's length cannot be read");
        } else if (SameName(name, "Host")) {
            if (std::exchange(hasHost, true)) {
                return Refused(Status::BadRequest, "The request names more than one host");
            }
            framing.host = value;
        } else if (SameName(name, "Session-Id")) {
            if (!std::exchange(hasSignature, true)) {
                framing.signature = value;
            }
        } else if (SameName(name, "Connection")) {
            // A list, which may come in several lines.
            framing.isLast = framing.isLast || ListHolds(value, "close");
            isKeptAlive = isKeptAlive || ListHolds(value, "keep-alive");
            framing.isConnectionUpgrade = framing.isConnectionUpgrade || ListHolds(value, "upgrade");
        } else if (SameName(name, "Upgrade")) {
            framing.isUpgrade = framing.isUpgrade || ListHolds(value, "websocket");
        } else if (SameName(name, "Sec-WebSocket-Key")) {
            if (std::exchange(hasKey, true)) {
                return Refused(Status::BadRequest, "The request names more than one WebSocket key");
            }
            framing.webSocketKey = value;
        } else if (SameName(name, "Sec-WebSocket-Version")) {
            if (std::exchange(hasVersion, true)) {
                return Refused(Status::BadRequest, "The request names more than one WebSocket version");
            }
            framing.webSocketVersion = value;
        } else if (SameName(name, "Expect") && requestLine.isVersion11) {
            // An HTTP/1.0 client's expectation is not one; the only one that the server meets is to be told that the
            // body is wanted.
            if (!SameName(value, "100-continue")) {
                return Refused(Status::ExpectationFailed, "The server meets no expectation but 100-continue");
            }
            framing.isContinueExpected = true;
        }
    }
    if (requestLine.isVersion11 && !hasHost) {
        return Refused(Status::BadRequest, "The request names no host");
    }
    // An HTTP/1.0 client's connection is kept only if it asks for that.
    framing.isLast = framing.isLast || (!requestLine.isVersion11 && !isKeptAlive);
    framing.isKeptAlive = !requestLine.isVersion11 && !framing.isLast;
    framing.bodyBytes = length.value_or(0);
    // A handshake is a GET without a body; anything else that asks for a WebSocket is a request that cannot be read.
    if (framing.isUpgrade && (framing.method != Method::Get || framing.bodyBytes > 0)) {
        return Refused(Status::BadRequest, "A WebSocket handshake is a GET without a body");
    }
    return framing;
}

RequestReader::Step RequestReader::Refuse(Status status, const char* reason, std::int64_t taken) {
    _stage = Stage::Refused;
    return {.kind = Step::Kind::Refused, .taken = taken, .status = status, .reason = reason};
}

std::int64_t RequestReader::HeadRoom() const {
    switch (_stage) {
    case Stage::Between:
        // The breaks that are ignored, and then a head's worth.
        return _limits.ignoredBreakBytes - _breaks + _limits.maxHeadBytes + 1;
    case Stage::Head:
        return std::max<std::int64_t>(_limits.maxHeadBytes + 1 - _breaks - std::ssize(_head), 0);
    case Stage::Body:
    case Stage::Refused:
        return 0;
    }
    return 0;
}

RequestReader::Step RequestReader::ReadHead(std::string_view bytes) {
    if (_stage == Stage::Body || _stage == Stage::Refused) {
        return {};
    }
    std::size_t at = 0;
    if (_stage == Stage::Between) {
        // A client may send a line break or two between requests, which cost it nothing.
        while (at < bytes.size() && IsBreak(bytes[at]) && _breaks < _limits.ignoredBreakBytes) {
            ++_breaks;
            ++at;
        }
        if (at == bytes.size()) {
            return {.kind = Step::Kind::NeedMore, .taken = std::ssize(bytes)};
        }
        // Past those, they count as the head's bytes, as the head's time runs.
        _stage = Stage::Head;
        _breaks = 0;
        _head.clear();
        _isRequestLineRead = false;
        _framing = {};
    }
    while (_head.empty() && at < bytes.size() && IsBreak(bytes[at])) {
        ++at;
        if (++_breaks > _limits.maxHeadBytes) {
            return Refuse(Status::HeadersTooLarge, "The request's head is too large", static_cast<std::int64_t>(at));
        }
    }
    const auto before = std::ssize(_head);
    const auto room = std::max<std::int64_t>(_limits.maxHeadBytes + 1 - _breaks - before, 0);
    const std::size_t appended = std::min<std::size_t>(bytes.size() - at, room);
    _head.append(bytes.substr(at, appended));
    const auto taken = static_cast<std::int64_t>(at) + std::ssize(_head) - before;
    // A line that is no request is refused as soon as it ends, as one without a version is a whole request.
    if (!_isRequestLineRead) {
        if (const std::size_t lineEnd = _head.find('\n', before); lineEnd != std::string::npos) {
            _isRequestLineRead = true;
            const RequestLine line = ReadRequestLine(std::string_view(_head).substr(0, lineEnd));
            if (line.fault) {
                return Refuse(*line.fault, line.reason, taken);
            }
        }
    }
    const qsizetype end = HeadEnd(_head, before - 2);
    if (end > 0 && _breaks + end <= _limits.maxHeadBytes) {
        _head.resize(end);
        const auto headTaken = static_cast<std::int64_t>(at) + end - before;
        _framing = ReadFraming(_head, _limits.maxHeaderLines);
        if (_framing.fault) {
            return Refuse(*_framing.fault, _framing.reason, headTaken);
        }
        _bodyLeft = _framing.bodyBytes;
        _breaks = 0;
        _stage = _bodyLeft > 0 ? Stage::Body : Stage::Between;
        return {.kind = Step::Kind::Head, .taken = headTaken};
    }
    if (_breaks + std::ssize(_head) > _limits.maxHeadBytes) {
        return Refuse(Status::HeadersTooLarge, "The request's head is too large", taken);
    }
    return {.kind = Step::Kind::NeedMore, .taken = taken};
}

void RequestReader::TookBody(std::int64_t bytes) {
    _bodyLeft -= std::min(bytes, _bodyLeft);
    if (_stage == Stage::Body && _bodyLeft == 0) {
        _stage = Stage::Between;
    }
}

} // namespace glimmer::backend
