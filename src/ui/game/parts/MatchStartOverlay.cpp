/*
 * Prepares and plays the introduction of a match's two players. Display fills in the profiles, the
 * win counts and the energy cost, chooses the clip and leaves the stage transparent. Play then
 * reveals the stage and runs the chosen clip, so Display has to come first.
 */
#include "ui/game/parts/MatchStartOverlay.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "common/ProtoContainers.h"
#include "common/Shuffle.h"
#include "engine/core/Waits.h"
#include "game/EnergyManager.h"
#include "game/GameScreenArgs.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/BotManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {

GLIMMER_SCRIPT(MatchStartOverlay);

void MatchStartOverlay::Display(const Match& match, const GameScreenArgs& args) {
    MyProfile->SetupAsMe();
    TheirProfile->SetupAsOpponent(match.UniqueId);
    RenderHeadToHead(match);

    EnergyManager& energy = *ServiceLocator::EnergyManager;
    MatchStartEnergySpendAnimation->SetActive(args.EnergySpent && energy.ShouldShowEnergySpend());
    MatchStartEnergySpendAnimation->Set("text", fmt::format("-{}", energy.Tuning().match_energy_cost()));

    const bool spins =
        args.IsNewMatch && GameState::Player->GetExperimentVariant(ExperimentNames::MatchStartAnimation) > 0;
    _clip = spins ? "IntroMatchStartSlot" : "IntroMatchStartNew";
    if (spins) {
        // Not awaited: Display returns while the reel's profiles are still loading.
        WrapErrors(SetRandomMatchStartProfiles());
    }
    // The overlay becomes active but unseen, so nothing shows in its opening pose before Play sets
    // the alpha back to 1.
    Stage->SetAlpha(0);
    SetActive(true);
}

Task<> MatchStartOverlay::Play() {
    Stage->SetAlpha(1);
    Stage->Play(_clip);
    return DelaySeconds(Stage->Length(_clip));
}

void MatchStartOverlay::RenderHeadToHead(const Match& match) {
    const game::PlayerStatistics& statistics = GameState::Player->Record().player_stats();
    const std::int64_t opponent = ZorbickGameManager::GetMatchOpponentIdForWins(match);
    const int myWins = ValueOr(statistics.opponent_wins(), opponent);
    // My losses to this opponent are their wins against me.
    const int theirWins = ValueOr(statistics.opponent_losses(), opponent);
    MatchStartMyWins->SetText(FormatGrouped(myWins));
    MatchStartTheirWins->SetText(FormatGrouped(theirWins));
    // A score of 0 to 0 is hidden, as is any match that does not count in the statistics.
    MatchStartWinsContainer->SetActive(ZorbickGameManager::CountsInStatistics(match) && (myWins > 0 || theirWins > 0));
}

Task<> MatchStartOverlay::SetRandomMatchStartProfiles() {
    std::vector<std::int64_t> bots = ServiceLocator::Social->Bots()->BotPlayerIds();
    Shuffle(bots);
    // Cuts the list to the reel's places and never pads it: 3 bots for 5 places stay 3, and the
    // last 2 places are left as they are.
    bots.resize(std::min(bots.size(), Reel.size()));
    co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(bots);
    // The overlay may have been destroyed during the load, so this is tested before each profile
    // is set.
    for (std::size_t index = 0; index < bots.size() && !IsDestroyed(); ++index) {
        Reel[index]->Setup(bots[index]);
    }
}

} // namespace glimmer
