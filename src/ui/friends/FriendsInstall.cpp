#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "services/social/FriendManager.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "services/social/SocialManager.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/lobby/list/LobbyListOffers.h"

namespace glimmer {

void InstallFriends(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::PersonalInviteLinkManager, [] { SL::PersonalInviteLinkManager.Emplace(); });
    install.At(Moment::Bootstrap, SL::FriendsListManager, [] { SL::FriendsListManager.Emplace(); });
    LobbyListOffers.Offer("ConnectFriends",
                          LobbyListRows::While(LobbyCellType::FacebookConnect,
                                               &FriendsListManager::ShouldShowConnectFacebookToPlayWithFriends));
    PlayerPropertySources.Offer("Friends", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
                                    const SocialManager* const social = SL::Social.Get();
                                    if (!social || !social->Friends()) {
                                        return {};
                                    }
                                    return {{StatsUserProp::friends_quantity, social->Friends()->FriendCount()}};
                                }});
}

} // namespace glimmer
