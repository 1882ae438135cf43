#pragma once

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/CollectionLevelManager.h"
#include "common/Culture.h"
#include "engine/ui/TextLabel.h"
#include "events/ViewEventBus.h"
#include "ui/dialogs/SeenFlag.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Explains what each upgrade of a tile adds to the collection level.
class CollectionHelpDialog final : public Dialog<> {
public:
    static constexpr auto kSeenFlag = "collection_help_seen";

    static Task<> Display(bool isSystemDialog) { return Open({"UI/Dialogs/CollectionHelpDialog", isSystemDialog}); }
    static bool HasSeen() { return SeenFlag::IsSet(kSeenFlag); }

private:
    static constexpr int FirstUpgradedLevel = 2;

    void Show() override {
        SeenFlag::Set(kSeenFlag);
        ServiceLocator::ViewEvents->Raise(game::CollectionHelpShownViewEvent());

        for (int row = 0; row < LevelNames.Count(); ++row) {
            const std::string name = Loc::alize(fmt::format("tile_level_{}", row + FirstUpgradedLevel));
            LevelNames[row]->SetText(Loc::alize("collectionhelpdialog_upgradeto", {{"name", name}}));
        }
        // The list's first entry is for unlocking the tile, not for an upgrade.
        const auto& increases =
            ServiceLocator::CollectionLevelManager->CollectionLevelTuning().collection_level_increases();
        for (int row = 0; row < std::min(BuyUpgradeAmounts.Count(), increases.size() - 1); ++row) {
            BuyUpgradeAmounts[row]->SetText("+" + FormatGrouped(increases[row + 1]));
        }
    }

    // One of each for every tile level from 2 up.
    Elements<TextLabel> LevelNames{this, "levelNames"};
    Elements<TextLabel> BuyUpgradeAmounts{this, "buyUpgradeAmounts"};
    Tap _ok{this, "okButton", &CollectionHelpDialog::Close};
};
GLIMMER_SCRIPT(CollectionHelpDialog);

} // namespace glimmer
