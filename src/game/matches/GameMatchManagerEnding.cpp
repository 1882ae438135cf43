#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/matches/GameMatchManager.h"
#include "player/Player.h"
#include "services/matches/MatchManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameMatchManager"};

/// How many of the last reminders are titled as a warning.
constexpr int UrgentReminders = 2;

bool CanFormatExpire(const Match& match) {
    return match.FormatConfiguration && match.FormatConfiguration->EnableExpiry;
}

/// What a concession changes in the record, so that one that the service refused can be taken back.
struct Standing {
    std::string Status;
    bool Conceded = false;
    int64_t ConcededBy = 0;
    std::vector<int64_t> WinningPlayers;
    std::string LastMoveShortDescription;

    explicit Standing(const Match& match)
        : Status(match.Status),
          Conceded(match.Conceded),
          ConcededBy(match.ConcededBy),
          WinningPlayers(match.WinningPlayers),
          LastMoveShortDescription(match.LastMoveShortDescription) {}

    void PutBack(Match& match) const {
        match.Status = Status;
        match.Conceded = Conceded;
        match.ConcededBy = ConcededBy;
        match.WinningPlayers = WinningPlayers;
        match.LastMoveShortDescription = LastMoveShortDescription;
    }
};

void MarkConceded(Match& match, bool concededByCurrentPlayer) {
    const int64_t me = GameState::Player->Id();
    std::vector<int64_t> others = match.Players;
    std::erase(others, me);

    match.Status = Match::MatchStatus_Complete;
    match.Conceded = true;
    if (concededByCurrentPlayer) {
        match.ConcededBy = me;
        match.WinningPlayers = std::move(others);
    } else {
        match.ConcededBy = others.empty() ? match.ConcededBy : others.back();
        match.WinningPlayers.push_back(me);
    }
}

/// The state that the player's board shows while it is their turn: with the turns that they have taken since the one
/// that they passed, which the service may not have yet. None when there are no such turns.
std::optional<game::MatchGameState> PlayedSinceThePass(const Match& match) {
    const game::MatchGameState* const current = match.IsInProgress() ? match.CurrentGameState() : nullptr;
    const int stored = match.DeserializedGameState ? match.DeserializedGameState->turns_size() : 0;
    if (!current || current->turns_size() <= stored) {
        return std::nullopt;
    }
    return *current;
}

/// A reminder has a text of its own if the sheet has one for its delay.
std::string ReminderText(int32_t delay, int32_t stakes) {
    const char* suffix = stakes > 0 ? "_stakes" : "";
    const std::string key = fmt::format("expiry_{}{}", delay, suffix);
    return Loc::alize(Loc::HasKey(LocalizationSheet::General, key) ? key : fmt::format("expiry_generic{}", suffix));
}

} // namespace

int64_t GameMatchManager::DetermineWinner(const game::MatchGameState& state) {
    const game::MatchGamePlayer& first = At(state.players(), 0);
    const game::MatchGamePlayer& second = At(state.players(), 1);
    if (first.score() == second.score()) {
        return Match::NoWinner;
    }
    return first.score() > second.score() ? first.player_id() : second.player_id();
}

Task<bool> GameMatchManager::ConcedeMatch(MatchPtr match, bool isEarlyConcede, bool concededByCurrentPlayer) {
    // The turns that the player took since the last pass end the match with it, here and on the service.
    const std::optional<game::MatchGameState> played = PlayedSinceThePass(*match);
    if (played) {
        StoreMatchData(*match, *played);
    }
    const Substitutions subs{{"screenName", LocalScreenName()}};
    const Standing before(*match);
    const std::string id = match->UniqueId;
    _concessions.insert(id);
    const ScopeGuard conceded([this, id] { _concessions.erase(id); });
    MarkConceded(*match, concededByCurrentPlayer);
    match->LastMoveShortDescription = Loc::alize("concede_match_turn_description", subs);
    OnMatchUpdated.Raise(match);

    // A kept turn still on its way may not be answered after the concession; one that failed would undo the store.
    co_await AfterSharedTurn(match->UniqueId);
    if (played) {
        StoreMatchData(*match, *played);
    }
    const MatchManager::Response response =
        co_await Service().ConcedeMatch({.MatchId = match->UniqueId,
                                         .Report = {.TurnMeta = match->LastMoveShortDescription,
                                                    .PushNotifText = Loc::alize("concede_match_turn_body"),
                                                    .PushNotifTitle = Loc::alize("concede_match_turn_pn", subs)},
                                         .IsEarlyConcede = isEarlyConcede,
                                         .SerializedGameState = played ? match->SerializedGameState : std::string()});
    if (response.Successful || co_await HasServiceEnded(match)) {
        co_return true;
    }
    // The service decides: a match that it still holds open goes on, and whatever its end would book waits for it.
    Log.Warn("The service refused to concede match {} ({})", match->UniqueId, response.ErrorCode);
    before.PutBack(*match);
    OnMatchUpdated.Raise(response.NewMatch ? response.NewMatch : match);
    co_return false;
}

Task<bool> GameMatchManager::HasServiceEnded(MatchPtr match) {
    // An answer lost on its way may hide a concession that the service made: its list tells.
    if (!co_await Service().RefreshMatches(/*cleanMissingMatches=*/false)) {
        co_return false;
    }
    const MatchPtr now = Service().GetMatch(match->UniqueId);
    co_return now&& now != match && now->IsComplete();
}

Task<int> GameMatchManager::TimeOutGames() {
    const std::vector<MatchPtr> stale = MatchesWhere([now = ToUnixSeconds(GameTime::Now())](const Match& match) {
        const int64_t waitingSince = match.LastMoveOn != 0 ? match.LastMoveOn : match.CreatedOn;
        return !match.IsComplete() && !match.HaveBothMoved() && CanFormatExpire(match) &&
               now >= waitingSince + match.MatchExpiresSeconds();
    });
    int conceded = 0;
    for (const MatchPtr& match : stale) {
        conceded += co_await ConcedeMatch(match, /*isEarlyConcede=*/true, /*concededByCurrentPlayer=*/false) ? 1 : 0;
    }
    co_return conceded;
}

bool GameMatchManager::ExpiresSoon(const Match& match) const {
    if (!CanFormatExpire(match) || match.LastMoveOn <= 0 || !match.CanBeExpired || match.IsFirstTimeMatch()) {
        return false;
    }
    const int64_t waited = ToUnixSeconds(GameTime::Now()) - match.LastMoveOn;
    if (waited > match.MatchExpiresSeconds()) {
        return true;
    }
    const std::vector<int32_t>& reminders = match.FormatConfiguration->ExpiryReminders;
    if (reminders.empty()) {
        return false;
    }
    if (reminders.size() == 1 && !Service().ExpiryReminders().empty()) {
        return waited > Service().ExpiryReminders().front();
    }
    const auto lastMildReminder = std::max<std::ptrdiff_t>(std::ssize(reminders) - UrgentReminders - 1, 0);
    return waited > At(reminders, lastMildReminder);
}

Task<BaseMatchCommandResponse> GameMatchManager::ExtendMatch(MatchPtr match, int32_t extendBy,
                                                             std::string extendReason) {
    co_return co_await Service().ExtendMatch({.MatchId = match->UniqueId,
                                              .ExtendBy = extendBy,
                                              .ExtendReason = std::move(extendReason),
                                              .ExpiryMessages = GenerateExpiryMessages(*match)});
}

ExpiryNotifications GameMatchManager::GenerateExpiryMessages(const FormatConfiguration& configuration, int32_t stakes) {
    if (!configuration.EnableExpiry) {
        return {};
    }
    ExpiryNotifications messages;
    for (const int32_t delay : configuration.ExpiryReminders) {
        const bool isUrgent = std::ssize(configuration.ExpiryReminders) - std::ssize(messages) <= UrgentReminders;
        messages.push_back(
            {.Delay = delay,
             .Copy = ReminderText(delay, stakes),
             .Title = isUrgent ? Loc::alize("expiry_title_match_expiry") : Loc::alize("expiry_title_match_reminder")});
    }
    messages.push_back({.Delay = configuration.ExpirySeconds,
                        .Copy = Loc::alize("expiry_over"),
                        .Final = true,
                        .Title = Loc::alize("expiry_title_match_expired")});
    return messages;
}

ExpiryNotifications GameMatchManager::GenerateExpiryMessages(const std::string& format, int32_t stakes) const {
    return GenerateExpiryMessages(ValueAt(Service().Formats(), format.empty() ? GameFormatDefault : format), stakes);
}

ExpiryNotifications GameMatchManager::GenerateExpiryMessages(const Match& match) const {
    return match.FormatConfiguration ? GenerateExpiryMessages(*match.FormatConfiguration, match.StakesAmount)
                                     : GenerateExpiryMessages(match.FormatName, match.StakesAmount);
}

} // namespace glimmer
