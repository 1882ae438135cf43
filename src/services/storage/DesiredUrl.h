#pragma once

#include "common/Json.h"
#include "common/http/StorageUrl.h"

#include <fmt/core.h>

#include <map>

namespace glimmer {

/// A signed address to ask the storage service for.
struct DesiredUrl {
    /// Takes a number, a flag or a text.
    template <class Value>
    void AddMeta(const std::string& key, const Value& value) {
        if constexpr (std::same_as<Value, bool>) {
            Metadata[key] = value ? "True" : "False";
        } else {
            Metadata[key] = fmt::format("{}", value);
        }
    }

    /// Makes up `UrlRequestId` if there is none yet.
    Json ToJsonDictionary();

    SignedUrlAction Action = SignedUrlAction::Get;
    /// The kind of blob: "GameSave", "ProfilePicture" or "LogFile".
    std::string BlobName;
    std::string BlobId;
    std::string SubjectId;
    /// Whose blob it is; 0 for the caller's own.
    int64_t PlayerId = 0;
    /// Pairs the answer with this request.
    std::string UrlRequestId;
    std::map<std::string, std::string> Metadata;
};

} // namespace glimmer
