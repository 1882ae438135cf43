#pragma once

#include "engine/core/ScopeGuard.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {

struct LevelUpDialogParams {
    int LevelConfigEtid = 0;
    std::vector<game::Grant> ResourceGrants;
    int NewLevel = 0;
};

/// Shows a new level, and pays its rewards when the player closes it. It answers whether they were paid.
class LevelUpDialog final : public Dialog<LevelUpDialogParams, bool> {
public:
    /// The level configuration that has a level-up to acknowledge, if any has.
    static std::optional<int> HasUnseenLevelUp();
    /// Opens the dialog for such a one, and tells whether there was one.
    static bool CheckAndPopLevelUp();
    /// With no rewards waiting it logs an error, and answers at once.
    static Task<bool> Display(int levelConfigId);

    void OnEscapePressed() override { OnCloseClicked(); }

private:
    void Show() override;
    void OnDestroy() override { _noBanner.Release(); }
    void OnCloseClicked() override;
    Task<> CloseAsync();

    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Elements<ChestOpenedRewardItem> RewardItems{this, "rewardItems"};
    Element<TextLabel> LevelLabel{this, "levelLabel"};
    Tap _collect{this, "collectButton", &LevelUpDialog::OnCloseClicked};

    bool _closeClicked = false;
    Ref<GameObject> _coinDooberFrom;
    ScopeGuard _noBanner;
};

} // namespace glimmer
