/*
 * Reads and writes the player's named counters, flags and timers in _record. The tutorial, script
 * and single-time reward checks are built on them, with shared helpers that give the reader and
 * the writer the same key.
 */
#include "player/Player.h"

#include "base/GameTime.h"
#include "common/Containers.h"

namespace glimmer {
namespace {

constexpr auto TutorialCompleteFlag = "tutorial_complete";

// Script 12 gives UXScript_12. These names are keys in the record, so after a change of format the
// flags already stored would not be found.
std::string UXScriptFlag(int scriptEtid) {
    return fmt::format("UXScript_{}", scriptEtid);
}

std::string SingleTimeRewardCounter(int rewardEtid) {
    return fmt::format("st_reward_{}", rewardEtid);
}

} // namespace

int Player::GetCounterValue(std::string_view name) const {
    return ValueOr(_record.counters(), name);
}

int Player::IncrementCounter(std::string_view name, int amount) {
    const int value = WrappingAdd(GetCounterValue(name), amount);
    SetCounter(name, value);
    return value;
}

int Player::DecrementCounter(std::string_view name, int amount) {
    // Negating by wrapping subtraction keeps the lowest int from overflowing. There is no floor: 3
    // less 5 stores -2.
    return IncrementCounter(name, WrappingSubtract(0, amount));
}

void Player::SetCounter(std::string_view name, int amount) {
    (*_record.mutable_counters())[std::string(name)] = amount;
}

int Player::GetFlag(std::string_view name, int defaultValue) const {
    return ValueOr(_record.flags(), name, defaultValue);
}

// The stored value must exceed checkVal, not just equal it. The default applies to a missing flag
// alone: a flag stored as 0 fails a checkVal of 0 even when the default is true.
bool Player::CheckFlag(std::string_view name, bool defaultValue, int checkVal) const {
    const int* flag = FindOrNull(_record.flags(), name);
    return flag ? *flag > checkVal : defaultValue;
}

bool Player::HasCompletedTutorial() const {
    return CheckFlag(TutorialCompleteFlag);
}

std::int64_t Player::GetTimer(std::string_view timerName) const {
    return ValueOr(_record.client_timers(), timerName);
}

// Tells a missing timer from a stored one, where GetTimer returns a plain number in both cases.
std::optional<DateTime> Player::TryGetTimerDateTime(std::string_view timerName) const {
    const std::int64_t* timer = FindOrNull(_record.client_timers(), timerName);
    return timer ? std::optional(FromUnixTime(*timer)) : std::nullopt;
}

// The result is in seconds, and negative for a timer set in the future.
std::int64_t Player::GetTimeSinceTimer(std::string_view timerName) const {
    return ToUnixSeconds(GameTime::Now()) - GetTimer(timerName);
}

bool Player::IsUXScriptComplete(int scriptEtid) const {
    return CheckFlag(UXScriptFlag(scriptEtid));
}

void Player::MarkUXScriptComplete(int scriptEtid) {
    (*_record.mutable_flags())[UXScriptFlag(scriptEtid)] = 1;
}

bool Player::HasClaimedSingleTimeReward(int requirementCheckSubjectId) const {
    return GetCounterValue(SingleTimeRewardCounter(requirementCheckSubjectId)) > 0;
}

// Claims are counted, so a second one makes the counter 2 and the reward still reads as claimed.
void Player::MarkSingleRewardClaimed(int requirementCheckSubjectId) {
    IncrementCounter(SingleTimeRewardCounter(requirementCheckSubjectId));
}

} // namespace glimmer
