#pragma once

#include "engine/core/Task.h"
#include "schema/player_command.pb.h"

#include <functional>
#include <vector>

namespace glimmer {

/// Hands a command to the simulation manager, to be awaited or given to `WrapErrors` to go on without the result:
///
///     co_await Enqueue(SetFlagCommand::Create({.FlagName = "seen", .FlagValue = 1}));
///
/// When no batch is running, the command has run, its model events have been delivered and the task is complete on
/// return. Inside a command or a model-event handler it runs in the next batch. A command that fails panics the game,
/// so check first; after a panic or a stop, awaiting it raises `FlowEndedError`, which `WrapErrors` does not report.
Task<game::PlayerCommandResult> Enqueue(game::PlayerCommand command);

/// Whether a simulation is there to take commands: none is before the game has set one up, nor in a test of a view
/// without a game.
bool CanEnqueue();

/// Whether the command was handed to a game that had stopped, and so never taken.
bool WasRefused(const Task<game::PlayerCommandResult>& task);

/// As `Enqueue`, for commands that run in one batch, in their order: a save holds all of them or none, so that a
/// payment and the record that it was made reach the device together. The results are in the order of the commands.
std::vector<Task<game::PlayerCommandResult>> EnqueueTogether(std::vector<game::PlayerCommand> commands);

/// As `Enqueue`, and the player is saved as soon as the command has run, as after an urgent one: for a command whose
/// deed the caller goes on to send to a service that counts it, so that a crash cannot leave the deed to be done again.
/// The task completes once the device holds the command, also where it ran in a batch after others, so a write that
/// fails, which stops the game, ends the caller's flow before it tells anyone.
Task<game::PlayerCommandResult> EnqueueAndSave(game::PlayerCommand command);

/// As `EnqueueTogether`, and the player is saved as soon as the batch has run. The results are in the order of the
/// commands.
Task<std::vector<game::PlayerCommandResult>> EnqueueTogetherAndSave(std::vector<game::PlayerCommand> commands);

/// As `EnqueueTogetherAndSave`, and `report` is called once the save holds the marks: for a report that goes out once,
/// a milestone, whose mark a crash a moment after it left would otherwise lose, to have it sent again.
Task<> MarkThenReport(std::vector<game::PlayerCommand> marks, std::function<void()> report);
Task<> MarkThenReport(game::PlayerCommand mark, std::function<void()> report);

/// For a report that goes out once and that a command reaches, such as a milestone that a grant completes: `report` is
/// called once the device has written the batch under way, which is written at once after it, so a crash a moment later
/// neither loses the state that the report tells of nor has it reached and reported a second time. Outside a command
/// the write is now. Without a simulation the report goes at once.
void ReportOnceSaved(std::function<void()> report);

/// As `ReportOnceSaved`, to be awaited: complete once the device holds what has run so far. Where the game stops first,
/// as after a write that failed, awaiting it raises `FlowEndedError`, so that what follows is never told of a deed that
/// the save lacks.
Task<> Saved();

} // namespace glimmer
