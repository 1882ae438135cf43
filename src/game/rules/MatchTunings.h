#pragma once

#include "common/DateTime.h"
#include "schema/match_state.pb.h"
#include "schema/templates.pb.h"

// The tuning of duels that applies to the active player now. It is chosen anew at every call, and what the content
// lacks throws `std::out_of_range`.
namespace glimmer {

// The templates of a new match's board and letters.
int GetBoardConfig();
int GetLettersConfig();

const game::ZorbickBoardComponent& GetBoardComponent(int boardEtid);
const game::ZorbickBoardComponent& DefaultBoardComponent();
const game::ZorbickLettersComponent& DefaultLettersComponent();
const game::TurnProgressChestComponent& GetTurnProgressChestComponent();
/// As above, for the given player, as a command reads it.
const game::TurnProgressChestComponent& GetTurnProgressChestComponent(const Player& player);
/// Null when the player's chest template has no chest tuning.
const game::TurnProgressChestComponent* FindTurnProgressChestComponent();
/// As above, for the given player, as a command reads it.
const game::TurnProgressChestComponent* FindTurnProgressChestComponent(const Player& player);

/// The first entry that passes, else the first; an empty one when the content has none.
const game::ZorbickBotDelayTuning& GetBotDelayTuning();
const game::BotDifficultyTuning& GetBotDifficultyTuning(int botDifficultyEtid);

const google::protobuf::RepeatedPtrField<game::ZorbickFtueMatchTuning>& GetFtueMatchesTunings();
/// As above, for the given player at the given time, as a command reads it.
const google::protobuf::RepeatedPtrField<game::ZorbickFtueMatchTuning>& GetFtueMatchesTunings(const Player& player,
                                                                                              DateTime now);

/// Null for an index that names no first-time match.
const game::ZorbickFtueMatchTuning* GetFtueMatchTuning(int ftueMatchIndex);
/// As above, for the given player at the given time, as a command reads it.
const game::ZorbickFtueMatchTuning* GetFtueMatchTuning(const Player& player, DateTime now, int ftueMatchIndex);
/// Null unless this is a first-time match.
const game::ZorbickFtueMatchTuning* GetFtueMatchTuning(const game::MatchGameState& gameState);
/// Null unless the player's next match is a first-time match.
const game::ZorbickFtueMatchTuning* GetNextFtueMatchTuning();

/// Whether this is a first-time match that is played alone.
bool IsSoloMatch(const game::MatchGameState& gameState);

/// Whether the player has watched today's share of videos for gems.
bool IsGemRvCapped();

} // namespace glimmer
