/*
 * Turns play into league points, sends points and reward claims to the league service, and answers
 * what the game asks about tiers, bots, rewards and the season's end. An action's points come from
 * the service's configuration, are scaled by live-ops effects and then by the player's booster,
 * and leave through an outbox whose entries outlast the run. Claims take a second outbox, and
 * their running deliveries are held by season for whoever must wait for one. `Init` has to run
 * with a player present for granted points and claimed rewards to be picked up. After a session
 * starts, the regular update registers the player and fetches the board again once it is marked
 * dirty or has gone stale.
 */
#include "game/leagues/GameLeagueManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "events/ModelEventBus.h"
#include "game/achievements/AchievementReports.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/LiveOpsManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "simulation/Enqueue.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace glimmer {
namespace {

constexpr Logger Log{"GameLeagueManager"};

constexpr char LeaguePointsUpdatedFlag[] = "league_points_updated";

/// A product taken in single precision, widened, and rounded to the nearest integer with halves to even.
int RoundProduct(float factor, int points) {
    // 1.5 times 3 is 4.5 and gives 4, while 1.5 times 5 is 7.5 and gives 8. `nearbyint` follows
    // the rounding mode in force, which is halves to even unless something changes it.
    const auto product = static_cast<double>(factor * static_cast<float>(points));
    const double rounded = std::nearbyint(product);
    // The limits are tested before the cast, because converting a double outside the range of int
    // is undefined. Both limits are exact as doubles.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

/// The clock of the seasons: the league client's, which has no developer shift.
DateTime SeasonClockNow(const LeagueManager* service) {
    if (service && service->TimeProvider()) {
        return service->TimeProvider()->GetGameTime();
    }
    return ServiceLocator::Time ? ServiceLocator::Time->GetGameTime() : GameTime::Now();
}

// Null both without a service and before it has a configuration. The result points into the
// service's configuration, so callers use it at once and don't keep it.
const std::vector<LeagueTier>* TiersOf(const LeagueManager* service) {
    const LeagueConfiguration* configuration = service ? service->Configuration() : nullptr;
    return configuration ? &configuration->Tiers : nullptr;
}

} // namespace

// Looked up afresh on each call, and null while there is no social service. `IsEnabled` and
// `IsRegistered` are false in that case, so code behind either check may use the result without
// testing it.
LeagueManager* GameLeagueManager::Service() const {
    return ServiceLocator::Social ? ServiceLocator::Social->Leagues().Get() : nullptr;
}

bool GameLeagueManager::IsEnabled() const {
    const LeagueManager* service = Service();
    return service && service->IsEnabled();
}

bool GameLeagueManager::IsRegistered() const {
    const LeagueManager* service = Service();
    return service && service->IsRegistered();
}

const LeagueTier* GameLeagueManager::CurrentTier() const {
    const LeagueManager* service = Service();
    // The current league is asked for only once the service has the player's own data.
    if (!service || !service->Me()) {
        return nullptr;
    }
    return service->GetLeagueTier(service->CurrentLeague());
}

int GameLeagueManager::Position() const {
    const LeagueManager* service = Service();
    if (!IsEnabled() || !IsRegistered() || !service->LeagueLeaderboard()) {
        return -1;
    }
    // The board's position 0 becomes place 1, and -1 above means that there is no place to show.
    return service->LeagueLeaderboard()->GetMyPosition() + 1;
}

int64_t GameLeagueManager::SeasonEndUnixSeconds() const {
    const LeagueManager* service = Service();
    const LeagueConfiguration* configuration = service ? service->Configuration() : nullptr;
    if (!configuration) {
        return 0;
    }
    // A season that the service ended early is followed at once by the next, which the clock has not reached yet:
    // the player's own season is the one whose end counts.
    const int season = std::max(service->CurrentSeason(), service->PlayerSeason());
    // Season n ends n lengths after the base time: with base 1000 and length 100, season 3 ends at
    // 1300. The product is taken in 64 bits so that it does not overflow an int.
    return configuration->RecurBaseTime + int64_t{season} * configuration->RecurSeconds;
}

TimeSpan GameLeagueManager::TimeTillNextLeague() const {
    const LeagueManager* service = Service();
    if (!service || !service->Configuration()) {
        return {};
    }
    const int64_t now = ToUnixSeconds(SeasonClockNow(service).ToUniversalTime());
    // Negative once the end has passed. The zero returned above means only that there is no
    // configuration to reckon from.
    return TimeSpan::FromSeconds(static_cast<double>(SeasonEndUnixSeconds() - now));
}

Task<bool> GameLeagueManager::Init() {
    // Granted points go to the service unawaited, as the grant engine gave them.
    if (GameState::Player) {
        // Unsubscribing first lets `Init` run again for the same player without handling each
        // event twice, which would give the points twice.
        GameState::Player->Events().Unsubscribe<game::LeaguePointsGrantedModelEvent>(this);
        GameState::Player->Events().Subscribe<game::LeaguePointsGrantedModelEvent>(
            this, [this](const game::LeaguePointsGrantedModelEvent& granted) {
                // Without an action the granted amount goes out as it is, past the scoring table.
                // With one, the table decides the points and the event's amount is not used.
                if (granted.league_action().empty()) {
                    WrapErrors(GivePoints(granted.amount(), 1, ""));
                } else {
                    WrapErrors(LogLeagueAction(granted.league_action(), 1));
                }
            });
        GameState::Player->Events().Unsubscribe<game::LeagueRewardClaimedModelEvent>(this);
        GameState::Player->Events().Subscribe<game::LeagueRewardClaimedModelEvent>(
            this, [this](const game::LeagueRewardClaimedModelEvent& claimed) {
                // The delivery is held under its season so that `MarkLeagueRewardSeen` can wait
                // for this same one instead of posting a second claim.
                Task<ServiceOutbox::Delivery> sent = PostClaim(claimed.season());
                _claimsSent.insert_or_assign(claimed.season(), sent);
                WrapErrors(sent);
            });
    }
    // `Init` does not wait for the entries left by an earlier run, and answers true whatever
    // becomes of them.
    _outbox.SendWhatIsLeft();
    _claims.SendWhatIsLeft();
    co_return true;
}

void GameLeagueManager::OnSessionStart() {
    // Leagues that are off at this moment get no updates from this call, even if they are switched
    // on later. `Update` tests again, since they may also be switched off.
    if (IsEnabled()) {
        UpdateManager::Instance().Register(this);
    }
}

void GameLeagueManager::Update() {
    if (!IsEnabled()) {
        return;
    }
    // Until the player is registered, an update does nothing but try to register, so a locked
    // feature is simply tried again on a later update.
    if (!IsRegistered()) {
        WrapErrors(RegisterIfRequired());
        return;
    }
    const std::shared_ptr<EventLeaderboard>& board = Service()->LeagueLeaderboard();
    if (board && (board->IsDirty || board->IsStale())) {
        WrapErrors(RefreshLeaderboard());
    }
}

Task<bool> GameLeagueManager::RegisterIfRequired() {
    if (!IsEnabled() || IsRegistered() || !Feature::IsUnlocked(KnownETs::FeatureLeagues)) {
        co_return false;
    }
    co_return co_await Service()->RegisterForLeagues();
}

Task<bool> GameLeagueManager::RefreshLeaderboard() {
    LeagueManager* service = Service();
    if (!service) {
        co_return false;
    }
    co_return co_await service->RefreshLeaderboard();
}

// This only marks the board, and the fetch is left to the next `Update`. Several scores in between
// therefore cost one refresh.
void GameLeagueManager::DirtyLeaderboard() {
    if (IsEnabled() && IsRegistered()) {
        if (const std::shared_ptr<EventLeaderboard>& board = Service()->LeagueLeaderboard()) {
            board->MarkDirty();
        }
    }
}

// 0 stands for the first tier as well as for an unknown league or a missing configuration, so the
// result cannot tell whether the league exists.
int GameLeagueManager::GetLeagueIndex(std::string_view league) const {
    const std::vector<LeagueTier>* tiers = TiersOf(Service());
    if (!tiers) {
        return 0;
    }
    for (std::size_t i = 0; i < tiers->size(); ++i) {
        if ((*tiers)[i].Id == league) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

const LeagueTier* GameLeagueManager::GetPreviousLeague(std::string_view currentLeague) const {
    const std::vector<LeagueTier>* tiers = TiersOf(Service());
    if (!tiers) {
        return nullptr;
    }
    // The search starts at 1 because the first tier has none before it.
    for (std::size_t i = 1; i < tiers->size(); ++i) {
        if ((*tiers)[i].Id == currentLeague) {
            // The first match decides, as for every lookup by id.
            const bool isFirstMatch = std::none_of(tiers->begin(), tiers->begin() + static_cast<std::ptrdiff_t>(i),
                                                   [&](const LeagueTier& tier) { return tier.Id == currentLeague; });
            // With the same id at places 0 and 2 the loop meets it at 2, and the answer is null,
            // because the match that counts is the first tier.
            return isFirstMatch ? &(*tiers)[i - 1] : nullptr;
        }
    }
    return nullptr;
}

const LeagueTier* GameLeagueManager::GetNextLeague(std::string_view currentLeague) const {
    const std::vector<LeagueTier>* tiers = TiersOf(Service());
    if (!tiers) {
        return nullptr;
    }
    // An unknown league counts as index 0 here, so its next one is the second tier, whereas
    // `GetPreviousLeague` answers null for it.
    const auto next = static_cast<std::size_t>(GetLeagueIndex(currentLeague)) + 1;
    return next < tiers->size() ? &(*tiers)[next] : nullptr;
}

// `GetBotLeague` uses this tier as a bound that a bot does not step onto. Outside seasons 12 to 15
// the answer is the same as without a service.
std::string GameLeagueManager::GetMaxBotLeague() const {
    const LeagueManager* service = Service();
    if (!service) {
        return "Genius";
    }
    switch (service->CurrentSeason()) {
    case 12:
        return "Rookie3";
    case 13:
        return "Pro1";
    case 14:
    case 15:
        return "Pro2";
    default:
        return "Genius";
    }
}

// Spreads bots around the given league by their id alone, so the same bot gets the same tier as
// long as the league, the tiers and the cap stay the same. A league that the service does not know
// comes back unchanged, and so does the given league after an exception.
std::string GameLeagueManager::GetBotLeague(const PlayerProfile& botProfile, const std::string& currentLeague) const {
    try {
        const std::string cap = GetMaxBotLeague();
        // A signed remainder: negative ids step further down.
        const auto r = static_cast<int>(botProfile.PlayerId % 5);
        const LeagueManager* service = Service();
        const LeagueTier* tier = service ? service->GetLeagueTier(currentLeague) : nullptr;
        if (!tier) {
            return currentLeague;
        }
        // Remainder 0 steps two tiers down, 1 one down, 2 stays, 3 steps one up and 4 two up: id
        // 10 goes two down and id 14 two up. For id -1 the remainder is -1, which makes three
        // steps down.
        if (r <= 1) {
            for (int step = 0; step < 2 - r; ++step) {
                // At the first tier there is nothing below, and the remaining steps change
                // nothing.
                if (const LeagueTier* previous = GetPreviousLeague(tier->Id)) {
                    tier = previous;
                }
            }
        } else if (r >= 3) {
            for (int step = 0; step < r - 2; ++step) {
                const LeagueTier* next = GetNextLeague(tier->Id);
                // A refused step leaves the tier as it was, so a second step meets the same
                // refusal and the bot stays just below the cap or at the last tier.
                if (next && next->Id != cap) {
                    tier = next;
                }
            }
        }
        return tier->Id;
    } catch (const std::exception& error) {
        Log.Error("Caught exception assigning bot league {}", error.what());
        return currentLeague;
    }
}

LeagueRewardPtr GameLeagueManager::GetFirstUnclaimedReward() const {
    const LeagueManager* service = Service();
    if (!service || !service->Me()) {
        return nullptr;
    }
    for (const LeagueRewardPtr& reward : service->Me()->LeagueRewards) {
        const bool claimedHere =
            GameState::Player && GameState::Player->Record().league_rewards().contains(reward->Season);
        // A reward counts as claimed on any of three signs: the service says so, the player's
        // record holds its payment, or its claim still waits in the outbox. The last two cover the
        // time before the service's own flag catches up, when the reward would otherwise be
        // offered again.
        if (!reward->Claimed && !claimedHere && KeptClaimOf(reward->Season).empty()) {
            return reward;
        }
    }
    return nullptr;
}

std::string GameLeagueManager::KeptClaimOf(int season) {
    if (!GameState::Player) {
        return {};
    }
    // Finds the claim by its season and answers the key it was stored under, so that sending it
    // again repeats the same claim. An empty result means that none is waiting.
    for (const game::ServiceOutboxEntry& entry : GameState::Player->Record().service_outbox()) {
        if (entry.has_league_reward_claim() && entry.league_reward_claim().season() == season) {
            return entry.key();
        }
    }
    return {};
}

// Not a coroutine: it hands on the outbox's own task, which the subscriber in `Init` keeps and
// `MarkLeagueRewardSeen` awaits.
Task<ServiceOutbox::Delivery> GameLeagueManager::PostClaim(int season) {
    game::ServiceOutboxEntry entry;
    entry.mutable_league_reward_claim()->set_season(season);
    return _claims.Post(std::move(entry));
}

Task<bool> GameLeagueManager::MarkLeagueRewardSeen(LeagueRewardPtr lr, int score) {
    if (!lr) {
        co_return false;
    }
    // Promotion is tested first and wins if both flags are set.
    const char* result = lr->DidPromote ? "promoted" : lr->DidDemote ? "relegated" : "maintained";
    // Counted before the service is looked at, so the view is on record even when no claim can be
    // sent.
    Stats::Count(StatsAction::leagues_view_end_week_sequence, {{StatsProp::season_id, lr->Season},
                                                               {StatsProp::position, lr->Position},
                                                               {StatsProp::points, score},
                                                               {StatsProp::result, result},
                                                               {StatsProp::next_league, lr->NewLeague}});
    if (!Service()) {
        co_return false;
    }
    const int season = lr->Season;
    const bool paidHere = GameState::Player && GameState::Player->Record().league_rewards().contains(season);
    // Without a payment in the player's record no claim has left with one, so it is posted here.
    // In the other case a second post would get a key of its own, hence the search for the earlier
    // claim below.
    if (!paidHere) {
        co_return co_await PostClaim(season) == ServiceOutbox::Delivery::Taken;
    }
    // Its claim left with the payment. One still kept from an earlier run is sent again now, under its key, which the
    // service takes once.
    if (const auto sent = _claimsSent.find(season); sent != _claimsSent.end()) {
        // The task is copied out of the map before the wait, because another claim may change the
        // map meanwhile and leave the iterator invalid.
        const Task<ServiceOutbox::Delivery> delivery = sent->second;
        co_return co_await delivery == ServiceOutbox::Delivery::Taken;
    }
    if (std::string kept = KeptClaimOf(season); !kept.empty()) {
        co_return co_await _claims.Send(std::move(kept)) == ServiceOutbox::Delivery::Taken;
    }
    // With no delivery from this run and nothing kept, what the service last said about the
    // season's reward decides.
    const LeagueManager* service = Service();
    const LeagueRewardPtr held = service ? service->GetRewardForSeason(season) : nullptr;
    co_return held && held->Claimed;
}

void GameLeagueManager::ScheduleLocalNotifications() {
    if (!IsEnabled() || !IsRegistered() || !ServiceLocator::LocalNotifs) {
        return;
    }
    const DateTime now = SeasonClockNow(Service()).ToUniversalTime();
    const DateTime end = FromUnixTime(SeasonEndUnixSeconds());
    // The current time is cut to whole seconds, like the season's end. An end at 12:00:00 still
    // passes at 12:00:00.7 and is dropped from 12:00:01.
    if (end < FromUnixTime(ToUnixSeconds(now))) {
        return;
    }
    ServiceLocator::LocalNotifs->ScheduleLocalNotification(
        end, {.Body = Loc::alize(LocalizationSheet::Notifications, "league_ended"),
              .StatsId = LocalNotifManager::StatsLeagues,
              .StatsAdditional = LocalNotifManager::StatsEnded});
    const DateTime reminder = EndingSoonReminderTime(end);
    // Late in a season the reminder's hour may already be behind, and then only the notice of the
    // end is scheduled.
    if (reminder > now) {
        ServiceLocator::LocalNotifs->ScheduleLocalNotification(
            reminder, {.Body = Loc::alize(LocalizationSheet::Notifications, "league_ending_soon"),
                       .StatsId = LocalNotifManager::StatsLeagues,
                       .StatsAdditional = LocalNotifManager::StatsEnding});
    }
}

DateTime GameLeagueManager::EndingSoonReminderTime(DateTime seasonEnd) {
    // The end is stamped as UTC first so that the conversion shifts it to local time whatever kind
    // the caller gave. The hours are taken off before the cut to midnight, so they choose the
    // local day, and the fixed hour is then set on that day. The reminder thus comes at the same
    // local hour everywhere, not at a fixed distance from the end.
    const DateTime day =
        (seasonEnd.WithKind(DateTimeKind::Utc).ToLocalTime() - TimeSpan::FromHours(ReminderHoursBeforeEnd)).Date();
    return day.AddHours(ReminderLocalHour).ToUniversalTime();
}

bool GameLeagueManager::ShouldShowLeagueContent() const {
    if (!GameState::Player) {
        return false;
    }
    // Below variant 1 the feature's unlock decides. From 1 on it is the tutorial's flag, and a
    // flag never set reads as -1 and keeps the content hidden.
    if (GameState::Player->GetExperimentVariant(ExperimentNames::UnlockFeaturesAfterFtue) < 1) {
        return Feature::IsUnlocked(KnownETs::FeatureLeagues);
    }
    return GameState::Player->GetFlag(TutorialAutoPromptFlag, -1) > 0;
}

Task<bool> GameLeagueManager::AdminAction(std::string actionType) {
    LeagueManager* service = Service();
    if (!service) {
        co_return false;
    }
    const bool done = co_await service->AdminAction(std::move(actionType));
    // Marked whatever the service answered, so the board is read again even after a failed action.
    DirtyLeaderboard();
    co_return done;
}

Task<bool> GameLeagueManager::AdminFillLeagueWithBots() {
    return AdminAction("FillLeagueWithBots");
}

Task<bool> GameLeagueManager::AdminFinishLeague() {
    return AdminAction("SimulateEnd");
}

Task<bool> GameLeagueManager::AdminIncreaseLeague() {
    return AdminAction("AddLeagueTier");
}

Task<bool> GameLeagueManager::AdminDecreaseLeague() {
    return AdminAction("SubLeagueTier");
}

double GameLeagueManager::GetModifierForAction(std::string_view action) const {
    const Ref<LiveOpsManager> liveOps = ServiceLocator::Social ? ServiceLocator::Social->LiveOps() : nullptr;
    // 1.0 leaves the points as they are, so leagues keep scoring without live events.
    if (!liveOps || !liveOps->Enabled()) {
        return 1.0;
    }
    return ModifierFrom(liveOps->GetCurrentActiveEvents(), action);
}

double GameLeagueManager::ModifierFrom(const std::vector<LiveOpsInstancePtr>& activeInstances,
                                       std::string_view action) {
    // Effects add their excess over 1 and do not multiply: 2.0 and 1.5 together give 1 + 1 + 0.5 =
    // 2.5, not 3. An effect below 1 takes away in the same way.
    double modifier = 1.0;
    for (const LiveOpsInstancePtr& instance : activeInstances) {
        for (const std::shared_ptr<BaseLiveOpsEffect>& effect : instance->Effects) {
            if (!effect || effect->EffectType != LiveOpsEffectType::LeaguePointsModifier) {
                continue;
            }
            // An effect with requirements needs a player to test them against and is skipped
            // without one. An effect without requirements applies at once.
            if (effect->Requirements &&
                (!GameState::Player || !RequirementManager::CheckVisibleAndUnlocked(*effect->Requirements,
                                                                                    *GameState::Player, GameTime::Now())
                                            .Successful)) {
                continue;
            }
            const auto* points = dynamic_cast<const LeaguePointsModifierLiveOpsEffect*>(effect.get());
            if (!points) {
                Log.Error("League point modifier failed to cast");
                continue;
            }
            // An effect counts once, even if it lists both the action and "*".
            if (std::ranges::any_of(points->Actions,
                                    [&](const std::string& name) { return name == action || name == "*"; })) {
                // The excess is taken in single precision, as the effect holds it.
                modifier += static_cast<double>(points->Multiplier - 1.0f);
            }
        }
    }
    return modifier;
}

int GameLeagueManager::ApplyBoost(int points, DateTime now) {
    if (!GameState::Player || !GameState::Player->Record().has_league_booster()) {
        return points;
    }
    const game::LeagueBoosterState& booster = GameState::Player->Record().league_booster();
    // The booster is already over at the very moment of its expiry.
    if (ToDateTime(booster.expiration()) <= now || booster.multiplier_percent() <= 0) {
        return points;
    }
    // The percentage is what comes on top: 50 gives a factor of 1.5, so 7 points make 10.5, which
    // rounds to 10.
    return RoundProduct(static_cast<float>(booster.multiplier_percent() + 100) / 100.0f, points);
}

int GameLeagueManager::GetLeaguePointsForAction(std::string_view action, int quantity, bool includeBoost) const {
    const LeagueManager* service = Service();
    const LeagueConfiguration* configuration = service ? service->Configuration() : nullptr;
    int points = PointsFrom(configuration, action, quantity, configuration ? GetModifierForAction(action) : 1.0);
    // -1 is a sign that the action does not score, not an amount, so it must pass by the booster:
    // a factor of 1.5 would turn it into -2.
    if (points >= 0 && includeBoost) {
        points = ApplyBoost(points, GameTime::Now());
    }
    return points;
}

int GameLeagueManager::PointsFrom(const LeagueConfiguration* configuration, std::string_view action, int quantity,
                                  double modifier) {
    if (!configuration) {
        return -1;
    }
    // The last entry of a name counts.
    const auto entry = std::find_if(configuration->ScoringActions.rbegin(), configuration->ScoringActions.rend(),
                                    [&](const LeagueScoringAction& each) { return each.ScoringName == action; });
    if (entry == configuration->ScoringActions.rend()) {
        return -1;
    }
    // Widened before the product, so that a large quantity cannot overflow. The cap at the largest
    // int follows below.
    const int64_t product = int64_t{quantity} * entry->ScoringAmount;
    // A total of zero or less answers -1, the same as an unknown action.
    if (product < 1) {
        return -1;
    }
    int points = static_cast<int>(std::min<int64_t>(product, std::numeric_limits<int>::max()));
    const auto factor = static_cast<float>(modifier);
    // Any factor other than exactly 1 passes this test. Skipping 1 matters for large amounts,
    // since single precision would turn 16777217 points into 16777216.
    if (std::fabs(1.0f - factor) > std::numeric_limits<float>::denorm_min()) {
        const int scaled = RoundProduct(factor, points);
        Log.Info("Scaled league points from {} to {} for action {}({})", points, scaled, action, factor);
        // A small factor can round to nothing: 0.4 times 1 point gives 0. That is returned as 0
        // and not as -1, so the callers still treat the action as one that scores.
        points = scaled;
    }
    return points;
}

int GameLeagueManager::GetLeaguePointsForWinChallenges(std::string_view difficulty, int stakeAmount) const {
    // The action's name is put together from its parts: "Hard" and 50 look up
    // "WinHardStakesMatch50". The booster is left out of the result.
    return GetLeaguePointsForAction(fmt::format("Win{}StakesMatch{}", difficulty, stakeAmount), 1, false);
}

Task<bool> GameLeagueManager::LogLeagueAction(std::string action, int baseMultiplier) {
    if (!IsEnabled() || baseMultiplier < 1 || !IsRegistered()) {
        co_return false;
    }
    // The booster is left out here because it must come after the multiplier, so that its rounding
    // happens once on the whole. With 3 points, a multiplier of 2 and a booster of 50 percent, 6
    // becomes 9. Boosting first would round 4.5 to 4 and end at 8.
    int points = GetLeaguePointsForAction(action, 1, false);
    if (points < 0) {
        co_return false;
    }
    points = static_cast<int>(std::min<int64_t>(int64_t{points} * baseMultiplier, std::numeric_limits<int>::max()));
    const int boosted = ApplyBoost(points, GameTime::Now());
    // The booster's share is reported apart from the points: 6 boosted to 9 counts as 6 and 3.
    Stats::Count(StatsAction::leagues_add_points, {{StatsProp::quantity, points},
                                                   {StatsProp::source, action},
                                                   {StatsProp::leagues_booster_quantity, boosted - points}});
    co_return co_await UpdateScore(boosted);
}

Task<bool> GameLeagueManager::GivePoints(int points, int baseMultiplier, std::string logAction) {
    // Unlike an action, a given amount passes through neither the scoring table nor the live-ops
    // modifier, only the multiplier and the booster. Zero points are let through.
    if (!IsEnabled() || baseMultiplier < 1 || !IsRegistered() || points < 0) {
        co_return false;
    }
    const auto given =
        static_cast<int>(std::min<int64_t>(int64_t{points} * baseMultiplier, std::numeric_limits<int>::max()));
    const int boosted = ApplyBoost(given, GameTime::Now());
    Stats::Count(StatsAction::leagues_add_points, {{StatsProp::quantity, given},
                                                   {StatsProp::source, logAction},
                                                   {StatsProp::leagues_booster_quantity, boosted - given}});
    co_return co_await UpdateScore(boosted);
}

Task<bool> GameLeagueManager::UpdateScore(int amount) {
    // What the points count for on the device comes whatever the service answers, and so is booked before they are
    // sent: the points are saved to be sent with it, and a crash while they are on their way, or a moment after the
    // service has taken them, cannot lose the count while the service keeps the points.
    if (amount > 0) {
        // The flag is set only for a real gain, while the achievement report and the score below
        // go out for 0 as well.
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = LeaguePointsUpdatedFlag, .FlagValue = 1})));
    }
    co_await AchievementReports::Report(
        game::LeagueAchievementScoreAction,
        std::vector<AchievementScoreValue>{{.Type = game::LeaguePointsAchievementScoreRequirement, .Value = amount}},
        1);
    bool successful = false;
    if (const LeagueManager* service = Service()) {
        game::ServiceOutboxEntry entry;
        entry.mutable_league_score()->set_amount(amount);
        // The season is fixed when the points are earned, so that a later sending can tell whether
        // they still belong to the running one.
        entry.mutable_league_score()->set_season(service->CurrentSeason());
        // Only an entry the service took counts as success. A false answer does not mean that the
        // points are lost, since a kept entry can go out again on a later `Init`.
        successful = co_await _outbox.Post(std::move(entry)) == ServiceOutbox::Delivery::Taken;
    }
    DirtyLeaderboard();
    co_return successful;
}

Task<ServiceOutbox::Delivery> GameLeagueManager::SendKeptScore(game::ServiceOutboxEntry entry) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    LeagueManager* service = leagues ? leagues->Service() : nullptr;
    // Nothing has been asked of the service yet, so the entry counts as unanswered and not as
    // refused.
    if (!service || !service->IsEnabled() || !service->IsRegistered()) {
        co_return ServiceOutbox::Delivery::Unanswered;
    }
    if (entry.league_score().season() != service->CurrentSeason()) {
        // The season has ended: its points would land in the next one.
        co_return ServiceOutbox::Delivery::Refused;
    }
    // The entry's key goes along with the amount, so a repeated sending carries the same key as
    // the first.
    const ServiceResponse answer = co_await service->ReportScore(entry.league_score().amount(), entry.key());
    co_return ServiceOutbox::Of(answer);
}

Task<ServiceOutbox::Delivery> GameLeagueManager::SendKeptClaim(game::ServiceOutboxEntry entry) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    LeagueManager* service = leagues ? leagues->Service() : nullptr;
    if (!service || !service->IsEnabled() || !service->IsRegistered()) {
        co_return ServiceOutbox::Delivery::Unanswered;
    }
    // No comparison with the current season here, unlike for scores: a claim names the season it
    // belongs to, which is normally already over when the reward is collected.
    const ServiceResponse answer = co_await service->ReportClaim(entry.league_reward_claim().season(), entry.key());
    co_return ServiceOutbox::Of(answer);
}

} // namespace glimmer
