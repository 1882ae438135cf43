#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "services/social/FriendManager.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "services/social/SocialManager.h"
#include "ui/friends/FindPlayerDialog.h"
#include "ui/friends/FriendsListDialog.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/lobby/list/LobbyListOffers.h"

namespace glimmer {
namespace {

/// The friends list once it is unlocked, and before that the search for a player.
Task<bool> FindPlayer() {
    if (FriendsListManager::IsFeatureUnlocked()) {
        WrapErrors(FriendsListDialog::Display("button"));
    } else {
        WrapErrors(FindPlayerDialog::Display());
    }
    return CompletedTask(false);
}

} // namespace

// FriendsMatchEnd.cpp
void OfferFriendsMatchEnd();

void InstallFriends(Installation& install) {
    OfferFriendsMatchEnd();
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::PersonalInviteLinkManager, [] { SL::PersonalInviteLinkManager.Emplace(); });
    // A start makes the link that is missing or long expired, and so does a game left open into the next day: one
    // that the links service did not answer at the start, or that has run out since, is not shared on.
    install.At(Moment::DayTurned, SL::PersonalInviteLinkManager, [] {
        if (SL::PersonalInviteLinkManager && GameState::Player) {
            WrapErrors(SL::PersonalInviteLinkManager->GenerateInviteLinkIfRequired());
        }
    });
    install.At(Moment::Bootstrap, SL::FriendsListManager, [] { SL::FriendsListManager.Emplace(); });
    LobbyListOffers.Offer("ConnectFriends",
                          LobbyListRows::While("UI/Friends/ConnectFriendsCell", LobbyCellType::FacebookConnect,
                                               &FriendsListManager::ShouldShowConnectFacebookToPlayWithFriends));
    PlayerPropertySources.Offer("Friends", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
                                    const SocialManager* const social = SL::Social.Get();
                                    if (!social || !social->Friends()) {
                                        return {};
                                    }
                                    return {{StatsUserProp::friends_quantity, social->Friends()->FriendCount()}};
                                }});
    HomeButtons.Offer("FindPlayer", {.OnClicked = &FindPlayer});
}

} // namespace glimmer
