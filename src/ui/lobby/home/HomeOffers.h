#pragma once

#include "base/Feature.h"
#include "base/Offers.h"
#include "engine/core/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace glimmer {

/// How a step shows what it has found due: it opens its first dialog, or pays what it only pays, before it waits on
/// anything, and answers whether it showed something, which ends the chain. A step that only pays or settles
/// something answers false, and the chain goes on.
using HomeShowing = std::function<Task<bool>()>;

/// One of the dialogs that the home tab may open by itself when it is shown, offered by its feature.
///
/// A step that must ask the backend what is due does so in `FindDue`, which pays, marks and shows nothing, but for what
/// the backend pays as it is asked, which the step keeps owed in the save until it shows. Its answer may come after the
/// player has gone into a game or opened a dialog: the tab then shows nothing, and what was found stays where it was
/// (unpaid or owed, unseen, in its queue) for the tab's next showing. A step offers one of the two.
struct HomeAutoDialog {
    /// Shows the dialog if it is due, deciding without waiting on anything (`HomeShowing`).
    HomeShowing TryShow;
    /// Finds what is due, waiting on the backend if need be, and answers how to show it, or nothing.
    std::function<Task<HomeShowing>()> FindDue;

    /// A dialog that shows itself while `isDue` holds, without waiting for its answer.
    static HomeAutoDialog WhenDue(std::function<bool()> isDue, std::function<void()> show) {
        return {.TryShow = [isDue = std::move(isDue), show = std::move(show)] {
            if (!isDue()) {
                return CompletedTask(false);
            }
            show();
            return CompletedTask(true);
        }};
    }
};

/// Whether the home tab whose automatic dialogs run still shows in the lobby with no dialog over it. A showing that
/// goes on without a tap from a dialog that lets taps through asks it before each next dialog.
bool IsHomeShownAlone();

/// The home tab asks these in this order, after its own gates (a dialog open, a lesson running, a link to follow),
/// and stops at the first that shows something. The introductions of features come first, on the return from the game
/// that opens them, while the feature is new: before the news, the offers and the rewards of the day.
inline Offers<HomeAutoDialog> HomeAutoDialogs{"The home tab's automatic dialogs",
                                              {
                                                  "SkipIts",
                                                  "LessonGift",
                                                  "TeamsTutorial",
                                                  "FeatureUnlocked",
                                                  "SeasonalStarting",
                                                  "QuibboNew",
                                                  "MessagesOfTheDay",
                                                  "Interstitials",
                                                  "TeamEventRewards",
                                                  "ScoreEventRewards",
                                                  "DailyLeaderboardRewards",
                                                  "RewardedBars",
                                                  "SeasonalReminder",
                                                  "DailyLeaderboardPops",
                                                  "PickPrize",
                                                  "TempleReminder",
                                                  "PiggyBank",
                                                  "NewTiles",
                                                  "AlbumReminder",
                                              }};

/// What keeps the home tab from acting by itself, offered by its feature (a lesson that runs, say).
struct HomeGate {
    /// Whether the tab must open nothing by itself now.
    std::function<bool()> HoldsAutoDialogs;
    /// Whether a tap on the new game may start one now. It may count the tap.
    std::function<bool()> LetsNewGameStart;
};

/// The tab asks every gate; any one holds it.
inline Offers<HomeGate> HomeGates{"The home tab's gates", {"Tutorial"}};

/// What a tap on one of the home tab's buttons does, offered by its feature. Answers whether what the VIP place shows
/// may have changed, to have it drawn again. A place with no offer leaves its button doing nothing.
struct HomeButton {
    std::function<Task<bool>()> OnClicked;
};

/// The buttons in the order of the tab's tap handlers: finding a player, the settings, the VIP pill, the ad-free pill,
/// the pill that removes ads for good.
inline Offers<HomeButton> HomeButtons{"The home tab's buttons",
                                      {"FindPlayer", "Settings", "Vip", "AdFree", "RemoveAds"}};

/// One of the two that take turns in the home tab's VIP place, offered by its feature, each made from its own layout at
/// its place in the tab once the tab is made. While the second is eligible, successive renders give the turn to one and
/// then the other, the first first; otherwise the turn is always the first's.
struct HomeVipCandidate {
    /// Its own layout, and the name that the made element takes on the tab.
    std::string Layout;
    std::string Element;
    /// The elements of its layout that are the tab's buttons (`HomeButtons`): each element's name, and the button's
    /// place in that list. A tap on one presses that button.
    std::vector<std::pair<std::string, std::string>> Buttons;
    /// Whether it takes part in the turns now. Asked of the second only.
    std::function<bool()> IsEligible;
    /// Draws it as each render gives, or takes, its turn.
    std::function<void(GameObject& element, bool isItsTurn)> Render;
    /// Brings it up to date once a second; it may be empty.
    std::function<void(GameObject& element, bool isItsTurn)> Tick;
};
inline Offers<HomeVipCandidate> HomeVipCandidates{"The home tab's VIP place", {"Vip", "BonusLadder"}};

/// The button of a running offer, made into the tab's place for it (`ltoContainer`) by its feature.
struct HomeOfferButton {
    /// Makes the button into `place` for `tab`, if one applies now, and answers it, or null.
    std::function<Ref<GameObject>(GameObject& place, Behaviour& tab)> Make;
    /// Has `renderAgain` called whenever the button may have changed, while `tab` is shown.
    std::function<void(Behaviour& tab, std::function<void()> renderAgain)> Subscribe;
    std::function<void(Behaviour& tab)> Unsubscribe;
};
inline Offers<HomeOfferButton> HomeOfferButtons{"The home tab's offer button", {"LimitedTimeOffer"}};

/// The number of today by the calendar by which the home tab counts the days of the player's logins. Without an
/// offer it counts none.
inline Offers<std::function<int()>> HomeLoginDays{"The home tab's calendar of logins", {"DailyChallenge"}};

/// A feature's pill in one of the home tab's rows, made from the feature's own layout at the row's place once the tab
/// is made.
struct HomePill {
    /// The pill's own layout.
    std::string Layout;
    /// The name that the made pill takes on the tab.
    std::string Element;
    /// Whether the pill applies now. The row shows the first that applies, and is drawn anew while the tab shows as
    /// soon as another one comes first, as when a feature unlocks.
    std::function<bool(GameObject& pill)> Applies;
    /// Shows and draws the pill, which applies; the row has hidden it before. A pill that changes by itself calls
    /// `renderAgain` to have its row drawn anew.
    std::function<void(GameObject& pill, const std::function<void()>& renderAgain)> Show;

    /// A pill that shows while its feature is unlocked, drawn by its script `T` each time it shows.
    template <class T>
    static HomePill WhileUnlocked(std::string layout, std::string element, int featureEtid, void (T::*setUp)()) {
        return {.Layout = std::move(layout),
                .Element = std::move(element),
                .Applies = [featureEtid](GameObject& /*pill*/) { return Feature::IsUnlocked(featureEtid); },
                .Show =
                    [setUp](GameObject& pill, const std::function<void()>& /*renderAgain*/) {
                        pill.SetActive(true);
                        if (const Ref<T> script = pill.GetComponent<T>()) {
                            ((*script).*setUp)();
                        }
                    }};
    }
};

/// An element of the home tab that its feature draws, made from the feature's own layout at the tab's place for it once
/// the tab is made. It starts hidden.
struct HomeElement {
    /// Its own layout, and the name that the made element takes on the tab.
    std::string Layout;
    std::string Element;
    /// Draws it, shown or hidden, each time the tab renders.
    std::function<void(GameObject& element)> Render;
    /// Brings it up to date once a second; it may be empty.
    std::function<void(GameObject& element)> Tick;
    /// Whether it shows now, as when its feature is unlocked: while the tab shows, it is drawn again as soon as this
    /// differs from what it shows. It may be empty.
    std::function<bool()> IsShown;
    /// Has `renderAgain` called whenever it may have changed, while `tab` is shown; both may be empty.
    std::function<void(Behaviour& tab, std::function<void()> renderAgain)> Subscribe;
    std::function<void(Behaviour& tab)> Unsubscribe;
};

/// In the top bar, between the collection level and the coins. At most one of them shows.
inline Offers<HomeElement> HomeTopBarElements{"The home tab's top bar", {"Energy", "SkipIts"}};

/// In the row of the left pills: the day's chest after the tile, the ad-free time after the pills. They are drawn in
/// this order, before the VIP place.
inline Offers<HomeElement> HomePillRowElements{"The home tab's row of pills", {"TurnProgressChest", "AdFreeTime"}};

/// What a feature brings up to date each time the home tab renders, before the tab draws its chest and pills.
inline Offers<std::function<void()>> HomeRenderSteps{"The home tab's render steps", {"DailyLeaderboards"}};

/// The pill at the top left. The equipped letter tile shows there when no offered pill applies.
inline Offers<HomePill> HomeTopLeftPills{"The home tab's top-left pill", {"Temple"}};

/// The pills on the right below the top bar. All are hidden, then the first that applies shows.
inline Offers<HomePill> HomeRightPills{"The home tab's right-hand pills",
                                       {"ProgressiveOffer", "DailyLeaderboards", "RewardedPlay"}};

/// The pills on the left below the top bar. All are hidden, then the first whose feature is unlocked shows.
inline Offers<HomePill> HomeBottomLeftPills{"The home tab's bottom-left pills",
                                            {"RaceMode", "DailyTasks", "PiggyBank", "Leagues"}};

} // namespace glimmer
