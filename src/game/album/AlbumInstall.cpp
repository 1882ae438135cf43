/*
 * Connects the album to systems that know nothing of it, by registering callbacks under string
 * names. Bootstrap creates the manager in its service slot; the other three callbacks answer a
 * feature requirement, report player properties and open card packs. They run later than this
 * function and look the manager up only when called.
 */
#include "base/Installation.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "commands/album/AlbumRules.h"
#include "game/album/AlbumEventManager.h"
#include "player/GrantContext.h"
#include "player/LootGrantOffers.h"
#include "player/Player.h"
#include "player/RequirementValueOffers.h"

namespace glimmer {

void InstallAlbum(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::AlbumEventManager,
               [] { ServiceLocator::AlbumEventManager.Emplace(); });
    FeatureRequirementValues.Offer("AlbumEventActive",
                                   {.Measure = [](const Player& player, const game::Requirement&, DateTime now) {
                                       return AlbumRules::IsShown(player, now) ? 1 : 0;
                                   }});
    PlayerPropertySources.Offer(
        "Album", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
            AlbumEventManager* const album = ServiceLocator::AlbumEventManager.Get();
            // An empty slot and the lack of a running or recently finished event both end in an
            // empty property list.
            const game::AlbumEventComponent* const event =
                album ? album->GetActiveOrRecentlyFinishedAlbumEvent() : nullptr;
            if (!event) {
                return {};
            }
            // A player with no stored state for the event reports the balance of an empty state,
            // and this read stores nothing.
            return {
                {StatsUserProp::album_stars_balance,
                 album->GetAlbumEventState(event->event_etid()).stars_for_exchange_amount()},
                {StatsUserProp::album_subthemes_completed, album->GetNumOfCompletedSubcategories(*event)},
                {StatsUserProp::album_topic_completed, album->IsAlbumCompleted(*event)},
            };
        }});
    // The pack opens at the player's command time, so which event takes it does not depend on a
    // clock read here.
    LootGrantOpeners.Offer("AlbumCardPack", {.Open = [](Player& player, const game::Grant& grant, GrantResult& opened) {
                               AlbumEventManager::ProcessAlbumPackGrant(player, grant, player.CommandTime(), opened,
                                                                        GrantContextType::AlbumCardPack);
                           }});
}

} // namespace glimmer
