/*
 * Keeps one daily and one weekly leaderboard in force and collects their rewards after they end.
 * Refresh picks the next board type from a tuned cycle, finds the service's running event for it,
 * and saves the choice with a command; later starts restore it from the player's record instead of
 * choosing again. Daily boards also get bots, whose target scores are drawn when the board is
 * chosen and revealed by GetLeaderboardWithBots in step with the player's own score. The daily
 * reward place comes from that mixed list. Service ranks count from 0, rewarded places from 1.
 */
#include "game/leaderboards/DailyLeaderboardManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/leaderboards/DailyLeaderboardCommands.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/OwnRandom.h"
#include "common/Shuffle.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/bots/BotManager.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

/// The board's bots, their targets and their pace, which no screen's draws move.
Random& LeaderboardBotRandom() {
    return OwnRandom("DailyLeaderboardBots");
}

constexpr Logger Log{"DailyLeaderboardManager"};

/// A history this long lets the bots follow the player's own results.
constexpr int HistoryTurns = 50;
// A high score counts as recent while at most this many scores have been recorded after it.
constexpr int HighScoreRecentScores = 20;
// The same limit for the best turn, but counted in turns.
constexpr int BestTurnRecentTurns = 100;
// Aims the bots a little above the player's own history: an estimate of 200 becomes 230.
constexpr float HistoryMargin = 1.15f;
// The weakest bot's target starts at this share of the estimate, and the strongest reaches the
// whole of it before the spread is added.
constexpr float BotLowFraction = 0.4f;
constexpr int BotSpread = 8;
constexpr int HistoryDays = 8;
constexpr int DailyReminders = 5;

/// Day 0 of the play history: 25 July 2023, 06:00 UTC.
DateTime HistoryEpoch() {
    return FromUnixTime(1'690'264'800);
}

// Null while the record has no leaderboard state. The pointer leads into the live record, so fetch
// it again after a co_await instead of keeping it.
const game::DailyLeaderboardState* State() {
    const game::Player& record = GameState::Player->Record();
    return record.has_daily_leaderboard_state() ? &record.daily_leaderboard_state() : nullptr;
}

// The type must be a value the schema declares: protobuf gives an empty name for other numbers,
// and substr throws when its start lies past the end.
std::string TypeName(game::DailyLeaderboardType type) {
    // "DailyLeaderboardType_Wins" names the type "Wins".
    return game::DailyLeaderboardType_Name(type).substr(std::string_view("DailyLeaderboardType_").size());
}

} // namespace

void DailyLeaderboardManager::Init() {
    UpdateManager::Instance().Register(this);
}

const game::DailyLeaderboardComponent& DailyLeaderboardManager::Tuning() const {
    return GameState::Player->RequireEntityTemplate(KnownETs::FeatureDailyLeaderboards)
        .components()
        .daily_leaderboard();
}

bool DailyLeaderboardManager::IsFeatureUnlocked() const {
    return GameState::Player && Feature::IsUnlocked(KnownETs::FeatureDailyLeaderboards);
}

// Wraps the index in both directions, so a stored index may grow without limit. In a cycle of 3,
// index 7 gives entry 1 and index -1 gives entry 2. An empty cycle falls back to Wins, which also
// avoids a division by zero.
game::DailyLeaderboardType DailyLeaderboardManager::TypeAt(int index, bool isWeekly) const {
    const auto& cycle = isWeekly ? Tuning().weekly_cycle() : Tuning().daily_cycle();
    if (cycle.empty()) {
        return game::DailyLeaderboardType_Wins;
    }
    const int size = cycle.size();
    return static_cast<game::DailyLeaderboardType>(cycle.Get(((index % size) + size) % size));
}

std::string DailyLeaderboardManager::GetNameForDailyLeaderboardType(int index, bool isWeekly) const {
    return Loc::alize(fmt::format("DailyLeaderboardType_{}", TypeName(TypeAt(index, isWeekly))));
}

std::string DailyLeaderboardManager::GetDescForDailyLeaderboardType(int index, bool isWeekly) const {
    return Loc::alize(fmt::format("DailyLeaderboardType_{}_desc", TypeName(TypeAt(index, isWeekly))));
}

std::string DailyLeaderboardManager::GetLockedDescForDailyLeaderboardType(int index, bool isWeekly) const {
    return Loc::alize(fmt::format("DailyLeaderboardType_{}_desc_locked", TypeName(TypeAt(index, isWeekly))));
}

// Tries again on each tick while a board is missing or over, so a next board that the service
// lists late is still picked up.
void DailyLeaderboardManager::Update() {
    if (!ServiceLocator::Events || !ServiceLocator::Events->Enabled() || !GameState::Player) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (!ActiveDailyLeaderboard || now > ActiveDailyLeaderboard->EventInstance->EndsOn) {
        WrapErrors(RefreshDailyLeaderboard());
    }
    if (!ActiveWeeklyLeaderboard || now > ActiveWeeklyLeaderboard->EventInstance->EndsOn) {
        WrapErrors(RefreshWeeklyLeaderboard());
    }
    CleanupOldEvents();
}

Task<> DailyLeaderboardManager::OnDayTurned() {
    if (!ServiceLocator::Events || !ServiceLocator::Events->Enabled() || !GameState::Player) {
        co_return;
    }
    // Cleared before the awaits. An Update that runs while they are pending may do the cleanup
    // first, and the call at the end then does nothing.
    _checkedOldEvents = false;
    co_await RefreshDailyLeaderboard();
    co_await RefreshWeeklyLeaderboard();
    CleanupOldEvents();
}

Task<> DailyLeaderboardManager::RefreshDailyLeaderboard() {
    return Refresh(/*isWeekly=*/false);
}

Task<> DailyLeaderboardManager::RefreshWeeklyLeaderboard() {
    return Refresh(/*isWeekly=*/true);
}

// Shared by both boards; the two references below pick the flag and the slot to work on. A record
// without an end time starts the cycle at 0, one whose end has passed moves on by one, and one
// still running is restored.
Task<> DailyLeaderboardManager::Refresh(bool isWeekly) {
    bool& isRefreshing = isWeekly ? _isRefreshingWeekly : _isRefreshingDaily;
    std::optional<glimmer::ActiveDailyLeaderboard>& active =
        isWeekly ? ActiveWeeklyLeaderboard : ActiveDailyLeaderboard;
    if (isRefreshing || (active && GameTime::Now() < active->EventInstance->EndsOn)) {
        co_return;
    }
    // Holds the flag until the coroutine ends, by any path. Update keeps calling while the save is
    // awaited, and without the flag a second run would draw other bots for the same board.
    const ScopeGuard refreshing = HoldFlag(isRefreshing);
    const game::DailyLeaderboardState* state = State();
    const bool hasEnd =
        state && (isWeekly ? state->has_weekly_leaderboard_end_time() : state->has_daily_leaderboard_end_time());
    bool isNew = true;
    int cycleIndex = 0;
    if (hasEnd) {
        const DateTime end =
            ToDateTime(isWeekly ? state->weekly_leaderboard_end_time() : state->daily_leaderboard_end_time());
        const int stored = isWeekly ? state->weekly_leaderboard_cycle_index() : state->daily_leaderboard_cycle_index();
        // The index moves by one for each board saved, however long the player was away. With 4
        // stored and its end passed, 5 is tried on each call until a board of that type is found
        // and saved.
        isNew = GameTime::Now() > end;
        cycleIndex = isNew ? stored + 1 : stored;
    }
    // Leaves the active board as it is. Without this exit, TypeAt would wrap -1 to the last type
    // of the cycle.
    if (cycleIndex == -1) {
        co_return;
    }
    const game::DailyLeaderboardType type = TypeAt(cycleIndex, isWeekly);
    // Null also while the feature is locked, so nothing is saved and the cycle does not move until
    // the player unlocks it.
    EventInstancePtr event = HasActiveLeaderboard(type);
    if (!event) {
        // An ended board is no longer the one in force, though no next one is known yet.
        active.reset();
        co_return;
    }
    // The record already holds this board with its bots. Only the copy in memory is rebuilt, and
    // no command is sent.
    if (!isNew) {
        active = {event, type};
        co_return;
    }
    int estimate = 0;
    std::map<int64_t, int32_t> bots;
    // A weekly board is saved with no bots and an estimate of 0.
    if (!isWeekly) {
        bots = GetBotStatesForDailyLeaderboard(type, estimate);
    }
    // Saved at once: the bots drawn here decide the player's place and prize, and a crash before the next save would
    // have the next start draw other rivals for the same board.
    const game::PlayerCommandResult result =
        co_await EnqueueAndSave(SetDailyLeaderboardCommand::Create({.EventId = event->UniqueId,
                                                                    .IsWeekly = isWeekly,
                                                                    .EndTime = event->EndsOn,
                                                                    .CycleIndex = cycleIndex,
                                                                    .EstimatedPlayerScore = estimate,
                                                                    .BotIdsToMaxScores = std::move(bots)}));
    if (result.successful()) {
        active = {event, type};
    } else {
        // With no board in force, the next Update starts over: it reads the unchanged record and
        // draws new bots.
        active.reset();
    }
}

// Draws the bots for a daily board and a target score for each, and hands back the score they are
// aimed at. That estimate is saved beside the targets, because GetLeaderboardWithBots later
// measures the player's progress against it.
std::map<int64_t, int32_t> DailyLeaderboardManager::GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType type,
                                                                                    int& estimatedPlayerScore) const {
    const game::DailyLeaderboardComponent& tuning = Tuning();
    int estimate = 0;
    // Begins with the tuned figure for new players. Wins and other types have none and keep 0, so
    // their targets come from the spread alone.
    switch (type) {
    case game::DailyLeaderboardType_TotalScore:
        estimate = tuning.daily_bots_new_player_total_score();
        break;
    case game::DailyLeaderboardType_HighScore:
        estimate = tuning.daily_bots_new_player_high_score();
        break;
    case game::DailyLeaderboardType_BestTurn:
        estimate = tuning.daily_bots_new_player_best_turn();
        break;
    default:
        break;
    }
    // Set before the early return too, so the caller gets an estimate even when there are no bots
    // to draw.
    estimatedPlayerScore = estimate;
    std::map<int64_t, int32_t> targets;
    if (!ServiceLocator::Social || !ServiceLocator::Social->Bots()) {
        return targets;
    }
    std::vector<int64_t> botIds = ServiceLocator::Social->Bots()->BotPlayerIds();
    Shuffle(botIds, LeaderboardBotRandom());
    const game::DailyLeaderboardState* state = State();
    // With fewer recorded turns than this, the new players' figure stands and the margin is not
    // applied.
    if (state && state->player_history_turns_recorded() >= HistoryTurns) {
        const game::Player& record = GameState::Player->Record();
        switch (type) {
        case game::DailyLeaderboardType_TotalScore: {
            // The new players' figure stays the floor: a history of weak days, or of none in the last eight, would aim
            // the bots below the board's minimum and leave the player alone on it.
            const int today = TruncateToInt((GameTime::Now() - HistoryEpoch()).TotalDays());
            // Covers today and the seven days before it. On day 700 it reads days 700 down to 693;
            // days without an entry are passed over, and the best one counts.
            for (int day = today; day > today - HistoryDays; --day) {
                if (const auto found = state->player_history_total_score_by_day_index().find(day);
                    found != state->player_history_total_score_by_day_index().end()) {
                    estimate = std::max(estimate, found->second);
                }
            }
            break;
        }
        case game::DailyLeaderboardType_HighScore:
            // An old record no longer shows how the player does now. With the best score recorded
            // as number 30 and 55 recorded in all, 25 is over the limit of 20 and the average is
            // used; at 50 the best score would still stand.
            estimate = state->player_history_scores_recorded() - state->player_history_high_score_recorded_at() >
                               HighScoreRecentScores
                           ? record.player_stats().average_score()
                           : state->player_history_high_score();
            break;
        case game::DailyLeaderboardType_BestTurn:
            if (state->player_history_turns_recorded() - state->player_history_best_turn_recorded_at() >
                BestTurnRecentTurns) {
                // The best of the averages by round replaces an outdated best turn, with the new
                // players' figure as its floor.
                for (const int32_t score : record.player_stats().average_score_by_round_index()) {
                    estimate = std::max(estimate, score);
                }
            } else {
                estimate = state->player_history_best_turn();
            }
            break;
        default:
            break;
        }
        estimate = RoundToInt(static_cast<float>(estimate) * HistoryMargin);
    }
    // The ids were shuffled above, so the first ones are a random pick. A pool smaller than the
    // tuned count gives fewer bots.
    const int count = std::min<int>(tuning.daily_bots_count(), static_cast<int>(botIds.size()));
    Random& random = LeaderboardBotRandom();
    for (int i = 0; i < count; ++i) {
        const float share = random.NextFloat(BotLowFraction, 1.0f);
        // With an estimate of 230, a share of 0.5 gives 115 before the spread moves it a little up
        // or down. A low estimate can push a target below zero, which the display later lifts to
        // 0.
        targets[botIds[i]] = RoundToInt(share * static_cast<float>(estimate)) + random.Next(-BotSpread, BotSpread + 1);
    }
    estimatedPlayerScore = estimate;
    return targets;
}

// Orders rows from the highest score down.
bool DailyLeaderboardManager::SortLeaderboardMembers(const EventLeaderboardMember& a,
                                                     const EventLeaderboardMember& b) const {
    // Ties go by id, as the service ranks them, so that every player's screen gives each the same place.
    return a.Score != b.Score ? a.Score > b.Score : a.PlayerId < b.PlayerId;
}

// Builds the list shown to the player: the service's rows, the player's own row if it is missing
// there, and the bots. It sorts them, numbers them from 0 and gives the player's rank, or -1 if no
// row is theirs. The vector is cleared first, so callers can pass the same one again.
void DailyLeaderboardManager::GetLeaderboardWithBots(std::vector<EventLeaderboardMember>& leaderboardMembers,
                                                     const EventInstance& eventInstance,
                                                     game::DailyLeaderboardType leaderboardType, int& myRank) {
    myRank = -1;
    leaderboardMembers.clear();
    const std::shared_ptr<EventLeaderboard> board = eventInstance.Leaderboard();
    const int score = board && board->Me ? board->Me->Score : 0;
    const int64_t me = GameState::Player->Id();
    // A player placed below the rows that the service lists stands among them, after those unseen between.
    const bool isBelowRows = board && board->Me && std::ranges::none_of(board->Members, [me](const auto& member) {
                                 return member.PlayerId == me;
                             });
    // With 50 listed rows and the player at rank 120, 70 players stand unseen between them. The
    // value is 0 when the player is already listed.
    const int unseen = isBelowRows ? std::max(0, board->Me->Rank - static_cast<int>(board->Members.size())) : 0;
    if (board) {
        leaderboardMembers.insert(leaderboardMembers.end(), board->Members.begin(), board->Members.end());
    }
    if (isBelowRows) {
        leaderboardMembers.push_back(*board->Me);
    }
    // Creates an empty cache on the first visit. Scores are kept per event, so one board's bots do
    // not show another's figures.
    std::map<int64_t, int32_t>& cached = _cachedBotScores[eventInstance.UniqueId];
    const game::DailyLeaderboardState* state = State();
    const auto* eventState = state ? [&]() -> const game::DailyLeaderboardEventState* {
        const auto found = state->daily_leaderboard_event_states().find(eventInstance.UniqueId);
        return found == state->daily_leaderboard_event_states().end() ? nullptr : &found->second;
    }()
        : nullptr;
    if (eventState) {
        // Without an estimate the bots show their targets once the player has scored at all.
        const float fraction =
            eventState->estimated_player_score() > 0
                ? std::clamp(static_cast<float>(score) / static_cast<float>(eventState->estimated_player_score()), 0.0f,
                             1.0f)
                : (score > 0 ? 1.0f : 0.0f);
        const game::DailyLeaderboardComponent& tuning = Tuning();
        const double now = Clock::Realtime();
        for (const auto& [botId, target] : eventState->bot_id_to_target_max_score()) {
            // A bot that plays on the service's board already has its row there.
            if (std::ranges::any_of(leaderboardMembers, [botId](const auto& row) { return row.PlayerId == botId; })) {
                continue;
            }
            const auto due = _updateBotScoresAt.find(botId);
            // The due time is kept per bot, not per event. The cache check makes a bot that was
            // just updated on another board still get a first score on this one.
            const bool keep = due != _updateBotScoresAt.end() && now <= due->second && cached.contains(botId);
            if (!keep) {
                // A target drawn below nothing, as on a day of wins, shows as nothing yet.
                cached[botId] = std::max(0, RoundToInt(fraction * static_cast<float>(target)));
                const auto& refresh = tuning.daily_bots_score_refresh_seconds();
                // Each bot waits its own random time, so the bots do not all move at once. A range
                // without width uses the minimum and draws nothing.
                const int wait = refresh.max() > refresh.min()
                                     ? LeaderboardBotRandom().Next(refresh.min(), refresh.max())
                                     : refresh.min();
                _updateBotScoresAt[botId] = now + wait;
            }
            const int shown = cached[botId];
            // Bots below the tuned minimum are left out of these two board types. Their scores
            // stay cached, and they join the list once an update lifts them to it.
            if ((leaderboardType == game::DailyLeaderboardType_HighScore &&
                 shown < tuning.daily_bots_high_score_min()) ||
                (leaderboardType == game::DailyLeaderboardType_TotalScore &&
                 shown < tuning.daily_bots_total_score_min())) {
                continue;
            }
            leaderboardMembers.push_back({.PlayerId = botId, .Score = shown});
        }
    }
    std::ranges::sort(leaderboardMembers, [this](const EventLeaderboardMember& a, const EventLeaderboardMember& b) {
        return SortLeaderboardMembers(a, b);
    });
    // Rows above the player are numbered by position. From the player's row on, the unseen players
    // are added: at index 53 with 70 unseen, the rank is 123, and the rows after it go on from
    // there.
    int skipped = 0;
    for (std::size_t i = 0; i < leaderboardMembers.size(); ++i) {
        if (leaderboardMembers[i].PlayerId == me) {
            skipped = unseen;
            myRank = static_cast<int>(i) + skipped;
        }
        leaderboardMembers[i].Rank = static_cast<int>(i) + skipped;
    }
}

// Reverses GetEventType for its four types. DailyWins has no case of its own and arrives at Wins
// through the default, as does any scope not named here.
game::DailyLeaderboardType
DailyLeaderboardManager::GetLeaderboardTypeForEventAction(EventScopeConfiguration::EventType eventType) {
    using Scope = EventScopeConfiguration::EventType;
    switch (eventType) {
    case Scope::DailyTotalScore:
        return game::DailyLeaderboardType_TotalScore;
    case Scope::DailyHighScore:
        return game::DailyLeaderboardType_HighScore;
    case Scope::DailyBestTurn:
        return game::DailyLeaderboardType_BestTurn;
    default:
        return game::DailyLeaderboardType_Wins;
    }
}

// Gives the scope and the action that belong together for a type; finding an event and logging a
// score both start here, so they agree on the pair. An unknown type is logged and then treated as
// TotalScore.
void DailyLeaderboardManager::GetEventType(game::DailyLeaderboardType type,
                                           EventScopeConfiguration::EventType& eventType,
                                           EventActionType& eventActionType) {
    using Scope = EventScopeConfiguration::EventType;
    switch (type) {
    case game::DailyLeaderboardType_Wins:
        eventType = Scope::DailyWins;
        eventActionType = EventActionType::DailyWins;
        return;
    case game::DailyLeaderboardType_BestTurn:
        eventType = Scope::DailyBestTurn;
        eventActionType = EventActionType::DailyBestTurn;
        return;
    case game::DailyLeaderboardType_HighScore:
        eventType = Scope::DailyHighScore;
        eventActionType = EventActionType::DailyHighScore;
        return;
    case game::DailyLeaderboardType_TotalScore:
        break;
    default:
        Log.Error("failed to get daily leaderboard type");
        break;
    }
    eventType = Scope::DailyTotalScore;
    eventActionType = EventActionType::DailyTotalScore;
}

// Daily and weekly boards share this lookup, so the type alone decides which running event is
// found.
EventInstancePtr DailyLeaderboardManager::HasActiveLeaderboard(game::DailyLeaderboardType type) const {
    if (!IsFeatureUnlocked() || !ServiceLocator::Events) {
        return nullptr;
    }
    EventScopeConfiguration::EventType scope{};
    EventActionType action{};
    GetEventType(type, scope, action);
    return GameEventManager::FirstEventOf(ServiceLocator::Events->GetActiveEvents(), scope, action);
}

Task<> DailyLeaderboardManager::SubmitLeaderboardScore(game::DailyLeaderboardType dailyLeaderboardType, int newScore) {
    const EventInstancePtr event = HasActiveLeaderboard(dailyLeaderboardType);
    if (!event) {
        co_return;
    }
    // A best-only board is told the score itself, which it keeps when it is the best: a copy of the event's score
    // that is not yet up to date can make the device send a score for nothing, never make the board add one.
    const bool isBestOnly = event->Configuration.Scope.KeepsBest();
    // Boards that add up scores skip this check. For the others, a missing service counts as an
    // own score of 0, so only a positive score is sent.
    if (isBestOnly) {
        const EventManager* service = ServiceLocator::Events->Service();
        if (newScore <= (service ? service->OwnScore(event->UniqueId) : 0)) {
            co_return;
        }
    }
    EventScopeConfiguration::EventType scope{};
    EventActionType action{};
    GetEventType(dailyLeaderboardType, scope, action);
    // The action names the kind of board, not the event's id. A failure is only logged here, and
    // the score is not sent again.
    if (!co_await EventFacade::LogAction(action, {}, newScore, isBestOnly)) {
        Log.Error("failed to submit score for event type {}", NameOf(scope));
    }
}

// Uses the board as it is at hand, without waiting for the service, so callers that need a current
// place fetch it first. Without a board or an own row, the default reward comes back.
DailyLeaderboardReward DailyLeaderboardManager::GetRewardForEvent(const EventInstance& eventInstance, bool isDaily) {
    DailyLeaderboardReward reward;
    const EventManager* service = ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
    const std::shared_ptr<EventLeaderboard> board =
        service ? service->GetLeaderboardForEventImmediate(eventInstance) : nullptr;
    if (!board || !board->Me) {
        return reward;
    }
    reward.Score = board->Me->Score;
    int rank = board->Me->Rank;
    if (isDaily) {
        // Replaces the service's rank by the place among the bots. First on the service with two
        // bots ahead is index 2, so place 3 is rewarded. Weekly boards keep the service's rank.
        GetLeaderboardWithBots(_leaderboardMembers, eventInstance,
                               GetLeaderboardTypeForEventAction(eventInstance.Configuration.Scope.Type), rank);
    }
    reward.RewardedRank = rank + 1;
    const auto& tiers = isDaily ? Tuning().daily_rewards() : Tuning().weekly_rewards();
    // A tier that grants nothing is left out, though score and place are still reported.
    if (const game::BaseEventReward* tier = FindRewardTier(tiers, reward.RewardedRank);
        tier && !tier->grants().empty()) {
        reward.RewardTier = *tier;
    }
    return reward;
}

// Collects first and shows the result afterwards, so a closed screen cannot lose a reward that was
// paid. An event no longer in the matching daily or weekly map is ignored.
Task<> DailyLeaderboardManager::TriggerRewardSequence(EventInstancePtr eventInstance, int rewardedRank,
                                                      game::BaseEventReward rewards, bool isDaily, int score) {
    const game::DailyLeaderboardState* state = State();
    if (!state || !(isDaily ? state->daily_leaderboard_event_states() : state->weekly_leaderboard_event_states())
                       .contains(eventInstance->UniqueId)) {
        co_return;
    }
    const game::PlayerCommandResult result = co_await Enqueue(DailyLeaderboardCollectCommand::Create(
        {.EventId = eventInstance->UniqueId, .Rank = rewardedRank, .IsDaily = isDaily}));
    // Without grants there is nothing to present, and the ranking is not counted in the statistics
    // either.
    if (!result.successful() || result.generic_grants_command_result().grants().empty()) {
        co_return;
    }
    const auto& granted = result.generic_grants_command_result().grants();
    const game::DailyLeaderboardType type = GetLeaderboardTypeForEventAction(eventInstance->Configuration.Scope.Type);
    if (ServiceLocator::DailyLeaderboardPresenter) {
        // This screen takes the rank from 0, while the chest below takes the place from 1.
        co_await ServiceLocator::DailyLeaderboardPresenter->ShowLeaderboardOver(isDaily, rewards, rewardedRank - 1,
                                                                                score, type);
        co_await ServiceLocator::DailyLeaderboardPresenter->ShowRewardChest(
            rewards.chest_type(), {granted.begin(), granted.end()}, rewardedRank,
            isDaily ? "daily_leaderboard" : "weekly_leaderboard");
    }
    Stats::Count(StatsAction::view_ranking_finished,
                 {{StatsProp::type, isDaily ? "daily" : "weekly"},
                  {StatsProp::position, rewardedRank},
                  {StatsProp::objective, std::string(NameOf(eventInstance->Configuration.Scope.Type))},
                  {StatsProp::score, score}});
}

Task<std::vector<EndedBoardReward>> DailyLeaderboardManager::GetEndedBoardRewards() {
    std::vector<EndedBoardReward> rewards;
    if (!State() || !ServiceLocator::Events || !ServiceLocator::Events->Service()) {
        co_return rewards;
    }
    for (const bool isDaily : {true, false}) {
        // The ids first: the record may change while a board is fetched.
        const auto& states =
            isDaily ? State()->daily_leaderboard_event_states() : State()->weekly_leaderboard_event_states();
        // Sorted ids make the rewards come out in the same order each time, daily boards before
        // weekly ones.
        for (const int64_t eventId : SortedKeys(states)) {
            const EventInstancePtr event = ServiceLocator::Events->GetEvent(eventId);
            // The fetch is awaited because GetRewardForEvent reads only the board at hand. A board
            // that is still running, no longer listed or not fetched is passed over; its entry
            // stays in the record for a later call to find.
            if (!event || !event->HasEnded() ||
                !co_await ServiceLocator::Events->Service()->GetLeaderboardForEvent(event)) {
                continue;
            }
            const DailyLeaderboardReward reward = GetRewardForEvent(*event, isDaily);
            if (reward.RewardTier) {
                rewards.push_back({event, reward.RewardedRank, *reward.RewardTier, reward.Score, isDaily});
            }
        }
    }
    co_return rewards;
}

// Callers must have checked ServiceLocator::Events, which is used here directly. It runs once
// until OnDayTurned clears the flag, and also counts as done when the record has no leaderboard
// state.
void DailyLeaderboardManager::CleanupOldEvents() {
    if (std::exchange(_checkedOldEvents, true)) {
        return;
    }
    const game::DailyLeaderboardState* state = State();
    if (!state) {
        return;
    }
    DailyLeaderboardCleanupCommand::Args gone;
    for (const auto& [id, _] : state->daily_leaderboard_event_states()) {
        if (!ServiceLocator::Events->GetEvent(id)) {
            gone.DailyEventIds.push_back(id);
        }
    }
    for (const auto& [id, _] : state->weekly_leaderboard_event_states()) {
        if (!ServiceLocator::Events->GetEvent(id)) {
            gone.WeeklyEventIds.push_back(id);
        }
    }
    // Sent only when an event is gone. The ids are sorted because a protobuf map yields them in no
    // fixed order.
    if (!gone.DailyEventIds.empty() || !gone.WeeklyEventIds.empty()) {
        std::ranges::sort(gone.DailyEventIds);
        std::ranges::sort(gone.WeeklyEventIds);
        WrapErrors(Enqueue(DailyLeaderboardCleanupCommand::Create(gone)));
    }
}

// Uses the boards held in memory, so a kind without an active board gets no reminders. Times
// already past are left out.
void DailyLeaderboardManager::ScheduleLocalNotifications() const {
    if (!IsFeatureUnlocked() || !ServiceLocator::LocalNotifs) {
        return;
    }
    if (ActiveDailyLeaderboard) {
        const std::string text = Loc::alize(LocalizationSheet::Notifications, "daily_leaderboard_starting");
        // One board's end is the next one's start. With a duration of 86400 seconds, the reminders
        // fall at the end of this board and at the same time on the four days after it.
        for (int i = 0; i < DailyReminders; ++i) {
            // A board that has ended and not yet rolled over has its first reminders behind it.
            const DateTime at =
                ActiveDailyLeaderboard->EventInstance->EndsOn.AddSeconds(i * Tuning().daily_duration_seconds());
            if (at > GameTime::Now()) {
                ServiceLocator::LocalNotifs->ScheduleLocalNotification(at, {.Body = text});
            }
        }
    }
    if (ActiveWeeklyLeaderboard) {
        const DateTime end = ActiveWeeklyLeaderboard->EventInstance->EndsOn;
        // A board that ends in 36 hours has its two-day reminder behind it and gets only the
        // one-day reminder.
        for (const auto& [days, key] :
             {std::pair{2, "weekly_leaderboard_ending_2"}, {1, "weekly_leaderboard_ending_1"}}) {
            if (end.AddDays(-days) > GameTime::Now()) {
                ServiceLocator::LocalNotifs->ScheduleLocalNotification(
                    end.AddDays(-days), {.Body = Loc::alize(LocalizationSheet::Notifications, key)});
            }
        }
    }
}

} // namespace glimmer
