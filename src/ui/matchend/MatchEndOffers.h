#pragma once

#include "base/Offers.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class Grant;
}

namespace glimmer {

class ChestOpenedRewardItem;
class GameObject;
class MatchEndOverlay;

/// A feature's part in the match-end overlay: a panel it shows, a dialog between the overlay's steps, a reward it adds
/// and what follows its collection, or a way on. The overlay makes one for each offer when it is made itself, and calls
/// them at each step of its sequence in the order of their places. What a part shows is its feature's own layouts,
/// which the overlay makes at the places its offer names (`MatchEndPanel`) and hands to the part (`Placed`). The
/// overlay holds its parts; a flow of a part that the overlay does not await holds the overlay (`Share(&Overlay)`).
class MatchEndPart : public Object {
public:
    explicit MatchEndPart(MatchEndOverlay& overlay) : Overlay(overlay) {}

    /// The overlay has made the panels of the part's offer at their places, in the offer's order, before its first
    /// display. A panel that cannot be made is a fault of the layouts, which the overlay throws.
    virtual void Placed(std::span<const Ref<GameObject>> /*panels*/) {}

    /// A display begins: what the last one left on screen goes, before anything is shown.
    virtual void Begin() {}
    /// What it shows at once, with the result.
    virtual void Render() {}
    /// Whether it shows its own way on in place of the overlay's buttons.
    virtual bool HoldsTheWayOn() const { return false; }

    /// Its dialog once the wins are counted, awaited until it closes.
    virtual Task<> AfterWins() { return CompletedTask(); }

    /// Whether it adds a reward of its own, so that the rewards are shown even when the match gave none.
    virtual bool AddsReward() const { return false; }
    /// Pays the reward it adds, and gives it to be shown after the match's.
    virtual Task<std::optional<game::Grant>> PayReward();
    /// A reward has been drawn into `item`. Answers whether the item stays shown.
    virtual bool NoteReward(const game::Grant& /*grant*/, ChestOpenedRewardItem& /*item*/) { return true; }
    /// The rewards are drawn and about to fade in.
    virtual Task<> RewardsDrawn() { return CompletedTask(); }
    /// The emoji that it asks of the claim button, or none.
    virtual std::string_view ClaimButtonEmoji() const { return {}; }
    /// The coins and the experience have flown home: what it shows of the rewards after them.
    virtual Task<> Collected() { return CompletedTask(); }

    /// The buttons come: what it shows with them at once.
    virtual void RenderWayOn() {}
    /// A side panel beside the buttons, outside a journey's match. The first part that shows one is the only one.
    virtual Task<bool> RenderSidePanel() { return CompletedTask(false); }
    /// The player leaves for home, or for the duel journey when `toJourney`. Answers whether it led the player
    /// elsewhere; the first that does ends the way home.
    virtual Task<bool> LeadAway(bool /*toJourney*/) { return CompletedTask(false); }

protected:
    MatchEndOverlay& Overlay;
};

/// A feature's layout that the overlay makes at one of its places (a kit `Place` of `MatchEndOverlay.qml`, which the
/// overlay's script lists as its `places`), right after what was made there before.
struct MatchEndPanel {
    /// The place's name in the overlay's layout.
    std::string Place;
    /// The feature's own layout.
    std::string Layout;
    /// The name that the made panel takes on the overlay.
    std::string Element;
};

/// How a feature's part is made, for each overlay, and the panels that the overlay makes for it.
struct MatchEndOffer {
    std::function<std::shared_ptr<MatchEndPart>(MatchEndOverlay& overlay)> Make;
    std::vector<MatchEndPanel> Panels;

    template <class T>
    static MatchEndOffer Of(std::vector<MatchEndPanel> panels = {}) {
        return {.Make = [](MatchEndOverlay& overlay) { return std::make_shared<T>(overlay); },
                .Panels = std::move(panels)};
    }
};

/// The features' parts of the overlay, in the order of its sequence: the journey's panel and the pet bond shown with
/// the result, the dialogs after the wins, the league points and the rewards collected after the coins and the
/// experience, then with the buttons the friend button and one side panel, and last the ways away from home.
inline Offers<MatchEndOffer> MatchEndParts{"The match-end overlay's parts",
                                           {
                                               "DuelJourney",
                                               "PetBond",
                                               "WinStreakLadder",
                                               "GameWonPrizeWheel",
                                               "LeaguePoints",
                                               "AlbumPack",
                                               "PiggyBank",
                                               "Friends",
                                               "SeasonalAchievement",
                                               "DailyGoals",
                                               "FeatureTeasers",
                                               "Temple",
                                           }};

/// What starts once the overlay's buttons come after a duel that is neither a lesson's nor a journey's: the lessons
/// that wait for the match end.
inline Offers<std::function<void()>> MatchEndLessons{"The match-end overlay's lessons", {"Achievements"}};

} // namespace glimmer
