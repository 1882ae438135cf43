#include "ui/lobby/list/LobbyMatchCellView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/RichText.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LobbyMatches.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "services/matches/MatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/list/LobbyScrollerView.h"

namespace glimmer {
namespace {

constexpr char StatsSource[] = "lobby_row";

std::string OpponentName(const Match& match) {
    return RichText::Escape(match.OpponentDisplayName());
}

std::string GetResultDescription(const Match& match) {
    const game::MatchGameState* state = match.CurrentGameState();
    if (!state || !MyPlayer(*state) || !OpponentPlayer(*state)) {
        return {};
    }
    const int mine = MyPlayer(*state)->score();
    const int theirs = OpponentPlayer(*state)->score();
    if (mine == theirs) {
        return Loc::alize("match_desc_draw");
    }
    return Loc::alize(mine > theirs ? "match_desc_player_won" : "match_desc_opponent_won",
                      {{"name", OpponentName(match)},
                       {"player_score", FormatGrouped(mine)},
                       {"opponent_score", FormatGrouped(theirs)}});
}

std::string GetCompletedMatchDescription(const Match& match) {
    const bool byMe = match.ConcededBy == GameState::Player->Id();
    if (match.TimedOut) {
        return byMe ? Loc::alize("match_desc_player_timed_out")
                    : Loc::alize("match_desc_opponent_timed_out", {{"name", OpponentName(match)}});
    }
    if (match.Conceded) {
        return byMe ? Loc::alize("match_desc_player_conceded")
                    : Loc::alize("match_desc_opponent_conceded", {{"name", OpponentName(match)}});
    }
    return GetResultDescription(match);
}

/// What the opponent did in the round that is the player's to play.
std::string GetPlayerTurnDescription(const Match& match) {
    const game::MatchGameState* state = match.CurrentGameState();
    if (!state || !LobbyMatches::HasAcceptedMatch(match)) {
        return {};
    }
    const std::int64_t me = GameState::Player->Id();
    const int round = GetNumTurnsForPlayer(*state, me);
    const auto turn = std::find_if(state->turns().rbegin(), state->turns().rend(), [&](const auto& played) {
        return played.player_id() != me && played.round_number() == round;
    });
    if (turn == state->turns().rend()) {
        return Loc::alize("match_desc_play");
    }
    return turn->skipped_turn()
               ? Loc::alize("match_desc_player_turn_skipped")
               : Loc::alize("match_desc_player_turn_score_only", {{"score", FormatGrouped(turn->score())}});
}

/// What the player did last.
std::string GetOpponentTurnDescription(const Match& match) {
    const game::MatchGameState* state = match.CurrentGameState();
    const game::MatchGameStateTurn* turn = state ? LastTurn(*state) : nullptr;
    if (!turn) {
        return Loc::alize("match_desc_opponent_turn_first", {{"name", OpponentName(match)}});
    }
    if (turn->skipped_turn()) {
        return Loc::alize("match_desc_opponent_turn_skipped");
    }
    const std::string myName = PlayerProfile::GetDisplayName(ServiceLocator::Social->Profiles()->Me(), false);
    return Loc::alize("match_desc_opponent_turn",
                      {{"score", FormatGrouped(turn->score())}, {"name", RichText::Escape(myName)}});
}

/// How often a row whose time has run out asks the service for the match's end.
const TimeSpan RunOutAskEvery = TimeSpan::FromSeconds(30);

bool IsMatchCancellable(const Match& match) {
    return !match.HaveBothMoved();
}

bool IsRunningOut(const Match& match) {
    return match.CanBeExpired && match.DeserializedGameState && !match.DeserializedGameState->turns().empty() &&
           match.Players.size() > 1 && !match.IsComplete() && ServiceLocator::Matches->ExpiresSoon(match);
}

/// The list's record of the match now, or the one held when the list has none.
MatchPtr CurrentRecord(const std::string& id, MatchPtr held) {
    const MatchPtr current = ServiceLocator::Matches->GetMatch(id);
    return current ? current : std::move(held);
}

Task<bool> ConfirmGivingUp(bool cancel) {
    if (cancel) {
        return ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, Loc::alize("cancel_confirm_header"),
                                           Loc::alize("cancel_confirm_body"), Loc::alize("cancel_confirm_btn"),
                                           Loc::alize(LocalizationSheet::Embedded, "no"));
    }
    return ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, Loc::alize("concede_confirm_header"),
                                       Loc::alize("concede_confirm_body"), Loc::alize("concede_confirm_btn"));
}

} // namespace

GLIMMER_SCRIPT(LobbyMatchCellView);

std::string LobbyMatchCellView::GetDescription(const Match& match, LobbyMatchStatus status) {
    if (status == LobbyMatchStatus::OpponentTurn) {
        return GetOpponentTurnDescription(match);
    }
    // A finished match whose result waits to be collected stands among the player's turns, but tells its result.
    return status == LobbyMatchStatus::Completed || match.Conceded || match.IsComplete()
               ? GetCompletedMatchDescription(match)
               : GetPlayerTurnDescription(match);
}

void LobbyMatchCellView::Setup(std::shared_ptr<BaseScrollerCellData> row) {
    BaseScrollerCellView::Setup(std::move(row));
    MainStateSwitch.Set(Data->Status == LobbyMatchStatus::Completed    ? Turn::Completed
                        : Data->Status == LobbyMatchStatus::PlayerTurn ? Turn::Mine
                                                                       : Turn::Theirs);
    DescriptionLabel->SetText(GetDescription(*Data->Match, Data->Status));
    RenderOpponent();
    RenderProgress();
    RenderStanding();
    UpdateTime();
}

void LobbyMatchCellView::RenderOpponent() {
    const Match& match = *Data->Match;
    if (match.IsFirstTimeMatch()) {
        ProfileWidget->SetupAsPracticeBot();
    } else {
        ProfileWidget->Setup(match.OpponentId());
    }
    OnlineState->SetActive(_opponentPresence.Read(match));
}

void LobbyMatchCellView::RenderProgress() {
    const game::MatchGameState* state = Data->Match->CurrentGameState();
    const int myTurns = state ? GetNumTurnsForPlayer(*state, GameState::Player->Id()) : 0;
    const int rounds = state ? WordSlotCount(*state) : 1;
    RoundLabel->SetText(Loc::alize("round_num", {{"num", FormatGrouped(std::min(myTurns + 1, rounds))}}));
    // A match that ended before its last round, on time or by a concession, has its result to collect too.
    const bool isOver = myTurns == rounds || Data->Match->IsComplete();
    PlayButtonText->SetText(Loc::alize(LocalizationSheet::Embedded, isOver ? "collect_rewards" : "play_ex"));
    ConcedeButtonText->SetText(
        Loc::alize(LocalizationSheet::Embedded, IsMatchCancellable(*Data->Match) ? "cancel" : "concede"));
}

void LobbyMatchCellView::RenderStanding() {
    const Match& match = *Data->Match;
    const auto& stats = GameState::Player->Record().player_stats();
    const std::int64_t opponent = ZorbickGameManager::GetMatchOpponentIdForWins(match);
    // The statistics count a finished match once its result is collected, and its end screen shows the standing with
    // it: so does the row of one that waits to be collected.
    const bool isUncounted = match.IsComplete() && ZorbickGameManager::CountsInStatistics(match) &&
                             !Contains(GameState::Player->Record().resolved_matches(), match.UniqueId);
    const bool isWon = isUncounted && Contains(match.WinningPlayers, GameState::Player->Id());
    const bool isLost = isUncounted && !isWon && Contains(match.WinningPlayers, match.OpponentId());
    const int myWins = ValueOr(stats.opponent_wins(), opponent, 0) + (isWon ? 1 : 0);
    const int theirWins = ValueOr(stats.opponent_losses(), opponent, 0) + (isLost ? 1 : 0);
    MyWinsText->SetText(FormatGrouped(myWins));
    TheirWinsText->SetText(FormatGrouped(theirWins));

    // A finished match reads as one, also while its result waits to be collected among the player's turns: no turn
    // and no round of a match that goes on.
    const bool isFinished = Data->Status == LobbyMatchStatus::Completed || match.IsComplete();
    const bool isMyTurn = Data->Status == LobbyMatchStatus::PlayerTurn;
    const bool isAccepted = Data->Status != LobbyMatchStatus::Completed && LobbyMatches::HasAcceptedMatch(match);
    const bool haveMet = myWins > 0 || theirWins > 0;
    YourTurnContainer->SetActive(isAccepted && isMyTurn && !isFinished);
    RoundContainer->SetActive(isAccepted && !haveMet && !isFinished);
    WinsContainer->SetActive(isFinished || (isAccepted && haveMet));
    ChallengedContainer->SetActive(!isAccepted && isMyTurn && !isFinished &&
                                   (match.IsBotMatch || match.CreatedBy != GameState::Player->Id()));
}

void LobbyMatchCellView::Update() {
    if (Data && _ticker.Tick()) {
        UpdateTime();
    }
    if (Data && _opponentPresence.HasChanged(*Data->Match)) {
        OnlineState->SetActive(_opponentPresence.IsOnline());
    }
}

void LobbyMatchCellView::UpdateTime() {
    const Match& match = *Data->Match;
    const TimeSpan left = FromUnixTime(match.LastMoveOn + match.MatchExpiresSeconds()) - GameTime::Now();
    const bool isSoon = IsRunningOut(match) && left >= TimeSpan::Zero();
    TimeRemainingState.Set(isSoon ? TimeLeft::Soon : TimeLeft::Plenty);
    if (isSoon) {
        TimeRemainingText->SetText(Loc::alize("match_time_left", {{"time", StringUtils::FormatTime(left, 2)}}));
    }
    // Past its time the match is the service's to end, which its list does as it is read: the row then shows that
    // end instead of a turn. Asked again now and then, as the service's clock may be a little behind.
    const DateTime now = GameTime::Now();
    if (IsRunningOut(match) && left < TimeSpan::Zero() &&
        (_runOutAskedFor != match.UniqueId || now - _runOutAskedOn >= RunOutAskEvery)) {
        _runOutAskedFor = match.UniqueId;
        _runOutAskedOn = now;
        ServiceLocator::Matches->BeginRefreshMatches(match.UniqueId);
    }
}

Task<> LobbyMatchCellView::OnPlayClicked() {
    return ServiceLocator::ZorbickGameManager->BeginPlayMatch(Data->Match->UniqueId, StatsSource);
}

Task<> LobbyMatchCellView::OnRematch() {
    co_await ServiceLocator::ZorbickGameManager->BeginRematch(Data->Match, StatsSource);
}

Task<> LobbyMatchCellView::OnConcedeClicked() {
    if (_isConceding) {
        co_return;
    }
    const ScopeGuard conceding = HoldFlag(_isConceding);
    // The cell may show another row by the time the player answers.
    const MatchPtr held = Data->Match;
    const std::string id = held->UniqueId;
    const Ref<LobbyScrollerView> list = GetComponentInParent<LobbyScrollerView>();
    // The row's record may be older than the opponent's last move, and calling off a match that both have played
    // would cost the player a loss that the question said nobody takes: the service's record decides. The question is
    // asked only over the list it was tapped on: over a game entered meanwhile it would give up a match not in sight.
    const UIManager::Shown asked = ServiceLocator::UI->WhatShows();
    co_await ServiceLocator::Matches->Service().RefreshMatches(/*cleanMissingMatches=*/false);
    if (!ServiceLocator::UI->StillShows(asked)) {
        co_return;
    }
    MatchPtr match = CurrentRecord(id, held);
    if (match->IsComplete()) {
        co_return;
    }
    bool cancel = IsMatchCancellable(*match);
    if (!co_await ConfirmGivingUp(cancel)) {
        co_return;
    }
    // A move that arrived while the question was open: the player agreed to call it off, not to lose.
    match = CurrentRecord(id, match);
    if (cancel && !IsMatchCancellable(*match)) {
        cancel = false;
        if (!co_await ConfirmGivingUp(cancel)) {
            co_return;
        }
    }
    const bool isEarlyConcede = cancel || (match->IsBotMatch && IsMatchCancellable(*match));
    auto rewards = co_await ServiceLocator::ZorbickGameManager->ConcedeMatch(match, isEarlyConcede, cancel);
    if (!ServiceLocator::UI->StillShows(asked)) {
        // Booked all the same; its row tells how it ended when the player comes back.
        co_return;
    }
    if (!match->IsComplete()) {
        // The service kept the match open: its row goes on showing it so.
        co_await AlertDialog::Display(Loc::alize("oops"), Loc::alize("concede_failed_body"));
    } else if (!isEarlyConcede) {
        co_await ServiceLocator::ZorbickGameManager->OpenConcededMatch(match, std::move(rewards));
    } else if (list) {
        list->Refresh(true, false);
    }
}

} // namespace glimmer
