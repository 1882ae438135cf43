#pragma once

#include "engine/core/Task.h"

namespace glimmer {

/// How the player answered the offer to keep a daily streak: a video pays its price in full.
enum class StreakKept { No, ForCoins, ForVideo };

/// What the game's own flows ask of the player on the way, in dialogs that only the game has. The views implement it
/// (`ui/Presenters.cpp`), and start-up fills `ServiceLocator::GamePresenter`. Screens, alerts and the loading overlay
/// are the floor's `Presenter`.
class GamePresenter : public Object {
public:
    /// The energy for a new match has run out: offers a refill, and answers whether one was bought.
    virtual Task<bool> OfferEnergyRefill() = 0;
    /// Today's daily challenge would break the streak: offers to keep it, and answers whether and how it was kept.
    virtual Task<StreakKept> OfferToKeepDailyStreak(int streak) = 0;
};

} // namespace glimmer
