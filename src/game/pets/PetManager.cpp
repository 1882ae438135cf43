#include "game/pets/PetManager.h"

#include "base/AssetManager.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/pets/PetCommands.h"
#include "content/KnownETs.h"
#include "game/pets/PetBehaviour.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {

bool PetManager::IsUnlocked() const {
    return Feature::IsUnlocked(KnownETs::FeaturePet);
}

bool PetManager::IsActive() const {
    return IsUnlocked() && GetState().status() != PetStatus::Uninitialized;
}

bool PetManager::IsPetHungry() const {
    return IsUnlocked() && GetPetStatus() == PetStatus::Hungry;
}

game::PetState PetManager::GetState(Player* player) {
    if (player) {
        return MutablePetState(*player);
    }
    return PetStateOf(*GameState::Player);
}

std::string PetManager::GetPetStatus() const {
    return DerivedPetStatus(GetState(), GetConfig(), GameTime::Now());
}

const game::PetSystemComponent& PetManager::GetConfig() const {
    return PetConfig(*GameState::Player);
}

const game::PetBondTuning& PetManager::GetBondTuning() const {
    return BondTuningFor(GetConfig(), GetState().bond_level());
}

int PetManager::GetTimeToHatch() const {
    return SecondsToHatch(*GameState::Player, GameTime::Now());
}

const game::PetComponent& PetManager::GetPet() const {
    const game::EntityTemplate& kind = GameState::Player->RequireEntityTemplate(GetState().pet_etid());
    if (!kind.components().has_pet()) {
        throw std::invalid_argument(fmt::format("The pet kind {} has no pet", kind.entity_template_id()));
    }
    return kind.components().pet();
}

int PetManager::GetScoreAmountRequired() const {
    return GetState().score_amount_required();
}

Task<> PetManager::Init() {
    if (IsUnlocked() && GetPetStatus() == PetStatus::Uninitialized) {
        co_await Reset();
    }
}

Task<> PetManager::DefaultSetups() {
    if (GetScoreAmountRequired() < 1) {
        co_await Enqueue(PetSetScoreAmountRequiredCommand::Create({.BaseScore = GetConfig().score_amount()}));
    }
}

Task<> PetManager::Reset() {
    // Saved at once: a pet let go is reported as it goes, and a crash a moment later would bring it back to leave and
    // be reported again.
    co_await EnqueueAndSave(PetResetCommand::Create());
}

// The hatching and the gift are kept before they are reported: a crash a moment later neither has them happen, pay
// and be reported again nor loses them.
Task<> PetManager::Hatch() {
    co_await EnqueueAndSave(PetHatchCommand::Create());
    LogHatch();
}

Task<int> PetManager::Scored(int amount) {
    const game::PlayerCommandResult result = co_await Enqueue(PetScoredCommand::Create({.Score = amount}));
    const int foodGiven = result.pet_scored_result().food_given();
    if (foodGiven >= 1) {
        LogWinApple();
        // The score per unit is looked at again after each score that wins food.
        co_await Enqueue(PetSetScoreAmountRequiredCommand::Create({.BaseScore = GetConfig().score_amount()}));
    }
    co_return foodGiven;
}

Task<> PetManager::Feed(bool savePet, bool saveWithRv) {
    const game::PetState before = GetState();
    const bool isRv = savePet && saveWithRv;
    game::PlayerCommand feed = PetFeedCommand::Create({.IsRv = isRv});
    // Kept before it is reported, as the hatching is: a crash a moment later neither has the pet wait to be fed or kept
    // again, and reported a second time, nor gives back the gems that kept it.
    co_await (isRv ? SpawnRewardedVideo::Pay(std::move(feed)) : EnqueueAndSave(std::move(feed)));
    if (savePet) {
        LogLeaving(before.bond_level(), true, saveWithRv);
    } else {
        LogFeed(before.bond_level(), before.food_amount());
    }
}

Task<std::vector<game::Grant>> PetManager::CollectReward() {
    const game::PlayerCommandResult result = co_await EnqueueAndSave(PetCollectRewardCommand::Create());
    LogCollectReward();
    const auto& grants = result.generic_grants_command_result().grants();
    co_return std::vector<game::Grant>(grants.begin(), grants.end());
}

Ref<PetBehaviour> PetManager::InstantiatePet(GameObject& parent) const {
    const Ref<GameObject> figure = ServiceLocator::AssetManager->CreateAsset(GetPet().pet_asset(), parent);
    const Ref<PetBehaviour> pet = figure ? figure->GetComponent<PetBehaviour>() : Ref<PetBehaviour>();
    if (!pet) {
        throw std::runtime_error(fmt::format("No pet figure at {}", GetPet().pet_asset().path()));
    }
    figure->CenterInParent();
    figure->SetAnchoredPosition({0, 0});
    if (const Vector2 size = figure->Size(); size.X > 0 && size.Y > 0) {
        figure->SetScale(std::min(parent.Size().X / size.X, parent.Size().Y / size.Y));
    }
    return pet;
}

void PetManager::LogViewEgg() {
    Stats::Count(StatsAction::pet_view_egg);
}

void PetManager::LogHatch() {
    Stats::Count(StatsAction::pet_hatch);
}

void PetManager::LogName(bool tutorial) {
    Stats::Count(StatsAction::pet_name, StatsProp::context, tutorial ? "tutorial" : "edit");
}

void PetManager::LogTutorialStart() {
    Stats::Count(StatsAction::pet_tutorial_start);
}

void PetManager::LogTutorialEnd() {
    Stats::Count(StatsAction::pet_tutorial_end);
}

void PetManager::LogTutorialStep(std::string_view step) {
    Stats::Count(StatsAction::pet_tutorial_step, StatsProp::step, step);
}

void PetManager::LogWinApple() {
    Stats::Count(StatsAction::pet_win_apple);
}

void PetManager::LogFeed(int bondLevel, int numApples) {
    Stats::Count(StatsAction::pet_feed, {{StatsProp::bond_level, bondLevel}, {StatsProp::quantity_apples, numApples}});
}

void PetManager::LogCollectReward() {
    Stats::Count(StatsAction::pet_collect_reward);
}

void PetManager::LogLeaving(int bondLevel, bool didFeed, bool didRv) {
    Stats::Count(StatsAction::pet_leaving, {{StatsProp::bond_level, bondLevel},
                                            {StatsProp::result, didFeed ? "feed" : "left"},
                                            {StatsProp::type, didFeed ? (didRv ? "rv" : "gems") : ""}});
}

} // namespace glimmer
