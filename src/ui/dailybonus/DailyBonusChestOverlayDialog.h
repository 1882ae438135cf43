#pragma once

#include "engine/core/ScopeGuard.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct DailyBonusChestOverlayDialogParameters {
    std::string ChestType;
    std::vector<game::Grant> Grants;
    /// 1 to 3, for reports.
    int StatsDay = 0;
    bool IsInsist = false;
};

/// Opens the chest of a first-days reward, which has been granted already (`FirstDaysChest`). It answers true once it
/// has closed, however it was closed.
class DailyBonusChestOverlayDialog final : public Dialog<DailyBonusChestOverlayDialogParameters, bool> {
public:
    static constexpr char Layout[] = "UI/Dialogs/DailyBonusChestOverlayDialog";

    static Task<bool> Display(std::string chestType, std::vector<game::Grant> grants, int statsDay, bool isInsist);

    void Close() override;

private:
    void Show() override;
    Task<> OpenChest();

    Element<> ChestOverlay{this, "chestOverlay"};
    ScopeGuard _bannerSuppression;
};

} // namespace glimmer
