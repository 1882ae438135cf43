#include "backend/Services.h"

#include "backend/core/SendRates.h"
#include "backend/core/World.h"
#include "backend/http/Router.h"
#include "backend/social/Profiles.h"

namespace glimmer::backend {

void InstallServices(World& world, Router& router) {
    sends::CreateTables(world.db);
    // What a player's client signs is sent while they play: friends see them as last seen then. Matchmaking's company
    // does not move with it.
    router.NoteSignedCallers(profiles::NoteActive);
    InstallDiscovery(router);
    InstallContentHost(router);
    InstallTelemetry(router);
    InstallIdentity(world, router);
    InstallStorage(world, router);
    InstallPromoCodes(world, router);
    InstallLinks(world, router);
    InstallChat(world);
    InstallRewarded(world, router);

    Service& social = router.AddService({"/Social", "/SocialCompressed"}, Access::SignedPlayer);
    InstallSocialInit(social);
    InstallProfiles(world, social);
    InstallSocialNetwork(world, social);
    InstallMatchmaking(world, social);
    InstallMatchPlay(social);
    InstallInvitations(social);
    InstallLeaderboards(world, social);
    InstallEvents(world, social);
    InstallLeagues(world, social);
    InstallTeams(world, social);
}

} // namespace glimmer::backend
