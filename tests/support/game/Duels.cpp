/*
 * Creates, opens and plays matches through the game manager, with a match's id as the handle that
 * one helper passes to the next. Creation ends in `Opened`, which prepares the match before its id
 * gets out; later helpers look the match up afresh by that id. Play alternates between a loop that
 * hands over the player's turns and one that moves time on for the opponent, until the match is
 * complete and its end can be processed.
 */
#include "support/game/Duels.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/Stepping.h"
#include "support/game/OrdinaryPlayer.h"

namespace glimmer::test {
namespace {

constexpr auto LongestBotDelay = 10min;

ZorbickGameManager& Game() {
    return *ServiceLocator::ZorbickGameManager;
}

std::string Opened(std::string matchId) {
    if (matchId.empty()) {
        throw std::runtime_error("No match was created");
    }
    OpenDuel(matchId);
    return matchId;
}

// A match that is not in progress is nobody's turn, which is what stops the loops below when a
// move ends it.
bool IsMyTurn(const std::string& matchId) {
    return Duel(matchId)->IsInProgress() && Duel(matchId)->IsLocalPlayersTurn();
}

} // namespace

void SkipFirstTimeMatches() {
    GameState::Player->Record().set_ftue_matches_played(GetFtueMatchesTunings().size());
}

std::string StartBotDuel() {
    return Opened(Await(Game().CreateMatch(/*forceBotMatch=*/true)));
}

std::string FindDuel() {
    return Opened(Await(Game().CreateMatch(/*forceBotMatch=*/false)));
}

std::string ChallengePlayer(int64_t playerId) {
    // The profile is loaded first because the request below must say whether the opponent is a
    // bot.
    const bool isBot = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({playerId})).at(playerId)->IsBot;
    const CreateMatchResult result = Await(
        ServiceLocator::Matches->CreateCustomMatch({.PlayerId = playerId, .Source = "custom", .IsBotMatch = isBot}));
    return Opened(result.MatchState ? result.MatchState->UniqueId : "");
}

void OpenDuel(const std::string& matchId) {
    if (!Await(Game().PrepareMatch(matchId, "test"))) {
        throw std::runtime_error("The match could not be opened");
    }
}

MatchPtr Duel(const std::string& matchId) {
    MatchPtr match = Game().GetMatch(matchId);
    if (!match) {
        throw std::runtime_error("There is no match " + matchId);
    }
    return match;
}

game::MatchGameState DuelState(const std::string& matchId) {
    return Game().GetGameState(Duel(matchId)).value();
}

std::string RackOf(const std::string& matchId) {
    const auto& held = ValueAt(GameState::Player->Record().player_turn_states(), matchId).bag_letters();
    std::string letters;
    // The copy into a `std::map` sorts the letters, as the record's own map promises no order; A
    // twice and B once give AAB.
    for (const auto& [letter, count] : std::map<std::string, int>(held.begin(), held.end())) {
        for (int i = 0; i < count; ++i) {
            letters += letter;
        }
    }
    return letters;
}

std::optional<PlayedWord> FindGoodWord(const std::string& matchId) {
    const game::MatchGameState state = DuelState(matchId);
    return OrdinaryPlayer::Of(MatchLocaleOrDefault(state.locale())).ChooseWord(state);
}

bool PlayMyTurn(const std::string& matchId) {
    const std::optional<PlayedWord> word = FindGoodWord(matchId);
    return Await(word ? Game().SubmitPlayerTurn(Duel(matchId), word->TurnScore, word->WordSlotIndex, word->Word)
                      : Game().SkipPlayerTurn(Duel(matchId)));
}

void PlayMyTurns(const std::string& matchId) {
    while (IsMyTurn(matchId)) {
        // A turn that was not handed over may still be the player's, so without the throw this
        // loop could repeat for ever.
        if (!PlayMyTurn(matchId)) {
            throw std::runtime_error("The turn was not handed over");
        }
    }
}

MatchPtr WinByConcession() {
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    // The concession is written straight onto the match, and its end is left for the caller to
    // process.
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    return match;
}

void PassMyTurns(const std::string& matchId) {
    while (IsMyTurn(matchId)) {
        if (!Await(Game().SkipPlayerTurn(Duel(matchId)))) {
            throw std::runtime_error("The turn was not handed over");
        }
    }
}

void WaitForMyTurn(const std::string& matchId) {
    // The limit is tested before each jump: at 600 waited seconds the loop still goes on, at 601
    // it throws.
    for (auto waited = 0s; !IsMyTurn(matchId) && !Duel(matchId)->IsComplete(); ++waited) {
        if (waited > LongestBotDelay) {
            throw std::runtime_error("The opponent did not move");
        }
        Jump(1s);
        RunFrames();
    }
}

void PlayToTheEnd(const std::string& matchId) {
    // Either side may move first, since `PlayMyTurns` returns at once on the opponent's turn.
    while (!Duel(matchId)->IsComplete()) {
        PlayMyTurns(matchId);
        WaitForMyTurn(matchId);
    }
}

ZorbickGameManager::MatchRewards FinishDuel(const std::string& matchId) {
    PlayToTheEnd(matchId);
    return Await(Game().ProcessMatchEnd(Duel(matchId)));
}

} // namespace glimmer::test
