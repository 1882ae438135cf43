#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "meta/dailybonus/DailyBonusPresenter.h"
#include "meta/dailybonus/FirstDaysChest.h"
#include "ui/dailybonus/DailyBonusChestOverlayDialog.h"
#include "ui/developer/ToolDialog.h"

namespace glimmer {
namespace {

class DailyBonusDialogs final : public DailyBonusPresenter {
public:
    Task<bool> ShowFirstDaysChest(std::string chestType, std::vector<game::Grant> grants, int statsDay,
                                  bool isInsist) override {
        return DailyBonusChestOverlayDialog::Display(std::move(chestType), std::move(grants), statsDay, isInsist);
    }
};

} // namespace

void InstallDailyBonus(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::DailyBonusPresenter,
               [] { SL::DailyBonusPresenter.Emplace<DailyBonusDialogs>(); });
    // It stays on until the process ends, through restarts.
    OfferedTools::Offer("daily-bonus", {{"Notif Rewards", [] { FirstDaysChest::Debug = true; }}});
}

} // namespace glimmer
