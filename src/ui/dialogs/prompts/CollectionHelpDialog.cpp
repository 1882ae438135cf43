/*
 * Fills a help dialog from two sources: localized tile level names, and the tuned list of
 * collection level increases. Showing it also records that it was seen and raises a view event.
 */
#include "ui/dialogs/prompts/CollectionHelpDialog.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/CollectionLevelManager.h"
#include "common/Culture.h"
#include "events/ViewEventBus.h"
#include "ui/dialogs/SeenFlag.h"

namespace glimmer {
namespace {

constexpr int FirstUpgradedLevel = 2;

} // namespace

GLIMMER_SCRIPT(CollectionHelpDialog);

Task<> CollectionHelpDialog::Display(bool isSystemDialog) {
    return Open({"UI/Dialogs/CollectionHelpDialog", isSystemDialog});
}

bool CollectionHelpDialog::HasSeen() {
    return SeenFlag::IsSet(kSeenFlag);
}

void CollectionHelpDialog::Show() {
    // Set on showing, not on closing, so HasSeen is true from the moment the dialog appears.
    SeenFlag::Set(kSeenFlag);
    ServiceLocator::ViewEvents->Raise(game::CollectionHelpShownViewEvent());

    for (int row = 0; row < LevelNames.Count(); ++row) {
        // Rows count from 0 and levels from 2, so row 0 uses "tile_level_2" and row 1
        // "tile_level_3".
        const std::string name = Loc::alize(fmt::format("tile_level_{}", row + FirstUpgradedLevel));
        LevelNames[row]->SetText(Loc::alize("collectionhelpdialog_upgradeto", {{"name", name}}));
    }
    // The list's first entry is for unlocking the tile, not for an upgrade.
    const auto& increases =
        ServiceLocator::CollectionLevelManager->CollectionLevelTuning().collection_level_increases();
    // With 4 labels and 6 entries, min(4, 5) fills four labels from entries 1 to 4.
    for (int row = 0; row < std::min(BuyUpgradeAmounts.Count(), increases.size() - 1); ++row) {
        BuyUpgradeAmounts[row]->SetText("+" + FormatGrouped(increases[row + 1]));
    }
}

} // namespace glimmer
