/*
 * Two sets of match-end views that hold elements and pass on taps, with no decisions of their own.
 * Element and Template members are bound by name to parts of the layout and are public, so the
 * code that owns the views can fill and toggle them directly. Each Tap binds a button name to a
 * small private handler, which raises a public event. Control therefore leaves through the events,
 * while content comes in through the elements.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// The views of the journey's panel on the match end, which the overlay fills.
class DuelJourneyMatchEndPanel final : public Behaviour {
public:
    Event<> PlayLevelClicked;
    Event<> ClaimClicked;

    Element<> BottomContainer{this, "bottomContainer"};
    Element<> LivesContainer{this, "livesContainer"};
    Element<> ProgressBarContainer{this, "progressBarContainer"};
    Element<> ButtonsContainer{this, "buttonsContainer"};
    Element<> ClaimButtonContainer{this, "claimButtonContainer"};
    Element<> EventEndedContainer{this, "eventEndedContainer"};
    Element<> OutOfLivesContainer{this, "outOfLivesContainer"};
    Element<> LifeHeartTemplate{this, "lifeHeartTemplate"};
    Element<TextLabel> ProgressAmountText{this, "progressAmountText"};
    Element<> ProgressItemTemplate{this, "progressItemTemplate"};
    Element<> BossIconContainer{this, "bossIconContainer"};
    Element<StateSwitch> DifficultyState{this, "difficultyState"};
    Element<> TryAgainButton{this, "tryAgainButton"};
    Element<> NextLevelButton{this, "nextLevelButton"};
    Element<> ClaimButton{this, "claimButton"};
    Template HeartPrefab{this, "heartPrefab"};
    Template ProgressItemPrefab{this, "progressItemPrefab"};

private:
    void OnPlayLevel() { PlayLevelClicked.Raise(); }
    void OnClaim() { ClaimClicked.Raise(); }

    // Try again and next level share one handler, and the event carries no argument, so a
    // subscriber cannot tell from it which of the two was tapped.
    Tap _tryAgain{this, "tryAgainButton", &DuelJourneyMatchEndPanel::OnPlayLevel};
    Tap _nextLevel{this, "nextLevelButton", &DuelJourneyMatchEndPanel::OnPlayLevel};
    // The name repeats that of the ClaimButton element: one member shows or hides the button, the
    // other listens to it, so a rename in the layout must reach both.
    Tap _claim{this, "claimButton", &DuelJourneyMatchEndPanel::OnClaim};
};

/// The invitation into the journey that stands in place of the match end's usual buttons.
class DuelJourneyMatchEndPrompt final : public Behaviour {
public:
    Event<> PlayClicked;
    Event<> HomeClicked;

    Element<TextLabel> PromptText{this, "promptText"};
    Element<> BossIcon{this, "bossIcon"};
    Element<> GemsImage{this, "gemsImage"};

private:
    void OnPlay() { PlayClicked.Raise(); }
    void OnHome() { HomeClicked.Raise(); }

    Tap _play{this, "playButton", &DuelJourneyMatchEndPrompt::OnPlay};
    Tap _home{this, "homeButton", &DuelJourneyMatchEndPrompt::OnHome};
};

} // namespace glimmer
