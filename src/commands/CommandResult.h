#pragma once

#include "schema/player_command.pb.h"

#include <fmt/format.h>

#include <ranges>
#include <stdexcept>
#include <string>

namespace glimmer {

using CommandResult = game::PlayerCommandResult;

CommandResult Ok();

/// Success with one of the typed results that a `PlayerCommandResult` can hold.
CommandResult Ok(const google::protobuf::Message& typedResult);

/// Success with the grants that the caller is to show, as a `GenericGrantsCommandResult`.
template <std::ranges::common_range Grants>
CommandResult OkWithGrants(const Grants& grants) {
    CommandResult result = Ok();
    result.mutable_generic_grants_command_result()->mutable_grants()->Add(grants.begin(), grants.end());
    return result;
}

/// A refusal, which panics the game: it is for states that the callers must never let arise.
CommandResult Fail(std::string message);

template <class First, class... Rest>
CommandResult Fail(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    return Fail(fmt::format(format, first, rest...));
}

/// What `Refuse` throws. The command table answers it with `Fail(message)`, so a refusal keeps its own words.
struct CommandRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Refuses the running command from within a helper, as `return Fail(message)` would from its `Execute`. It is for the
/// `Require...` helpers that several commands share, which refuse before the command has changed anything.
[[noreturn]] void Refuse(const std::string& message);

template <class First, class... Rest>
[[noreturn]] void Refuse(fmt::format_string<const First&, const Rest&...> format, const First& first,
                         const Rest&... rest) {
    Refuse(fmt::format(format, first, rest...));
}

} // namespace glimmer
