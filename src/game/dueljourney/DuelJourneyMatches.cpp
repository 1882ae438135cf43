/*
 * Carries a journey's match from its preparation to its booked result, prices a revive and pays
 * out the finished run. Changes to the player go through commands that are enqueued and awaited,
 * and the code reads the player's record again afterwards to see their effect. Journey matches
 * share one fixed match id, so the event id stored in the match is what tells one journey's match
 * from another's. BeginDuelsJourneyMatch has to come before FinishMatchCommand for a result to be
 * booked to the journey it was played in.
 */
#include "base/GameState.h"
#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "commands/match/LocalMatchCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/ZorbickGameManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/rules/TurnRules.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DuelJourneyManager"};

constexpr int QuickGameWordSlots = 4;
constexpr int QuickGameHighScore = 99;
constexpr int QuickGameLowScore = 1;

/// A developer's quick game: every slot of the board is played at once, 99 points to the side that is to win and 1 to
/// the other, and the finished state is stored with the match.
Task<> PlayQuickGame(bool winning, bool losing) {
    const game::LocalMatch* match =
        FindOrNull(GameState::Player->Record().local_matches(), std::string(DuelJourneyManager::DuelJourneyMatchId));
    if (!match) {
        co_return;
    }
    // A working copy: the turns below change it, and the stored match changes through the submit
    // command at the end.
    game::MatchGameState state = match->game_state();
    // A board with fewer slots than the limit is played with what it has, so the index stays in
    // range.
    const int slots = std::min(QuickGameWordSlots, state.board_state().word_slots_size());
    for (int slot = 0; slot < slots; ++slot) {
        // A filler word as long as the slot: five letter slots give "AAAAA".
        const std::string word(state.board_state().word_slots(slot).letter_slots_size(), 'A');
        const auto play = [&](int score, bool isBot) {
            const PlayedWord played{.WordSlotIndex = slot, .TurnScore = score, .Word = word};
            isBot ? SubmitBotTurn(state, played) : RecordPlayerTurn(state, played);
        };
        // The second argument says whether the bot plays the turn. For a win, losing is false and
        // winning is true, so the player gets 99 and the bot 1; for a loss it is the reverse. The
        // two flags must differ, or both turns of a slot go to the same side.
        play(QuickGameHighScore, losing);
        play(QuickGameLowScore, winning);
    }
    co_await Enqueue(MatchLocalSubmitTurnCommand::Create(
        {.MatchId = DuelJourneyManager::DuelJourneyMatchId, .GameState = state, .IsComplete = true}));
}

} // namespace

Task<bool> DuelJourneyManager::BeginDuelsJourneyMatch(int levelIndex, bool winningDevGame, bool losingDevGame) {
    const int64_t eventId = GetEventInstanceId();
    const std::string matchId = DuelJourneyMatchId;
    const game::Player& record = GameState::Player->Record();
    const game::LocalMatch* running = FindOrNull(record.local_matches(), matchId);
    // An unresolved match of the same event is resumed as it stands, whatever level or quick game
    // was asked for. A resolved match, or one begun in another event, does not count, and a new
    // match is created under the same id.
    if (!Contains(record.resolved_matches(), matchId) && running && running->event_id() == eventId) {
        co_return true;
    }
    if (levelIndex == -1) {
        // Progress doubles as the index of the next level: after 3 passed levels it is 3, the
        // fourth entry of the ladder.
        levelIndex = GetState().progress();
    }
    const std::vector<Level>& levels = GetLevels();
    // Also turns away a completed run, whose progress equals the size of the ladder and so points
    // past its last level.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        Log.Error("The journey {} has no level {}", eventId, levelIndex);
        co_return false;
    }
    const Level level = levels[levelIndex];
    game::MatchGameState state = ServiceLocator::ZorbickGameManager->CreateMatchGameState(matchId, PreferredLocale());
    co_await Enqueue(CreateLocalMatchCommand::Create({.UniqueId = matchId,
                                                      .Type = game::LocalMatchType::DuelJourney,
                                                      .GameState = std::move(state),
                                                      .OpponentName = level.opponentName,
                                                      .OpponentIcon = level.opponentIcon,
                                                      .EventId = eventId,
                                                      .BotDifficultyEtid = level.botDifficultyEtid}));
    if (winningDevGame || losingDevGame) {
        // Has to follow the creation, because it looks the match up in the player's record and
        // does nothing without it.
        co_await PlayQuickGame(winningDevGame, losingDevGame);
    }
    // The record is read anew after the waits. If the match is not there, the journey is neither
    // begun nor reported as played.
    if (!GameState::Player->Record().local_matches().contains(matchId)) {
        co_return false;
    }
    co_await Enqueue(BeginDuelJourneyMatchCommand::Create());
    // Reports count levels from 1, while the index counts from 0.
    LogDuelJourneyPlay(levelIndex + 1);
    co_return true;
}

game::PlayerCommand DuelJourneyManager::FinishMatchCommand(bool playerWon, bool draw) const {
    const EventInstancePtr shown = GetEventInstance();
    const int64_t shownId = shown ? shown->UniqueId : 0;
    // A match counts for the journey it was begun in, which may have ended while it was played and given its place to
    // the next one.
    const game::LocalMatch* match =
        FindOrNull(GameState::Player->Record().local_matches(), std::string(DuelJourneyMatchId));
    // A match begun in event 7 is booked to 7 even if event 8 is on show by now. Without a match,
    // or with an event id of 0 in it, the event on show is used.
    const int64_t eventId = match && match->event_id() != 0 ? match->event_id() : shownId;
    std::optional<DuelJourneyMatchFinishedCommand::Journey> onShow;
    // The boss and the level count are those of the event on show, so they are attached only if
    // the match belongs to it. In the example of events 7 and 8 they stay empty.
    if (shown && eventId == shownId) {
        onShow = {.BossId = GetBossCharacter().id(), .LevelCount = NumLevels()};
    }
    return DuelJourneyMatchFinishedCommand::Create(
        {.EventId = eventId, .PlayerWon = playerWon, .Draw = draw, .OnShow = std::move(onShow)});
}

Task<> DuelJourneyManager::HandleMatchComplete(bool playerWon, bool draw) {
    co_await Enqueue(FinishMatchCommand(playerWon, draw));
}

int DuelJourneyManager::GetReviveCost() const {
    // The level still to be beaten counts too: at progress 7 of 10, 3 levels are left.
    const int levelsLeft = NumLevels() - GetState().progress();
    const EventInstancePtr event = GetEventInstance();
    if (event && event->Configuration.Scope.Journey) {
        for (const DuelJourneyConfiguration::ReviveCost& cost :
             event->Configuration.Scope.Journey->djConfig.reviveCosts) {
            // The first matching range wins, so the order of the list matters where ranges
            // overlap. A maxLevelLeft of 0 means no upper limit: with 3 levels left, a range of 1
            // to 3 matches, and one of 4 to 0 does not.
            if (levelsLeft >= cost.minLevelLeft && (cost.maxLevelLeft == 0 || levelsLeft <= cost.maxLevelLeft)) {
                return cost.coinCost;
            }
        }
    }
    // Reached when there is no journey configuration or when no range covers the levels left.
    return DefaultReviveCost;
}

Task<std::optional<std::vector<game::Grant>>> DuelJourneyManager::ClaimRewards(bool force) {
    // Forcing skips this check alone; the result of the claim command is still tested below.
    if (!force && !CanClaimRewards()) {
        co_return std::nullopt;
    }
    const EventInstancePtr event = GetEventInstance();
    std::vector<game::Grant> rewards;
    if (event && !event->Configuration.Rewards.PrizeTiers.empty()) {
        // Only the first prize tier is paid. Without tiers the command is sent with an empty list.
        rewards = event->Configuration.Rewards.PrizeTiers.front().Rewards;
    }
    if (GameState::Player->GetExperimentVariant(MatchEndPromptExperiment, 0) == 1) {
        game::Grant coins;
        coins.set_grant_type(game::ResourceGrant);
        coins.set_grant_subject_id(KnownETs::Coins);
        coins.set_grant_amount(50);
        // Variant 1 replaces the event's rewards with a single grant of 50 coins and does not add
        // to them.
        rewards = {coins};
    }
    // Saved at once: the chest shows what it paid, and a crash before the next save would take it back.
    const game::PlayerCommandResult result = co_await EnqueueAndSave(
        ClaimDuelJourneyRewardsCommand::Create({.EventId = event ? event->UniqueId : 0, .Rewards = rewards}));
    if (!result.successful()) {
        co_return std::nullopt;
    }
    // The chest shows the grants that the command reports, not the list that was asked for.
    std::vector<game::Grant> granted(result.claim_duel_journey_rewards_result().grants().begin(),
                                     result.claim_duel_journey_rewards_result().grants().end());
    // The presenter is asked anew after each wait: a restart replaces it.
    if (DuelJourneyPresenter* presenter = ServiceLocator::DuelJourneyPresenter.Get()) {
        co_await presenter->ShowRewardChest("gold", granted);
    }
    const std::string bossId = GetBossCharacter().id();
    // The scene belongs to the first win over a boss: a count of 1 shows it, while 0 for a missing
    // entry or 2 and more skips it. The count is read after the claim has run.
    if (ValueOr(GameState::Player->Record().duel_journey_boss_counts(), bossId, 0) == 1) {
        DuelJourneyPresenter* presenter = ServiceLocator::DuelJourneyPresenter.Get();
        if (presenter && co_await presenter->ShowBossDefeated()) {
            if (DuelJourneyPresenter* again = ServiceLocator::DuelJourneyPresenter.Get()) {
                co_await again->ShowMyBossStats();
            }
        }
    }
    // Returned without a presenter too, so a value here means that the claim succeeded, not that
    // anything was shown.
    co_return granted;
}

} // namespace glimmer
