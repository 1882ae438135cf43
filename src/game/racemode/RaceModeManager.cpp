/*
 * Chooses the race configuration that applies, keeps or replaces the player's race record to
 * match, and leads the player from the start dialog through the race to the claim. The static
 * methods that take a player and a moment hold the rules as commands apply them; readings without
 * a player use the game's own player and the current time. Such a reading through Race first lets
 * SettleWhenDecided send a command for a race that the clock has decided, so even asking for the
 * round can cause a save. If the stored record may not stay, the reading works on `_unsavedState`,
 * which belongs to no player.
 */
#include "game/racemode/RaceModeManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/racemode/RaceModeCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/ScopeGuard.h"
#include "game/bots/BotManager.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

#include <stdexcept>

namespace glimmer {
namespace {

using RoundState = RaceModeRules::RoundState;

// Null both when the feature has no template and when its template has no race mode part; callers
// treat the two alike, as no configuration.
const game::RaceModeComponent* ContentOf(const Player& player) {
    const game::EntityTemplate* feature = player.GetEntityTemplateById(KnownETs::FeatureRaceMode);
    return feature && feature->components().has_race_mode() ? &feature->components().race_mode() : nullptr;
}

} // namespace

int RaceModeManager::ConfigIndexFor(const Player& player, DateTime now) {
    const game::RaceModeComponent* content = ContentOf(player);
    if (!content) {
        return -1;
    }
    // The order of the list is the priority: when two configurations apply at once, the earlier
    // one wins.
    for (int index = 0; index < content->configs_size(); ++index) {
        const game::RaceModeConfig& config = content->configs(index);
        DateTime start;
        DateTime end;
        // A configuration without a schedule is open at any time. The window's bounds are required
        // by the call but not used here.
        if (RequirementManager::CheckRequirements(config.requirements(), player, now).Successful &&
            (!config.has_schedule() || GetStartEndTime(config, now, start, end))) {
            return index;
        }
    }
    return -1;
}

// Both times are set even when the answer is false. With a start of 1000, a recurrence of 100 and
// a duration of 40, the second 1230 is two whole recurrences in, so the window is 1200 to 1240 and
// the answer is true. 1240 is still inside, and 1241 is not, though the window reported is the
// same.
bool RaceModeManager::GetStartEndTime(const game::RaceModeConfig& config, DateTime now, DateTime& startTime,
                                      DateTime& endTime) {
    const game::RaceModeSchedule& schedule = config.schedule();
    const std::int64_t seconds = ToUnixSeconds(now);
    // Without a recurrence there is the one window from the start. The count of windows is exact, so that the last
    // second of a window still belongs to it however many windows have passed since the start.
    const std::int64_t windows =
        schedule.recur_duration() == 0 ? 0 : FloorDivide(seconds - schedule.start_time(), schedule.recur_duration());
    const std::int64_t windowStart = schedule.start_time() + schedule.recur_duration() * windows;
    const std::int64_t windowEnd = windowStart + schedule.duration();
    startTime = FromUnixTime(windowStart);
    endTime = FromUnixTime(windowEnd);
    return windowStart <= seconds && seconds <= windowEnd;
}

const game::RaceModeConfig* RaceModeManager::ConfigFor(const Player& player, int index) {
    const game::RaceModeComponent* content = ContentOf(player);
    if (!content || content->configs().empty()) {
        return nullptr;
    }
    // An index of -1, which a fresh record has when nothing applies, also ends up at the first
    // configuration. A result that isn't null is therefore no proof that a race is on offer;
    // IsActive looks at the index itself for that.
    return &content->configs(index >= 0 && index < content->configs_size() ? index : 0);
}

// The rules work on the record passed in, not on a copy, so it has to outlive them.
RaceModeRules RaceModeManager::RulesFor(game::RaceModeState& state, const Player& player, DateTime now) {
    return {state, ConfigFor(player, state.config_index()), player.Id(), now};
}

// Differs from RulesFor in handing over the player's random generator. Drawing from it changes the
// player, so this belongs in commands, where the draws come out alike for each copy that runs
// them.
RaceModeRules RaceModeManager::MovingRulesFor(game::RaceModeState& state, Player& player, DateTime now) {
    return {state, ConfigFor(player, state.config_index()), player.Id(), now, &player.Random()};
}

bool RaceModeManager::CanUseExistingState(const Player& player, game::RaceModeState* state, DateTime now) {
    if (!state) {
        return false;
    }
    // A matching index is enough, whatever the round, and -1 matches -1. Otherwise the round
    // decides: with a record at configuration 1 while 2 applies, a running race or an unclaimed
    // win stays, and a lost or unstarted one makes way.
    if (state->config_index() == ConfigIndexFor(player, now)) {
        return true;
    }
    const RoundState round = RulesFor(*state, player, now).GetRoundState();
    return round == RoundState::Active || (round == RoundState::OverWon && !state->claimed_rewards());
}

game::RaceModeState& RaceModeManager::UsableState(Player& player, DateTime now) {
    game::Player& record = player.Record();
    // The presence is tested first because `mutable_race_mode_state` creates a missing record, and
    // an empty one would then be judged as if the player had stored it.
    if (!CanUseExistingState(player, record.has_race_mode_state() ? record.mutable_race_mode_state() : nullptr, now)) {
        game::RaceModeState fresh;
        // The whole record is replaced, so no score, bot or claim of the old race carries over
        // into the new one.
        fresh.set_config_index(ConfigIndexFor(player, now));
        *record.mutable_race_mode_state() = std::move(fresh);
    }
    return *record.mutable_race_mode_state();
}

bool RaceModeManager::IsUnlocked() const {
    return Feature::IsUnlocked(KnownETs::FeatureRaceMode);
}

bool RaceModeManager::IsActive() {
    return IsUnlocked() && GetState(nullptr).config_index() >= 0;
}

bool RaceModeManager::IsRoundActive() {
    return IsUnlocked() && Race().GetRoundState() == RoundState::Active;
}

int RaceModeManager::GetConfigIndex() const {
    return ConfigIndexFor(*GameState::Player, GameTime::Now());
}

const game::RaceModeConfig* RaceModeManager::GetConfig(int index) const {
    return ConfigFor(*GameState::Player, index);
}

const game::RaceModeConfig* RaceModeManager::GetConfig() {
    return GetConfig(GetState(nullptr).config_index());
}

bool RaceModeManager::CanUseExistingState(game::RaceModeState* state) {
    return CanUseExistingState(*GameState::Player, state, GameTime::Now());
}

// With a player the result lies in that player's record, and changes to it last. Without one, it
// may be the shared `_unsavedState`: two results can then be the same object, and what is written
// to it is lost.
game::RaceModeState& RaceModeManager::GetState(Player* player) {
    if (player) {
        return UsableState(*player, GameTime::Now());
    }
    game::Player& record = GameState::Player->Record();
    if (record.has_race_mode_state() && CanUseExistingState(record.mutable_race_mode_state())) {
        return *record.mutable_race_mode_state();
    }
    _unsavedState = {};
    _unsavedState.set_config_index(GetConfigIndex());
    return _unsavedState;
}

RaceModeRules RaceModeManager::Race(Player* player) {
    if (!player) {
        // Comes before the lookup, because the command it sends may change the stored record that
        // GetState is about to judge.
        SettleWhenDecided();
    }
    game::RaceModeState& state = GetState(player);
    return RulesFor(state, player ? *player : *GameState::Player, GameTime::Now());
}

// The bot ids are gathered here and travel inside the command, so they are fixed when it is made.
// Without the social service or its bots the list is empty, and the command is made all the same.
game::PlayerCommand RaceModeManager::StartRoundCommand() {
    const SocialManager* social = ServiceLocator::Social.Get();
    const Ref<BotManager> bots = social ? social->Bots() : nullptr;
    return RaceModeStartRoundCommand::Create({.CandidateBotIds = bots ? bots->BotPlayerIds() : std::vector<int64_t>()});
}

Task<> RaceModeManager::StartNewRace() {
    co_await Enqueue(StartRoundCommand());
}

void RaceModeManager::UpdateScore(Player& player, int playerTurnScore, int zorbickScore) {
    // The command below names no player and runs on the game's own, so a turn of anyone else would
    // raise the wrong score.
    if (&player != GameState::Player.Get()) {
        throw std::logic_error("A turn is added to the race of the player that the game plays");
    }
    WrapErrors(EnqueueAndSave(
        RaceModeTurnScoredCommand::Create({.PlayerTurnScore = playerTurnScore, .ZorbickScore = zorbickScore})));
}

void RaceModeManager::UpdateScore(Player& player, DateTime now, int playerTurnScore, int zorbickScore) {
    // Only a race that was started has a record to raise: a turn outside one writes nothing, not even an empty record.
    game::Player& record = player.Record();
    if (!record.has_race_mode_state() || !CanUseExistingState(player, record.mutable_race_mode_state(), now)) {
        return;
    }
    // The moving rules are needed because CalculateBotScores lets the bots answer, which takes the
    // player's draws.
    RaceModeRules race = MovingRulesFor(*record.mutable_race_mode_state(), player, now);
    if (race.GetRoundState() != RoundState::Active) {
        return;
    }
    game::RaceModeState& state = race.Record();
    // The old score has to be put aside before it is raised. From 120, a turn of 30 with a bonus
    // of 10 leaves 120 as the previous score and 160 as the new one, and the bots answer 30.
    state.set_prev_score(state.score());
    state.set_score(state.score() + playerTurnScore + zorbickScore);
    race.CalculateBotScores(playerTurnScore);
}

Task<> RaceModeManager::LetTimePass() {
    return MoveBots(/*endOnly=*/false);
}

Task<> RaceModeManager::SettleDecidedRace() {
    return MoveBots(/*endOnly=*/true);
}

Task<> RaceModeManager::MoveBots(bool endOnly) {
    // Without a race under way or decided, no bot has anywhere to go.
    const game::Player& record = GameState::Player->Record();
    // Ends without a command, and so without a save, when there is nothing to move or commands
    // can't be queued now.
    if (!record.has_race_mode_state() || !record.race_mode_state().has_started_at() || !CanEnqueue()) {
        co_return;
    }
    co_await EnqueueAndSave(RaceModeTimePassedCommand::Create({.EndOnly = endOnly}));
}

void RaceModeManager::SettleWhenDecided() {
    game::Player& record = GameState::Player->Record();
    // Readings can come again while the settling command is still under way; the flag keeps them
    // from sending a second one.
    if (_isSettling || !record.has_race_mode_state() || !CanEnqueue()) {
        return;
    }
    game::RaceModeState& stored = *record.mutable_race_mode_state();
    // Asks RulesFor directly, since Race would lead back into this method. A record that may not
    // stay is left alone, as GetState won't use it anyway.
    if (!RulesFor(stored, *GameState::Player, GameTime::Now()).AwaitsEndScores() || !CanUseExistingState(&stored)) {
        return;
    }
    WrapErrors(SettleOnce());
}

Task<> RaceModeManager::SettleOnce() {
    // The guard lives in the coroutine, so the flag stays up across the await and drops at its
    // end, also when the command throws.
    const ScopeGuard settling = HoldFlag(_isSettling);
    co_await SettleDecidedRace();
}

// Asking has an effect: for a decided race the answer is true once and is used up by it, so call
// this when the popup will really be shown. A race that ran out of time gets none.
bool RaceModeManager::ShouldShowStatePopup() {
    RaceModeRules race = Race();
    const RoundState round = race.GetRoundState();
    if ((round == RoundState::OverLost || round == RoundState::OverWon) && !race.Record().shown_finished_popup()) {
        // Marked in the save as it shows: a copy of the player that runs the same commands marks it too, and a crash
        // a moment later does not bring the decided race's header back.
        WrapErrors(EnqueueAndSave(RaceModeFinishedPopupShownCommand::Create()));
        return true;
    }
    return IsRoundActive();
}

bool RaceModeManager::ShouldShowStartDialog() {
    const RoundState round = Race().GetRoundState();
    return round == RoundState::NotStarted || round == RoundState::TimesUp || round == RoundState::OverLost;
}

Task<> RaceModeManager::OpenDialog(bool autoOpen) {
    RaceModePresenter* const presenter = ServiceLocator::RaceModePresenter.Get();
    if (!presenter) {
        co_return;
    }
    // Kept from before any dialog opens, since the dialogs can change the round through a join or
    // a claim.
    const RoundState round = Race().GetRoundState();
    bool starting = false;
    if (ShouldShowStartDialog()) {
        // Declining to join ends the whole flow, and this is also how the chain of calls below
        // comes to a stop.
        if (!co_await presenter->ShowStartDialog(autoOpen)) {
            co_return;
        }
        starting = true;
    }
    const bool openForClaim = round == RoundState::OverWon;
    co_await presenter->ShowRaceDialog(starting);
    // After a claim the next tier's start dialog follows. A won race whose dialog was closed unclaimed keeps its
    // prize for the player's next visit, and is not pressed on them again at once.
    if (openForClaim && Race().GetRoundState() != RoundState::OverWon) {
        // The next start dialog follows from the player's own claim, so it is not marked as opened
        // automatically.
        co_await OpenDialog(false);
    }
}

} // namespace glimmer
