/*
 * Draws the lobby's home tab from what the features offer, and runs the chain of dialogs that the
 * tab opens by itself. `Init` makes the offered elements once, at their places in the layout, and
 * keeps each beside a pointer to its offer; that pointer is how later code finds the element
 * again. `Render` draws everything, while subscriptions and a timed tick redraw single parts in
 * between. The turn in the VIP place is chosen once per full render and kept in
 * `_renderBonusRvLadderButton`, which the partial redraws read without choosing again. A second
 * script extends the same flow with the buttons for level and duel matches.
 */
#include "ui/lobby/home/HomeTabContent.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Places.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Clock.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {
namespace {

constexpr char StatsSource[] = "lobby";
constexpr char SampleLetter[] = "w";
/// The flag holds the day of the last login, and the counter the number of such days.
constexpr char DailyLoginKey[] = "daily_adjust_login";
// Serves both as the period of `daily_login_5` and as the bound above which numbered events are
// logged. Login 5 logs `daily_login` and `daily_login_5`; login 6 logs `daily_login` and
// `daily_login_6`; login 10 logs all three kinds. Nothing here resets the count when a day is
// missed, so it counts days with a login, not consecutive ones.
constexpr int LoginsPerStreakEvent = 5;

// The day is stored, and saved, before it is reported, so that a crash a moment later does not report it again.
Task<> TryFireDailyLoginEvent() {
    const std::function<int()>* const calendar = HomeLoginDays.Find("DailyChallenge");
    if (!calendar) {
        co_return;
    }
    const int today = (*calendar)();
    // A player without the flag reads as -1, so even a day numbered 0 counts as new. Comparing
    // with `>=` also keeps quiet when the calendar goes back: with 12 stored, days 11 and 12
    // report nothing and day 13 does.
    if (GameState::Player->GetFlag(DailyLoginKey, -1) >= today) {
        co_return;
    }
    const int logins = GameState::Player->GetCounterValue(DailyLoginKey) + 1;
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = DailyLoginKey, .FlagValue = today})));
    // `Amount` is the new total worked out above, not a step to add. Only this second command is
    // waited for, and the events follow that wait.
    co_await EnqueueAndSave(SetCounterCommand::Create({.Counter = DailyLoginKey, .Amount = logins}));
    Attribution::LogEvent(AdjustEvent::daily_login);
    if (logins % LoginsPerStreakEvent == 0) {
        Attribution::LogEvent(AdjustEvent::daily_login_5);
    }
    if (logins > LoginsPerStreakEvent) {
        Attribution::LogNumberedEvent("daily_login_{}", logins);
    }
}

/// Whether this render gives the VIP place's turn to its second candidate. An eligible second sees the two take turns,
/// the first first.
bool IsSecondVipCandidatesTurn() {
    constexpr char ShownFlag[] = "bonus_rv_ladder_button_shown";
    const HomeVipCandidate* const second = HomeVipCandidates.Find("BonusLadder");
    // Returning before the flag is touched keeps the alternation where it stood while the second
    // candidate is not eligible.
    if (!second || !second->IsEligible()) {
        return false;
    }
    // The flag tells whose turn comes next, and asking flips it. With 0 stored the answer is false
    // and 1 is written; the next call answers true and writes 0. An extra call within one render
    // would therefore skip a turn.
    const bool wasShown = GameState::Player->GetFlag(ShownFlag) != 0;
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = ShownFlag, .FlagValue = wasShown ? 0 : 1})));
    return wasShown;
}

/// Whether one of the gates holds the tab from acting by itself now.
bool IsHeld() {
    // Without any gate offered this is false. The callback is called without a check for
    // emptiness, so every gate must supply `HoldsAutoDialogs`.
    return std::ranges::any_of(HomeGates.InOrder(), [](const HomeGate* gate) { return gate->HoldsAutoDialogs(); });
}

/// The object named `name` on `object` or below it, if any.
GameObject* FindBelow(GameObject& object, std::string_view name) {
    // The object itself is tried before its children, and each child's whole subtree before the
    // next child, so the first match in that order wins when a name occurs twice.
    if (object.Name() == name) {
        return &object;
    }
    for (const Ref<GameObject>& child : object.Children()) {
        if (GameObject* const found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

GLIMMER_SCRIPT(HomeTabContent);
GLIMMER_SCRIPT(HomeTabContentLevelMatches);

void HomeTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    MatchList->Init();
    // The lobby starts its tabs each time it opens; the pills and the features' elements are made the first time.
    if (!_arePillsMade) {
        // Offers are read only in this block, so a feature that offers something after the first
        // start gets no element on this tab.
        _arePillsMade = true;
        _topBarElements = MakeAtPlaces(HomeTopBarElements, TopBarPlaces);
        _topLeftPills.Pills = MakeAtPlaces(HomeTopLeftPills, TopLeftPillPlaces);
        _pillRowElements = MakeAtPlaces(HomePillRowElements, PillRowPlaces);
        _vipCandidates = MakeAtPlaces(HomeVipCandidates, VipPlaces);
        // Taps are wired once, here, because the buttons are searched for inside the elements just
        // made.
        for (const Made<HomeVipCandidate>& candidate : _vipCandidates) {
            TapToPress(candidate);
        }
        _rightPills.Pills = MakeAtPlaces(HomeRightPills, RightPillPlaces);
        _bottomLeftPills.Pills = MakeAtPlaces(HomeBottomLeftPills, BottomLeftPillPlaces);
    }
}

// The tab is drawn before the event is raised, so listeners find it up to date. The login report
// is started without being waited for, so the save inside it does not hold up the showing.
void HomeTabContent::Display() {
    Render();
    BaseHomeTabContent::Display();
    ServiceLocator::ViewEvents->Raise(game::HomeTabShownViewEvent());
    WrapErrors(TryFireDailyLoginEvent());
}

// The feature bar is shared through `GameState` rather than owned by the tab, so the tab shows it
// when enabled and hides it when disabled. There may be none.
void HomeTabContent::OnEnable() {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->ShowImmediate();
    }
}

void HomeTabContent::OnDisable() {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->HideImmediate();
    }
}

void HomeTabContent::Update() {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->StandOn(*FeatureBarPlace);
        // Written only when it changes: a write by name costs more than the rest of the frame's check.
        if (const float room = GameState::FeatureBar->Height(); room != _featureBarRoom) {
            Set("featureBarRoom", static_cast<double>(room));
            _featureBarRoom = room;
        }
    }
    // Elements tick whether or not they are shown, so a `Tick` has to cope with a hidden object.
    if (_ticker.Tick()) {
        for (const auto* elements : {&_topBarElements, &_pillRowElements}) {
            for (const Made<HomeElement>& element : *elements) {
                if (element.Offer->Tick) {
                    element.Offer->Tick(*element.Object);
                }
            }
        }
        const HomeVipCandidate* const ladder = HomeVipCandidates.Find("BonusLadder");
        // `ladder` may be null, but `VipCandidate` answers an element only while the offer is
        // found, so testing `button` first makes the use of `ladder` valid.
        if (GameObject* const button = VipCandidate("BonusLadder"); button && ladder->Tick) {
            ladder->Tick(*button, _renderBonusRvLadderButton);
        }
    }
}

// The order matters: the features' render steps run before anything that depends on what they
// update, and the VIP turn is settled before either candidate is drawn.
void HomeTabContent::Render() {
    MatchList->Refresh(false, false);
    RenderTopBar();
    for (const std::function<void()>* step : HomeRenderSteps.InOrder()) {
        (*step)();
    }
    RenderPillRowElements();
    // Both `RenderNoAdsPills` and `RenderBonusLadder` read this value, one of them negated, so
    // exactly one candidate is told that it has the turn.
    _renderBonusRvLadderButton = IsSecondVipCandidatesTurn();
    RenderNoAdsPills();
    RenderTopLeft();
    RenderRightPills();
    RenderLTO();
    RenderBottomLeftPills();
    RenderBonusLadder();
}

void HomeTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    for (const auto* offered : {&HomeTopBarElements, &HomePillRowElements}) {
        for (const HomeElement* element : offered->InOrder()) {
            if (element->Subscribe) {
                // The lambda keeps the offer's pointer, and `RenderElement` finds the made object
                // by it at the time of the call. An offer whose element was not made then simply
                // draws nothing.
                element->Subscribe(*this, Guarded(this, [this, element] { RenderElement(element); }));
            }
        }
    }
    for (const HomeOfferButton* button : HomeOfferButtons.InOrder()) {
        button->Subscribe(*this, Guarded(this, &HomeTabContent::RenderLTO));
    }
    // What the VIP place offers follows what the player has bought, wherever it was bought: a dialog that opened by
    // itself over the tab, say.
    GameState::Player->Events().Subscribe<game::ConsumablePurchasedModelEvent>(this, &HomeTabContent::RenderNoAdsPills);
    GameState::Player->SubscriptionStatusChanged.Subscribe(this, [this](bool) { RenderNoAdsPills(); });
    // Any processed command may unlock a feature, so each one triggers a comparison that redraws
    // only what has changed.
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this,
                                                                            &HomeTabContent::FollowPillsThatApply);
    GameState::Player->GratisStatusChanged.Subscribe(this, [this](bool) { RenderNoAdsPills(); });
}

void HomeTabContent::Unsubscribe() {
    BaseHomeTabContent::Unsubscribe();
    // The player may already be gone when the tab unsubscribes. Then the player's events and the
    // offer buttons are passed over, while the elements' own unsubscribing below still runs.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ConsumablePurchasedModelEvent>(this);
        GameState::Player->SubscriptionStatusChanged.Unsubscribe(this);
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
        GameState::Player->GratisStatusChanged.Unsubscribe(this);
        for (const HomeOfferButton* button : HomeOfferButtons.InOrder()) {
            button->Unsubscribe(*this);
        }
    }
    for (const auto* offered : {&HomeTopBarElements, &HomePillRowElements}) {
        for (const HomeElement* element : offered->InOrder()) {
            if (element->Unsubscribe) {
                element->Unsubscribe(*this);
            }
        }
    }
}

// The old button is destroyed before a new one is asked for, so the container does not hold two.
// The first offer that makes a button wins; if none does, `_activeLTO` stays empty.
void HomeTabContent::RenderLTO() {
    if (_activeLTO) {
        _activeLTO->DestroyImmediate();
        _activeLTO = {};
    }
    for (const HomeOfferButton* button : HomeOfferButtons.InOrder()) {
        if (const Ref<GameObject> made = button->Make(*LTOContainer, *this)) {
            _activeLTO = made;
            return;
        }
    }
}

void HomeTabContent::RenderBottomLeftPills() {
    RenderPillRow(_bottomLeftPills, Guarded(this, &HomeTabContent::RenderBottomLeftPills));
}

// Makes the offered layouts either all at one shared place or each at its own. A list of three
// names accepts one place or three; none or two throws a `LayoutError`. Places follow the rank of
// the name, not the count of offers: if the second of three names has no offer, the third still
// goes to the third place.
template <class T>
std::vector<HomeTabContent::Made<T>> HomeTabContent::MakeAtPlaces(const Offers<T>& offered, const Elements<>& places) {
    const typename Offers<T>::Places& names = offered.PlacesInOrder();
    if (places.empty() || (places.size() > 1 && places.size() != names.size())) {
        throw LayoutError(fmt::format("The home tab has {} places for a list of {}", places.size(), names.size()));
    }
    std::vector<Place> at;
    for (GameObject* place : places) {
        at.emplace_back(*place);
    }
    std::vector<Made<T>> row;
    for (size_t rank = 0; rank < names.size(); ++rank) {
        const T* const offer = offered.Find(names[rank]);
        if (!offer) {
            continue;
        }
        const Ref<GameObject> made = at[places.size() == 1 ? 0 : rank].Make(offer->Layout);
        // A layout that yields no object leaves its offer out of the row, so later lookups treat
        // it as not offered.
        if (made) {
            made->SetName(offer->Element);
            // Hidden until a render decides whether it shows.
            made->SetActive(false);
            row.push_back({offer, made});
        }
    }
    return row;
}

void HomeTabContent::TapToPress(const Made<HomeVipCandidate>& candidate) {
    for (const auto& [name, button] : candidate.Offer->Buttons) {
        GameObject* const target = FindBelow(*candidate.Object, name);
        if (!target) {
            // A button name that the layout lacks fails here, when the tab is made, rather than as
            // a tap that does nothing.
            throw LayoutError(fmt::format("{} has no {} to press {} with", candidate.Object->Path(), name, button));
        }
        // The name is captured by copy, so the handler does not depend on the offer's list of
        // buttons.
        const auto press = [this, button] { return Press(button); };
        // An element with a `Button` script is pressed through its click event; one without is
        // pressed through the raw tap on the object.
        if (const Ref<glimmer::Button> pressable = target->GetComponent<glimmer::Button>()) {
            pressable->Clicked.Subscribe(this, press);
        } else {
            target->Pointer().Tapped.Subscribe(this, press);
        }
    }
}

// Null covers both a feature that offers nothing now and one whose element was not made. A
// non-null answer also means that `HomeVipCandidates.Find` succeeds for the same place, which the
// render methods rely on.
GameObject* HomeTabContent::VipCandidate(std::string_view place) const {
    const HomeVipCandidate* const offer = HomeVipCandidates.Find(place);
    const auto made = std::ranges::find_if(_vipCandidates, [&](const auto& each) { return each.Offer == offer; });
    return offer && made != _vipCandidates.end() ? made->Object.Get() : nullptr;
}

void HomeTabContent::RenderElement(const HomeElement* offer) {
    for (const auto* elements : {&_topBarElements, &_pillRowElements}) {
        for (const Made<HomeElement>& element : *elements) {
            if (element.Offer == offer) {
                offer->Render(*element.Object);
            }
        }
    }
}

// Hides every pill, then shows the first that applies, and answers whether there was one. Hiding
// comes first because `Show` expects a hidden pill and the pill shown before may no longer apply.
bool HomeTabContent::RenderPillRow(PillRow& row, const std::function<void()>& renderAgain) {
    for (const Made<HomePill>& pill : row.Pills) {
        pill.Object->SetActive(false);
    }
    // Remembered so that `FollowPillsThatApply` can tell later whether another pill has come
    // first.
    row.Shown = FirstThatApplies(row);
    for (const Made<HomePill>& pill : row.Pills) {
        if (pill.Offer == row.Shown) {
            pill.Offer->Show(*pill.Object, renderAgain);
        }
    }
    return row.Shown != nullptr;
}

// Pills stand in the order of the offers' list, so an earlier name wins when several apply. This
// runs after each processed command as well as on each render, so `Applies` should be cheap and
// leave the pill as it is.
const HomePill* HomeTabContent::FirstThatApplies(const PillRow& row) {
    const auto first =
        std::ranges::find_if(row.Pills, [](const Made<HomePill>& pill) { return pill.Offer->Applies(*pill.Object); });
    return first == row.Pills.end() ? nullptr : first->Offer;
}

// Compares what is shown with what should show now and redraws only the differences, so that a
// command that changes nothing visible costs no rebuild.
void HomeTabContent::FollowPillsThatApply() {
    const bool hasTiles = Feature::IsUnlocked(KnownETs::FeatureCosmetics);
    const bool haveTilesChanged = CollectionLevelResource->ActiveSelf() != hasTiles;
    if (haveTilesChanged) {
        CollectionLevelResource->SetActive(hasTiles);
    }
    // The letter tile depends on the same feature as the collection level. When that feature
    // unlocks with no pill applying, `Shown` is null both before and after, so the pill comparison
    // alone would miss that the tile must appear.
    if (haveTilesChanged || _topLeftPills.Shown != FirstThatApplies(_topLeftPills)) {
        RenderTopLeft();
    }
    if (_rightPills.Shown != FirstThatApplies(_rightPills)) {
        RenderRightPills();
    }
    if (_bottomLeftPills.Shown != FirstThatApplies(_bottomLeftPills)) {
        RenderBottomLeftPills();
    }
    for (const auto* elements : {&_topBarElements, &_pillRowElements}) {
        for (const Made<HomeElement>& element : *elements) {
            // The object's active state serves as the record of what is drawn. `Render` must
            // therefore bring it in line with `IsShown`, or the element is drawn again on every
            // command. Elements without `IsShown` are skipped.
            if (element.Offer->IsShown && element.Offer->IsShown() != element.Object->ActiveSelf()) {
                element.Offer->Render(*element.Object);
            }
        }
    }
}

void HomeTabContent::RenderTopBar() {
    ProfileWidget->SetupAsMe();
    CoinWidget->Init(KnownETs::Coins);
    CollectionLevelResource->Init(KnownETs::ResourceCollectionLevel);
    PlayerStatsButton->SetActive(GameState::Player->Record().has_player_stats());
    CollectionLevelResource->SetActive(Feature::IsUnlocked(KnownETs::FeatureCosmetics));
    for (const Made<HomeElement>& element : _topBarElements) {
        element.Offer->Render(*element.Object);
    }
}

void HomeTabContent::RenderPillRowElements() {
    for (const Made<HomeElement>& element : _pillRowElements) {
        element.Offer->Render(*element.Object);
    }
}

// Draws the first VIP candidate. It also runs between renders, after a purchase or a status
// change, and uses the stored turn so that such a redraw does not hand the place to the other
// candidate.
void HomeTabContent::RenderNoAdsPills() {
    if (GameObject* const first = VipCandidate("Vip")) {
        HomeVipCandidates.Find("Vip")->Render(*first, !_renderBonusRvLadderButton);
    }
}

void HomeTabContent::RenderBonusLadder() {
    if (GameObject* const second = VipCandidate("BonusLadder")) {
        HomeVipCandidates.Find("BonusLadder")->Render(*second, _renderBonusRvLadderButton);
    }
}

void HomeTabContent::RenderRightPills() {
    RenderPillRow(_rightPills, Guarded(this, &HomeTabContent::RenderRightPills));
}

void HomeTabContent::RenderTopLeft() {
    // The pill and the tile share the corner, so a pill that shows hides the tile.
    if (RenderPillRow(_topLeftPills, Guarded(this, &HomeTabContent::RenderTopLeft))) {
        TileContainer->SetActive(false);
        return;
    }
    RenderTile();
}

void HomeTabContent::RenderTile() {
    TileContainer->SetActive(Feature::IsUnlocked(KnownETs::FeatureCosmetics));
    if (!TileContainer->ActiveSelf()) {
        return;
    }
    // `Tile->Render` takes the letter's points, although they are hidden again right after.
    const LetterScore score =
        GetPointsForLetter(nullptr, ServiceLocator::Preferences->Locale(), DefaultBoardComponent(),
                           DefaultLettersComponent(), SampleLetter, 0, 1, NoWordSlot, true);
    Tile->Render(GameState::Player->Id(), SampleLetter, score.Points, true);
    Tile->SetupTileStyle();
    Tile->HidePoints();
}

Task<> HomeTabContent::PromptInterstitial() {
    if (ServiceLocator::UI->IsDialogOpen()) {
        co_return;
    }
    // `IsHomeShownAlone` has no tab passed to it and answers for the one remembered here, so this
    // is set before the first wait.
    _prompting = this;
    co_await EndOfFrame();
    // Gates are asked after the wait, so they reflect the state at the end of the frame. A held
    // tab does not try the link at all, and a link that was followed ends the chain.
    if (IsHeld() || co_await ServiceLocator::LocalNotifs->TryLinking()) {
        co_return;
    }
    // The first that shows something ends the chain. An offer is looked up again after each wait, as one may be
    // withdrawn meanwhile. A step that asks the backend first may hear after the player has gone into a game or
    // opened a dialog: what it found then waits, unshown and unpaid, for the tab's next showing.
    for (const std::string_view place : HomeAutoDialogs.PlacesInOrder()) {
        // Asked anew for each place, since an earlier step may have waited while the player moved
        // on.
        if (!IsShownAlone()) {
            co_return;
        }
        const HomeAutoDialog* dialog = HomeAutoDialogs.Find(place);
        if (!dialog) {
            continue;
        }
        // A copy, so the showing can still be run if its offer is withdrawn during the wait below;
        // `dialog` itself is not used after that wait.
        HomeShowing show = dialog->TryShow;
        if (dialog->FindDue) {
            show = co_await dialog->FindDue();
            // An empty answer means nothing is due, and the next place gets its chance.
            if (!show) {
                continue;
            }
            if (!IsShownAlone()) {
                co_return;
            }
        }
        // `show` is empty when a step offers neither function. A step that only paid or settled
        // something answers false, and the loop goes on.
        if (show && co_await show()) {
            co_return;
        }
    }
}

bool IsHomeShownAlone() {
    return HomeTabContent::IsPromptingShownAlone();
}

// A lobby that is inactive or absent, a tab hidden itself or through a parent, or any open dialog
// makes this false.
bool HomeTabContent::IsShownAlone() const {
    const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
    return lobby && lobby->IsActive() && ActiveInHierarchy() && !ServiceLocator::UI->IsDialogOpen();
}

// The name is taken by value because a coroutine outlives the caller's argument once it waits. A
// button with no offer does nothing; an answer of true redraws the VIP pill without changing the
// turn.
Task<> HomeTabContent::Press(std::string button) {
    if (const HomeButton* const offered = HomeButtons.Find(button); offered && co_await offered->OnClicked()) {
        RenderNoAdsPills();
    }
}

Task<> HomeTabContent::OnNewBotGameClicked() {
    for (const HomeGate* gate : HomeGates.InOrder()) {
        // The first gate that refuses ends the tap, so gates after it are not asked and cannot
        // count it.
        if (!gate->LetsNewGameStart()) {
            co_return;
        }
    }
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, StatsSource);
}

Task<> HomeTabContent::OnNewPvpGameClicked() {
    // The first argument is what sets this apart from the bot game; no gate is asked here.
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(false, StatsSource);
}

void HomeTabContent::OnPlayerStatsClicked() {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::PlayerStatsScreenViewId);
}

void HomeTabContent::OnTileClicked() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OpenTab("cosmetics");
    }
}

void HomeTabContentLevelMatches::Render() {
    HomeTabContent::Render();
    RenderLevelMatches();
}

void HomeTabContentLevelMatches::Subscribe() {
    HomeTabContent::Subscribe();
    // Ended with the rest of the tab's subscriptions to the kind, by `HomeTabContent::Unsubscribe`.
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(
        this, &HomeTabContentLevelMatches::RenderLevelMatches);
}

void HomeTabContentLevelMatches::RenderLevelMatches() {
    RenderLevelMatchButtonText();
    RenderDuelMatchButton();
}

void HomeTabContentLevelMatches::RenderLevelMatchButtonText() {
    const bool canContinue = ServiceLocator::LevelMatchManager->CanContinueMatch(true);
    PlayLevelMatchLabel->SetText(canContinue ? Loc::alize("continue_game") : Loc::alize("new_game"));
    // The current level is shown one higher than its value: 0 reads as level 1, and 41 as level
    // 42.
    const int level = LevelMatchManager::GetCurrentLevelMatch() + 1;
    MatchLevelNumber->SetText(Loc::alize("match_level", {{"level", FormatGrouped(level)}}));
}

void HomeTabContentLevelMatches::RenderDuelMatchButton() {
    const bool canContinue = ServiceLocator::LevelMatchManager->CanContinueMatch(false);
    PlayDuelMatchLabel->SetText(canContinue ? Loc::alize("match_level_duel_continue")
                                            : Loc::alize("match_level_duel_play"));
    // `IsDuelMatchUnlocked` alone decides the look. The level read below only fills the label,
    // which is written in both states.
    DuelMatchButtonSwitch.Set(LevelMatchManager::IsDuelMatchUnlocked() ? Duel::Unlocked : Duel::Locked);
    const int level = GameState::Player->Tuning().level_matches_lobby_variant_duel_match_unlock_level();
    DuelMatchUnlockLevelLabel->SetText(Loc::alize("match_level_unlocked_at", {{"level", FormatGrouped(level)}}));
}

Task<> HomeTabContentLevelMatches::OnNewDuelMatchClicked() {
    // The same call as for a bot game, with the third argument marking it as a duel. The gates are
    // not asked on this path.
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, StatsSource, true);
}

} // namespace glimmer
