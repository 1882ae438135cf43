/*
 * Converts protobuf records to and from JSON and the binary encoding through the library's own
 * functions. Both JSON directions report failure through RequireOk, which turns a bad status into
 * an exception, while the binary parser throws by itself.
 */
#include "common/ProtoJson.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <stdexcept>

namespace glimmer {
namespace {

void RequireOk(const google::protobuf::util::Status& status) {
    if (!status.ok()) {
        throw std::invalid_argument(status.message().ToString());
    }
}

} // namespace

void ParseProtoJson(std::string_view text, google::protobuf::Message& record) {
    RequireOk(google::protobuf::util::JsonStringToMessage({text.data(), text.size()}, &record));
}

void ParseProtoBytes(std::string_view bytes, google::protobuf::Message& record) {
    // Parsing also fails when a required field is absent, not only on malformed bytes.
    if (!record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        throw std::invalid_argument("The bytes are not a valid " + record.GetTypeName());
    }
}

std::string ToProtoJson(const google::protobuf::Message& record) {
    std::string text;
    RequireOk(google::protobuf::util::MessageToJsonString(record, &text));
    return text;
}

std::string ToDeterministicBytes(const google::protobuf::Message& record) {
    std::string bytes;
    {
        // The coded stream hands back the unused part of its buffer when it is destroyed. The
        // inner block ends both streams before the string is returned; otherwise it could carry
        // surplus bytes at its end.
        google::protobuf::io::StringOutputStream sink(&bytes);
        google::protobuf::io::CodedOutputStream output(&sink);
        output.SetSerializationDeterministic(true);
        record.SerializeToCodedStream(&output);
    }
    return bytes;
}

} // namespace glimmer
