#pragma once

#include "common/Shuffle.h"

#include <cstdint>
#include <span>
#include <string>

namespace game {
class Player;
}

namespace glimmer {

/// The player's named random streams. Their whole state lies in the record, so they go on after a reload exactly where
/// they stopped. A draw therefore changes the player, and belongs inside a command.
class RandomManager {
public:
    static constexpr auto DefaultRandomNameState = "Default";
    static constexpr auto ListShuffleState = "ListShuffle";

    explicit RandomManager(game::Player& player) : _player(player) {}

    /// The next value of a stream. A name that was never used opens a new one.
    std::uint32_t RollRaw(const std::string& name);

    // An empty or reversed range gives its minimum, and still uses up one value.
    int RollExclusive(const std::string& name, int minValueInclusive, int maxValueExclusive);
    int RollInclusive(const std::string& name, int minValueInclusive, int maxValueInclusive);
    int RollExclusive(int minValueInclusive, int maxValueExclusive);
    int RollInclusive(int minValueInclusive, int maxValueInclusive);

    /// The index of an outcome drawn from the default stream by the outcomes' chances. Chances that sum to 1 or more
    /// are scaled down to 1; below that, the outcomes of chance 0 share what the others leave. 0 when none is drawn.
    int DrawByChances(std::span<const float> chances);

    template <class List>
    void ShufflePRNG(List& list) {
        ShuffleWith(list, [this](int count) { return RollExclusive(ListShuffleState, 0, count); });
    }

    /// A diagnostic: logs how ten million rolls of the default stream are spread.
    void Test();

private:
    std::uint32_t SeedNewStream();

    game::Player& _player;
};

/// Names, while it lives, the record of the player that a command runs on: the one whose streams may be drawn. A draw
/// from any other record meanwhile (a copy of the player, another player), or from any record while none is named,
/// moves a stream without a command, so that a copy of the player that runs the same commands draws otherwise from then
/// on. It is reported as an error, whatever object or way led to the streams.
class CommandDraws {
public:
    explicit CommandDraws(const game::Player& player);
    ~CommandDraws();
    CommandDraws(const CommandDraws&) = delete;
    CommandDraws& operator=(const CommandDraws&) = delete;

    /// Whether a command runs on this record now.
    static bool MayDraw(const game::Player& player);

private:
    const game::Player* _outer;
};

} // namespace glimmer
