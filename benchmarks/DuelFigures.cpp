/*
 * Takes the 99th percentile of two searches: a bot's turn, over whole matches in four locales, and
 * the hints for a full rack. Both figures start a player with fixed seeds through `StartPlayer`
 * and then add the managers that they need. Set-up stays outside the timed parts.
 */
#include "Figure.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "commands/match/LocalMatchCommands.h"
#include "common/Random.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "game/DAWGManager.h"
#include "game/HintPowerupManager.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/BotTurnGenerator.h"
#include "game/bots/BotWordManager.h"
#include "game/rules/LetterGeneration.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "support/Sandbox.h"
#include "support/game/FakeCloudSave.h"
#include "support/game/TestSimulation.h"

namespace glimmer::bench {
namespace {

constexpr int DuelsPerLocale = 50;
constexpr int HintSearches = 500;
/// With the extra letter, which is the most that a rack holds.
constexpr size_t RackSize = 8;
/// Some of the player's scores are out of any word's reach, which makes the bot go through a whole list.
constexpr int HighestPlayerScore = 300;

// Takes the sample at 99% of the sorted list: of 500 samples the one at index 495, with four above
// it. An empty list makes `at` throw.
double Percentile99(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples.at(samples.size() * 99 / 100);
}

void StartPlayer() {
    Random::Shared() = Random(1);
    test::StartSimulation(1, std::make_shared<test::FakeCloudSave>());
    ServiceLocator::SimulationManager->SetPersistenceEnabled(false);
    ServiceLocator::GlobalExperimentManager.Emplace();
    GameState::Player->InitializeExperiments({});
    // Counts as many of these matches as there are tunings for them, so none is left to play.
    GameState::Player->Record().set_ftue_matches_played(GetFtueMatchesTunings().size());
}

void TimeBotTurns(const std::string& id, const std::string& locale, std::vector<double>& samples) {
    const ZorbickGameManager& game = *ServiceLocator::ZorbickGameManager;
    // `Result` is taken before `GetMatch`, because the match can be fetched only once the command
    // has made it.
    Enqueue(CreateLocalMatchCommand::Create({.UniqueId = id,
                                             .Type = game::LocalMatchType::HighScoreEvent,
                                             .GameState = game.CreateMatchGameState(id, locale),
                                             .OpponentName = "Bot",
                                             .EventId = 0,
                                             .BotDifficultyEtid = KnownETs::BotDifficultyDefault}))
        .Result();
    const MatchPtr match = game.GetMatch(id);
    // The turns are recorded in this local state, slot by slot. The player's turn comes before the
    // clock starts; a sample holds the bot's search and the submission of its turn.
    game::MatchGameState state = game.GetGameState(match).value();
    for (int slot = 0; slot < WordSlotCount(state); ++slot) {
        RecordPlayerTurn(state, {slot, Random::Shared().Next(HighestPlayerScore), "hop"});
        samples.push_back(Milliseconds([&] {
            const BotTurn turn = BotTurnGenerator::GenerateTurn(*match, state).Result();
            SubmitBotTurn(state, {turn.WordSlotIndex, turn.TurnScore, turn.Word}, turn.DebugText);
        }));
    }
}

GLIMMER_FIGURE(bot_turn_p99_ms) {
    const test::Sandbox sandbox;
    // Declared after the sandbox and so destroyed before it: the services are reset while the
    // sandbox still stands.
    const ScopeGuard reset(ServiceLocator::Reset);
    StartPlayer();
    ServiceLocator::ZorbickGameManager.Emplace();
    ServiceLocator::BotWordManager.Emplace();

    std::vector<double> samples;
    for (const char* locale : {"en-US", "fr", "de", "es"}) {
        // Called ahead of the locale's duels, so that its cost falls in no sample.
        ServiceLocator::BotWordManager->InitBotWordLanguage(locale);
        for (int duel = 0; duel < DuelsPerLocale; ++duel) {
            TimeBotTurns(fmt::format("{}-{}", locale, duel), locale, samples);
        }
    }
    // The samples of all locales are pooled, so the slowest turns set the figure whichever
    // language they come from.
    return Percentile99(std::move(samples));
}

GLIMMER_FIGURE(hint_search_p99_ms) {
    const test::Sandbox sandbox;
    const ScopeGuard reset(ServiceLocator::Reset);
    StartPlayer();
    ServiceLocator::DawgManager.Emplace().Init();
    HintPowerupManager& hints = ServiceLocator::HintPowerup.Emplace();
    // One slot of seven squares without modifiers, the same for every search, so that only the
    // rack varies.
    const std::vector<ZorbickWordSlotData> slots{{.Modifiers = std::vector(7, SlotModifier::None)}};

    std::vector<double> samples;
    for (int search = 0; search < HintSearches; ++search) {
        auto rack = SplitLetters(GenerateMatchGameLetters(GetLettersConfig(), DefaultMatchLocale));
        // Every search gets exactly eight letters, so the samples are alike in size.
        rack.resize(RackSize);
        samples.push_back(Milliseconds([&] { hints.GenerateHintWords(rack, slots); }));
    }
    return Percentile99(std::move(samples));
}

} // namespace
} // namespace glimmer::bench
