#include "Figure.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/ExperimentCommands.h"
#include "commands/account/FlagCommands.h"
#include "common/DeploymentSettings.h"
#include "common/Guid.h"
#include "common/ProtoJson.h"
#include "engine/core/ScopeGuard.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "support/Sandbox.h"
#include "support/game/FakeCloudSave.h"
#include "support/game/TestSimulation.h"

#include <benchmark/benchmark.h>

namespace glimmer::bench {
namespace {

constexpr int Runs = 41;
constexpr int CommandsPerRun = 500;
constexpr std::size_t SaveJsonBytes = 100'000;

/// Grows the parts of a save that grow in play: match ids, flags and counters, and small nested records.
game::Player MakeLongTimePlayer() {
    game::Player player;
    const auto now = ToTimestamp(DateTime::UtcNow());
    for (int i = 1; ToProtoJson(player).size() < SaveJsonBytes; ++i) {
        player.add_resolved_matches(NewGuid());
        (*player.mutable_flags())[fmt::format("UXScript_{}", i)] = 1;
        (*player.mutable_counters())[fmt::format("purchased_{}", i)] = i;
        (*player.mutable_player_stats()->mutable_opponent_wins())[i] = i;
        game::AdRevenueRecord& revenue = *(*player.mutable_ad_revenue_records())["itt"].add_records();
        revenue.set_observed_cpm(static_cast<float>(i) / 7);
        *revenue.mutable_recorded_on() = now;
        game::ForcedPresentationState& prompt = (*player.mutable_forced_presentations())[i];
        prompt.set_reject_streak(i);
        prompt.set_turns_counter(i);
    }
    return player;
}

GLIMMER_FIGURE(command_us) {
    const test::Sandbox sandbox;
    const ScopeGuard reset(ServiceLocator::Reset);
    test::StartSimulation(1, std::make_shared<test::FakeCloudSave>());
    ServiceLocator::SimulationManager->SetPersistenceEnabled(false);

    const double milliseconds = MedianMilliseconds(Runs, [] {
        for (int i = 0; i < CommandsPerRun; ++i) {
            if (!Enqueue(SetFlagCommand::Create({.FlagName = "benchmark", .FlagValue = i})).Result().successful()) {
                throw std::logic_error("The command failed.");
            }
        }
    });
    return milliseconds * 1000 / CommandsPerRun;
}

/// What an urgent command costs a long-time player, from its enqueueing until the device holds it: the command, the
/// payload and the written, flushed and renamed file. The cloud's copy is only started within it.
GLIMMER_FIGURE(urgent_command_saved_ms) {
    const test::Sandbox sandbox;
    const ScopeGuard reset(ServiceLocator::Reset);
    test::StartSimulation(1, std::make_shared<test::FakeCloudSave>());
    GameState::Player->Record().MergeFrom(MakeLongTimePlayer());

    int variant = 0;
    return MedianMilliseconds(Runs, [&] {
        const game::PlayerCommand urgent = SetExperimentOverridesCommand::Create({{"benchmark", ++variant}});
        if (!Enqueue(urgent).Result().successful()) {
            throw std::logic_error("The command failed.");
        }
    });
}

/// What a save that time brings costs the frame that takes it, for a long-time player: the copy of the record that the
/// writer's thread encodes and writes. The copy's release, which the writer's thread pays, is counted too.
GLIMMER_FIGURE(save_copy_ms) {
    const game::Player player = MakeLongTimePlayer();
    return MedianMilliseconds(Runs, [&] {
        game::Player snapshot(player);
        benchmark::DoNotOptimize(snapshot);
    });
}

GLIMMER_FIGURE(save_encode_ms) {
    const game::Player player = MakeLongTimePlayer();
    const SavePayload payload(DeploymentSettings::Current().PassPhrase);
    return MedianMilliseconds(Runs, [&] { benchmark::DoNotOptimize(payload.Encode(player)); });
}

} // namespace
} // namespace glimmer::bench
