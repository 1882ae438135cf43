/*
 * Adds a friend button to the match end, which either offers to befriend the opponent or marks
 * them as a friend already. OfferFriendsMatchEnd registers the part with its layout; the part then
 * finds its button in Placed, empties it in Begin and fills it in RenderWayOn. A tap travels as an
 * event from the button to the part, which knows the match.
 */
#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "services/matches/Match.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

struct Friendship : LayoutStates<Friendship> {
    static constexpr State NotFriends{"notFriend"}, Friends{"alreadyFriend"};
};

/// On the result's panel of the match end (`FriendsMatchEndButton.qml`).
class FriendsMatchEndButton final : public Behaviour {
public:
    Switch<Friendship> FriendAddingStateSwitch{this, "friendAddingStateSwitch"};
    Event<> AddFriendClicked;

private:
    Tap _addFriend{this, "addFriendButton", [this] { AddFriendClicked.Raise(); }};
};

GLIMMER_SCRIPT(FriendsMatchEndButton);

/// The button that asks the opponent to be a friend, or the mark that they are one, with the buttons.
class FriendsMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    // Must run before the part's other methods, since they use _button unchecked. The offer below
    // names a single panel, hence index 0.
    void Placed(std::span<const Ref<GameObject>> panels) override {
        _button = panels[0]->GetComponent<FriendsMatchEndButton>();
        _button->AddFriendClicked.Subscribe(&Overlay, [this] { WrapErrors(AddFriend()); });
    }
    void Begin() override { _button->FriendAddingStateSwitch.Clear(); }
    void RenderWayOn() override { RenderAddFriendButton(); }

private:
    // For duel journey and first-time matches, or while the feature is locked, the switch is left
    // as it was, which after Begin is empty.
    void RenderAddFriendButton() {
        const Match& match = *Overlay.EndedMatch();
        if (!match.IsDuelJourneyMatch() && !Overlay.EndedGameState().is_ftue_match() &&
            FriendsListManager::IsFeatureUnlocked()) {
            _button->FriendAddingStateSwitch.Set(
                FriendsListManager::IsPlayerFriend(match.OpponentId()) ? Friendship::Friends : Friendship::NotFriends);
        }
    }

    Task<> AddFriend() {
        // Keeps the overlay alive across the wait. It is declared before the guard and so
        // destroyed after it, because the guard's rendering still reads the overlay.
        const std::shared_ptr<MatchEndOverlay> held = Share(&Overlay);
        _button->FriendAddingStateSwitch.Clear();
        // Runs however the attempt ends, and reads the friendship afresh, since TryAddNewFriend's
        // result does not tell whether the friend was added.
        const ScopeGuard answered([this] { RenderAddFriendButton(); });
        co_await ServiceLocator::FriendsListManager->TryAddNewFriend(Overlay.EndedMatch()->OpponentId(),
                                                                     "match_end_view", /*canPlayNow=*/true);
    }

    /// Made by the overlay on its result's panel.
    Ref<FriendsMatchEndButton> _button;
};

} // namespace

void OfferFriendsMatchEnd() {
    MatchEndParts.Offer("Friends",
                        MatchEndOffer::Of<FriendsMatchEndPart>({{.Place = "friendsPlace",
                                                                 .Layout = "UI/Friends/FriendsMatchEndButton",
                                                                 .Element = "friendsMatchEndButton"}}));
}

} // namespace glimmer
