/*
 * Keeps the letters a player holds in a turn and takes new ones from the match's sequence. The
 * turn record stores both the bag of letter counts and the index of the next place in the
 * sequence, so a Rack built again over the same record goes on where the last one stopped. A draw
 * reads the letter at the index, moves the index on, and adds the letter to the bag and to the
 * ordered list.
 */
#include "commands/match/Rack.h"

#include "commands/CommandResult.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "content/tuning/Gated.h"
#include "content/tuning/MatchTuning.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

// Empty when no entry's gate passes, which Deal takes as nothing forced. The view points into the
// player's tuning and must not outlive it.
std::string_view GetForcedTurnLetters(const Player& player, DateTime now) {
    const auto* forced = FirstPassing(player.Tuning().forced_turn_letters(), player, now);
    return forced ? forced->turn_letters() : std::string_view();
}

} // namespace

game::PlayerTurnState* FindTurnState(Player& player, const std::string& matchId) {
    return FindOrNull(*player.Record().mutable_player_turn_states(), matchId);
}

game::PlayerTurnState& RequireTurnState(Player& player, const std::string& matchId, const std::string& refusal) {
    game::PlayerTurnState* turn = FindTurnState(player, matchId);
    if (!turn) {
        // The dereference below relies on this call not returning.
        Refuse(refusal);
    }
    return *turn;
}

void RequireMatchLetters(std::string_view matchLetters) {
    if (matchLetters.empty()) {
        Refuse(NoMatchLettersError);
    }
}

bool ShowsNextSwapLetter(const Player& player) {
    return player.GetExperimentVariant(ExperimentNames::ShowNextSwapLetter) > 0;
}

Rack::Rack(game::PlayerTurnState& turn, std::string_view matchLetters)
    : _turn(turn), _sequence(SplitLetters(matchLetters)) {
    // Peek divides by the length, so an empty sequence must not get past here.
    if (_sequence.empty()) {
        throw std::invalid_argument(NoMatchLettersError);
    }
}

int Rack::Size() const {
    int size = 0;
    for (const auto& [letter, count] : _turn.bag_letters()) {
        size += count;
    }
    return size;
}

void Rack::Deal(Player& player, DateTime now, int size, std::string_view forcedLetters) {
    _turn.clear_bag_letters();
    _turn.clear_bag_letters_ordered();
    // Set before any letter is dealt, because DrawAll compares it with the swaps used.
    _turn.set_force_joker_on_swap_count(
        JokerTileComponent::GetForceJokerOnSwapCount(JokerTileComponent::GetComponent(), player, now));

    if (forcedLetters.empty()) {
        forcedLetters = GetForcedTurnLetters(player, now);
    }
    if (forcedLetters.empty()) {
        DrawAll(size);
    } else {
        PutForced(forcedLetters);
    }
    if (ShowsNextSwapLetter(player)) {
        _turn.set_next_swap_letter(Peek());
    }
}

void Rack::DrawAll(int size) {
    for (int i = 0; i < size; ++i) {
        // The joker fills the first place without a draw, so dealing 7 letters then moves the
        // index by 6.
        if (i == 0 && _turn.force_joker_on_swap_count() == _turn.used_swaps()) {
            Append(JokerTileComponent::GetComponent().joker_literal());
        } else {
            Draw();
        }
    }
}

void Rack::PutForced(std::string_view letters) {
    for (const std::string& letter : SplitLetters(letters)) {
        Append(letter);
    }
    if (_turn.extra_letter_activated()) {
        Draw();
    }
}

std::string Rack::Draw() {
    const std::string& letter = Peek();
    Advance();
    Append(letter);
    return letter;
}

const std::string& Rack::Peek() const {
    // A place before the sequence, as a damaged save holds it, wraps into it as one past its end does.
    const std::ptrdiff_t length = std::ssize(_sequence);
    // With 5 letters, index -1 gives -1 + 5 = 4, the last letter, and index 7 gives 2.
    return At(_sequence, (_turn.letter_index() % length + length) % length);
}

void Rack::Advance() {
    _turn.set_letter_index(WrappingAdd(_turn.letter_index(), 1));
}

void Rack::Add(const std::string& letter) {
    AddOrIncrement(*_turn.mutable_bag_letters(), letter, 1);
}

void Rack::Remove(const std::string& letter, int count) {
    auto& bag = *_turn.mutable_bag_letters();
    // A letter whose count reaches zero loses its entry, so that lookups by key do not find it.
    if ((bag[letter] -= count) <= 0) {
        bag.erase(letter);
    }
}

void Rack::Append(const std::string& letter) {
    Add(letter);
    _turn.mutable_bag_letters_ordered()->append(letter);
}

} // namespace glimmer
