/*
 * Finds, reads and fills the one case of an envelope through protobuf reflection, so that callers
 * need not know the generated type. Each function works on the message's first oneof, so an
 * envelope type must declare at least one.
 */
#include "events/Envelope.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>
#include <stdexcept>

namespace glimmer::Envelope {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Null when no case is set, which Content and CaseName pass on as null and "None".
const FieldDescriptor* HeldCase(const Message& envelope) {
    return envelope.GetReflection()->GetOneofFieldDescriptor(envelope, envelope.GetDescriptor()->oneof_decl(0));
}

std::string PascalCase(std::string_view fieldName) {
    std::string name;
    bool startsWord = true;
    for (const unsigned char c : fieldName) {
        if (c != '_') {
            name += static_cast<char>(startsWord ? std::toupper(c) : c);
        }
        // A digit also starts a new word: "tier2a_won" becomes "Tier2AWon".
        startsWord = c == '_' || std::isdigit(c);
    }
    return name;
}

} // namespace

const FieldDescriptor& CaseFor(const Descriptor& envelope, const Descriptor& content) {
    const auto& cases = *envelope.oneof_decl(0);
    for (int i = 0; i < cases.field_count(); ++i) {
        // Compares descriptors by address, so both must come from the same descriptor pool.
        if (cases.field(i)->message_type() == &content) {
            return *cases.field(i);
        }
    }
    throw std::invalid_argument(fmt::format("A {} cannot hold a {}", envelope.name(), content.name()));
}

const Message* Content(const Message& envelope) {
    const FieldDescriptor* held = HeldCase(envelope);
    return held ? &envelope.GetReflection()->GetMessage(envelope, held) : nullptr;
}

void SetContent(Message& envelope, const Message& content) {
    // Throws before the envelope is touched. Setting the field then replaces whichever case was
    // held before.
    const FieldDescriptor& field = CaseFor(*envelope.GetDescriptor(), *content.GetDescriptor());
    envelope.GetReflection()->MutableMessage(&envelope, &field)->CopyFrom(content);
}

std::string CaseName(const Message& envelope) {
    const FieldDescriptor* held = HeldCase(envelope);
    return held ? PascalCase(held->name()) : "None";
}

} // namespace glimmer::Envelope
