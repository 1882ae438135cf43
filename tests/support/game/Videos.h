#pragma once

namespace glimmer {
class GameObject;
}

// The videos of the test world, as a test steers them.
namespace glimmer::test {

/// The game's ads come from the desktop's mediation, as a phone's come from its SDK, rather than from the stand-in that
/// the development deployment runs, whose video is there from 15 s after the start for good: what a test does to the
/// mediation then reaches the game.
void UseTheMediationsAds();

/// As the networks taking back every ad that they had loaded, unasked: with the mediation's ads, no video is ready
/// until a test lets their ad units load again.
void TakeTheVideosBack();

/// With the mediation's ads and no placeholders, for the video that shows now: its screen goes a moment before it pays,
/// as a phone's may, and the back key is pressed twice as the game comes back.
void EndTheVideoPressingBackAsItPays();

/// On a game screen whose swap button offers no video yet, with the development deployment's ads: sees the button
/// offer the video once it comes, 15 s after the start, taps it and confirms.
void TakeTheVideoOnceItComes();

/// Before any video is ready, or once the videos have gone, taps a button that offers one: the player is told once
/// that there is no video yet, no video opens, and once the alert is closed the button is still there to tap.
void TapBeforeAnyVideo(GameObject& button);

} // namespace glimmer::test
