/*
 * Turns the JSON description of a signed address into a StorageUrl. The checks run in a fixed
 * order, and the first to fail ends the parse: action, request id if required, full address, blob
 * name, expiry.
 */
#include "common/http/StorageUrl.h"

#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"StorageUrl"};

// Returning nullopt_t lets a caller log and leave in one statement, as it converts to an empty
// optional.
std::nullopt_t Reject(std::string_view complaint) {
    Log.Error("{}", complaint);
    return std::nullopt;
}

HttpPairs ReadMetaData(const Json& parsed) {
    HttpPairs headers;
    if (const Json* metaData = SafeGetDict(parsed, "MetaData")) {
        for (const auto& [name, value] : metaData->items()) {
            // Values that are not strings are skipped, and without MetaData there are no headers;
            // neither fails the parse.
            if (value.is_string()) {
                headers.emplace_back(name, value.get<std::string>());
            }
        }
    }
    return headers;
}

} // namespace

std::optional<StorageUrl> StorageUrl::Parse(const Json& parsed, bool requireRequestId) {
    if (!parsed.is_object()) {
        throw std::invalid_argument("A storage url must be a JSON object");
    }
    const std::string action = SafeGetString(parsed, "Action");
    if (action != "Get" && action != "Post") {
        return Reject("Unknown action " + action);
    }
    // The action is one of two by now, so whatever is not "Get" is "Post". BlobId and SubjectId
    // are not checked below and may be empty in the result.
    StorageUrl url{.Action = action == "Get" ? SignedUrlAction::Get : SignedUrlAction::Post,
                   .BlobName = SafeGetString(parsed, "BlobName"),
                   .BlobId = SafeGetString(parsed, "BlobId"),
                   .SubjectId = SafeGetString(parsed, "SubjectId"),
                   .FullUrl = SafeGetString(parsed, "FullUrl"),
                   .UrlRequestId = SafeGetString(parsed, "UrlRequestId"),
                   .MetaData = ReadMetaData(parsed)};
    if (requireRequestId && url.UrlRequestId.empty()) {
        return Reject("Unset url request id");
    }
    if (url.FullUrl.empty()) {
        return Reject("Unset full url");
    }
    if (url.BlobName.empty()) {
        return Reject("Unset blob name");
    }
    const int64_t expiresOn = SafeGetLong(parsed, "ExpiresOn");
    // Only the sign is checked: an address that has already expired still parses.
    if (expiresOn <= 0) {
        return Reject("Url had a bad expiry time on it");
    }
    url.ExpiresOn = FromUnixTime(expiresOn);
    return url;
}

} // namespace glimmer
