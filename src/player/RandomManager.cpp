/*
 * Draws numbers from named xorshift streams whose state is kept in the player's record. Every roll
 * ends in RollRaw, which moves one stream on by a step; the ranged rolls, the draw by chances and
 * the test build on it. A new stream takes its seed from the record's global generator, so the
 * order in which streams are first used affects their values. CommandDraws marks the record that
 * may be drawn from, and a draw from another one is logged but still carried out.
 */
#include "player/RandomManager.h"

#include "common/ExactMath.h"
#include "common/Random.h"
#include "engine/core/Logger.h"
#include "schema/player.pb.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace glimmer {
namespace {

constexpr Logger Log{"RandomManager"};

/// The record that the running command was given.
const game::Player* drawing = nullptr;

/// A xorshift generator's last value is its whole state. It cannot start from 0, which a save may still hold.
std::uint32_t NextAfter(std::uint32_t state) {
    return Xorshift(state != 0 ? state : Xorshift::DefaultSeed).Generate();
}

} // namespace

// Keeps the record named before, so that scopes can nest; they have to end in the reverse order of
// their start.
CommandDraws::CommandDraws(const game::Player& player) : _outer(std::exchange(drawing, &player)) {}

CommandDraws::~CommandDraws() {
    drawing = _outer;
}

bool CommandDraws::MayDraw(const game::Player& player) {
    return drawing == &player;
}

std::uint32_t RandomManager::RollRaw(const std::string& name) {
    if (!CommandDraws::MayDraw(_player)) {
        Log.Error("The stream {} is drawn outside a command on its player", name);
    }
    // Asked before the subscript below, which inserts a missing name with the value 0.
    const bool isOpen = _player.rng_state().contains(name);
    std::uint32_t& state = (*_player.mutable_rng_state())[name];
    state = NextAfter(isOpen ? state : SeedNewStream());
    return state;
}

std::uint32_t RandomManager::SeedNewStream() {
    _player.set_global_rng_seed(NextAfter(_player.global_rng_seed()));
    // Without the 1, the stream would repeat the global generator's own sequence.
    return _player.global_rng_seed() + 1;
}

int RandomManager::RollExclusive(const std::string& name, int minValueInclusive, int maxValueExclusive) {
    const int range = std::max(WrappingSubtract(maxValueExclusive, minValueInclusive), 1);
    // The remainder is taken before abs, so abs never meets the lowest int, which has no positive
    // counterpart. With a range of 10, a raw value of -37 leaves -7 and so gives 7 above the
    // minimum.
    return WrappingAdd(minValueInclusive, std::abs(static_cast<std::int32_t>(RollRaw(name)) % range));
}

int RandomManager::RollInclusive(const std::string& name, int minValueInclusive, int maxValueInclusive) {
    return RollExclusive(name, minValueInclusive, WrappingAdd(maxValueInclusive, 1));
}

int RandomManager::RollExclusive(int minValueInclusive, int maxValueExclusive) {
    return RollExclusive(DefaultRandomNameState, minValueInclusive, maxValueExclusive);
}

int RandomManager::DrawByChances(std::span<const float> chances) {
    constexpr float RollScale = 4.656613e-10F; // one over the largest roll
    float total = 0;
    int sharing = 0;
    for (const float chance : chances) {
        total += chance;
        sharing += chance == 0 ? 1 : 0;
    }
    // Chances of 0.5, 0 and 0 leave 0.5 to share, 0.25 each, so the outcomes end at 0.5, 0.75 and
    // 1.
    const float share = total < 1 && sharing > 0 ? (1 - total) / static_cast<float>(sharing) : 0;
    const float divisor = total < 1 ? 1 : total;
    const float drawn = static_cast<float>(RollExclusive(1, INT32_MAX)) * RollScale;
    float reached = 0;
    for (std::size_t index = 0; index < chances.size(); ++index) {
        const float chance = chances[index];
        if (chance == 0 && share == 0) {
            continue;
        }
        reached += (chance == 0 ? share : chance) / divisor;
        if (drawn < reached) {
            return static_cast<int>(index);
        }
    }
    // Chances of 0.2 and 0.3 with no zero among them end at 0.5, so a draw of 0.8 comes here.
    return 0;
}

int RandomManager::RollInclusive(int minValueInclusive, int maxValueInclusive) {
    return RollInclusive(DefaultRandomNameState, minValueInclusive, maxValueInclusive);
}

// Uses up values of the player's own default stream, so later rolls from it differ.
void RandomManager::Test() {
    constexpr int Rolls = 10'000'000;
    constexpr int Faces = 10;

    Log.Error("Starting RNG test with {} 0 to {}", Rolls, Faces);
    std::array<int, Faces> counts{};
    for (int roll = 0; roll < Rolls; ++roll) {
        ++counts[RollExclusive(0, Faces)];
    }
    Log.Error("Completed RNG test, results are");
    for (int face = 0; face < Faces; ++face) {
        Log.Error("{} {}", face, counts[face]);
    }
}

} // namespace glimmer
