/*
 * Books what the service answered to a team deed, and sends again the deeds whose answer was lost.
 * A deed's key is kept in the save from before the call until the service has answered, so a
 * repeat carries the same key and can be told what the first attempt did. The `Book` methods serve
 * both ways: `GameTeamManager` calls them after a first attempt, `SendKeptDeed` after a repeat.
 * `SendKeptDeeds` runs once at the start and then after refreshes of the team.
 */
#include "game/teams/GameTeamManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/account/DeedCommands.h"
#include "commands/social/SocialCommands.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/Deeds.h"
#include "player/Player.h"
#include "services/ServiceCommand.h"
#include "services/social/teams/TeamManager.h"
#include "simulation/Enqueue.h"

#include <set>

namespace glimmer {
namespace {

constexpr Logger Log{"GameTeamDeeds"};

game::PlayerCommandResult Failure(std::string text) {
    game::PlayerCommandResult result;
    result.set_successful(false);
    result.set_error_message(std::move(text));
    return result;
}

// Wraps the bare code in a response, so that team deeds follow the same rule as the others.
// Callers pass 0 for a success.
bool IsAnswered(int errorCode) {
    ServiceResponse response;
    response.Fail(errorCode);
    return Deeds::IsAnswered(response);
}

/// The payment and the deed's end reach the save together; the payment's result.
Task<game::PlayerCommandResult> BookWithTheDeed(game::PlayerCommand payment, std::string deedKey) {
    // The order of the two commands matters: the front one is the payment, whose result is
    // returned, and the back one forgets the deed. Both are awaited before the caller goes on.
    std::vector<Task<game::PlayerCommandResult>> booked =
        EnqueueTogether({std::move(payment), ForgetPendingDeedCommand::Create(deedKey)});
    game::PlayerCommandResult result = co_await booked.front();
    co_await booked.back();
    co_return result;
}

/// What kept deeds a run of `SendKeptDeeds` sends again, so that two runs do not send one twice at once.
std::set<std::string>& DeedsOnTheirWay() {
    // One set for the whole run of the program, shared by the run at the start and those after a
    // refresh.
    static std::set<std::string> keys;
    return keys;
}

} // namespace

// False means that the deed stays in the save under its key; true means that it has been ended,
// for a refusal as well.
Task<bool> GameTeamManager::FinishIfAnswered(int errorCode, std::string deedKey) {
    if (!IsAnswered(errorCode)) {
        Log.Warn("A team deed got no answer ({}); its key is kept for the next attempt", errorCode);
        co_return false;
    }
    co_await Deeds::Finish(std::move(deedKey));
    co_return true;
}

Task<> GameTeamManager::BookCreated(int32_t answer, std::string deedKey) {
    // Any code but 0 charges nothing. A refusal ends the deed, while a lost answer leaves it for
    // `SendKeptDeeds`.
    if (answer != 0) {
        co_await FinishIfAnswered(answer, std::move(deedKey));
        co_return;
    }
    // With no player there is nobody to charge, and the deed is left as it is.
    if (!GameState::Player) {
        co_return;
    }
    // The price was checked when the player asked; a team that the service made long after may find it spent.
    if (Tuning().has_team_create_cost() &&
        !RequirementManager::CheckRequirement(Tuning().team_create_cost(), *GameState::Player, GameTime::Now())) {
        Log.Error("A team was made whose price the player no longer has; it is not charged");
        co_await Deeds::Finish(std::move(deedKey));
        co_return;
    }
    // The deed is not finished on its own here, as its end is booked with the charge.
    const game::PlayerCommandResult charged = co_await BookWithTheDeed(RecordTeamCreatedCommand::Create(), deedKey);
    if (!charged.successful()) {
        Log.Error("Charging for the team failed: {}", charged.error_message());
    }
}

Task<game::PlayerCommandResult> GameTeamManager::BookHelp(std::optional<social::ClickRequestResponse> response,
                                                          std::string requestId, int64_t ownerId, std::string deedKey) {
    // No response at all leaves the deed untouched, so the help can still be sent again.
    if (!response) {
        co_return Failure("Click request failed: ");
    }
    if (!co_await FinishIfAnswered(response->Successful ? 0 : response->ErrorCode, deedKey) || !response->Successful ||
        response->ClickerPayload.empty()) {
        co_return Failure(fmt::format("Click request failed: {}", response->ErrorCode));
    }
    // The payload and its signature go into the command just as the service gave them. The player
    // named is the owner of the request, whereas `BookCollected` names the one who clicked.
    co_return co_await BookWithTheDeed(RecordRequestClickedCommand::Create({.RequestId = std::move(requestId),
                                                                            .PlayerId = ownerId,
                                                                            .Payload = response->ClickerPayload,
                                                                            .Signature = response->Signature}),
                                       deedKey);
}

Task<game::PlayerCommandResult> GameTeamManager::BookCollected(std::optional<social::ClaimRequestResponse> response,
                                                               std::string requestId, int64_t clickerId,
                                                               std::string deedKey) {
    if (!response) {
        // Not sent: my copy knows no such answer, or one collected already.
        co_await Deeds::Finish(deedKey);
        co_return Failure("Claim request failed: ");
    }
    if (!co_await FinishIfAnswered(response->Successful ? 0 : response->ErrorCode, deedKey) || !response->Successful) {
        co_return Failure(fmt::format("Claim request failed: {}", response->ErrorCode));
    }
    co_return co_await BookWithTheDeed(RecordRequestClaimedCommand::Create({.RequestId = std::move(requestId),
                                                                            .PlayerId = clickerId,
                                                                            .Payload = response->ReceiverPayload,
                                                                            .Signature = response->Signature}),
                                       deedKey);
}

Task<> GameTeamManager::SendKeptDeeds(bool atStart) {
    for (game::PendingDeed& deed : Deeds::Kept("Team")) {
        // A key that is in the set already belongs to another run, so the deed is skipped rather
        // than waited for.
        if (DeedsOnTheirWay().insert(deed.key()).second) {
            // The key is copied before the deed is moved away. The guard takes it out of the set
            // however the sending ends, an error too; otherwise the deed would be skipped for the
            // rest of the run.
            const std::string key = deed.key();
            const ScopeGuard sent([key] { DeedsOnTheirWay().erase(key); });
            co_await SendKeptDeed(std::move(deed), atStart);
        }
    }
}

// Chooses by the deed's subject how to ask again. Helps and collections are repeated from the
// details saved with them, a creation only under a condition, and other kinds are not repeated at
// all.
Task<> GameTeamManager::SendKeptDeed(game::PendingDeed deed, bool atStart) {
    TeamManager* service = Service();
    // Without the service nothing can be asked, so the deed is kept, at the start too.
    if (!service) {
        co_return;
    }
    const std::string& subject = deed.subject();
    // A detail that is missing from the save reads as 0 or as an empty text.
    const Json details = Deeds::DetailsOf(deed);
    if (subject.starts_with(TeamDeeds::Help)) {
        const std::optional<social::ClickRequestResponse> response =
            co_await service->ClickKeptRequest(details.value("Owner", int64_t{0}), details.value("RequestId", ""),
                                               details.value("Type", ""), details.value("Meta", ""), deed.key());
        co_await BookHelp(response, details.value("RequestId", ""), details.value("Owner", int64_t{0}), deed.key());
    } else if (subject.starts_with(TeamDeeds::Collect)) {
        const std::optional<social::ClaimRequestResponse> response =
            co_await service->ClaimKeptRequest(details.value("RequestId", ""), details.value("Clicker", int64_t{0}),
                                               details.value("Meta", ""), deed.key());
        co_await BookCollected(response, details.value("RequestId", ""), details.value("Clicker", int64_t{0}),
                               deed.key());
    } else if (subject == TeamDeeds::Create) {
        // Only a team that I am in can be the one that the deed made: asked again, the service tells whether it was.
        if (MyTeam()) {
            // Only the name and the key are given; the rest of what the player chose was not saved
            // with the deed.
            const int32_t answer =
                co_await service->CreateTeam(details.value("TeamName", ""), 0, {}, {}, 0, 0, deed.key());
            co_await BookCreated(answer, deed.key());
        } else if (atStart) {
            // Later in the run a creation may still be waiting for its first answer, with no team
            // there yet, so its deed is dropped only at the start.
            co_await Deeds::Finish(deed.key());
        }
    } else if (atStart) {
        // At the start no call of this run can be waiting on such a deed. Later its own call may
        // be under way, or the player may repeat it, so it is kept.
        co_await Deeds::Finish(deed.key());
    }
}

} // namespace glimmer
