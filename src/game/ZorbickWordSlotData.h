#pragma once

#include "game/rules/MatchState.h"
#include "schema/values.pb.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

enum class CollectableType { None, Seasonal, Temple };

struct ZorbickDailyChallengeWordSlotData {
    std::string EnteredWord;
    /// The revealed letters, by position.
    std::map<int, std::string> HintLetters;
};

/// One word slot, as the game screen shows it.
struct ZorbickWordSlotData {
    /// Nothing for a position that the list does not reach.
    std::optional<CollectableType> TryGetCollectableType(int index) const;

    /// The icon to draw on a position, if it has one.
    std::optional<game::AssetRef> TryGetCollectableAssetRef(int index) const;

    /// What a word of this length covers.
    std::vector<CollectableType> GetScoredCollectables(int submittedWordLen) const;

    int WordIndex = 0;
    std::optional<game::MatchGameStateTurn> MyTurn;
    std::optional<game::MatchGameStateTurn> TheirTurn;
    std::vector<LetterSlotModifier> Modifiers;
    std::vector<CollectableType> Collectables;
    ZorbickDailyChallengeWordSlotData DailyChallengeData;
};

} // namespace glimmer
