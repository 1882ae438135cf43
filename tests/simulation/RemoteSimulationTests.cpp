/*
 * Checks the simulation that runs commands on the device at once and also posts them in batches to
 * a server, whose answers supply the player and the callers' results. SetUp points the services at
 * a loopback server and performs the handshake, and Accept records each batch it answers in
 * _batches. Index 0 is therefore the handshake, and a test's own commands start at index 1.
 */
#include "simulation/RemoteSimulationManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/AdCommands.h"
#include "commands/account/FlagCommands.h"
#include "common/DeploymentSettings.h"
#include "common/ProtoJson.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Flows.h"
#include "events/ModelEventBus.h"
#include "simulation/ScriptedCommands.h"
#include "support/LoopbackServer.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using test::Await;
using testing::ElementsAre;

class RemoteSimulationTest : public test::CommandTest {
protected:
    static constexpr int ServerLoginCount = 7;

    void SetUp() override {
        // The address and the request manager have to be set before Init below, which already
        // posts the handshake.
        DeploymentSettings settings = DeploymentSettings::Current();
        settings.ServicesUrl = _server.Url();
        DeploymentSettings::SetCurrent(settings);
        ServiceLocator::Requests.Emplace();
        _server.Handle([this](const auto& request) { return Accept(request.Body); });

        const auto tokens = [] { return RemoteSimulationManager::SessionTokens{"game-token", "user-token"}; };
        // The service locator owns the manager; _remote only points to it.
        _remote = &ServiceLocator::SimulationManager.Emplace<RemoteSimulationManager>(tokens, _commands.Table);
        // The player exists only after this answer, and the tests' use of Player() and Record()
        // depends on it.
        GameState::Player = Await(_remote->Init(0, "", nullptr)).PlayerState;
    }

    /// Accepts every command, and says of each that it gained a level.
    test::LoopbackServer::Reply Accept(const std::string& body) {
        game::PlayerCommandBatchResult answer;
        answer.set_all_successful(true);
        // The batch is stored first, and the loop then reads the stored copy. The answer gets one
        // result per command, in the same order and with the command's own header.
        for (const auto& command : _batches.emplace_back(ParseProtoBytes<game::PlayerCommandBatch>(body)).commands()) {
            CommandResult& result = *answer.add_results() = Ok();
            *result.mutable_for_command() = command.header();
            result.add_model_events()->mutable_level_up();
            // Without this part the handshake is still answered as successful, only with no player
            // in it.
            if (command.has_initial_handshake() && _knowsPlayer) {
                result.mutable_initial_handshake_result()->mutable_player_state()->set_login_count(ServerLoginCount);
            }
        }
        return {.Body = answer.SerializeAsString()};
    }

    test::LoopbackServer _server;
    test::ScriptedCommands _commands;
    std::vector<game::PlayerCommandBatch> _batches;
    bool _knowsPlayer = true;
    RemoteSimulationManager* _remote = nullptr;
};

TEST_F(RemoteSimulationTest, ThePlayerComesWithTheAnswerToTheHandshake) {
    EXPECT_EQ(Record().login_count(), ServerLoginCount);
    EXPECT_EQ(_server.Requests().at(0).Path(), "/Command");
    EXPECT_EQ(_batches.at(0).header().session_token(), "game-token");
    EXPECT_EQ(_batches.at(0).header().account_session_token(), "user-token");
    // The handshake is sent off and not processed on the device, so its log line is absent.
    EXPECT_FALSE(Logged("Processing initial handshake"));

    _knowsPlayer = false;
    // The answer claims success, but Init must still fail when it brings no player.
    EXPECT_FALSE(Await(_remote->Init(0, "", nullptr)).Successful);
    EXPECT_TRUE(TookError("Failed to initialize account properly"));
}

TEST_F(RemoteSimulationTest, ACommandActsAtOnceAndItsCallerGetsTheServersResult) {
    Object owner;
    std::vector<std::string> heard;
    // The server's answer holds only a level-up, so a "processed" event can come only from the
    // device's own run, and a level-up only from the server.
    Player().Events().Subscribe<game::CommandProcessedModelEvent>(&owner, [&] { heard.push_back("device"); });
    Player().Events().Subscribe<game::LevelUpModelEvent>(&owner, [&] { heard.push_back("server"); });

    const auto task = Enqueue(SetFlagCommand::Create({.FlagName = "seen", .FlagValue = 1}));
    // The device has already applied the flag while the task still waits for the server.
    EXPECT_EQ(Player().GetFlag("seen"), 1);
    EXPECT_FALSE(task.IsCompleted());

    EXPECT_TRUE(Await(task).model_events(0).has_level_up());
    EXPECT_THAT(heard, ElementsAre("device", "server"));
}

TEST_F(RemoteSimulationTest, WhatIsEnqueuedDuringABatchFormsTheNextOne) {
    Task<CommandResult> fromInside;
    // Goes out alone as batch 1. The command it enqueues inside and the flag command below both
    // arrive while that batch is under way, so they share batch 2.
    WrapErrors(Enqueue(_commands.Doing([&](CommandContext&) { fromInside = Enqueue(DummyCommand::Create()); })));

    Await(Enqueue(SetFlagCommand::Create({.FlagName = "seen", .FlagValue = 1})));

    EXPECT_TRUE(fromInside.IsCompleted());
    EXPECT_EQ(_batches.at(2).commands_size(), 2);
}

TEST_F(RemoteSimulationTest, ABatchIsPostedFourTimesBeforeThePanic) {
    // Queued replies are used up before the handler is asked, so three posts fail and the fourth
    // reaches Accept.
    for (const char* body : {"", "\xFF\xFF", ""}) {
        _server.Enqueue({.Body = body});
    }
    const double start = Clock::Realtime();
    EXPECT_TRUE(Await(Enqueue(DummyCommand::Create())).successful());
    // Three failures with a wait of 250ms after each make 0.75 seconds; the tolerance leaves room
    // for the requests themselves.
    EXPECT_NEAR(Clock::Realtime() - start, 0.75, 0.15);
    EXPECT_TRUE(TookError("Failed to parse batch response from server"));

    const std::size_t postsBefore = _server.Requests().size();
    // From here on every reply is empty, so no attempt can succeed.
    _server.Handle([](const auto&) { return test::LoopbackServer::Reply(); });
    const auto lost = Enqueue(DummyCommand::Create());
    EXPECT_TRUE(test::RunUntil([this] { return _remote->IsPanicked(); }));
    // The first post and three repeats, then the panic.
    EXPECT_EQ(_server.Requests().size() - postsBefore, 4U);
    // The caller of a lost command gets no result, not even a failed one, while a command enqueued
    // after the panic ends its flow.
    EXPECT_FALSE(lost.IsCompleted());
    EXPECT_THROW(Enqueue(DummyCommand::Create()).ThrowIfFailed(), FlowEndedError);
    EXPECT_TRUE(TookError("trying again in 250ms") && TookError("Batch failed after multiple attempts, giving up"));
}

// What an ad earned reaches the backend, which holds the player, with its amount: a change of the device's copy alone
// would be lost with it.
TEST_F(RemoteSimulationTest, AnAdsRevenueReachesTheServerInItsCommand) {
    TrackAdsRevenueCommand::Record({.Revenue = 0.3, .Currency = "USD"});

    EXPECT_DOUBLE_EQ(Record().lifetime_ads_rev_dollars(), 0.3);
    // Record hands back no task to await, so the test runs until a batch follows the handshake.
    ASSERT_TRUE(test::RunUntil([this] { return _batches.size() > 1; }));
    ASSERT_EQ(_batches.back().commands_size(), 1);
    const game::PlayerCommand& sent = _batches.back().commands(0);
    ASSERT_TRUE(sent.has_track_ads_revenue()) << sent.ShortDebugString();
    EXPECT_DOUBLE_EQ(sent.track_ads_revenue().revenue(), 0.3);
}

TEST_F(RemoteSimulationTest, PersistenceCannotBeSuspended) {
    EXPECT_THROW(_remote->SetPersistenceEnabled(false), std::logic_error);
    // Persistence reads as off although the call that asked for just that was refused with an
    // exception.
    EXPECT_FALSE(_remote->PersistenceEnabled());
}

} // namespace
} // namespace glimmer
