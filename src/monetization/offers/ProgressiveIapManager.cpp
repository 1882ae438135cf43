/*
 * Works out, for one player at one time, which window of a recurring schedule is open, which
 * ladder of steps applies and how far along it the player is. Answers are computed anew from the
 * template, the clock and the state on the player's record. The manager wraps the active player
 * and the game time in a short-lived offer and asks that. `TakeState` alone writes to the record,
 * so a fresh ladder is kept only when a caller passes a player to `GetState`.
 */
#include "monetization/offers/ProgressiveIapManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"

namespace glimmer {

bool ProgressiveIapOffer::IsUnlocked() const {
    return RequirementManager::CheckFeature(KnownETs::FeatureProgressiveIAP, _player, _player, _now);
}

bool ProgressiveIapOffer::IsActive() const {
    return IsUnlocked() && Window().IsActive;
}

ProgressiveIapWindow ProgressiveIapOffer::Window() const {
    const game::ProgressiveIapComponent& config = Config();
    const std::int64_t now = ToUnixSeconds(_now);
    const std::int64_t period = config.duration() + config.cooldown();
    // The division below needs a period above zero.
    if (period <= 0 || config.duration() < 0) {
        return {.IsActive = false, .NextTimestamp = now};
    }
    // Flooring keeps the start at or before now. With start 1000, duration 100 and cooldown 50, a
    // clock at 1270 gives 1000 + 1 * 150 = 1150: that window ended at 1250, and the next starts at
    // 1300. At 990 it gives 850, where truncation would give 1000 and call a window open before it
    // starts.
    const std::int64_t windowStart =
        config.start_timestamp() + FloorDivide(now - config.start_timestamp(), period) * period;
    const std::int64_t windowEnd = windowStart + config.duration();
    // The end second still belongs to the window.
    const bool isActive = now <= windowEnd;
    return {.IsActive = isActive, .NextTimestamp = isActive ? windowEnd : windowStart + period};
}

const game::ProgressiveIapComponent& ProgressiveIapOffer::Config() const {
    const game::EntityTemplate* et = _player.GetEntityTemplateById(KnownETs::FeatureProgressiveIAP);
    return et ? et->components().progressive_iap() : game::ProgressiveIapComponent::default_instance();
}

bool ProgressiveIapOffer::IsStoredStateRunning() const {
    if (!_player.Record().has_progressive_iap_state()) {
        return false;
    }
    const DateTime endsAt = ToDateTime(_player.Record().progressive_iap_state().ends_at());
    // An end that lies ahead is enough by itself; the schedule is not consulted, so a stored state
    // runs to its own end even if the template's times change.
    if (_now < endsAt) {
        return true;
    }
    // A window's state ends at the window's last second, which still belongs to the window.
    const ProgressiveIapWindow window = Window();
    // With no cooldown, the end second already belongs to the next window. Its end differs, so the
    // old state stops there.
    return window.IsActive && window.NextTimestamp == ToUnixSeconds(endsAt);
}

game::ProgressiveIapState ProgressiveIapOffer::State() const {
    if (IsStoredStateRunning()) {
        return _player.Record().progressive_iap_state();
    }
    game::ProgressiveIapState fresh;
    fresh.set_index(0);
    // Once stored, the ladder is fixed for the window: requirements that change later do not move
    // the player to another one.
    fresh.set_list_index(ItemListIndex());
    *fresh.mutable_ends_at() = ToTimestamp(FromUnixTime(Window().NextTimestamp));
    return fresh;
}

int ProgressiveIapOffer::ItemListIndex() const {
    const auto& lists = Config().item_lists();
    for (int index = 0; index < lists.size(); ++index) {
        if (RequirementManager::CheckRequirements(lists[index].requirements(), _player, _now)) {
            return index;
        }
    }
    // Zero is returned even when there are no ladders, which is why `Items` checks the index.
    return 0;
}

std::vector<game::ProgressiveIapItem> ProgressiveIapOffer::Items(const game::ProgressiveIapState& state) const {
    const auto& lists = Config().item_lists();
    if (state.list_index() < 0 || state.list_index() >= lists.size()) {
        return {};
    }
    const auto& items = lists[state.list_index()].items();
    return {items.begin(), items.end()};
}

game::ProgressiveIapState ProgressiveIapOffer::TakeState(Player& player, DateTime now) {
    const ProgressiveIapOffer offer(player, now);
    const bool isRunning = offer.IsStoredStateRunning();
    game::ProgressiveIapState state = offer.State();
    // The offer refers to the same player, so whether the state runs is read before the record is
    // written. The caller gets a copy; later progress has to be written to the record itself.
    if (!isRunning && offer.IsActive()) {
        *player.Record().mutable_progressive_iap_state() = state;
    }
    return state;
}

namespace {

// Dereferences the active player, so one must be loaded.
ProgressiveIapOffer AtGameTime() {
    return {*GameState::Player, GameTime::Now()};
}

} // namespace

bool ProgressiveIapManager::IsUnlocked() const {
    return AtGameTime().IsUnlocked();
}

bool ProgressiveIapManager::IsActive() const {
    return AtGameTime().IsActive();
}

ProgressiveIapWindow ProgressiveIapManager::GetEventInfo() const {
    if (!GameState::Player) {
        return {.IsActive = false, .NextTimestamp = ToUnixSeconds(GameTime::Now())};
    }
    return AtGameTime().Window();
}

const game::ProgressiveIapComponent& ProgressiveIapManager::GetConfig() const {
    // The reference leads into the template or the default instance, not into the temporary offer.
    return GameState::Player ? AtGameTime().Config() : game::ProgressiveIapComponent::default_instance();
}

game::ProgressiveIapState ProgressiveIapManager::GetState(Player* player) const {
    return player ? ProgressiveIapOffer::TakeState(*player, GameTime::Now()) : AtGameTime().State();
}

int ProgressiveIapManager::GetItemListIndex(const Player& player) const {
    return ProgressiveIapOffer(player, GameTime::Now()).ItemListIndex();
}

std::vector<game::ProgressiveIapItem> ProgressiveIapManager::GetItems() const {
    return GetItems(GetState());
}

std::vector<game::ProgressiveIapItem> ProgressiveIapManager::GetItems(const game::ProgressiveIapState& state) const {
    return GameState::Player ? AtGameTime().Items(state) : std::vector<game::ProgressiveIapItem>();
}

bool ProgressiveIapManager::IsComplete() const {
    if (!IsActive()) {
        return false;
    }
    const game::ProgressiveIapState state = GetState();
    // The index counts the steps taken: 3 of 3 is complete, and so is a ladder without steps.
    return state.index() >= static_cast<int>(GetItems(state).size());
}

ProgressiveStepKind KindOf(const game::ProgressiveIapItem& item) {
    if (item.iap_etid() != 0) {
        return ProgressiveStepKind::Paid;
    }
    return item.is_rv() ? ProgressiveStepKind::Video : ProgressiveStepKind::Free;
}

std::string_view NameOf(ProgressiveStepKind kind) {
    switch (kind) {
    case ProgressiveStepKind::Paid:
        return "paid";
    case ProgressiveStepKind::Video:
        return "rv";
    case ProgressiveStepKind::Free:
        return "free";
    }
    return "free";
}

} // namespace glimmer
