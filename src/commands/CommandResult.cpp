/*
 * Builds the results with which commands report success or failure, and the exception that refuses
 * from within a helper.
 */
#include "commands/CommandResult.h"

#include "common/Timestamps.h"
#include "events/Envelope.h"

namespace glimmer {
namespace {

// Stamps the real UTC time, not the game time in CommandTime.
CommandResult NewResult(bool successful) {
    CommandResult result;
    result.set_successful(successful);
    *result.mutable_created_on() = ToTimestamp(DateTime::UtcNow());
    return result;
}

} // namespace

CommandResult Ok() {
    return NewResult(true);
}

CommandResult Ok(const google::protobuf::Message& typedResult) {
    // Starts from Ok, so the typed result only adds its content.
    CommandResult result = Ok();
    Envelope::SetContent(result, typedResult);
    return result;
}

CommandResult Fail(std::string message) {
    CommandResult result = NewResult(false);
    result.set_error_message(std::move(message));
    return result;
}

void Refuse(const std::string& message) {
    throw CommandRefusal(message);
}

} // namespace glimmer
