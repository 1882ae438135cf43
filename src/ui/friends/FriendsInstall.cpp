#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "ui/friends/FriendsListManager.h"

namespace glimmer {

void InstallFriends(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::PersonalInviteLinkManager, [] { SL::PersonalInviteLinkManager.Emplace(); });
    install.At(Moment::Bootstrap, SL::FriendsListManager, [] { SL::FriendsListManager.Emplace(); });
}

} // namespace glimmer
