#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "monetization/shop/ShopManager.h"

namespace glimmer {

void InstallShop(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::ShopManager, [] { SL::ShopManager.Emplace().Init(); });
}

} // namespace glimmer
