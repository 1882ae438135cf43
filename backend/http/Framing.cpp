#include "backend/http/Framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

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

} // namespace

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
    const bool isGet = head.starts_with("GET ");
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
