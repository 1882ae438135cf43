/*
 * Answers questions about one match from its record, the local player's data and the social and
 * league services. `CurrentGameState` is the base for whatever depends on turns: `TurnCount`, and
 * through it cancellation and expiry, may count a move that the service has not confirmed. The
 * local player is looked up on each call, so `GameState::Player` must be set before methods that
 * compare player ids are used.
 */
#include "services/matches/Match.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/leagues/GameLeagueManager.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Match"};

constexpr char PracticeBotIcon[] = "PracticeBot";

int64_t LocalPlayerId() {
    return GameState::Player->Id();
}

// The ids are taken by value: the list is trimmed here, and it must survive the wait even if the
// match record is released meanwhile. When every profile is cached, no request is made.
Task<> LoadMissingProfiles(std::vector<int64_t> playerIds) {
    ProfileManager& profiles = *ServiceLocator::Social->Profiles();
    std::erase_if(playerIds, [&](int64_t id) { return id == Match::NoOpponent || profiles.GetCachedProfile(id); });
    if (!playerIds.empty()) {
        co_await profiles.LoadPlayerProfiles(std::move(playerIds));
    }
}

} // namespace

bool Match::IsLocalPlayersTurn() const {
    return ActivePlayer == LocalPlayerId();
}

// Conceding after 0 or 1 turns cancels the match; from 2 turns on it is an ordinary concession.
bool Match::WasCancelled() const {
    return Conceded && !HaveBothMoved();
}

// A draw is recorded as the winner id 0. An empty list means that no result is recorded, not a
// draw.
bool Match::WasDraw() const {
    return Contains(WinningPlayers, NoWinner);
}

// Picks between the state in this record and the one attached to the player's own turn data. The
// attached one counts only on the local player's turn. The pointer leads into one of those two
// owners and is valid only while that owner keeps the state.
const game::MatchGameState* Match::CurrentGameState() const {
    const game::MatchGameState* stored = DeserializedGameState ? &*DeserializedGameState : nullptr;
    const auto* turnState = FindOrNull(GameState::Player->Record().player_turn_states(), UniqueId);
    if (!IsLocalPlayersTurn() || !turnState || !turnState->is_game_state_attached() ||
        !turnState->has_attached_game_state()) {
        return stored;
    }
    // A pass whose answer was lost leaves a state attached that the service has since moved on from.
    const game::MatchGameState& attached = turnState->attached_game_state();
    // The longer state wins, and a tie goes to the attached one: with 6 attached turns, 5 or 6
    // stored turns give the attached state, 7 give the stored one.
    return stored && stored->turns_size() > attached.turns_size() ? stored : &attached;
}

int Match::TurnCount() const {
    const game::MatchGameState* state = CurrentGameState();
    return state ? state->turns_size() : 0;
}

bool Match::IsFirstTimeMatch() const {
    return DeserializedGameState && DeserializedGameState->is_ftue_match();
}

// Repeated calls for one player add a single seat. Only the deserialized state changes;
// `SerializedGameState` keeps its earlier text.
void Match::AddPlayer(int64_t playerId) {
    if (!DeserializedGameState || GetPlayer(*DeserializedGameState, playerId)) {
        return;
    }
    game::MatchGamePlayer& player = *DeserializedGameState->add_players();
    player.set_player_id(playerId);
    // Called for its side effect: in protobuf, mutable access to an unset message creates it, so
    // the field is present though empty.
    player.mutable_extra_booster_data();
}

bool Match::IsDuelJourneyMatch() const {
    return LocalMatch && LocalMatch->local_match_type() == game::LocalMatchType::DuelJourney;
}

// 0 counts as not set and gives way to the default difficulty.
int Match::BotDifficultyEtid() const {
    const int own = LocalMatch ? LocalMatch->bot_difficulty_etid() : 0;
    return own != 0 ? own : KnownETs::BotDifficultyDefault;
}

// Stakes take precedence over any local match type. The names differ from those of
// `ModeStatString`: a stakes match is "challenge" here and "challenges" there, and a high score
// event is "high_score" here but "classic" there.
std::string Match::Mode() const {
    if (IsStakesMatch()) {
        return "challenge";
    }
    if (LocalMatch && LocalMatch->local_match_type() == game::LocalMatchType::HighScoreEvent) {
        return "high_score";
    }
    if (LocalMatch && LocalMatch->local_match_type() == game::LocalMatchType::TotalScoreEvent) {
        return "total_score";
    }
    return ModeStatString();
}

std::string Match::ModeStatString() const {
    if (IsStakesMatch()) {
        return "challenges";
    }
    return IsDuelJourneyMatch() ? "duel_journey" : "classic";
}

std::string Match::GetMatchLocale() const {
    return MatchLocaleOrDefault(Locale);
}

// Takes the first player who is not the local one: players 17 and 42 give 42 on the device of 17,
// and 17 alone gives `NoOpponent`.
int64_t Match::OpponentId() const {
    const auto opponent = std::ranges::find_if(Players, [](int64_t id) { return id != LocalPlayerId(); });
    return opponent == Players.end() ? NoOpponent : *opponent;
}

std::shared_ptr<PlayerProfile> Match::OpponentProfile() const {
    return ServiceLocator::Social->Profiles()->GetCachedProfile(OpponentId());
}

std::string Match::OpponentDisplayName() const {
    if (LocalMatch) {
        return LocalMatch->opponent_name().empty() ? Loc::alize("practice_bot_name") : LocalMatch->opponent_name();
    }
    return PlayerProfile::GetDisplayName(OpponentProfile(), /*withSuffix=*/false);
}

std::string Match::OpponentIcon() const {
    if (!LocalMatch) {
        return {};
    }
    return LocalMatch->opponent_icon().empty() ? PracticeBotIcon : LocalMatch->opponent_icon();
}

Task<> Match::LoadProfiles() const {
    return LoadMissingProfiles(Players);
}

int32_t Match::SecondsTillExpires() const {
    if (!CanBeExpired || TurnCount() < 1 || Players.size() < 2 || IsComplete()) {
        return NeverExpires;
    }
    // With the last move at 1000 and an expiry of 600 seconds, the result is 150 at time 1450 and
    // -100 at 1700. Without a format the expiry is 0, so the time is up at the last move.
    return TruncateToInt((FromUnixTime(LastMoveOn + MatchExpiresSeconds()) - GameTime::Now()).TotalSeconds());
}

int32_t Match::MatchExpiresSeconds() const {
    return FormatConfiguration ? FormatConfiguration->ExpirySeconds : 0;
}

bool Match::HasCurrentPlayerDepositedStakes() const {
    return IsStakesMatch() && ValueOr(DepositedStakes, LocalPlayerId()) > 0;
}

bool Match::HasOpponentDepositedStakes() const {
    return IsStakesMatch() && std::ranges::any_of(DepositedStakes, [](const auto& deposit) {
               return deposit.first != LocalPlayerId() && deposit.second > 0;
           });
}

// The order of the tests decides what is logged: a first-time match has no outcome by design and
// leaves before the missing stakes would count as an error. `winningPlayer` is not compared with
// `WinningPlayers`.
std::optional<MatchOutcome> Match::GetOutcome(int64_t winningPlayer) const {
    if (!IsComplete()) {
        Log.Error("Watch was not complete");
        return std::nullopt;
    }
    if (IsFirstTimeMatch()) {
        return std::nullopt;
    }
    if (!Stakes) {
        Log.Error("Stakes did not exist");
        return std::nullopt;
    }
    if (WinningPlayers.empty()) {
        Log.Error("No winning players");
        return std::nullopt;
    }
    const MatchOutcome* outcome = FindOrNull(Stakes->Outcomes, winningPlayer);
    if (!outcome) {
        Log.Error("Stakes had no outcome for winning player");
        return std::nullopt;
    }
    return *outcome;
}

// The amount is part of the key, so a stake of 50 gives "WinStakesMatch50" and each amount is an
// action of its own.
std::string Match::GetLeagueActionKey() const {
    return IsStakesMatch() ? fmt::format("WinStakesMatch{}", StakesAmount) : "WinMatch";
}

// -1 says that there is no league manager, as distinct from a win worth 0 points.
int Match::GetLeaguePointsForWin() const {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    return leagues ? leagues->GetLeaguePointsForAction(GetLeagueActionKey(), 1, false) : -1;
}

// A win worth less than 1 point is not logged, and the task then completes at once with false.
Task<bool> Match::LogLeaguePoints() const {
    GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    if (!leagues || GetLeaguePointsForWin() < 1) {
        return CompletedTask(false);
    }
    return leagues->LogLeagueAction(GetLeagueActionKey(), 1);
}

void Match::FullDescribe() const {
    Log.Error("Describing {}", UniqueId);
    Log.Error("Created by {}", CreatedBy);
    Log.Error("Is bot match ? {}", IsBotMatch ? "True" : "False");
    Log.Error("Active player {}", ActivePlayer);
    Log.Error("Bot moves on {}", BotActsOn);
}

} // namespace glimmer
