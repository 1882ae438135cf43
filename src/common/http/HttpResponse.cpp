/*
 * Formats a response's status, body size and headers, but not its body, with a comma after each
 * header.
 */
#include "common/http/HttpResponse.h"

#include <fmt/format.h>

namespace glimmer {

std::string HttpResponse::ErrorDetails() const {
    std::string details = fmt::format("Status - {},Downloaded Bytes - {},Headers: ", StatusCode, Length());
    for (const auto& [name, value] : ResponseHeaders) {
        details += fmt::format("{}: {},", name, value);
    }
    return details;
}

} // namespace glimmer
