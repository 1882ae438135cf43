#pragma once

#include <string>

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
class Message;
} // namespace google::protobuf

/// An envelope is a message with one oneof whose cases each hold a message of another type: a command, a command's
/// result, a model event, a view event. The type therefore names the case.
namespace glimmer::Envelope {

/// The case that holds messages of this type. Throws `std::invalid_argument` if there is none.
const google::protobuf::FieldDescriptor& CaseFor(const google::protobuf::Descriptor& envelope,
                                                 const google::protobuf::Descriptor& content);

/// Null for an empty envelope.
const google::protobuf::Message* Content(const google::protobuf::Message& envelope);
void SetContent(google::protobuf::Message& envelope, const google::protobuf::Message& content);

/// The name by which tutorial scripts and logs know the case that is held: "SetFlag" for `set_flag`, or "None".
std::string CaseName(const google::protobuf::Message& envelope);

} // namespace glimmer::Envelope
