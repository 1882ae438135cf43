#pragma once

#include "engine/scene/GameObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// The places of the lobby's feature bar, from left to right.
enum class FeatureBarSlot {
    LimitedTimeOffers,
    AdLadder,
    Event,
    DailyBonus,
    Team,
    DailyBonusRvLadder,
    Leaderboards,
    League,
    Achievements,
    Decoration,
    RewardedApp,
};

/// A feature's button on the bar. The bar makes it from `Layout` when it is made itself, once a run.
struct FeatureBarButton {
    FeatureBarSlot Slot;
    /// The button's own layout, with the script that draws it.
    std::string Layout;
    /// Once, right after the button is made.
    std::function<void(GameObject& button)> Init = {};
    /// Given, the bar shows the button exactly while this holds, asking after every command. Without it the button
    /// shows and hides itself, in `Init` and `Refresh`.
    std::function<bool()> IsShown = {};
    /// After every command, every half second and around tutorials. A hidden button is refreshed too, so that it can
    /// decide to show.
    std::function<void(GameObject& button)> Refresh = {};
};

/// The buttons that features put on the bar, from their Install functions:
///
///     FeatureBarButtons::Offer<DailyBonusHUDButton>({
///         .Slot = FeatureBarSlot::DailyBonus,
///         .Layout = "UI/DailyBonus/DailyBonusHUDButton",
///         .Init = [](DailyBonusHUDButton& button) { button.Init(KnownETs::MainDailyBonusEtid, true); },
///         .Refresh = [](DailyBonusHUDButton& button) { button.Render(true); },
///     });
namespace FeatureBarButtons {

/// Throws std::logic_error for a slot that is taken. A bar made before the offer goes without it.
void Offer(FeatureBarButton button);

/// The same for a button whose layout has the script `T`, which its functions are given.
template <class T>
struct OfScript {
    FeatureBarSlot Slot;
    std::string Layout;
    std::function<void(T& button)> Init = {};
    std::function<bool()> IsShown = {};
    std::function<void(T& button)> Refresh = {};
};

template <class T>
void Offer(OfScript<T> button) {
    const auto onScript = [](std::function<void(T&)> call) -> std::function<void(GameObject&)> {
        if (!call) {
            return {};
        }
        return [call = std::move(call)](GameObject& object) {
            if (const Ref<T> script = object.GetComponent<T>()) {
                call(*script);
            }
        };
    };
    Offer(FeatureBarButton{.Slot = button.Slot,
                           .Layout = std::move(button.Layout),
                           .Init = onScript(std::move(button.Init)),
                           .IsShown = std::move(button.IsShown),
                           .Refresh = onScript(std::move(button.Refresh))});
}

/// Takes a slot's button off the bars made from now on, and gives it back, if there was one.
std::optional<FeatureBarButton> Withdraw(FeatureBarSlot slot);

/// In the order of their slots.
std::vector<FeatureBarButton> Offered();

} // namespace FeatureBarButtons
} // namespace glimmer
