/*
 * Tops up a list that has fewer than four active items, starting with a suggestion if there is one
 * and then alternating with open events, until the slots or the candidates run out.
 */
#include "ui/lobby/list/LobbyRows.h"

namespace glimmer {
namespace {

constexpr int WantedActiveItems = 4;

// Clears the flag it returns, so an event gets at most one row per fill.
std::optional<LobbyCellType> TakeNext(OpenEvents& events) {
    if (std::exchange(events.DuelJourney, false)) {
        return LobbyCellType::DuelJourneyEvent;
    }
    if (std::exchange(events.HighScore, false)) {
        return LobbyCellType::HighScoreEvent;
    }
    if (std::exchange(events.TotalScore, false)) {
        return LobbyCellType::TotalScoreEvent;
    }
    return std::nullopt;
}

} // namespace

LobbyRows FillOpenSlots(int numActiveItems, std::span<const SuggestedMatch> suggestions, OpenEvents events) {
    LobbyRows rows;
    bool isEventDue = suggestions.empty();
    // With one active item, two suggestions and only HighScore open, slots 1 to 3 become
    // suggestion, HighScore, suggestion; with four or more items nothing is added.
    for (int slot = numActiveItems; slot < WantedActiveItems; ++slot) {
        if (const auto event = isEventDue ? TakeNext(events) : std::nullopt) {
            rows.push_back(std::make_shared<LobbyCellData>(*event));
            isEventDue = suggestions.empty();
        } else if (!suggestions.empty()) {
            rows.push_back(std::make_shared<LobbySuggestedMatchCellData>(suggestions.front()));
            suggestions = suggestions.subspan(1);
            isEventDue = events.HighScore || events.TotalScore;
        }
    }
    return rows;
}

} // namespace glimmer
