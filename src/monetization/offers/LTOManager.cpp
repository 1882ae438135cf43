/*
 * Drives offers through repeated passes that read the player's saved offer states and enqueue
 * commands to change them. `Update` waits for the remote configuration and the feature's unlock,
 * then begins `UpdateLTOs` whenever no pass is under way. A pass first settles follow-ups owed
 * from purchases, then for each offer handles expiry, automatic start and failed requirements, in
 * that order. Start decisions go through `CanStartLto`, whose window check also fills the cached
 * calendar dates in `_windows`. `CalendarEnd` reads those dates, so the check has to come first.
 */
#include "monetization/offers/LTOManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/offers/OfferCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/Date.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "player/Player.h"
#include "player/experiments/ExperimentManager.h"
#include "simulation/Enqueue.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"LTOManager"};

const game::LimitedTimeOfferComponent& ConfigOf(const game::EntityTemplate& ltoEt) {
    return ltoEt.components().lto();
}

bool IsValid(const game::Date& date) {
    // The month is tested first, so `DaysInMonth` is only asked about months 1 to 12.
    return date.month() >= 1 && date.month() <= 12 && date.day() >= 1 &&
           date.day() <= DateTime::DaysInMonth(date.year(), date.month()) && date.year() >= 1;
}

/// A date that names no day (a year-wrapping window that leaves its day at 0) never holds.
bool IsPastSafe(const game::Date& date) {
    return IsValid(date) && IsPast(date);
}
bool IsFutureSafe(const game::Date& date) {
    // A date that names no day counts as still to come, so a window starting on it stays closed.
    return !IsValid(date) || IsFuture(date);
}

/// Both dates set, both years 0, and the window runs across the new year.
bool WrapsTheYear(const game::Date& start, const game::Date& end) {
    return start.year() == 0 && end.year() == 0 && start.month() != 0 && end.month() != 0 &&
           end.month() < start.month();
}

// Leaves the tried years in both dates even when it returns false; the caller must try other years
// or put the zeros back.
bool TryYears(game::Date& start, game::Date& end, int startYear, int endYear) {
    start.set_year(startYear);
    end.set_year(endYear);
    return !IsFutureSafe(start) && !IsPastSafe(end);
}

} // namespace

const game::LTOState* FindLtoState(const Player& player, int ltoEtid) {
    return FindOrNull(player.Record().lto_state(), ltoEtid);
}

void LTOManager::Init() {
    _allLtoEts = GameState::Player->Templates().GetEntityTemplatesByTag(game::EntityTag::LTO);
    // A stable sort keeps offers of equal priority in the order in which the templates came. The
    // groups are filled from the sorted list and share that order.
    std::ranges::stable_sort(_allLtoEts, {},
                             [](const game::EntityTemplate* et) { return ConfigOf(*et).display_priority(); });
    _groupLtos.clear();
    for (const game::EntityTemplate* et : _allLtoEts) {
        // An empty group id is not stored, so looking it up finds nothing and offers without a
        // group do not block one another.
        if (const std::string& group = ConfigOf(*et).group_id(); !group.empty()) {
            _groupLtos[group].push_back(et);
        }
    }
    UpdateManager::Instance().Register(this);
}

void LTOManager::Update() {
    if (!_isReady) {
        if (!GameState::Player || !GameState::Player->Experiments() ||
            !GameState::Player->Experiments()->RemoteConfigLoaded()) {
            return;
        }
        // Once true, the flag is not tested against the feature again, and the same call goes
        // straight on to the first pass.
        _isReady = Feature::IsUnlocked(KnownETs::FeatureLTO);
        if (!_isReady) {
            return;
        }
    }
    // A pass waits for its commands and can outlast several updates. Without this flag a second
    // pass could see states that the first is about to change and enqueue the same command twice.
    if (!_isUpdatingLtos) {
        WrapErrors(UpdateLTOs());
    }
}

Task<> LTOManager::UpdateLTOs() {
    const ScopeGuard updating = HoldFlag(_isUpdatingLtos);
    // First, as a live purchase starts its follow-up before any pass: a purchase delivered at the start, or one whose
    // follow-up a kill cut off.
    for (const game::EntityTemplate* ltoEt : std::vector(_allLtoEts)) {
        co_await StartOwedFollowUp(ltoEt->entity_template_id());
    }
    // Iterates over a copy, because the list could be rebuilt while a command is awaited.
    for (const game::EntityTemplate* ltoEt : std::vector(_allLtoEts)) {
        const int etid = ltoEt->entity_template_id();
        const game::LimitedTimeOfferComponent& config = ConfigOf(*ltoEt);
        // The expired offer is finished before its follow-up is checked: while it still ran, it
        // would block a follow-up from its own group. An id of 0 means no follow-up, which
        // `CanStartLto` refuses.
        if (IsNowExpired(*ltoEt)) {
            co_await Enqueue(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = etid, .DidPurchase = false}));
            if (CanStartLto(config.start_lto_on_expire())) {
                co_await Enqueue(StartCommand(config.start_lto_on_expire()));
            }
        }
        // Tested after the expiry, so an offer that ended just above can start again in the same
        // pass if it may recur by now.
        if (CanAutoStartLto(*ltoEt)) {
            co_await Enqueue(StartCommand(etid));
        }
        // Ends a running offer whose requirements no longer hold. Unlike an expiry, this starts no
        // follow-up.
        if (IsLtoActive(*ltoEt) && !RequirementManager::CheckVisibleAndUnlocked(config.requirements())) {
            co_await Enqueue(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = etid, .DidPurchase = false}));
        }
    }
}

bool LTOManager::CanStartLto(const game::EntityTemplate& ltoEt) const {
    return CanStartLto(ltoEt, *GameState::Player);
}

bool LTOManager::CanStartLto(int ltoEtid) const {
    if (ltoEtid == 0 || !GameState::Player) {
        return false;
    }
    const game::EntityTemplate* ltoEt = GameState::Player->GetEntityTemplateById(ltoEtid);
    return ltoEt && ltoEt->components().has_lto() && CanStartLto(*ltoEt);
}

bool LTOManager::CanStartLto(const game::EntityTemplate& ltoEt, const Player& player) const {
    const game::LimitedTimeOfferComponent& config = ConfigOf(ltoEt);
    const DateTime now = GameTime::Now();
    if (!RequirementManager::CheckVisibleAndUnlocked(config.requirements(), player, now)) {
        return false;
    }
    const game::LTOState* state = FindLtoState(player, ltoEt.entity_template_id());
    if (state && IsActive(*state)) {
        return false;
    }
    // One running offer of the group is enough to refuse, including one that was started earlier
    // in the same pass.
    if (const auto group = _groupLtos.find(config.group_id()); group != _groupLtos.end()) {
        for (const game::EntityTemplate* other : group->second) {
            const game::LTOState* otherState = FindLtoState(player, other->entity_template_id());
            if (otherState && IsActive(*otherState)) {
                return false;
            }
        }
    }
    // This check also fills the window's dates. A refusal further up returns before it and leaves
    // them as they were.
    if (!WindowHolds(ltoEt, config)) {
        return false;
    }
    // An offer without a state has never run or been bought, so there is no wait to observe.
    return !state || MayRecur(config, *state, now);
}

bool LTOManager::WindowHolds(const game::EntityTemplate& ltoEt, const game::LimitedTimeOfferComponent& config) const {
    LTOWindow& window = _windows[ltoEt.entity_template_id()];
    // The content's date is copied only while the cache has none; copying it each time would bring
    // back the zeros and move the window along with the clock.
    if (!window.Start && config.has_start_calendar_date()) {
        window.Start = config.start_calendar_date();
    }
    if (!window.End && config.has_end_calendar_date()) {
        window.End = config.end_calendar_date();
    }
    // Tries the window that began last year, then the one beginning this year. For 20 December to
    // 5 January, 2 January 2025 fits the first, from 2024 to 2025. On 28 December 2025 that one is
    // past, and 2025 to 2026 fits.
    if (window.Start && window.End && WrapsTheYear(*window.Start, *window.End)) {
        const int year = GameTime::Now().Year();
        if (TryYears(*window.Start, *window.End, year - 1, year) ||
            TryYears(*window.Start, *window.End, year, year + 1)) {
            // The years stay filled for the rest of the run.
            return true;
        }
        // With the zeros back, the next check recognises the window as crossing the new year and
        // tries both pairs of years again.
        window.Start->set_year(0);
        window.End->set_year(0);
        return false;
    }
    constexpr DateComponents YearMonthDay{.Year = true, .Month = true, .Day = true};
    if (window.Start) {
        ConvertZerosToNow(*window.Start, YearMonthDay);
        if (IsFutureSafe(*window.Start)) {
            return false;
        }
    }
    if (window.End) {
        ConvertZerosToNow(*window.End, YearMonthDay);
        // `IsPastSafe` is false for a date that names no day, so validity is tested separately;
        // otherwise an end of 30 February would leave the window open without limit.
        if (IsPastSafe(*window.End) || !IsValid(*window.End)) {
            return false;
        }
    }
    return true;
}

bool LTOManager::MayRecur(const game::LimitedTimeOfferComponent& config, const game::LTOState& state, DateTime now) {
    // Unless repeats after a success are allowed, a single completion rules out every later run.
    if (!config.can_recur() || (!config.can_recur_success() && state.completion_count() >= 1)) {
        return false;
    }
    // The wait counts from the purchase only if the current run was bought and the offer sells
    // once per run; otherwise it counts from the run's end.
    const bool fromPurchase =
        config.recur_from_last_purchase() && state.current_is_completed() && !config.can_purchase_multiple_times();
    // A state that never ran (bought or marked before it started) has no end to wait from: the wait is over.
    if (!fromPurchase && !state.has_expires_on()) {
        return true;
    }
    const DateTime base = ToDateTime(fromPurchase ? state.last_completed_on() : state.expires_on());
    // With a wait of 3600 seconds, a run that ended at 12:00 may start again from 13:00 exactly.
    // Counted from a purchase at 10:00, it may from 11:00.
    return now >= base.AddSeconds(config.recur_frequency_seconds());
}

bool LTOManager::CanAutoStartLto(const game::EntityTemplate& ltoEt) const {
    const game::LimitedTimeOfferComponent& config = ConfigOf(ltoEt);
    if (!config.auto_start()) {
        return false;
    }
    // Any saved state blocks the automatic start, even one made by a purchase before the offer
    // ever ran.
    if (config.auto_start_once() && FindLtoState(*GameState::Player, ltoEt.entity_template_id())) {
        return false;
    }
    return CanStartLto(ltoEt);
}

game::PlayerCommand LTOManager::StartCommand(int ltoEtid, int followUpOf) const {
    // The start check fills in the zeros of the calendar window, which the end then reads.
    const bool mayStart = CanStartLto(ltoEtid);
    // A refusal travels inside the command instead of suppressing it, so that a follow-up's debt
    // can be settled even when the follow-up may not start.
    return StartLTOCommand::Create({.LtoEntityTemplateId = ltoEtid,
                                    .IsRefused = !mayStart,
                                    .CalendarEnd = CalendarEnd(ltoEtid),
                                    .FollowUpOf = followUpOf});
}

Task<> LTOManager::StartOwedFollowUp(int ltoEtid) {
    const game::LTOState* state = FindLtoState(*GameState::Player, ltoEtid);
    const game::EntityTemplate* ltoEt = GameState::Player->GetEntityTemplateById(ltoEtid);
    if (state && state->owes_follow_up() && ltoEt && ltoEt->components().has_lto()) {
        // If no follow-up is configured the id is 0 and the start is refused, yet the command is
        // still sent. `state` is not used after the wait, during which the record may change.
        co_await Enqueue(StartCommand(ConfigOf(*ltoEt).start_lto_on_purchase(), ltoEtid));
    }
}

bool LTOManager::IsLtoActive(const game::EntityTemplate& ltoEt) const {
    return IsLtoActive(ltoEt.entity_template_id());
}

bool LTOManager::IsLtoActive(int ltoEtid) const {
    const game::LTOState* state = ltoEtid == 0 ? nullptr : FindLtoState(*GameState::Player, ltoEtid);
    return state && IsActive(*state);
}

bool LTOManager::IsGroupLtoActive(const std::string& groupId) const {
    const auto group = _groupLtos.find(groupId);
    return group != _groupLtos.end() &&
           std::ranges::any_of(group->second, [this](const game::EntityTemplate* et) { return IsLtoActive(*et); });
}

bool LTOManager::IsNowExpired(const game::EntityTemplate& ltoEt) const {
    const game::LTOState* state = FindLtoState(*GameState::Player, ltoEt.entity_template_id());
    // A finished offer never counts as expired, so later passes do not mark it complete again.
    if (!state || !IsActive(*state)) {
        return false;
    }
    return !state->has_expires_on() || GameTime::Now() >= ToDateTime(state->expires_on());
}

std::vector<const game::EntityTemplate*> LTOManager::GetActiveLtos() const {
    std::vector<const game::EntityTemplate*> active;
    std::ranges::copy_if(_allLtoEts, std::back_inserter(active),
                         [this](const game::EntityTemplate* et) { return IsLtoActive(*et); });
    return active;
}

Task<> LTOManager::MarkLtoPurchaseComplete(int ltoEtid) {
    const game::EntityTemplate* ltoEt = ltoEtid == 0 ? nullptr : GameState::Player->GetEntityTemplateById(ltoEtid);
    if (!ltoEt || !ltoEt->components().has_lto()) {
        if (ltoEtid != 0) {
            Log.Error("No offer {} to complete", ltoEtid);
        }
        co_return;
    }
    // A purchase already booked on the current run is not booked a second time.
    if (const game::LTOState* state = FindLtoState(*GameState::Player, ltoEtid);
        !state || !state->current_is_completed()) {
        co_await Enqueue(MarkLTOCompleteCommand::Create(
            {.LtoEntityTemplateId = ltoEtid, .DidPurchase = true, .OwesFollowUp = true}));
    }
    // Owed by the booking of the purchase, unless a pass has started it meanwhile.
    co_await StartOwedFollowUp(ltoEtid);
}

std::optional<DateTime> LTOManager::CalendarEnd(int ltoEtid) const {
    // Looks the window up without creating an entry. An end whose zeros have not been filled is
    // not valid and yields nothing.
    const LTOWindow* window = FindOrNull(_windows, ltoEtid);
    if (!window || !window->End || !IsValid(*window->End)) {
        return std::nullopt;
    }
    // A local end is converted to UTC: the saved state holds UTC.
    const DateTime end = ToDateTime(*window->End);
    // An end that is not local keeps its clock time and is only labelled UTC; 18:00 stays 18:00.
    return end.Kind() == DateTimeKind::Local ? end.ToUniversalTime() : end.WithKind(DateTimeKind::Utc);
}

} // namespace glimmer
