#pragma once

#include "game/lobby/SuggestedMatchManager.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

namespace glimmer {

struct Match;

enum class LobbyCellType {
    NoActiveMatches,
    Header,
    CompletedHeader,
    Match,
    DailyChallenge,
    SuggestedMatch,
    HighScoreEvent,
    TotalScoreEvent,
    TeamHighScoreEvent,
    TeamTreasureEvent,
    Quibbo,
    Carousel,
    DuelJourneyEvent,
    FacebookConnect,
};

/// A row of the lobby's list. Most kinds need no more than their type.
struct LobbyCellData : BaseScrollerCellData {
    explicit LobbyCellData(LobbyCellType type) { Type = static_cast<int>(type); }
    LobbyCellType Kind() const { return static_cast<LobbyCellType>(Type); }
};

struct LobbyHeaderCellData final : LobbyCellData {
    LobbyHeaderCellData(LobbyCellType type, std::string text) : LobbyCellData(type), Text(std::move(text)) {}

    std::string Text;
};

enum class LobbyMatchStatus { PlayerTurn, OpponentTurn, Completed };

struct LobbyMatchCellData final : LobbyCellData {
    LobbyMatchCellData(std::shared_ptr<glimmer::Match> match, LobbyMatchStatus status)
        : LobbyCellData(LobbyCellType::Match), Match(std::move(match)), Status(status) {}

    std::shared_ptr<glimmer::Match> Match;
    LobbyMatchStatus Status;
};

struct LobbySuggestedMatchCellData final : LobbyCellData {
    explicit LobbySuggestedMatchCellData(const SuggestedMatch& suggestion)
        : LobbyCellData(LobbyCellType::SuggestedMatch), Suggestion(suggestion) {}

    SuggestedMatch Suggestion;
};

using LobbyRows = std::vector<std::shared_ptr<LobbyCellData>>;

/// The events that have something free to play.
struct OpenEvents {
    bool DuelJourney = false;
    bool HighScore = false;
    bool TotalScore = false;
};

/// The rows that top up a short list of things to play: suggestions and events, taking turns.
LobbyRows FillOpenSlots(int numActiveItems, std::span<const SuggestedMatch> suggestions, OpenEvents events);

} // namespace glimmer
