/*
 * Answers what the collection's views ask about a tile style: whether it is owned, worn or
 * affordable, and what its next level costs. The answers are read from the current player's record
 * on each call and nothing is cached, so they hold until the next command. Equipping goes the
 * other way: it saves a command and then notifies the profile and the tiles on screen.
 */
#include "ui/collection/TileDisplay.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "common/Containers.h"
#include "content/EntityTemplate.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/GameProfileManager.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/game/board/GameLetter.h"

namespace glimmer {
namespace {

constexpr auto SampleLetter = "w";

const game::CosmeticsState& Cosmetics() {
    return GameState::Player->Record().cosmetics_state();
}

int SampleLetterPoints() {
    // Scored with the default board and letters in the first round, so the sample does not depend
    // on a game in progress.
    return GetPointsForLetter(nullptr, ServiceLocator::Preferences->Locale(), DefaultBoardComponent(),
                              DefaultLettersComponent(), SampleLetter, /*letterIndex=*/0, /*roundNumber=*/1, NoWordSlot,
                              /*forPlayer=*/true)
        .Points;
}

} // namespace

std::optional<TileUpgradeOffer> NextTileUpgrade(int tileEtid, const game::TileSetComponent& tileSet) {
    const game::TileStyleComponent& style = TileStyleOf(tileEtid);
    const auto& tuning = ServiceLocator::CollectionLevelManager->CollectionLevelTuning();
    // A style that is not owned gets level 0, which the test below turns away.
    const int level = OwnedTileLevel(*GameState::Player, tileEtid).value_or(0);
    // The last level is bounded by the tuning as well as by the style. Three upgrade steps allow
    // level 4, but if the tuning lists 3 increases the limit is 3, and a style at level 3 gets no
    // offer.
    const int lastLevel = std::min(tuning.collection_level_increases_size(), style.upgrade_levels_size() + 1);
    if (level < 1 || level >= lastLevel || style.is_default_tile() || style.is_exclusive_tile()) {
        return std::nullopt;
    }

    // Steps count from 0 and levels from 1, so a style at level 1 takes step 0 to reach level 2.
    const game::TileStyleUpgradeLevel& step = style.upgrade_levels(level - 1);
    TileUpgradeOffer offer{
        .UpgradeCurrencyCost = step.tile_upgrade_currency_cost(),
        .CollectionLevelIncrease = CollectionLevelIncrease(tuning, level + 1),
        .IsAffordable = CanAffordResource(KnownETs::ResourceTileUpgrade, step.tile_upgrade_currency_cost()),
    };
    // The set's currency is asked for just when its requirement is met, and then both prices must
    // be affordable.
    if (RequirementManager::CheckRequirements(step.tile_set_currency_requirement())) {
        offer.SetCurrencyCost = step.tile_set_currency_cost();
        offer.IsAffordable &= CanAffordResource(tileSet.tile_set_currency_etid(), step.tile_set_currency_cost());
    }
    return offer;
}

const game::TileStyleComponent& TileStyleOf(int tileEtid) {
    const game::EntityTemplate* const style =
        tileEtid > 0 ? GameState::Player->GetEntityTemplateById(tileEtid) : nullptr;
    // The shared default instance keeps the returned reference valid when there is no template.
    return style ? style->components().tile_style() : game::TileStyleComponent::default_instance();
}

bool CanAffordResource(int resourceEtid, int cost) {
    return GameState::Player->GetResourceValue(resourceEtid, GameTime::Now()) >= cost;
}

bool CanEquipTile(int tileEtid) {
    // Having a level at all is what counts as owning the style; its value does not matter.
    return tileEtid == NULL_ETID || OwnedTileLevel(*GameState::Player, tileEtid);
}

bool IsTileEquipped(int tileEtid) {
    const int equipped = Cosmetics().equipped_tile_etid();
    // The record may hold 0 or less when nothing is worn, which is matched to the plain tile's id.
    return tileEtid == (equipped > 0 ? equipped : NULL_ETID);
}

int CollectedTileParts(int tileEtid) {
    return ValueOr(Cosmetics().tile_parts_by_tile_etid(), tileEtid);
}

bool TilesComeInParts() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::CosmeticMetaV2) > 0;
}

void RenderSampleTile(GameLetter& tile, int tileEtid, std::optional<int> level) {
    const Player& player = *GameState::Player;
    tile.Render(player.Id(), SampleLetter, SampleLetterPoints(), /*skipTileStyle=*/true);
    // A style that is not owned is previewed at level 1 unless the caller names a level.
    tile.SpawnTile(tileEtid, level ? *level : OwnedTileLevel(player, tileEtid).value_or(1));
}

Task<> EquipTile(int tileEtid) {
    // Saved before the profile that the other players see is told: a crash a moment later neither takes the style off
    // again nor leaves them seeing one that the player does not wear.
    co_await EnqueueAndSave(EquipTileCommand::Create({.TileEtid = tileEtid}));
    // Reached after the save has completed; if that throws, nobody is told.
    TellOfEquippedTile(tileEtid);
}

void TellOfEquippedTile(int tileEtid) {
    // Not awaited, so the tiles on screen change without waiting for the profile update.
    WrapErrors(ServiceLocator::GameProfileManager->UpdateProfileMeta(/*force=*/true));
    GameLetter::OnTileEquipped.Raise(tileEtid);
}

} // namespace glimmer
