#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "engine/net/WebRequest.h"

#include <optional>
#include <string>

namespace glimmer {

/// `Post` is an address to write to, which takes an HTTP PUT.
enum class SignedUrlAction { Get, Post };

/// Its name, or its number for a value that has none.
inline std::string ToString(SignedUrlAction action) {
    switch (action) {
    case SignedUrlAction::Get:
        return "Get";
    case SignedUrlAction::Post:
        return "Post";
    }
    return std::to_string(static_cast<int>(action));
}

/// A signed address in cloud storage, as the storage service hands it out.
struct StorageUrl {
    /// Logs the first key that is missing or bad, and gives nothing then. Throws for a value that is no object.
    static std::optional<StorageUrl> Parse(const Json& parsed, bool requireRequestId);

    SignedUrlAction Action = SignedUrlAction::Get;
    std::string BlobName;
    std::string BlobId;
    std::string SubjectId;
    std::string FullUrl;
    DateTime ExpiresOn;
    std::string UrlRequestId;
    /// The headers that must accompany a request to this address.
    HttpPairs MetaData;
};

} // namespace glimmer
