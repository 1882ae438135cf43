#include "base/Installation.h"
#include "game/daily/DailyChallengeManager.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {

void InstallDailyChallengeViews(Installation& /*install*/) {
    // The home tab counts the days of logins by the daily challenge's own days.
    HomeLoginDays.Offer("DailyChallenge", &DailyChallengeManager::GetDailyChallengeIndex);
}

} // namespace glimmer
