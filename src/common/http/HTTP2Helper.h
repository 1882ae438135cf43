#pragma once

#include "common/http/HttpResponse.h"
#include "common/http/StorageUrl.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>

/// Reads the stored states of matches, many at a time over one connection. One attempt each; any 2xx status and 304 are
/// a success. A response has only its Bytes, StatusCode and Success, and a task fails when no answer arrives.
namespace glimmer::HTTP2Helper {

Task<HttpResponse> Get(std::string url, HttpPairs headers = {});

/// An address that is not for reading is logged as an error and gives nothing.
Task<std::optional<HttpResponse>> Execute(StorageUrl url);

} // namespace glimmer::HTTP2Helper
