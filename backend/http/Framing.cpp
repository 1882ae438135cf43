#include "backend/http/Framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace glimmer::backend {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/// The characters of a method's name, a token.
bool IsTokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

} // namespace

RequestLine ReadRequestLine(std::string_view line) {
    RequestLine read;
    line = line.substr(0, line.find_last_not_of('\r') + 1);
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
    if (method != "GET" && method != "POST" && method != "PUT") {
        read.fault = Status::NotImplemented;
        read.reason = "The server does not serve that method";
        return read;
    }
    read.fault.reset();
    read.isGet = method == "GET";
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
    Framing framing;
    const RequestLine requestLine = ReadRequestLine(head.substr(0, head.find('\n')));
    if (requestLine.fault) {
        return {requestLine.fault, requestLine.reason};
    }
    const bool isGet = requestLine.isGet;
    std::optional<std::int64_t> length;
    std::size_t lineStart = head.find('\n') + 1;
    while (lineStart < head.size()) {
        const std::size_t lineEnd = std::min(head.find('\n', lineStart), head.size());
        const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (Trimmed(line).empty()) {
            break;
        }
        const std::size_t colon = line.find(':');
        if (line.front() == ' ' || line.front() == '\t' || colon == std::string_view::npos) {
            return {Status::BadRequest};
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameName(name, "Content-Length")) {
            std::int64_t parsed = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (error != std::errc() || end != value.data() + value.size() || parsed < 0 ||
                (length && *length != parsed)) {
                return {Status::BadRequest};
            }
            length = parsed;
        } else if (SameName(name, "Transfer-Encoding")) {
            return {Status::LengthRequired};
        } else if (SameName(name, "Upgrade")) {
            framing.isUpgrade = SameName(value, "websocket");
        } else if (SameName(name, "Expect")) {
            // An HTTP/1.0 client's expectation is not one.
            framing.isContinueExpected = requestLine.isVersion11 && SameName(value, "100-continue");
        }
    }
    framing.bodyBytes = length.value_or(0);
    // A handshake is a GET without a body; anything else that asks for a WebSocket is a request that cannot be read.
    if (framing.isUpgrade && (!isGet || framing.bodyBytes > 0)) {
        return {Status::BadRequest, "A WebSocket handshake is a GET without a body"};
    }
    return framing;
}

} // namespace glimmer::backend
