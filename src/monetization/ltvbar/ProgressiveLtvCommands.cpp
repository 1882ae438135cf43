/*
 * Moves the rewarded-play bar forward by one played turn at a time and decides how long a dynamic
 * bar must be. `IncrementProgressiveLtv` takes a turn through `MovingBars` and `CurrentBar`,
 * closes a segment when enough turns are in, and hands a full bar to `CompleteBar`, which selects
 * the next one and calls `SizeDynamicBar` when its length is not fixed. That length rests on the
 * revenue histories that `TrackAccumulatedLtvPeriod` fills, so periods must be closed for the
 * estimate to follow the player's earnings. All progress, histories and queued events live in the
 * player's record, and the increment command only removes events from that queue.
 */
#include "monetization/ltvbar/ProgressiveLtvCommands.h"

#include "base/analytics/Stats.h"
#include "commands/Command.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace glimmer {
namespace {

constexpr Logger Log{"ProgressiveLtv"};

/// Each revenue history keeps the newest entries only.
constexpr int MaxHistory = 200;
/// Once the finer history is this long, the one in cents is dropped.
constexpr int FineHistoryEnough = 50;

/// Worked out in single precision, then rounded to the nearest whole number, halves to the even one. What a margin of
/// 0 in the content makes of it, no number or one beyond any count, is held to the counts' range.
std::int64_t Rounded(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    // The limit stays below the largest 64-bit integer, about 9.22e18, so the cast is defined even
    // for infinity. It also leaves room for the subtraction in `SizeDynamicBar`: two results at
    // opposite limits differ by 8e18, which still fits.
    constexpr double Limit = 4.0e18;
    return std::isnan(rounded) ? 0 : static_cast<std::int64_t>(std::clamp(rounded, -Limit, Limit));
}

// Turn counts are computed in 64 bits but saved as `int`; a huge estimate ends at the largest
// `int` instead of wrapping to a negative length.
int ToTurns(std::int64_t turns) {
    return static_cast<int>(
        std::clamp<std::int64_t>(turns, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <typename T>
void AppendBounded(google::protobuf::RepeatedField<T>& history, T value) {
    // Entries are in order of age, so the first is the oldest. With 200 stored, the new one makes
    // 201 and the first is erased. One call removes at most one entry.
    history.Add(value);
    if (history.size() > MaxHistory) {
        history.erase(history.begin());
    }
}

/// The rewarded-play feature's component while it is unlocked and lets the bar move, else null: content without the
/// feature has no bar.
const game::RewardedAppComponent* MovingBars(const Player& player, DateTime now) {
    const game::EntityTemplate* feature = player.GetEntityTemplateById(KnownETs::FeatureRewardedApp);
    if (!feature || !feature->components().has_rewarded_app()) {
        return nullptr;
    }
    const game::ComponentSet& components = feature->components();
    // All three checks must pass: the feature is visible, it is unlocked, and the bar's own
    // requirements hold. While one fails, turns are not counted at all, so they are not made up
    // later.
    const bool moving = RequirementManager::CheckVisibility(components.feature(), player, now).Successful &&
                        RequirementManager::CheckUnlock(components.feature(), player, now).Successful &&
                        RequirementManager::CheckRequirements(
                            components.rewarded_app().progressive_ltv_feature_requirements(), player, now)
                            .Successful;
    return moving ? &components.rewarded_app() : nullptr;
}

/// The bar that the player is on, or null when the content has none that can move. A player whom a shorter list of
/// bars has left past its end goes on with the last one, which repeats for ever.
const game::RewardedAppProgressiveLtvBar* CurrentBar(game::Player& record, const game::RewardedAppComponent& app) {
    const auto& bars = app.progressive_ltv_bars();
    if (bars.empty()) {
        Log.Error("The rewarded-play feature has no bars");
        return nullptr;
    }
    // The clamped index is written back to the record, as `CompleteBar` reads it again and looks
    // the bar up by it. With three bars, a saved index of 5 becomes 2.
    const int index = std::clamp(record.rewarded_progressive_ltv_bar_index(), 0, bars.size() - 1);
    record.set_rewarded_progressive_ltv_bar_index(index);
    const game::RewardedAppProgressiveLtvBar& bar = bars[index];
    // Callers divide by the turns in a segment, so a bar that gets past this check has at least 1.
    if (bar.turns_per_bar_segment() < 1) {
        Log.Error("The rewarded-play bar {} has no turns in a segment", index);
        return nullptr;
    }
    return &bar;
}

// A total of -1 marks a dynamic bar, whose length is the one `SizeDynamicBar` saved in the record
// when the bar began. It therefore stays the same while the bar fills, whatever the revenue does
// meanwhile.
int BarLength(const game::Player& record, const game::RewardedAppProgressiveLtvBar& bar) {
    return bar.total_turns_in_bar() == -1 ? record.rewarded_progressive_ltv_bar_total_required_turns()
                                          : bar.total_turns_in_bar();
}

// `setter` is the pointer to the `mutable_` accessor of one payload in `ModelEvent`, so calling it
// on the new entry selects which kind of event is queued. Entries go to the end, which keeps the
// oldest at the front for the clearing command.
void Queue(game::Player& record, const auto& event, auto setter) {
    game::ModelEvent& queued = *record.add_rewarded_progressive_queued_events();
    *(queued.*setter)() = event;
}

void AppendDebugLine(game::Player& record, const std::string& line) {
    record.mutable_rewarded_progressive_debug_log()->append(line);
}

/// Works out the length of the dynamic bar `next` from the revenue per turn, so that its reward stays within the
/// bar's margin of the revenue earned.
void SizeDynamicBar(game::Player& record, int nextIndex, const game::RewardedAppProgressiveLtvBar& next) {
    // With -1 the target is everything rewarded so far plus the next reward: 300 pennies paid and
    // a next reward of 200 give 500. `CompleteBar` must have added the finished bar's reward
    // before this runs, or the target would be short by it. Widening to 64 bits first keeps the
    // sum from overflowing.
    const std::int64_t target =
        next.accumulated_reward_usd_pennies_for_calculation() == -1
            ? std::int64_t{record.rewarded_progressive_ltv_total_rewarded_usd_pennies()} + next.reward_usd_pennies()
            : next.accumulated_reward_usd_pennies_for_calculation();
    // From here on amounts are in thousandths of a cent. A target of 500 pennies at a margin of
    // 0.5 needs 500 / 0.5 * 1000 = 1,000,000 in revenue.
    const std::int64_t desired = Rounded(static_cast<float>(target) / next.desired_ltv_margin() * 1000.0F);
    // Dollars times 100,000 gives the same unit: 6 dollars are 600,000.
    const std::int64_t earned = Rounded(static_cast<float>(record.lifetime_ads_rev_dollars()) * 100000.0F);
    // The effort is a plain factor, so 1 asks for the whole gap and 0.5 for half of it. In the
    // example the gap is 400,000. It is negative when the player has already earned more than
    // desired, and the minimum length then takes over below.
    const std::int64_t required = Rounded(next.percent_effort_in_bar() * static_cast<float>(desired - earned));

    const auto& fine = record.rewarded_progressive_periodic_ltv_milli_pennies();
    const auto& cents = record.rewarded_progressive_periodic_ltv();
    std::int64_t sum = 0;
    int count = 0;
    // The longer history wins, and a tie goes to the one in cents. The two are not mixed, since
    // both cover the same revenue; cents are multiplied by 1000 to reach the common unit.
    if (fine.size() > cents.size()) {
        sum = std::accumulate(fine.begin(), fine.end(), std::int64_t{0});
        count = fine.size();
    } else {
        sum = std::accumulate(cents.begin(), cents.end(), std::int64_t{0}) * 1000;
        count = cents.size();
    }

    AppendDebugLine(record, fmt::format("   nextBarEndRewardsCalc: {}", target));
    AppendDebugLine(record, fmt::format("   desiredLtvAtNextBarEndMilliPennies: {}", desired));
    AppendDebugLine(record, fmt::format("adsLtvMilliPennies: {}   requiredLtvForNextBar: {}", earned, required));

    std::int64_t turns = 0;
    float perTurn = 0;
    std::string type;
    // Without positive revenue there is no rate to divide by, so the content's default length is
    // used and `perTurn` stays 0 in the statistics.
    if (sum < 1 || count < 1) {
        turns = next.default_turns_for_bar();
        type = "default";
        AppendDebugLine(record, fmt::format("   used DefaultTurnsForBar  ltvLast100TurnsMilliPennies: {}   "
                                            "RewardedProgressivePeriodicLtv.Count: {}",
                                            sum, cents.size()));
    } else {
        perTurn = static_cast<float>(sum) / static_cast<float>(count);
        // Revenue still needed divided by the average per entry of the history: 400,000 at 2,000
        // each gives 200 turns.
        const std::int64_t estimate = Rounded(static_cast<float>(required) / perTurn);
        // The minimum also catches a zero or negative estimate. `type` tells the statistics which
        // of the two set the length; an estimate equal to the minimum counts as dynamic.
        turns = std::max<std::int64_t>(estimate, next.min_turns_for_bar());
        type = estimate < next.min_turns_for_bar() ? "min" : "dynamic";
        AppendDebugLine(record,
                        fmt::format("   ltvLast100TurnsMilliPennies: {}   ltvPerTurnMilliPennies: {}", sum, perTurn));
    }
    turns = ToTurns(turns);
    // A bar without turns in a segment does not move; it is not rounded.
    const int segment = next.turns_per_bar_segment();
    // Turns are rounded up to whole segments, because a bar completes only at the end of a
    // segment. With 30 turns in a segment, 200 leaves a remainder of 20 and becomes 200 + 30 - 20
    // = 210. Rounding up can pass the range of `int`, hence the second clamp.
    if (const std::int64_t remainder = segment < 1 ? 0 : turns % segment; remainder != 0) {
        turns = ToTurns(turns + segment - remainder);
    }
    AppendDebugLine(record, fmt::format("   totalTurnsRequiredNextBar: {}", turns));

    record.set_rewarded_progressive_ltv_bar_total_required_turns(static_cast<int>(turns));
    // Amounts are divided by 1000 to report them in cents, and the bar's number is counted from 1.
    Stats::CountOnceSaved(StatsAction::progressive_ltv_new_bar,
                          {{StatsProp::progressive_ltv_bar, nextIndex + 1},
                           {StatsProp::ltv_last_100_turns, static_cast<float>(sum) / 1000.0F},
                           {StatsProp::ltv_per_turn, perTurn / 1000.0F},
                           {StatsProp::total_ads_ltv, static_cast<float>(earned) / 1000.0F},
                           {StatsProp::required_ltv_for_bar, static_cast<float>(required) / 1000.0F},
                           {StatsProp::type, type},
                           {StatsProp::total_turns, static_cast<int>(turns)},
                           {StatsProp::usd_pennies, next.reward_usd_pennies()}});
}

/// The bar is full: it completes its offer, and the next bar starts, the last one over and over.
void CompleteBar(game::Player& record, const game::RewardedAppComponent& app) {
    const auto& bars = app.progressive_ltv_bars();
    // The finished bar is looked up before the index moves on, since the event and the total below
    // still need its offer and reward. `CurrentBar` has already brought the index into range.
    const game::RewardedAppProgressiveLtvBar& completed = bars.at(record.rewarded_progressive_ltv_bar_index());
    if (!record.rewarded_progressive_debug_log().empty()) {
        AppendDebugLine(record, "\n");
    }
    const int incremented = record.rewarded_progressive_ltv_bar_index() + 1;
    AppendDebugLine(record, fmt::format("   segment bar: {}", incremented));
    // With three bars, finishing index 2 gives 3, which is held at 2, so the last bar starts
    // again.
    const int nextIndex = std::min(incremented, bars.size() - 1);
    record.set_rewarded_progressive_ltv_bar_index(nextIndex);
    // Only the segment count is reset here; the caller has already set the turns within the
    // segment to 0.
    record.set_rewarded_progressive_ltv_bar_segment_index(0);
    const game::RewardedAppProgressiveLtvBar& next = bars.at(nextIndex);

    game::RewardedProgressiveLtvCompletedModelEvent event;
    event.set_offer_completed(completed.rewarded_offer_id());
    event.set_reward_usd_pennies(completed.reward_usd_pennies());
    event.set_next_reward_usd_pennies(next.reward_usd_pennies());
    Queue(record, event, &game::ModelEvent::mutable_rewarded_progressive_ltv_completed);
    // This must come before `SizeDynamicBar`, whose target may start from this total.
    record.set_rewarded_progressive_ltv_total_rewarded_usd_pennies(
        record.rewarded_progressive_ltv_total_rewarded_usd_pennies() + completed.reward_usd_pennies());
    AppendDebugLine(record, fmt::format("   total rewarded pennies: {}",
                                        record.rewarded_progressive_ltv_total_rewarded_usd_pennies()));

    // A fixed length is read from the content by `BarLength`, so nothing is saved for it and only
    // the statistic is sent. The saved length of an earlier dynamic bar may remain, unused until
    // the next dynamic bar replaces it.
    if (next.total_turns_in_bar() != -1) {
        Stats::CountOnceSaved(StatsAction::progressive_ltv_new_bar,
                              {{StatsProp::progressive_ltv_bar, nextIndex + 1},
                               {StatsProp::total_turns, next.total_turns_in_bar()},
                               {StatsProp::usd_pennies, next.reward_usd_pennies()},
                               {StatsProp::type, "default"}});
        return;
    }
    SizeDynamicBar(record, nextIndex, next);
}

CommandResult Execute(const game::RewardedInitProgressiveLtvCommand&, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // The flag, not the amount, marks the snapshot as taken, because a player without revenue has
    // a valid snapshot of 0. Repeating the command leaves the baseline in cents alone.
    if (!record.rewarded_progressive_total_ltv_init()) {
        record.set_rewarded_progressive_total_tracked_ltv(
            static_cast<int>(Rounded(static_cast<float>(record.lifetime_ads_rev_dollars()) * 100.0F)));
        record.set_rewarded_progressive_total_ltv_init(true);
    }
    return Ok();
}

CommandResult Execute(const game::RewardedIncrementProgressiveLtvCommand& command, CommandContext& context) {
    auto& queued = *context.Player.Record().mutable_rewarded_progressive_queued_events();
    // Events are removed from the front. With five queued and a count of 3, the two newest stay; a
    // count above the queue's size is cut to it. A count of 0 or less clears everything, and
    // without the flag the command succeeds and changes nothing.
    if (command.clearstoredevents() && command.clear_count() > 0) {
        queued.DeleteSubrange(0, std::min(command.clear_count(), queued.size()));
    } else if (command.clearstoredevents()) {
        queued.Clear();
    }
    return Ok();
}

CommandResult Execute(const game::TrackAccumulatedLtvCommand&, CommandContext&) {
    return Ok();
}

GLIMMER_COMMAND(RewardedInitProgressiveLtvCommand);
GLIMMER_COMMAND(RewardedIncrementProgressiveLtvCommand);
GLIMMER_COMMAND(TrackAccumulatedLtvCommand);

} // namespace

void RewardedIncrementProgressiveLtvCommand::IncrementProgressiveLtv(Player& player, DateTime now) {
    const game::RewardedAppComponent* app = MovingBars(player, now);
    if (!app) {
        return;
    }
    game::Player& record = player.Record();
    const game::RewardedAppProgressiveLtvBar* current = CurrentBar(record, *app);
    if (!current) {
        return;
    }
    const game::RewardedAppProgressiveLtvBar& bar = *current;
    const int progress = record.rewarded_progressive_ltv_progress_within_segment() + 1;
    record.set_rewarded_progressive_ltv_progress_within_segment(progress);
    // Comparing with less-than lets a segment close on the next turn even if the content has since
    // lowered the turns it needs to below the saved progress.
    if (progress < bar.turns_per_bar_segment()) {
        return;
    }

    record.set_rewarded_progressive_ltv_progress_within_segment(0);
    const int segments = record.rewarded_progressive_ltv_bar_segment_index() + 1;
    record.set_rewarded_progressive_ltv_bar_segment_index(segments);
    const int length = BarLength(record, bar);
    const float segmentCount = static_cast<float>(length) / static_cast<float>(bar.turns_per_bar_segment());
    game::RewardedProgressiveLtvIncrementedModelEvent event;
    // The two fills are the bar's shares before and after this segment. In a bar of 210 turns with
    // 30 in a segment there are 7 segments, so the third moves the fill from 2/7 to 3/7.
    event.set_progress_fill_before(static_cast<float>(segments - 1) / segmentCount);
    event.set_progress_fill_now(static_cast<float>(segments) / segmentCount);
    event.set_reward_usd_pennies(bar.reward_usd_pennies());
    Queue(record, event, &game::ModelEvent::mutable_rewarded_progressive_ltv_incremented);
    // The segment's event is queued before this test, so a completion event always follows the
    // increment that caused it. In the same bar, 6 segments make 180 turns and go on, while 7 make
    // 210 and complete it.
    if (segments * bar.turns_per_bar_segment() < length) {
        return;
    }
    CompleteBar(record, *app);
}

void RewardedIncrementProgressiveLtvCommand::DEBUG_IncrementProgressiveLtvBarNearlyFull(Player& player, DateTime now) {
    const game::RewardedAppComponent* app = MovingBars(player, now);
    if (!app) {
        return;
    }
    game::Player& record = player.Record();
    const game::RewardedAppProgressiveLtvBar* bar = CurrentBar(record, *app);
    if (!bar) {
        return;
    }
    // `CurrentBar` rejects a bar with fewer than 1 turn in a segment, so the division below is
    // defined.
    const int perSegment = bar->turns_per_bar_segment();
    const int segments = BarLength(record, *bar) / perSegment;
    // A bar shorter than one segment has no turn short of full: it is left as it is.
    if (segments < 1) {
        Log.Warn("The rewarded-play bar {} is shorter than a segment", record.rewarded_progressive_ltv_bar_index());
        return;
    }
    // Steps the two counters directly, since going through `IncrementProgressiveLtv` would queue
    // an event for each segment closed. With 3 segments of 10 turns it stops at segment index 2
    // and progress 9, that is 29 of 30 turns, and the next counted turn completes the bar.
    while (!(segments == record.rewarded_progressive_ltv_bar_segment_index() + 1 &&
             record.rewarded_progressive_ltv_progress_within_segment() + 1 == perSegment)) {
        const int progress = record.rewarded_progressive_ltv_progress_within_segment() + 1;
        if (progress == perSegment) {
            record.set_rewarded_progressive_ltv_bar_segment_index(record.rewarded_progressive_ltv_bar_segment_index() +
                                                                  1);
            record.set_rewarded_progressive_ltv_progress_within_segment(0);
        } else {
            record.set_rewarded_progressive_ltv_progress_within_segment(progress);
        }
        // A bar moved past its last segment by a change of content is left where it stands.
        if (record.rewarded_progressive_ltv_bar_segment_index() >= segments) {
            return;
        }
    }
}

void TrackAccumulatedLtvCommand::TrackAccumulatedLtvPeriod(Player& player) {
    game::Player& record = player.Record();
    const double dollars = record.lifetime_ads_rev_dollars();
    // The history in cents is only continued where it already has an entry; here nothing starts a
    // new one. Once the finer history holds 50 entries the cents are cleared, and this branch is
    // then no longer entered.
    if (record.rewarded_progressive_total_tracked_ltv() >= 1 && record.rewarded_progressive_periodic_ltv_size() >= 1) {
        if (record.rewarded_progressive_periodic_ltv_milli_pennies_size() >= FineHistoryEnough) {
            record.clear_rewarded_progressive_periodic_ltv();
        } else {
            // The entry is the difference of two rounded totals, so rounding errors do not add up:
            // totals of 1.004 and 1.008 dollars are 100 and 101 cents, giving an entry of 1.
            const int cents = static_cast<int>(Rounded(static_cast<float>(dollars) * 100.0F));
            AppendBounded(*record.mutable_rewarded_progressive_periodic_ltv(),
                          cents - record.rewarded_progressive_total_tracked_ltv());
            record.set_rewarded_progressive_total_tracked_ltv(cents);
        }
    }
    // Takes the revenue since the last period in thousandths of a cent and drops the fraction: a
    // gain of 0.0123456 dollars is 1234.56 and is stored as 1234. A period without revenue adds a
    // 0, which lowers the average per entry as it should.
    AppendBounded(*record.mutable_rewarded_progressive_periodic_ltv_milli_pennies(),
                  static_cast<int>(
                      std::trunc((dollars - record.rewarded_progressive_total_tracked_ltv_double()) * 100.0 * 1000.0)));
    // The baseline moves only after the difference has been taken; the other way round, each entry
    // would be 0.
    record.set_rewarded_progressive_total_tracked_ltv_double(dollars);
}

game::PlayerCommand RewardedIncrementProgressiveLtvCommand::Create(const Args& args) {
    game::RewardedIncrementProgressiveLtvCommand command;
    command.set_clearstoredevents(args.ClearStoredEvents);
    command.set_clear_count(args.ClearCount);
    return InEnvelope(std::move(command));
}

game::PlayerCommand RewardedInitProgressiveLtvCommand::Create() {
    return InEnvelope(game::RewardedInitProgressiveLtvCommand());
}

game::PlayerCommand TrackAccumulatedLtvCommand::Create(const Args& args) {
    game::TrackAccumulatedLtvCommand command;
    command.set_reset(args.Reset);
    command.set_ltv(args.Ltv);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
