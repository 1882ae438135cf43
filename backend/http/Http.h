#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmer::backend {

/// A HEAD is served as the GET of its target, and answered with the head alone.
enum class Method { Get, Head, Post, Put, Other };

enum class Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    RequestTimeout = 408,
    Conflict = 409,
    LengthRequired = 411,
    PayloadTooLarge = 413,
    ExpectationFailed = 417,
    UpgradeRequired = 426,
    TooManyRequests = 429,
    HeadersTooLarge = 431,
    InternalError = 500,
    NotImplemented = 501,
    Unavailable = 503,
    VersionNotSupported = 505,
    InsufficientStorage = 507,
};

struct Request {
    Method method = Method::Other;
    /// The path and query as they were sent.
    std::string target;
    /// The path, decoded.
    std::string path;
    std::map<std::string, std::string> query;
    std::string host;
    std::string peerAddress;
    /// The "Session-Id" header.
    std::string signature;
    std::string body;
    /// Takes room among what the backend has yet to send for an answer of that many bytes, before the answer is made,
    /// which it then holds; false when there is none. Empty where nothing bounds what is unsent.
    std::function<bool(std::int64_t)> reserveAnswer;

    /// Empty when the query lacks the key.
    std::string Query(const std::string& key) const {
        const auto found = query.find(key);
        return found == query.end() ? std::string() : found->second;
    }
};

struct Response {
    Status status = Status::Ok;
    std::string body;
    std::string contentType = "text/plain";
    /// What waits for the answer to be written, and is let go of once it has been, or once it no longer can be: the
    /// mails of the request (`World::MailOfTheAnswer`), which would otherwise tell by the answer's delay that they
    /// went.
    std::shared_ptr<const void> heldUntilWritten = nullptr;
    /// Whether the connection closes once this is written, as after a refusal for want of room, so that what its client
    /// sent behind the request is not served.
    bool isLast = false;
    /// Header lines of its own, each without its line break.
    std::vector<std::string> headers = {};
};

inline constexpr const char* JsonContent = "application/json";
inline constexpr const char* BinaryContent = "application/octet-stream";

} // namespace glimmer::backend
