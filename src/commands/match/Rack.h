#pragma once

#include "schema/match_state.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class DateTime;
class Player;

inline constexpr char NoMatchLettersError[] = "null match letters";
inline constexpr char NoTurnStateError[] = "cant find player turn state";

/// Null for a match that the player has not accepted, or that is resolved.
game::PlayerTurnState* FindTurnState(Player& player, const std::string& matchId);

// Refusals that the commands of a turn share. Each refuses the running command with its message.

game::PlayerTurnState& RequireTurnState(Player& player, const std::string& matchId,
                                        const std::string& refusal = NoTurnStateError);
void RequireMatchLetters(std::string_view matchLetters);

/// The letters of a turn, and the match's sequence from which they are drawn. The sequence has no end: it wraps around.
class Rack {
public:
    /// `matchLetters` must not be empty.
    Rack(game::PlayerTurnState& turn, std::string_view matchLetters);

    int Size() const;

    /// Replaces the letters for a new turn: with `forcedLetters` if there are any, else with those that the tuning
    /// forces for the player at `now`, else with `size` draws. Draws the turn's joker swap from the player's stream.
    void Deal(Player& player, DateTime now, int size, std::string_view forcedLetters = {});

    /// Moves the next letter of the sequence onto the rack.
    std::string Draw();

    /// The letter that the next draw would take.
    const std::string& Peek() const;
    void Advance();

    // For swaps, which leave the order of the deal as it was.
    void Add(const std::string& letter);
    void Remove(const std::string& letter, int count);

private:
    void Append(const std::string& letter);
    void PutForced(std::string_view letters);
    void DrawAll(int size);

    game::PlayerTurnState& _turn;
    std::vector<std::string> _sequence;
};

/// Whether the player is shown the letter that the next swap brings.
bool ShowsNextSwapLetter(const Player& player);

} // namespace glimmer
