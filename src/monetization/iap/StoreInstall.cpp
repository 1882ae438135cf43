#include "base/Installation.h"
#include "monetization/iap/StoreIAPManager.h"

namespace glimmer {

// Its start-up action begins `Init` once the player and the content are there.
void InstallStore(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::IapManager, [] { SL::IapManager.Emplace<AndroidIAPManager>(); });
    install.At(Moment::Bootstrap, "IapManagerPreInit", [] { SL::IapManager->PreInit(); });
    // A plan that the store ended while the game stayed open stops paying the next day, as it would at a start.
    install.Awaiting(Moment::DayTurned, SL::IapManager, [] {
        return SL::IapManager && SL::IapManager->HasCompletedLoading() ? SL::IapManager->KeepSubscriptionsCurrent()
                                                                       : CompletedTask();
    });
}

} // namespace glimmer
