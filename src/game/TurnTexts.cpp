/*
 * Puts a turn into words for the match list and push notifications, and finds the local player's
 * new turn by comparing two states of a match. Names come from player profiles and fall back to a
 * localized unknown name when the social service or the profile is missing. The turn summary and
 * the description need GameState::Player to be set.
 */
#include "game/TurnTexts.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

Ref<ProfileManager> Profiles() {
    return ServiceLocator::Social ? ServiceLocator::Social->Profiles() : Ref<ProfileManager>();
}

std::string MoverName(const PlayerProfile* opponent, bool asOpponent) {
    const PlayerProfile* me = Profiles() ? Profiles()->Me().get() : nullptr;
    const PlayerProfile* mover = asOpponent ? opponent : me;
    return mover ? mover->ScreenNameWithoutSuffix() : Loc::alize("unknown_player_name");
}

std::string DisplayNameOf(int64_t playerId) {
    const PlayerProfilePtr profile = Profiles() ? Profiles()->GetCachedProfile(playerId) : nullptr;
    return profile ? PlayerProfile::GetDisplayName(profile, /*withSuffix=*/false) : Loc::alize("unknown_player_name");
}

} // namespace

TurnSummary GetPnDataForTurn(const game::MatchGameState& matchState, const game::MatchGameState& latestState) {
    const int64_t me = GameState::Player->Id();
    // With two own turns in the old state, the third one in the latest gives the score. Without a
    // new turn the score stays 0.
    const int firstNewTurn = GetNumTurnsForPlayer(matchState, me) + 1;
    TurnSummary summary;
    int myTurns = 0;
    for (const auto& turn : latestState.turns()) {
        if (turn.player_id() == me && ++myTurns == firstNewTurn) {
            summary.TurnScore = turn.score();
        }
    }
    // The count equals the first new turn only if exactly one was added. With two turns before and
    // four now, 4 is not 3, so the summary does not report the match as complete even if it is.
    summary.IsMatchComplete = IsMatchComplete(latestState) && myTurns == firstNewTurn;
    return summary;
}

std::string GenerateTurnDescription(int64_t playerId, int score) {
    if (playerId == GameState::Player->Id()) {
        return Loc::alize("match_desc_opponent_turn", {{"score", FormatGrouped(score)}});
    }
    return Loc::alize("match_desc_player_turn", {{"score", FormatGrouped(score)}, {"name", DisplayNameOf(playerId)}});
}

std::string GeneratePushNotifText(int turnCount, int score, const PlayerProfile* opponent, bool gameOver,
                                  bool asOpponent) {
    if (turnCount < 2) {
        return Loc::alize(LocalizationSheet::Notifications, "match_pn_first");
    }
    // A score of 0 is told as a skip; with the game over as well, the key is
    // match_pn_turn_skip_over.
    const std::string key = fmt::format("match_pn_turn{}{}", score == 0 ? "_skip" : "", gameOver ? "_over" : "");
    return Loc::alize(LocalizationSheet::Notifications, key,
                      {{"score", FormatGrouped(score)}, {"name", MoverName(opponent, asOpponent)}});
}

std::string GeneratePushNotifTitle(int turnCount, const PlayerProfile* opponent, bool asOpponent) {
    return Loc::alize(LocalizationSheet::Notifications, turnCount > 1 ? "match_pn_title_turn" : "match_pn_title_invite",
                      {{"name", MoverName(opponent, asOpponent)}});
}

} // namespace glimmer
