#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "services/matches/Match.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

/// The button that asks the opponent to be a friend, or the mark that they are one, with the buttons.
class FriendsMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    void Begin() override { FriendAddingStateSwitch.Clear(); }
    void RenderWayOn() override { RenderAddFriendButton(); }

private:
    struct Friendship : LayoutStates<Friendship> {
        static constexpr State NotFriends{"notFriend"}, Friends{"alreadyFriend"};
    };

    void RenderAddFriendButton() {
        const Match& match = *Overlay.EndedMatch();
        if (!match.IsDuelJourneyMatch() && !Overlay.EndedGameState().is_ftue_match() &&
            FriendsListManager::IsFeatureUnlocked()) {
            FriendAddingStateSwitch.Set(
                FriendsListManager::IsPlayerFriend(match.OpponentId()) ? Friendship::Friends : Friendship::NotFriends);
        }
    }

    Task<> AddFriend() {
        const std::shared_ptr<MatchEndOverlay> held = Share(&Overlay);
        FriendAddingStateSwitch.Clear();
        const ScopeGuard answered([this] { RenderAddFriendButton(); });
        co_await ServiceLocator::FriendsListManager->TryAddNewFriend(Overlay.EndedMatch()->OpponentId(),
                                                                     "match_end_view", /*canPlayNow=*/true);
    }

    Switch<Friendship> FriendAddingStateSwitch{&Overlay, "friendAddingStateSwitch"};
    Tap _addFriend{&Overlay, "addFriendButton", [this] { return AddFriend(); }};
};

} // namespace

void OfferFriendsMatchEnd() {
    MatchEndParts.Offer("Friends", MatchEndOffer::Of<FriendsMatchEndPart>());
}

} // namespace glimmer
