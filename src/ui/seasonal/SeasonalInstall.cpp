#include "base/Installation.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"

namespace glimmer {

void InstallSeasonalAchievements(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::SeasonalAchievements, [] { SL::SeasonalAchievements.Emplace().Init(); });
}

} // namespace glimmer
