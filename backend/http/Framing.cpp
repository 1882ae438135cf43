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

qsizetype HeadEnd(const QByteArray& head, qsizetype searchFrom) {
    for (qsizetype at = std::max<qsizetype>(searchFrom, 1); at < head.size(); ++at) {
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

Framing ReadFraming(std::string_view head) {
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
    int lines = 0;
    std::size_t lineStart = head.find('\n') + 1;
    while (lineStart < head.size()) {
        const std::size_t lineEnd = std::min(head.find('\n', lineStart), head.size());
        const std::string_view line = WithoutBreak(head.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (line.empty()) {
            break;
        }
        if (++lines > MaxHeaderLines) {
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
        } else if (SameName(name, "Upgrade")) {
            framing.isUpgrade = SameName(value, "websocket");
        } else if (SameName(name, "Expect")) {
            // An HTTP/1.0 client's expectation is not one.
            framing.isContinueExpected = requestLine.isVersion11 && SameName(value, "100-continue");
        }
    }
    framing.bodyBytes = length.value_or(0);
    // A handshake is a GET without a body; anything else that asks for a WebSocket is a request that cannot be read.
    if (framing.isUpgrade && (framing.method != Method::Get || framing.bodyBytes > 0)) {
        return Refused(Status::BadRequest, "A WebSocket handshake is a GET without a body");
    }
    return framing;
}

} // namespace glimmer::backend
