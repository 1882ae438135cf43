#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/ZorbickWordSlotData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// Finds the words that the rack can spell, and hands them out as hints.
class HintPowerupManager final : public Object {
public:
    /// Hints are offered only while the player's chosen language is American English.
    static bool SpeaksPlayersLanguage();

    /// Searches anew, for every length that fits a slot which the player has yet to fill. A joker spells nothing.
    void GenerateHintWords(const std::vector<std::string>& letters,
                           const std::vector<ZorbickWordSlotData>& wordSlotData);

    bool AnyHintWordAvailable() const { return !foundWordsCache.empty(); }

    /// A random word of the most helpful length that has one. Empty when there is none.
    std::string GetHintWord(std::string_view excludeWord) const;

    /// Records a hint with the match's turn. It is never the same word twice in a row, and may be empty. A word not
    /// given earlier in the turn costs `gems`, paid in the batch that records it, and the player is saved at once: the
    /// word is seen as soon as it is drawn, so a crash must neither give the gems back nor draw another for them.
    Task<std::string> ActivateHintPowerup(std::string matchId, int gems = 0);

private:
    /// By length; no list is empty.
    std::map<int, std::vector<std::string>> foundWordsCache;
    std::string lastHintWordUsed;
};

} // namespace glimmer
