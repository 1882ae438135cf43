#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "game/daily/DailyChallengeManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/list/LobbyListOffers.h"

namespace glimmer {

void InstallDailyChallengeViews(Installation& /*install*/) {
    CarouselCards.Offer("DailyChallenge", CarouselCard::While("dailyChallengePath", CarouselItemType::DailyChallenge,
                                                              &DailyChallengeManager::IsDailyChallengeAvailable));
    LobbyListOffers.Offer("DailyChallenge", LobbyListRows::While(LobbyCellType::DailyChallenge,
                                                                 &DailyChallengeManager::IsDailyChallengeAvailable));
    LobbyHomeLessons.Offer("DailyChallenge", [] {
        return Feature::IsUnlocked(KnownETs::FeatureDailyChallenge) &&
               GameState::Player->GetExperimentVariant("ftue_daily_challenge") > 0 &&
               Tutorial::LookForAndStartScripts(game::DailyChallengeFtue);
    });
}

} // namespace glimmer
