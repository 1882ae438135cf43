/*
 * Draws the journey's map and starts its matches. Setup reads the manager's state and levels and
 * redraws the whole screen from them, reusing hearts and list items, so it can run again after
 * each change. List items report taps by level index, and the screen compares that index with the
 * current progress before it prepares a match and opens it under a loading overlay. Scrolling runs
 * as a task that a run counter cancels. The boss is the last entry of the levels and has its own
 * views, so the column holds one item fewer than there are levels.
 */
#include "ui/dueljourney/DuelJourneyView.h"

#include "base/AssetManager.h"
#include "base/Environment.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/admin/AdminCommand.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ZorbickGameManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dueljourney/DuelJourneyDialogs.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/profile/DuelJourneyBoss.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DuelJourneyView"};

constexpr char LinePrefab[] = "UI/DuelJourney/DuelJourneyLine";
constexpr char LoadingAsset[] = "SceneElements/LoadingScreen";
constexpr double ScrollDelaySeconds = 0.5;
constexpr float ScrollItemsPerStep = 14;
constexpr float ScrollStepSeconds = 1.5f;

DuelJourneyManager& Journey() {
    return *ServiceLocator::DuelJourney;
}

/// Quick at first and last, smooth in the middle.
float EaseInOut(float t) {
    // Two parabolas that meet at (0.5, 0.5). The speed is zero at both ends and highest in the
    // middle: 0.25 gives 0.125, 0.5 gives 0.5, 0.75 gives 0.875 and 1 gives 1.
    if (t <= 0.5f) {
        return 2 * t * t;
    }
    const float u = t - 0.5f;
    return 0.5f + 2 * u * (1 - u);
}

/// Puts the boss's portrait into the container, in its plain look.
void PlaceBossIcon(GameObject& container, const std::string& viewIcon) {
    // Setup runs more than once on the same screen, so the earlier portrait is removed first;
    // otherwise they would pile up in the container.
    for (const Ref<GameObject>& child : container.Children()) {
        child->Destroy();
    }
    if (const Ref<GameObject> icon = ServiceLocator::AssetManager->CreateAsset(viewIcon, container)) {
        icon->StretchOverParent();
        if (const Ref<DuelJourneyBoss> boss = icon->GetComponent<DuelJourneyBoss>()) {
            boss->Setup(false, false);
        }
    }
}

} // namespace

// The state is set on the first StateSwitch found in the heart or beneath it; a heart without one
// is left as it is.
void SetHeart(GameObject& heart, bool full) {
    if (const Ref<StateSwitch> look = heart.GetComponentInChildren<StateSwitch>()) {
        look->SetState((full ? DuelJourneyHeartLook::Full : DuelJourneyHeartLook::Empty).Name());
    }
}

GLIMMER_SCRIPT(DuelJourneyListItem);
GLIMMER_SCRIPT(DuelJourneyView);
GLIMMER_SCRIPT(DuelJourneyTempBtn);

// A level of the column

void DuelJourneyListItem::Setup(int levelIndex, const std::vector<DuelJourneyManager::Level>& levels,
                                const game::DuelJourneyLocalState& state, GameObject& linesContainer) {
    _levelIndex = levelIndex;
    const int progress = state.progress();
    // The boss is the last level, so the highest one in the column is two below the size: with 10
    // levels the boss is index 9 and this is 8.
    const int lastBelowBoss = static_cast<int>(levels.size()) - 2;
    const bool isCurrent = levelIndex == progress;
    const bool isOdd = levelIndex % 2 == 1;
    // The current level takes the full width of the row. The others make the zig-zag, odd indexes
    // in the right half and even ones in the left.
    if (isCurrent) {
        Container->SetAnchors({0, 0}, {1, 1});
    } else if (isOdd) {
        Container->SetAnchors({0.5f, 0}, {1, 1});
    } else {
        Container->SetAnchors({0, 0}, {0.5f, 1});
    }
    ItemStateSwitch.Set(levelIndex < progress ? Look::Completed : isCurrent ? Look::Current : Look::Locked);
    const DuelJourneyManager::Level& level = levels.at(levelIndex);
    DifficultyStateSwitch->SetState(ET::GetName(level.botDifficultyEtid));
    SafeSetText(NameText, level.opponentName);
    // Indexes count from zero and the label from one, so index 0 reads as level 1.
    SafeSetText(LevelText, Loc::alize("dj_level_label", {{"levelNum", FormatGrouped(levelIndex + 1)}}));
    LoadIcon(level.opponentIcon, levelIndex);

    const bool isLastBelowBoss = levelIndex == lastBelowBoss;
    // Where the path runs, as fractions of the width: from this level's box up to the one above, or straight up to
    // the boss.
    const auto centreOf = [&](int index) { return index == progress ? 0.5f : index % 2 == 1 ? 0.75f : 0.25f; };
    // With progress at 3, level 2 runs from 0.25 to 0.5, level 3 from 0.5 to 0.25 and level 4 from
    // 0.25 to 0.75. The level just below the boss keeps its own x, which makes its path vertical.
    const float fromX = centreOf(levelIndex);
    const float toX = isLastBelowBoss ? fromX : centreOf(levelIndex + 1);
    // The tests go from special to general: the current level first, then the one just below it,
    // whose path ends at the centre, and only then the plain left and right cases. A current odd
    // level leads to an even one on the left, a current even level to an odd one on the right.
    if (isCurrent) {
        SetLine(isOdd || isLastBelowBoss ? *LineCenterLeft : *LineCenterRight,
                isOdd || isLastBelowBoss ? "center_left" : "center_right", linesContainer);
    } else if (levelIndex + 1 == progress) {
        SetLine(*LineCenterRight, "center_right", linesContainer);
    } else if (isOdd) {
        SetLine(isLastBelowBoss ? *LineStraightLeft : *LineLeft, isLastBelowBoss ? "straight_left" : "left",
                linesContainer);
    } else {
        SetLine(isLastBelowBoss ? *LineStraightRight : *LineRight, isLastBelowBoss ? "straight_right" : "right",
                linesContainer);
    }
    // Sent on every Setup, as SetLine may have kept the old clone. Level 2 uses the same
    // centre-right line while it is current and once progress is 3, yet its path changes from 0.5
    // and 0.75 to 0.25 and 0.5.
    if (_lineClone) {
        _lineClone->Set("fromX", fromX);
        _lineClone->Set("toX", toX);
    }
}

void DuelJourneyListItem::LoadIcon(const std::string& icon, int levelIndex) {
    // Both the name and the object are checked, so an icon that failed to load is tried again at
    // the next Setup even though its name is unchanged.
    if (icon == _loadedIcon && _loadedIconObj) {
        return;
    }
    if (_loadedIconObj) {
        _loadedIconObj->Destroy();
    }
    _loadedIconObj = nullptr;
    const Ref<GameObject> loaded = UIUtils::LoadCannedAvatarIcon(icon, *IconContainer);
    // The canned avatars are packaged, so the icon is there at once; one for a level that this item no longer shows
    // would be dropped.
    if (_levelIndex != levelIndex) {
        if (loaded) {
            loaded->Destroy();
        }
        return;
    }
    _loadedIcon = icon;
    _loadedIconObj = loaded;
}

void DuelJourneyListItem::SetLine(GameObject& line, std::string_view shape, GameObject& lineContainer) {
    // A clone is kept as long as it still stands for the same line element, so repeated Setups do
    // not rebuild the path.
    if (_lineTarget && _lineTarget->IsSameObject(line) && _lineClone) {
        return;
    }
    if (_lineClone) {
        _lineClone->Destroy();
    }
    // The line element in the item is only a marker for size and place. The visible line is a
    // clone in the separate container, so this item has to destroy it when the shape changes.
    _lineClone = Prefab::Load(LinePrefab).Instantiate(lineContainer);
    _lineTarget = &line;
    _lineShape = std::string(shape);
    if (_lineClone) {
        _lineClone->Set("shape", _lineShape);
        _lineClone->SetSize(line.Size());
        _lineClone->SetActive(true);
        UpdateLinePosition();
    }
}

void DuelJourneyListItem::UpdateLinePosition() {
    if (_lineClone && _lineTarget) {
        // The clone is not a child of the item, so it inherits neither its active state nor its
        // movement; both are copied here, once on creation and again in every LateUpdate.
        _lineClone->SetActive(ActiveInHierarchy());
        _lineClone->SetWorldPosition(_lineTarget->WorldPosition());
    }
}

void DuelJourneyListItem::OnClicked() {
    if (OnSelected) {
        OnSelected(_levelIndex);
    }
}

// The screen

void DuelJourneyView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    WrapErrors(Journey().SetSeenCurrentEvent());
    // Only a fresh opening starts from the top of the column; on the way back from another screen
    // the scroll position stays where the player left it.
    if (!back) {
        ListContainerRectT->SetAnchoredPosition({0, 0});
    }
    WrapErrors(Setup(back));
}

void DuelJourneyView::OnShown(bool back) {
    ScreenView::OnShown(back);
    if (!back) {
        // The exchange reads the source and empties it in one step, so a later opening that sets
        // none is not reported under the previous one.
        Journey().LogDuelJourneyEnter(std::exchange(StatsSource, std::string()));
        ScrollToLevel();
    }
}

void DuelJourneyView::OnHidding(bool back) {
    ScreenView::OnHidding(back);
    // A scroll still waiting or running would otherwise go on moving the column of a hidden
    // screen.
    StopScrollAnim();
}

Task<> DuelJourneyView::Setup(bool /*back*/) {
    Setup();
    // The map is drawn before the question is asked, so the player sees it behind the dialog. With
    // a heart left there is nothing to ask.
    if (Journey().GetState().lives_left() > 0) {
        co_return;
    }
    const bool revived = co_await DuelJourneyOutOfLivesDialog::Display();
    // The screen may be gone by the time the dialog is answered, so nothing of it may be touched
    // before this check. The redraw after it picks up any hearts that were given back.
    if (IsDestroyed()) {
        co_return;
    }
    Setup();
    if (revived) {
        ScrollToLevel();
    }
}

void DuelJourneyView::Setup() {
    const DuelJourneyManager& journey = Journey();
    const game::DuelJourneyLocalState state = journey.GetState();
    const std::vector<DuelJourneyManager::Level>& levels = journey.GetLevels();
    const DuelJourneyManager::Character& boss = journey.GetBossCharacter();
    const int totalLives = journey.GetTotalLives();
    const int numLevels = static_cast<int>(levels.size());
    Log.Info("DJ Event {}", state.event_id());

    SafeSetSprite(BackgroundImage, boss.bkg());
    PlaceBossIcon(*BossIconContainer, boss.view_icon());
    SafeSetText(FinalWordmasterText,
                Loc::alize("duel_journey_wordmaster",
                           {{"name", DuelJourneyManager::BossName(boss, DuelJourneyManager::BossPlace::Object)},
                            {"title", DuelJourneyManager::BossTitle(boss)}}));

    GameObject& heartParent = *LifeHeartTemplate->Parent();
    for (int i = 0; i < totalLives; ++i) {
        // Hearts are created only when the pool is too short and are reused afterwards. With 3
        // lives in total and 2 left, indexes 0 and 1 are full and 2 is empty.
        if (i >= static_cast<int>(_lifeHeartInstances.size())) {
            _lifeHeartInstances.push_back(_heartPrefab.Instantiate(heartParent));
        }
        const Ref<GameObject>& heart = _lifeHeartInstances[i];
        SetHeart(*heart, i < state.lives_left());
        heart->SetActive(true);
    }
    // If the total is lower than at an earlier Setup, the surplus hearts are hidden and kept for
    // reuse.
    for (std::size_t i = totalLives; i < _lifeHeartInstances.size(); ++i) {
        _lifeHeartInstances[i]->SetActive(false);
    }
    LifeHeartTemplate->SetActive(false);

    const EventInstancePtr event = journey.GetEventInstance();
    // Without an event the target is the present moment, so the countdown is over at once and
    // Update sends the screen back as soon as it can move.
    _timerTarget = event ? event->EndsOn : GameTime::Now();
    SetTimerText();

    const int progress = state.progress();
    SafeSetText(BossNameText, DuelJourneyManager::BossName(boss));
    SafeSetText(BossLevelText, Loc::alize("dj_level_label", {{"levelNum", FormatGrouped(numLevels)}}));
    SafeSetSprite(BossPortraitImage, "UI/DuelJourney/Bosses/" + boss.bot_icon());
    // The order of the tests matters. With 10 levels, progress 9 is the boss's turn but is also
    // below 10, so it must be caught before the locked case; 10 means the boss is beaten.
    BossStateSwitch.Set(progress + 1 == numLevels ? BossLook::Current
                        : progress < numLevels    ? BossLook::Locked
                                                  : BossLook::Complete);
    SafeSetText(BossMessageText, Loc::alize(progress < numLevels ? boss.in_progress_text() : boss.won_text()));
    BossRewardObj->SetActive(progress < numLevels);

    GameObject& column = *ListContainerRectT;
    // The boss has no item here. The lower bound keeps an empty list of levels from giving a count
    // of -1, which the unsigned loop below would turn into a huge number.
    const int items = std::max(0, numLevels - 1);
    Ref<DuelJourneyListItem> current;
    for (int i = 0; i < items; ++i) {
        if (i >= static_cast<int>(_listItems.size())) {
            _listItems.push_back(_listItemPrefab.Instantiate<DuelJourneyListItem>(column));
        }
        const Ref<DuelJourneyListItem>& item = _listItems[i];
        item->SetSiblingIndex(i);
        // The column runs from the highest level down to the first: with 10 levels, item 0 shows
        // index 8 and item 8 shows index 0.
        const int levelIndex = numLevels - 2 - i;
        item->Setup(levelIndex, levels, state, *LinesContainer);
        item->OnSelected = Guarded(this, &DuelJourneyView::OnItemSelected);
        item->SetActive(true);
        if (levelIndex == progress) {
            current = item;
        }
    }
    for (std::size_t i = items; i < _listItems.size(); ++i) {
        _listItems[i]->SetActive(false);
    }
    ListItemTemplate->SetActive(false);

    // Both spacers leave the column first, so that those from an earlier Setup do not count in the
    // sibling indexes used below.
    for (GameObject* spacer : {SpacerTop.Get(), SpacerBottom.Get()}) {
        spacer->SetActive(false);
        spacer->SetParent(*ListViewportRectT);
    }
    // No item is current when the boss is next or the journey is won, and then both spacers stay
    // hidden.
    if (current) {
        // A spacer is placed only on a side where the current level has a neighbour. With the
        // current item at sibling 5, the bottom spacer goes to 6; the top one then takes 5 and
        // pushes the item to 6 and the bottom spacer to 7.
        if (current->LevelIndex() > 0) {
            SpacerBottom->SetParent(column);
            SpacerBottom->SetSiblingIndex(current->SiblingIndex() + 1);
            SpacerBottom->SetActive(true);
        }
        if (current->LevelIndex() < numLevels - 2) {
            SpacerTop->SetParent(column);
            SpacerTop->SetSiblingIndex(current->SiblingIndex());
            SpacerTop->SetActive(true);
        }
    }
}

void DuelJourneyView::Update() {
    SetTimerText();
    // An end that comes while the map still slides in, when the scene takes no move, sends it back once it can go.
    if (GameTime::Now() > _timerTarget && CanMove()) {
        // The far-off target makes this happen once: without it, Back would be called again in
        // every following frame in which the scene can move.
        _timerTarget = DateTime::MaxValue();
        Back();
    }
    // The player's touch takes over from the automatic scroll, which would otherwise keep pulling
    // the column away from the finger.
    if (_scrolling && Input::IsPointerDown()) {
        StopScrollAnim();
    }
}

void DuelJourneyView::SetTimerText() {
    const DateTime now = GameTime::Now();
    // The far-off value means that the end has been handled. It is tested separately because any
    // present time lies before it and would be formatted as an enormous time left.
    const std::string time = now <= _timerTarget && _timerTarget != DateTime::MaxValue()
                                 ? StringUtils::FormatTime(_timerTarget - now, 2)
                                 : std::string("00:00:00");
    SafeSetText(TimeLeftText, Loc::alize("duel_journey_time_left", {{"time", time}}));
}

void DuelJourneyView::ScrollToLevel() {
    StopScrollAnim();
    _scrolling = true;
    // The counter has now gone up twice, once in the stop and once here: from 4 it reaches 6, and
    // a task still holding 4 sees that it is out of date.
    WrapErrors(StartScrollToLevel(++_scrollRuns));
}

void DuelJourneyView::StopScrollAnim() {
    // Nothing is interrupted directly. The running task compares its number after each wait and
    // ends by itself at the first mismatch.
    ++_scrollRuns;
    _scrolling = false;
}

Task<> DuelJourneyView::StartScrollToLevel(int run) {
    co_await DelaySeconds(ScrollDelaySeconds);
    const auto stillMine = [&] { return !IsDestroyed() && run == _scrollRuns; };
    if (!stillMine()) {
        co_return;
    }
    // This reverses the order used in Setup: with 9 items and progress 3 the target is item 5,
    // which shows level 3.
    const int target = static_cast<int>(_listItems.size()) - 1 - Journey().GetState().progress();
    // When the boss is next, progress 9 with 9 items gives -1: there is no item to scroll to and
    // the column stays where it is.
    if (target < 0 || target >= static_cast<int>(_listItems.size())) {
        _scrolling = false;
        co_return;
    }
    GameObject& column = *ListContainerRectT;
    const Rect viewport = ListViewportRectT->WorldRect();
    const Rect item = _listItems[target]->WorldRect();
    const Rect content = column.WorldRect();
    const float start = column.AnchoredPosition().Y;
    // How far the column is to move up for the item to sit in the middle of the viewport.
    const float itemDepth = content.Max().Y - item.Center().Y;
    const float maxOffset = std::max(0.0f, content.Size.Y - viewport.Size.Y);
    // The last term takes out the scroll already made, so the result does not depend on the
    // starting position. An unscrolled column with an item 900 deep and a viewport of 600 gives
    // 900 - 300 = 600. The clamp keeps the column from being pulled past either of its ends.
    const float goal =
        std::clamp(start + itemDepth - viewport.Size.Y * 0.5f - (content.Max().Y - viewport.Max().Y), 0.0f, maxOffset);
    // Time grows with the item's place in the column: item 7 takes 7 / 14 * 1.5 = 0.75 seconds.
    // Item 0 gives zero, so neither the loop nor the final placement moves the column.
    const float duration = static_cast<float>(target) / ScrollItemsPerStep * ScrollStepSeconds;
    for (float elapsed = 0; elapsed < duration; elapsed += Clock::DeltaTime()) {
        const float eased = std::clamp(EaseInOut(elapsed / duration), 0.0f, 1.0f);
        column.SetAnchoredPosition({column.AnchoredPosition().X, start + eased * (goal - start)});
        co_await EndOfFrame();
        if (!stillMine()) {
            co_return;
        }
    }
    // The last frame of the loop falls short of the full duration, so the exact goal is set once
    // more at the end.
    if (duration > 0) {
        column.SetAnchoredPosition({column.AnchoredPosition().X, goal});
    }
    _scrolling = false;
}

void DuelJourneyView::OnItemSelected(int levelIndex) {
    // Only the level to play next starts a match: a won level is not played again, and a locked one not yet.
    if (levelIndex != Journey().GetState().progress()) {
        return;
    }
    WrapErrors(BeginDuelsJourneyMatch(levelIndex));
}

void DuelJourneyView::OnPlayBossClicked() {
    const int boss = Journey().NumLevels() - 1;
    // The boss counts as the last level and follows the same rule as the items: it can be played
    // only when progress has reached it.
    if (boss != Journey().GetState().progress()) {
        return;
    }
    WrapErrors(BeginDuelsJourneyMatch(boss));
}

Task<> DuelJourneyView::BeginDuelsJourneyMatch(int levelIndex) {
    if (_isStarting) {
        co_return;
    }
    // The flag is held until this task ends, including the waits for the dialog, the loading
    // screen and the match, so a second tap in that time starts nothing.
    const ScopeGuard busy = HoldFlag(_isStarting);
    // The out-of-lives question can be closed: a level is played only with a heart, so it is asked again.
    if (Journey().GetState().lives_left() <= 0) {
        const bool revived = co_await DuelJourneyOutOfLivesDialog::Display();
        if (IsDestroyed()) {
            co_return;
        }
        // Redrawn whether or not the player was revived, so that the hearts agree with the state
        // after the dialog.
        Setup();
        if (!revived) {
            co_return;
        }
    }
    LoadingOverlay overlay(Loc::alize("dj_starting_match_loading_screen"), {}, LoadingAsset);
    co_await overlay.Shown();
    const bool ready = co_await Journey().BeginDuelsJourneyMatch(levelIndex, DebugWinNextGame(), DebugLoseNextGame());
    // The manager first has to prepare the match for this level; only then is it opened by its id,
    // as an existing match and without spending energy.
    if (ready) {
        co_await ServiceLocator::ZorbickGameManager->PlayMatch(DuelJourneyManager::DuelJourneyMatchId, "duel_journey",
                                                               /*isNewMatch=*/false, /*shouldSpendEnergy=*/false);
    } else {
        // The alert is not waited for, so the loading overlay is taken away while the message is
        // still open.
        WrapErrors(AlertDialog::Display(Loc::alize("create_match_error_generic_header"),
                                        Loc::alize("create_match_error_generic_body")));
    }
    co_await overlay.Hide();
}

void DuelJourneyView::OnHelpCLicked() {
    DuelJourneyTutorialDialog::Display();
}

void DuelJourneyView::DebugSetNextGameResult(bool winning) {
    // The two flags are opposites after a call. Both start as false, which leaves the result to
    // the game, and this method never goes back to that.
    _debugWinNextGame = winning;
    _debugLoseNextGame = !winning;
}

bool DuelJourneyView::DebugWinNextGame() const {
    // A missing environment counts as production here, so the flag has an effect only where the
    // environment is known to be another one.
    return _debugWinNextGame && Environment::Current && !Environment::Current->IsProduction();
}

bool DuelJourneyView::DebugLoseNextGame() const {
    return _debugLoseNextGame && Environment::Current && !Environment::Current->IsProduction();
}

Task<> DuelJourneyView::DebugSetProgressToBoss() {
    if (const Ref<DuelJourneyManager> journey = ServiceLocator::DuelJourney.Get()) {
        co_await Enqueue(AdminCommand::DuelJourneyBoss(
            {.EventId = journey->GetEventInstanceId(), .LevelCount = journey->NumLevels()}));
    }
    // The command may be answered after the screen has gone; otherwise the map is drawn again from
    // the new progress.
    if (!IsDestroyed()) {
        Setup();
    }
}

// The entry button

void DuelJourneyTempBtn::OnEnable() {
    // Decided only when the button is enabled, so a journey that starts or ends afterwards shows
    // at the next enabling.
    ContainerObj->SetActive(ServiceLocator::DuelJourney && ServiceLocator::DuelJourney->GetCurDuelJourneyEvent());
}

void DuelJourneyTempBtn::OnClicked() {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId);
}

} // namespace glimmer
