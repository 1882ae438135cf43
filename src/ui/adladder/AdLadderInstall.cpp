/*
 * Wires the ad ladder into the program: its service is created at bootstrap and initialised once a
 * player is loaded, its button is offered to the feature bar, and its local notifications join the
 * shared sources.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/services/LocalNotifOffers.h"
#include "content/KnownETs.h"
#include "monetization/adladder/AdLadderManager.h"
#include "player/Player.h"
#include "ui/adladder/W2ELadderButton.h"
#include "ui/featurebar/FeatureBarButtons.h"

namespace glimmer {

void InstallAdLadders(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::AdLadders, [] { SL::AdLadders.Emplace(); });
    // Init is handed the dereferenced player, so it has to wait for the moment at which one has
    // been loaded.
    install.At(Moment::PlayerLoaded, SL::AdLadders, [] { SL::AdLadders->Init(*GameState::Player); });
    FeatureBarButtons::Offer<W2ELadderButton>({
        .Slot = FeatureBarSlot::AdLadder,
        .Layout = "UI/AdLadder/W2ELadderButton",
        .Init = [](W2ELadderButton& button) { button.Init(KnownETs::FeatureW2ELadder); },
        .IsShown = [] { return Feature::IsUnlocked(KnownETs::FeatureW2ELadder); },
        .Refresh = [](W2ELadderButton& button) { button.Refresh(); },
    });
    LocalNotifSources.Offer("AdLadders", {.Queue = [](const Player& player) {
                                // With no service in place when notifications are queued, the
                                // ladder adds none.
                                if (ServiceLocator::AdLadders) {
                                    ServiceLocator::AdLadders->ScheduleLocalNotifs(player);
                                }
                            }});
}

} // namespace glimmer
