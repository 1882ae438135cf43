#pragma once

#include <functional>

namespace glimmer::test {

/// Does what somebody who has never seen the game would do next: follows the tutorial's hand, acknowledges what is
/// said, spells the word that is asked for, or else plays a turn. It runs until there is such a thing to do, and
/// throws if none comes. `beforeActing` sees each such moment, and stops the act by answering false.
void TakeNextStep(const std::function<bool()>& beforeActing = [] { return true; });
/// Asked in `beforeActing`: whether the act plays a word (a turn, or a word that the lesson asks for), rather than
/// tapping a button or following the hand.
bool NextStepPlaysAWord();

/// Plays on as that player would until `until` holds. Where no next step shows, the player closes what leads on only by
/// being closed, lets the stand-in of an ad play to its end, puts staged tiles back, goes home from a match's end, the
/// temple or another tab, or swaps a duel's tiles when no word is in sight. `beforeTapping` sees each tap on a button
/// or on the hand, not the words played. Throws if the player stays stuck, or is still playing after `mostSteps`.
void PlayOnUntil(const std::function<bool()>& until, const std::function<void()>& beforeTapping, int mostSteps);
/// The desktop's stand-in for an interstitial ad, which asks whether the ad played to its end.
bool IsTheAdsStandIn();

} // namespace glimmer::test
