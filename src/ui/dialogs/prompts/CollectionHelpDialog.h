#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Explains what each upgrade of a tile adds to the collection level.
class CollectionHelpDialog final : public Dialog<> {
public:
    static constexpr auto kSeenFlag = "collection_help_seen";

    static Task<> Display(bool isSystemDialog);
    static bool HasSeen();

private:
    void Show() override;

    // One of each for every tile level from 2 up.
    Elements<TextLabel> LevelNames{this, "levelNames"};
    Elements<TextLabel> BuyUpgradeAmounts{this, "buyUpgradeAmounts"};
    Tap _ok{this, "okButton", &CollectionHelpDialog::Close};
};

} // namespace glimmer
