/*
 * Gives tests of turn commands one fixed match and short ways to arrange and read its player's
 * state. Content and gems are set directly, while turns go through commands that a test runs. Both
 * command builders send the same match and letters, so an accepted turn and its end belong
 * together.
 */
#pragma once

#include "commands/match/TurnCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"

namespace glimmer::test {

/// A new player, who has no jokers and no chests yet, and one match.
class DuelCommandTest : public CommandTest {
protected:
    static constexpr char MatchId[] = "match";

    // `fields` goes between the braces of `globalTuning`, so it is given as bare members, without
    // braces of its own.
    static void Tune(std::string_view fields) {
        UseContent({fmt::format(
            R"({{"entityTemplateId": "e_global_tuning", "components": {{"globalTuning": {{{}}}}}}})", fields)});
    }

    // The empty list leaves no requirement to be met.
    static void Unlock(std::string_view feature) {
        UseContent({fmt::format(
            R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": {{"unlock": []}}}}}}}})",
            feature)});
    }

    static int Gems() { return Player().GetCoins(Now()); }
    // Writes to the record without a command, and adds the wallet entry if there is none.
    static void SetGems(int gems) { (*Record().mutable_wallet())[KnownETs::Coins] = gems; }
    static const game::PlayerStatistics& Statistics() { return Record().player_stats(); }
    // Refers into the active player's record, so it must not be kept across a `Restart`, which
    // replaces that player.
    static game::PlayerTurnState& Turn() { return ValueAt(*Record().mutable_player_turn_states(), MatchId); }

    /// In alphabetical order.
    static std::string Bag() {
        // Repeats each letter as often as the bag holds it: two of "a" and one of "b" give "aab".
        // Sorted keys make the text comparable, as a protobuf map has no fixed order.
        std::string letters;
        for (const std::string& letter : SortedKeys(Turn().bag_letters())) {
            for (int i = 0; i < Turn().bag_letters().at(letter); ++i) {
                letters += letter;
            }
        }
        return letters;
    }

    // Only builds the command, so that a test can pass it to `Run` or to `Refusal`.
    game::PlayerCommand Acceptance(int ftueIndex = MatchPlayerTurnAcceptCommand::NoFtueMatch) const {
        return MatchPlayerTurnAcceptCommand::Create({.MatchId = MatchId,
                                                     .BoardEtid = KnownETs::ZorbickBoardDefault,
                                                     .MatchLetters = _letters,
                                                     .FtueMatchIndex = ftueIndex,
                                                     .IsClassicMatch = true});
    }

    // The four bonus counts all differ, so a mix-up between them shows in the statistics.
    // `isEvent` both marks the game as an event and skips the chest progress.
    void EndTurn(int score = 0, const std::string& word = {}, bool isEvent = false) const {
        Run(MatchPlayerTurnEndCommand::Create({.MatchId = MatchId,
                                               .MatchLetters = _letters,
                                               .DoubleLetterPlayed = 1,
                                               .TripleLetterPlayed = 2,
                                               .DoubleWordPlayed = 3,
                                               .TripleWordPlayed = 4,
                                               .TurnScore = score,
                                               .TurnWord = word,
                                               .SkipChestProgress = isEvent,
                                               .TurnScoreZorbick = 0,
                                               .IsEventGame = isEvent,
                                               .Locale = "en-US"}));
    }

    // Changing this affects the acceptance and the turn's end alike.
    std::string _letters = "abcdefghijklmnopqrstuvwxyz";
};

} // namespace glimmer::test
