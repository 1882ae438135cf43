#pragma once

#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

// The standard encodings of records. What does not parse throws std::invalid_argument.
namespace glimmer {

/// Strict: an unknown key is an error.
void ParseProtoJson(std::string_view text, google::protobuf::Message& record);
void ParseProtoBytes(std::string_view bytes, google::protobuf::Message& record);

template <class Record>
Record ParseProtoJson(std::string_view text) {
    Record record;
    ParseProtoJson(text, record);
    return record;
}

template <class Record>
Record ParseProtoBytes(std::string_view bytes) {
    Record record;
    ParseProtoBytes(bytes, record);
    return record;
}

std::string ToProtoJson(const google::protobuf::Message& record);

/// The binary encoding with maps in the order of their keys, so that equal records give equal bytes.
std::string ToDeterministicBytes(const google::protobuf::Message& record);

} // namespace glimmer
