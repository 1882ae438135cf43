/*
 * Asks the service that knows the opponent whether they are online, and keeps the answer in
 * `_isOnline`. `HasChanged` compares a fresh answer with the kept one and replaces it, so a change
 * is reported once at most.
 */
#include "ui/widgets/profile/OpponentPresence.h"

#include "base/ServiceLocator.h"
#include "game/matches/GameMatchManager.h"
#include "services/chat/ChatManager.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialManager.h"

namespace glimmer {

bool OpponentPresence::Read(const Match& match) {
    _isOnline = ServiceLocator::Matches->IsMatchPlayerOnline(match, match.OpponentId());
    return _isOnline;
}

bool OpponentPresence::Read(const PlayerProfile& profile) {
    _isOnline = profile.IsBot ? ServiceLocator::Matches->IsBotOnline(profile.PlayerId)
                              : ServiceLocator::Social->Chat()->IsPlayerOnline(profile.PlayerId);
    return _isOnline;
}

} // namespace glimmer
