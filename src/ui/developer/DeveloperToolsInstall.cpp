#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/admin/AdminManager.h"

namespace glimmer {

void InstallDeveloperTools(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::ProcessStart, SL::Admin, [] {
        if (!SL::Admin) {
            SL::Admin.Emplace();
        }
    });
}

} // namespace glimmer
