/*
 * Wraps a command of any type in a PlayerCommand, finding its field by reflection.
 */
#include "commands/CommandEnvelope.h"

#include "events/Envelope.h"

#include <google/protobuf/descriptor.h>

namespace glimmer {

game::PlayerCommand InEnvelope(google::protobuf::Message&& command) {
    game::PlayerCommand envelope;
    const auto& held = Envelope::CaseFor(*game::PlayerCommand::descriptor(), *command.GetDescriptor());
    google::protobuf::Message& content = *envelope.GetReflection()->MutableMessage(&envelope, &held);
    // Swap needs both messages to be of one type, and leaves the caller's command empty.
    content.GetReflection()->Swap(&content, &command);
    return envelope;
}

} // namespace glimmer
