/*
 * Registers the tiles tab and the new-tiles dialog with the lobby. The lobby calls the stored
 * lambdas later, so they look up the current player when they run and capture nothing. The tab's
 * badge rests on flags in the player's cosmetics state, which the update may first raise by a
 * command.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/TileCommands.h"
#include "content/KnownETs.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/collection/NewTilesDialog.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/TabBadges.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/widgets/tabs/TabButton.h"

namespace glimmer {

void OfferChestTiles();

namespace {

bool HasBadgedTiles(const Player& player) {
    const auto& badges = player.Record().cosmetics_state().badges_active();
    // An entry may be present with the value false, so a map that is not empty does not yet mean a
    // badge.
    return std::ranges::any_of(badges, [](const auto& badge) { return badge.second; });
}

// Variants above 0, in which tiles come in parts, do without this badge.
bool UsesTilesBadge(const Player& player) {
    return player.Record().has_cosmetics_state() && player.GetExperimentVariant(ExperimentNames::CosmeticMetaV2) == 0;
}

/// Raises the badge again a day after it was cleared, if I can afford a tile; then shows it while a tile is badged.
Task<> UpdateTilesBadge(Ref<TabButton> button) {
    const Player& player = *GameState::Player;
    const DateTime now = GameTime::Now();
    if (UsesTilesBadge(player) && TabBadges::IsOlderThanADay(player, "clear_tiles_badge", now)) {
        // The result is the id of a currency, not an amount; below 1 means that no tile can be
        // afforded.
        if (const int currency = ServiceLocator::CollectionLevelManager->CanAffordAnyTile(player, now); currency >= 1) {
            co_await Enqueue(SetTilesBadgeCommand::Create({.TileCurrEtid = currency}));
        }
    }
    // Fetched again because the wait above may have changed the player's state, and the badge must
    // show what the command has just set.
    const Player& after = *GameState::Player;
    button->BadgeContainer->SetActive(UsesTilesBadge(after) && HasBadgedTiles(after));
}

} // namespace

void InstallTileCollectionViews(Installation& /*install*/) {
    OfferChestTiles();
    LobbyTabs.Offer("Cosmetics",
                    {.Name = "cosmetics",
                     .Emoji = "🎨",
                     .Key = "General/tab_tiles",
                     .Page = "UI/Collection/TilesTab",
                     .Feature = KnownETs::FeatureCosmetics,
                     .UpdateBadge = [](TabButton& button) { return UpdateTilesBadge(&button); },
                     .TryStartLesson =
                         [] {
                             // The badge is tested first, so no script is looked for or started
                             // without one.
                             return HasBadgedTiles(*GameState::Player) &&
                                    Tutorial::LookForAndStartScripts(game::LobbyScreenContextCosmeticsBadged);
                         }});
    // Both conditions are asked again when the dialog might be due, so it stops being offered once
    // its flag is set.
    HomeAutoDialogs.Offer(
        "NewTiles",
        HomeAutoDialog::WhenDue(
            [] { return Feature::IsUnlocked(KnownETs::FeatureNewTilesDialog) && NewTilesDialog::ShouldDisplay(); },
            [] { WrapErrors(NewTilesDialog::Display()); }));
}

} // namespace glimmer
