/*
 * Builds a player on the real content and installs it as the global active one. The constructor
 * and the reload both end in the same activation, so a reloaded player is prepared like a new one.
 * The other helpers act on whichever player is active at the time of the call.
 */
#include "support/game/PlayerTest.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/economy/LevelManager.h"
#include "common/ProtoJson.h"
#include "player/experiments/ExperimentManager.h"
#include "support/game/TestContent.h"

namespace glimmer::test {
namespace {

constexpr std::uint32_t FixedSeed = 20'240'301;

} // namespace

PlayerTest::PlayerTest() {
    // Must precede the activation, which hands these templates to the player.
    ServiceLocator::GlobalEntityTemplateManager = TestContent::Real();
    auto player = glimmer::Player::Create(Now(), PlayerId);
    player->Record().set_global_rng_seed(FixedSeed);
    Activate(std::move(player));
}

Player& PlayerTest::Player() {
    return *GameState::Player;
}

void PlayerTest::UseContent(const std::vector<std::string>& templates) {
    TestContent::Apply(Player().Templates(), templates);
}

int PlayerTest::Etid(std::string_view name) {
    return Template(name).entity_template_id();
}

const game::EntityTemplate& PlayerTest::Template(std::string_view name) {
    return Player().RequireEntityTemplate(Player().Templates().GetEntityTemplateId(name));
}

void PlayerTest::GivePlayer(std::string_view json) {
    // A protobuf merge: fields absent from the JSON keep their values, and repeated fields are
    // appended to, not replaced.
    Record().MergeFrom(ParseProtoJson<game::Player>(json));
}

void PlayerTest::SetVariant(const std::string& experiment, int variant) {
    Player().Experiments()->SetVariants({{experiment, std::to_string(variant)}});
}

void PlayerTest::ReloadPlayer() {
    // Only what the record holds survives the trip through JSON. References taken from the earlier
    // player no longer lead to the active one.
    auto player = std::make_shared<glimmer::Player>(ParseProtoJson<game::Player>(ToProtoJson(Record())));
    Activate(std::move(player));
}

void PlayerTest::Activate(std::shared_ptr<glimmer::Player> player) {
    player->Init(ServiceLocator::GlobalEntityTemplateManager.Shared(), Now());
    player->SetCommandTime(Now());
    player->InitializeExperiments({});
    GameState::Player = std::move(player);
    ServiceLocator::LevelManager.Emplace();
}

} // namespace glimmer::test
