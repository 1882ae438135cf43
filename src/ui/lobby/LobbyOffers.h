#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"

#include <functional>
#include <string>
#include <string_view>

namespace glimmer {

class GameObject;
class TabButton;

/// A tab's content that tells its reports what opened it. The lobby writes it before it opens the tab.
class SourcedTabContent {
public:
    std::string StatsSource;

protected:
    ~SourcedTabContent() = default;
};

/// A feature's tab in the lobby's bar. The lobby makes the tab's button in its bar and the feature's own layout of the
/// tab's page in its page area, once: when it is made, or when the tab first opens (`PageWaitsToOpen`).
struct LobbyTab {
    /// The tab's name, by which the lobby opens it ("events") and a lesson finds its button ("tab_events"). Among the
    /// lobby's elements its button is called `<name>TabButton` and its page `<name>Tab`.
    std::string Name;
    /// What the button shows: its emoji and the key of its label.
    std::string Emoji;
    std::string Key;
    /// The feature's layout of the tab's page, whose script is a `TabContent`.
    std::string Page;
    /// Whether the button is in the bar once it is made, before `Init` and `IsInBar` have their say.
    bool StartsInBar = true;
    /// The page is made when something first asks for it, as the tab opens, rather than with the lobby: a hidden page
    /// costs as much to make as a shown one, and the lobby is made as the game starts. Only for a page whose script's
    /// `Init` acts on the page alone, since it runs only then.
    bool PageWaitsToOpen = false;
    /// The feature whose lock the button shows, brought up to date with the bar; 0 for none.
    int Feature = 0;
    /// Once, when the lobby is made.
    std::function<void(TabButton& button)> Init = {};
    /// Given, the button is in the bar exactly while this holds, asked each time the lobby shows, after every command
    /// and each second while it shows, as an event's end may take the tab away. Without it the button stays as the
    /// layout and `Init` leave it.
    std::function<bool()> IsInBar = {};
    /// The place of a tab that leaves the bar while this one is in it: this one takes its place.
    std::string_view Replaces = {};
    /// While the tab is in the bar after `Init`, the home button stands first.
    bool PutsHomeFirst = false;
    /// Shows or hides the button's badge, each time the lobby brings its badges up to date.
    std::function<Task<>(TabButton& button)> UpdateBadge = {};
    /// The badge follows every command too, whichever tab is open.
    bool BadgeFollowsCommands = false;
    /// The badge follows the clock too, brought up to date each second while the lobby shows: for a badge that time
    /// alone turns on, such as a free chest whose cool-down ends.
    bool BadgeFollowsClock = false;
    /// When the remote configuration has changed, before the lobby brings its badges up to date.
    std::function<void()> OnRemoteConfigUpdated = {};
    /// Starts the tab's lesson if it is due, once the lobby is on screen and this tab is not the open one; answers
    /// whether it did.
    std::function<bool()> TryStartLesson = {};
};

/// The tabs that features add to the bar, in the bar's order from left to right; the home tab, the lobby's own, stands
/// before `LobbyTabsRightOfHome`.
inline Offers<LobbyTab> LobbyTabs{"The lobby's tabs",
                                  {
                                      "Shop",
                                      "Leagues",
                                      "Cosmetics",
                                      "Achievements",
                                      "Events",
                                      "Teams",
                                      "Album",
                                      "Decoration",
                                  }};

/// The first of the bar's places right of the home button.
inline constexpr std::string_view LobbyTabsRightOfHome = "Achievements";

/// The bar's places in the order in which their tabs' pages stack, the last one on top.
inline const Offers<LobbyTab>::Places LobbyTabPagesInOrder{
    "Cosmetics", "Shop", "Achievements", "Leagues", "Events", "Teams", "Album", "Decoration",
};

/// A home content that a feature offers the home tab, in place of the default one. The lobby makes it beside its own
/// once, the first time that it chooses it: a hidden content costs as much to make as a shown one.
struct LobbyHomeContent {
    /// The feature's layout of the content, whose script is a `BaseHomeTabContent`.
    std::string Layout;
    /// The content's name among the lobby's elements.
    std::string Element;
    /// Before the lobby chooses its home content, each time it is set up.
    std::function<Task<>()> Prepare = {};
    /// Whether the home tab shows this content.
    std::function<bool()> IsChosen;
    /// Whether the content, open, has started something of its own: asked once the lobby is on screen, before its
    /// lessons and prompts, and whenever the open tab changes.
    std::function<bool(GameObject& content)> Check = {};
};

/// The home contents that features offer, the first chosen one winning. The level-match content, the lobby's own,
/// comes before them all.
inline Offers<LobbyHomeContent> LobbyHomeContents{"The lobby's home contents", {"Pets"}};

/// A lesson that the lobby starts once it is on screen, while the home tab is open, before the tabs' lessons; it
/// answers whether it started. The lobby's own lesson comes first. These lessons point at what the home tab holds, so
/// one that comes due while another tab is open waits for the next showing, or for the tap that it points at.
inline Offers<std::function<bool()>> LobbyHomeLessons{"The lobby's home lessons", {"Tutorial", "DailyChallenge"}};

} // namespace glimmer
