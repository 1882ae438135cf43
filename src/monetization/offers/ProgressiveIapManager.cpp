#include "monetization/offers/ProgressiveIapManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

/// Rounds toward minus infinity, so that the schedule runs on before its anchor as after it.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace

bool ProgressiveIapManager::IsUnlocked() const {
    return Feature::IsUnlocked(KnownETs::FeatureProgressiveIAP);
}

bool ProgressiveIapManager::IsActive() const {
    return IsUnlocked() && GetEventInfo().IsActive;
}

ProgressiveIapWindow ProgressiveIapManager::GetEventInfo() const {
    const game::ProgressiveIapComponent& config = GetConfig();
    const std::int64_t now = ToUnixSeconds(GameTime::Now());
    const std::int64_t period = config.duration() + config.cooldown();
    if (period <= 0 || config.duration() < 0) {
        return {.IsActive = false, .NextTimestamp = now};
    }
    const std::int64_t windowStart =
        config.start_timestamp() + FloorDivide(now - config.start_timestamp(), period) * period;
    const std::int64_t windowEnd = windowStart + config.duration();
    // The end second still belongs to the window.
    const bool isActive = now <= windowEnd;
    return {.IsActive = isActive, .NextTimestamp = isActive ? windowEnd : windowStart + period};
}

const game::ProgressiveIapComponent& ProgressiveIapManager::GetConfig() const {
    const game::EntityTemplate* et =
        GameState::Player ? GameState::Player->GetEntityTemplateById(KnownETs::FeatureProgressiveIAP) : nullptr;
    return et ? et->components().progressive_iap() : game::ProgressiveIapComponent::default_instance();
}

game::ProgressiveIapState ProgressiveIapManager::GetState(Player* player) const {
    const Player& reader = player ? *player : *GameState::Player;
    const DateTime now = GameTime::Now();
    if (reader.Record().has_progressive_iap_state() &&
        now < ToDateTime(reader.Record().progressive_iap_state().ends_at())) {
        return reader.Record().progressive_iap_state();
    }
    game::ProgressiveIapState fresh;
    fresh.set_index(0);
    fresh.set_list_index(GetItemListIndex(reader));
    *fresh.mutable_ends_at() = ToTimestamp(FromUnixTime(GetEventInfo().NextTimestamp));
    if (player && IsActive()) {
        *player->Record().mutable_progressive_iap_state() = fresh;
    }
    return fresh;
}

int ProgressiveIapManager::GetItemListIndex(const Player& player) const {
    const auto& lists = GetConfig().item_lists();
    const DateTime now = GameTime::Now();
    for (int index = 0; index < lists.size(); ++index) {
        if (RequirementManager::CheckRequirements(lists[index].requirements(), player, now)) {
            return index;
        }
    }
    return 0;
}

std::vector<game::ProgressiveIapItem> ProgressiveIapManager::GetItems() const {
    return GetItems(GetState());
}

std::vector<game::ProgressiveIapItem> ProgressiveIapManager::GetItems(const game::ProgressiveIapState& state) const {
    const auto& lists = GetConfig().item_lists();
    if (state.list_index() < 0 || state.list_index() >= lists.size()) {
        return {};
    }
    const auto& items = lists[state.list_index()].items();
    return {items.begin(), items.end()};
}

bool ProgressiveIapManager::IsComplete() const {
    if (!IsActive()) {
        return false;
    }
    const game::ProgressiveIapState state = GetState();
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
