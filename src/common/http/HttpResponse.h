#pragma once

#include "engine/net/WebRequest.h"

#include <string>

namespace glimmer {

/// The answer to one request, successful or not.
struct HttpResponse {
    /// The body as UTF-8; empty when the caller asked for a binary response.
    std::string RawText;
    std::string Bytes;
    /// Why the exchange did not complete; empty when it did, whatever the status.
    std::string Error;
    /// As requested, with its query. It may hold signatures: log Url::WithoutQueryValues of it.
    std::string Url;
    /// 0 when no answer arrived.
    int StatusCode = 0;
    bool Success = false;
    HttpPairs ResponseHeaders;

    size_t Length() const { return Bytes.size(); }

    /// One line for the log.
    std::string ErrorDetails() const;
};

} // namespace glimmer
