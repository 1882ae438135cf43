/*
 * Runs the pick-a-prize board, from building it out of content and stored state to picking, losing
 * and collecting. Setup fills the stage list and ResetUI rebuilds the rest from the manager's
 * state, so both a new visit and a finished pick end in the same layout. A tap enters BeginPick,
 * which asks the manager for the result, plays the animations, and then resets the board, offers
 * the retry or exits. The prize rows double as data: the lose dialog and the celebration read
 * their grants from them. _inputDisabled guards taps while a pick or exit is running.
 */
#include "ui/pickprize/PickPrizeView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/Random.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/animation/Ease.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "ui/collection/TileEquipDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/pickprize/PickPrizeDialogs.h"

#include <cmath>

namespace glimmer {
namespace {

constexpr Logger Log{"PickPrizeView"};
constexpr float IntroFadeSeconds = 0.5f;
constexpr float ScrollSeconds = 0.5f;
constexpr float ShakeSettleSeconds = 0.5f;
constexpr float AmountPopScale = 1.2f;
constexpr float AmountPopSeconds = 0.5f;
constexpr float ToListSeconds = 0.7f;

PickPrizeManager& Manager() {
    return *ServiceLocator::PickPrize;
}

const game::PickPrizeComponent& Content() {
    return PickPrizeManager::Component();
}

// Gives null for an index outside the ladder, including one equal to the stage count, so callers
// must test the result.
const game::PickPrizeStage* StageAt(int index) {
    const auto& stages = Content().stages();
    return index >= 0 && index < stages.size() ? &stages.Get(index) : nullptr;
}

// Maps a stage to its share of the whole climb: stage 3 of 12 gives 0.25. The clamp turns stage -1
// into 0, and an empty ladder gives 0 instead of dividing by zero.
float Fraction(int stage) {
    const int count = Content().stages_size();
    return count > 0 ? std::clamp(static_cast<float>(stage) / static_cast<float>(count), 0.f, 1.f) : 0.f;
}

// Copies the grants out of the rows, so the list stays usable after the rows go back to their
// pool.
std::vector<game::Grant> GrantsOf(const std::vector<Ref<PickPrizeRewardItem>>& items) {
    std::vector<game::Grant> grants;
    for (const Ref<PickPrizeRewardItem>& item : items) {
        if (item) {
            grants.push_back(item->Grant);
        }
    }
    return grants;
}

std::shared_ptr<Random> TickSeeded() {
    return std::make_shared<Random>(WrapToInt(GameTime::Now().Ticks()));
}

} // namespace

GLIMMER_SCRIPT(PickPrizeView);

void PickPrizeView::Init(BaseScene& scene, std::string id) {
    ScreenView::Init(scene, std::move(id));
    _buttonItemPool = std::make_shared<GameObjectPool>(ButtonItemTemplate, 1, *ButtonContainer);
    _rewardItemPool = std::make_shared<GameObjectPool>(RewardItemTemplate, 1, *RewardListScrollRect);
    _activeButtonsItems.clear();
    _activeRewardItems.clear();
}

// Setup has to come before the branches below, because Exit and BeginLost read the prize rows that
// it fills. Clearing _exiting here lets the view exit again on a later visit, since Exit itself
// leaves the flag set.
void PickPrizeView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    _exiting = false;
    _exitDialogOpen = false;
    Setup();
    const game::PickPrizeState state = Manager().GetState();
    if (!state.cooldown() && Manager().IsComplete()) {
        // A run whose last pick was won but never collected, as when the game was left during the animations: it is
        // collected now, instead of being shown past its last stage.
        WrapErrors(Exit());
    } else if (state.lost()) {
        WrapErrors(BeginLost());
    } else if (PickPrizeTutorialDialog::ShouldDisplay()) {
        WrapErrors(PickPrizeTutorialDialog::Display());
    }
    PickPrizeLandingDialog::SetSeen();
}

void PickPrizeView::OnShown(bool back) {
    ScreenView::OnShown(back);
    PickPrizeNewFeatureDialog::SetSeen();
}

int PickPrizeView::ShownStage() const {
    return Manager().ShownStage();
}

void PickPrizeView::Setup() {
    _inputDisabled = false;
    const int shown = ShownStage();
    StageItemScroller->SetSource(this);
    StageItemScroller->ReloadData();
    // The index is capped at the last cell: with 12 stages, a shown stage of 12 scrolls to index
    // 11. An empty ladder has no cell to scroll to and is logged.
    if (GetNumberOfCells() > 0) {
        WrapErrors(StageItemScroller->JumpToDataIndex(std::min(shown, GetNumberOfCells() - 1),
                                                      {.ScrollerOffset = 0.5f, .CellOffset = 0.5f}));
    } else {
        Log.Error("Pick-a-prize has no stages");
    }
    IntroText->SetActive(shown == 0);
    IntroText->SetAlpha(1);
    ResetUI();
}

// Rebuilds everything but the stage list from the manager's current state. It also hides the
// asteroid, the chosen prize and the broken glass, which the pick animations leave switched on.
void PickPrizeView::ResetUI() {
    SetupJackpotHeader();
    SetupPickButtons();
    SetupRewards();
    SetupButtons();
    SetupBackground();
    Asteroid->SetActive(false);
    RewardItem->SetActive(false);
    BrokenGlass->SetActive(false);
}

void PickPrizeView::SetupJackpotHeader() {
    const game::PickPrizeStage* const stage = StageAt(ShownStage());
    JackpotStateSwitch.Set(stage && stage->jackpot() ? Header::Jackpot : Header::Default);
    NextJackpotLabel->SetText(Culture::Current().Grouped(GetNextJackpotStage()));
}

// Counts from one for display, and the shown stage itself qualifies. With jackpots at indexes 4
// and 9, shown stage 4 gives 5 and shown stage 5 gives 10. Zero means no jackpot is left ahead.
int PickPrizeView::GetNextJackpotStage() const {
    for (int stage = ShownStage(); stage < Content().stages_size(); ++stage) {
        if (Content().stages(stage).jackpot()) {
            return stage + 1;
        }
    }
    return 0;
}

// Deals one button per card of the shown stage. Returning the old buttons to the pool first lets
// them be reused, and past the last stage the row stays empty.
void PickPrizeView::SetupPickButtons() {
    _buttonItemPool->ReturnAllObjectsToPool();
    _activeButtonsItems.clear();
    const game::PickPrizeStage* const stage = StageAt(ShownStage());
    if (!stage) {
        return;
    }
    for (int index = 0; index < stage->cards(); ++index) {
        const Ref<PickPrizeButtonItem> button = _buttonItemPool->GetObject<PickPrizeButtonItem>(*ButtonContainer);
        if (!button) {
            continue;
        }
        button->SetState(*stage, false);
        button->Index = index;
        // The callback holds a Ref and tests it, because the pooled button may report a tap when
        // the view is gone.
        button->OnSelected = [view = Ref<PickPrizeView>(this)](int selected) {
            if (view) {
                view->OnCardSelected(selected);
            }
        };
        // Even and odd cards get opposite flags for their idle animation.
        button->StartIdleAnim(index % 2 == 0);
        _activeButtonsItems.push_back(button);
    }
}

// Adds the run's grants up into rows. Two grants of 100 and 50 with the same type and subject end
// as one row of 150.
void PickPrizeView::SetupRewards() {
    _rewardItemPool->ReturnAllObjectsToPool();
    _activeRewardItems.clear();
    const game::PickPrizeState state = Manager().GetState();
    for (const game::Grant& grant : state.rewards()) {
        GetRewardItem(grant).AddAmount(grant.grant_amount());
    }
}

// Finds the row with the same grant type and subject, or adds one. A new row starts at amount 0,
// so callers add the amount themselves; PlayRewardItemToListAnimation also relies on that zero to
// recognize a row that was just made.
PickPrizeRewardItem& PickPrizeView::GetRewardItem(const game::Grant& grant) {
    for (const Ref<PickPrizeRewardItem>& item : _activeRewardItems) {
        if (item && item->Grant.grant_type() == grant.grant_type() &&
            item->Grant.grant_subject_id() == grant.grant_subject_id()) {
            return *item;
        }
    }
    const Ref<PickPrizeRewardItem> item = _rewardItemPool->GetObject<PickPrizeRewardItem>(*RewardListScrollRect);
    game::Grant empty = grant;
    empty.set_grant_amount(0);
    item->Setup(empty);
    item->Content->SetAlpha(1);
    _activeRewardItems.push_back(item);
    return *item;
}

// Before the first stage is cleared there is nothing to collect, so the player gets the back
// button; from stage 1 on, collect takes its place.
void PickPrizeView::SetupButtons() {
    const int shown = ShownStage();
    BackButton->SetActive(shown == 0);
    CollectButton->SetActive(shown > 0);
}

// Blends linearly between the two configured heights: from 400 to 2000, t = 0.25 gives 800.
float PickPrizeView::SpaceHeight(float t) const {
    const float from = Setting<float>("spaceFrom", 0);
    const float to = Setting<float>("spaceTo", 0);
    return from + (to - from) * std::clamp(t, 0.f, 1.f);
}

void PickPrizeView::SetupBackground() {
    SpaceRect->SetHeight(SpaceHeight(Fraction(ShownStage())));
    SetMoonPosition(ShownStage());
}

// Measures by moving the real moon: it is placed on the top marker, then reparented to the bottom
// one without shifting, so its anchored position becomes the offset between the two. The moon is
// left at the top, so the caller must set its pose afterwards.
std::pair<Vector2, float> PickPrizeView::MoonTopPose() {
    Moon->SetParent(*MoonFromMarker);
    Moon->SetScale(1);
    Moon->SetAnchoredPosition({0, 0});
    Moon->SetParentKeepingPlace(*MoonToMarker);
    return {Moon->AnchoredPosition(), Moon->Scale()};
}

// Zero offset and scale 1 are the bottom pose, reached at the end of the ladder. At f = 0.25 the
// moon keeps 75% of the top offset, and a top scale of 0.6 becomes 0.6 + 0.4 * 0.25 = 0.7.
void PickPrizeView::SetMoonPosition(int stage) {
    const auto [top, scale] = MoonTopPose();
    const float f = Fraction(stage);
    Moon->SetAnchoredPosition(top * (1 - f));
    Moon->SetScale(scale + (1 - scale) * f);
}

int PickPrizeView::GetNumberOfCells() {
    return Content().stages_size();
}

float PickPrizeView::GetCellViewSize(int /*dataIndex*/) {
    return Setting<float>("stageItemSize", 150);
}

// Cells are recycled while scrolling, so Show must bind the index each time one is handed out.
Ref<ListCell> PickPrizeView::GetCellView(RecyclingList& list, int dataIndex) {
    const Ref<PickPrizeStageItem> cell = list.GetCellView<PickPrizeStageItem>(StageItemTemplate);
    if (cell) {
        cell->Show(dataIndex);
    }
    return cell;
}

void PickPrizeView::OnCardSelected(int index) {
    if (!_inputDisabled) {
        WrapErrors(BeginPick(index));
    }
}

void PickPrizeView::OnExitClicked() {
    if (!_inputDisabled) {
        Back();
    }
}

void PickPrizeView::OnCollectClicked() {
    if (!_inputDisabled) {
        WrapErrors(BeginExit());
    }
}

void PickPrizeView::OnHelpClicked() {
    if (!_inputDisabled) {
        WrapErrors(PickPrizeTutorialDialog::Display());
    }
}

// Returns true on every path, even when the press is ignored. It is ignored while input is
// disabled and on a jackpot stage; otherwise it acts like whichever of the collect and back
// buttons is visible.
bool PickPrizeView::OnEscapePressed() {
    const int shown = ShownStage();
    const game::PickPrizeStage* const stage = StageAt(shown);
    if (_inputDisabled || (stage && stage->jackpot())) {
        return true;
    }
    if (shown > 0) {
        OnCollectClicked();
    } else {
        OnExitClicked();
    }
    return true;
}

// Plays one whole turn. Input is switched off before the first wait, so a second tap during the
// intro fade is dropped by OnCardSelected. Each path that stays on the board must switch it on
// again.
Task<> PickPrizeView::BeginPick(int selectedCardIndex) {
    _inputDisabled = true;
    if (IntroText->ActiveSelf()) {
        co_await Tweens::Fade(*IntroText, 0, IntroFadeSeconds);
        IntroText->SetActive(false);
    }
    const game::PickPrizeState before = Manager().GetState();
    const game::PickPrizeStage* const found = StageAt(before.stage());
    if (!found) {
        _inputDisabled = false;
        co_return;
    }
    // Copied by value so that the picked card can still be drawn from the stage it belonged to
    // after the wait below, when the run may have moved on.
    const game::PickPrizeStage stage = *found;
    // The tapped index is not passed along: the first entry of the reveal is the chosen card's
    // result whichever card was tapped, and the remaining entries belong to the other cards. A
    // null entry is a card without a prize.
    const PickPrizeReveal reveal = co_await Manager().PickNextReward();
    if (reveal.empty()) {
        _inputDisabled = false;
        co_return;
    }
    const game::PickPrizeState after = Manager().GetState();
    const int reached = after.stage();
    const bool lost = after.lost();
    // The index matters just here, to turn over the button that was tapped.
    if (selectedCardIndex >= 0 && selectedCardIndex < static_cast<int>(_activeButtonsItems.size())) {
        if (const Ref<PickPrizeButtonItem>& selected =
                _activeButtonsItems[static_cast<std::size_t>(selectedCardIndex)]) {
            selected->SetState(stage, true);
        }
    }

    const float duration = MoveDuration();
    std::vector<Task<>> all;
    for (const Ref<PickPrizeButtonItem>& button : _activeButtonsItems) {
        if (button) {
            all.push_back(button->PlayResetAnim());
        }
    }
    all.push_back(PlayHandleAnimation(duration));
    all.push_back(PlayMoveSpaceAnimation(duration, Fraction(reached)));
    all.push_back(PlayMoonAnimation(duration, reached));
    std::vector<Ref<GameObject>> foreground(ShakeForegroundObjs.begin(), ShakeForegroundObjs.end());
    all.push_back(
        PlayShakeAnimation(std::move(foreground), Setting<float>("shakeForgroundForce", 12), duration, TickSeeded()));
    std::vector<Ref<GameObject>> background(ShakeBackgroundObjs.begin(), ShakeBackgroundObjs.end());
    all.push_back(
        PlayShakeAnimation(std::move(background), Setting<float>("shakeBackgroundForce", 6), duration, TickSeeded()));
    if (reveal.front()) {
        RewardItem->Setup(*reveal.front());
        if (FromMarkers.Count() > 0 && ToMarkers.Count() > 0) {
            all.push_back(
                PlayRewardItemAnimation(RewardItem.Get(), duration * 0.8f, FromMarkers[0], ToMarkers[0], false));
        }
    } else if (lost) {
        all.push_back(PlayAsteroidAnimation(duration * 0.5f));
    }
    // Entry and marker share an index, with 0 reserved for the chosen card. With three markers and
    // four entries, index 3 is logged and the loop stops.
    for (std::size_t index = 1; index < reveal.size(); ++index) {
        if (index >= static_cast<std::size_t>(FromMarkers.Count()) ||
            index >= static_cast<std::size_t>(ToMarkers.Count())) {
            Log.Warn("The board has no place for card {}", index);
            break;
        }
        if (reveal[index]) {
            // Several prizes can fly at once, so each gets its own copy, destroyed on arrival. The
            // asteroid is a single shared element and is therefore kept.
            const Ref<PickPrizeRewardItem> copy =
                FlyingRewardTemplate.Instantiate<PickPrizeRewardItem>(*RewardItem->Parent());
            if (copy) {
                copy->Setup(*reveal[index]);
                all.push_back(
                    PlayRewardItemAnimation(copy.Get(), duration * 1.5f, FromMarkers[index], ToMarkers[index], true));
            }
        } else {
            all.push_back(
                PlayRewardItemAnimation(Asteroid.Get(), duration * 1.5f, FromMarkers[index], ToMarkers[index], false));
        }
    }
    // The turn goes on when every animation has ended, so the slowest sets the pace. With the
    // default move of 1.2 s, the chosen prize takes 0.96 s, the asteroid 0.6 + 0.3 = 0.9 s and the
    // other cards 1.8 s.
    for (Task<>& task : all) {
        co_await task;
    }

    // The prize must reach its row before the steps below: on the last stage Exit reads the rows
    // to celebrate, and ResetUI would hide the flying item.
    if (reveal.front()) {
        co_await PlayRewardItemToListAnimation(RewardItem.Get(), ToListSeconds);
    }
    // False means BeginLost has already run Exit, so the board must not be rebuilt here.
    if (lost && !co_await BeginLost()) {
        co_return;
    }
    if (Manager().IsComplete()) {
        co_await Exit();
        co_return;
    }
    ResetUI();
    StageItemScroller->RefreshActiveCellViews();
    co_await StageItemScroller->JumpToDataIndex(
        std::min(Manager().GetState().stage(), GetNumberOfCells() - 1),
        {.ScrollerOffset = 0.5f, .CellOffset = 0.5f, .Duration = ScrollSeconds, .Easing = Ease::OutCubic});
    // Input comes back after the scroll, once the new cards and the stage list agree.
    _inputDisabled = false;
}

// Shows the prizes at stake and returns whether the retry was paid. A paid retry redraws the board
// from the manager's state and returns true; a refusal exits first and then returns false.
Task<bool> PickPrizeView::BeginLost() {
    const bool paid = co_await PickPrizeLoseDialog::Display(GrantsOf(_activeRewardItems));
    if (paid) {
        ResetUI();
        _inputDisabled = false;
        co_return true;
    }
    co_await Exit();
    co_return false;
}

Task<> PickPrizeView::BeginExit() {
    // Input stays enabled while the dialog is up, so this flag keeps a second tap or Escape press
    // from opening another one.
    if (std::exchange(_exitDialogOpen, true)) {
        co_return;
    }
    const bool resumed = co_await PickPrizeExitDialog::Display();
    _exitDialogOpen = false;
    if (!resumed) {
        co_await Exit();
    }
}

// Ends the run and leaves the screen. With no stage cleared, or during the cooldown, there is
// nothing to collect and it just goes back.
Task<> PickPrizeView::Exit() {
    const game::PickPrizeState state = Manager().GetState();
    if (state.stage() < 1 || state.cooldown()) {
        Back();
        co_return;
    }
    // Lets one exit through per showing, so the manager's Exit and the celebration are not run
    // twice; OnShowing clears the flag.
    if (std::exchange(_exiting, true)) {
        co_return;
    }
    _inputDisabled = true;
    const bool lost = state.lost();
    // What the list shows is what the run holds; read before the exit, which starts the next run's record.
    const std::vector<game::Grant> prizes = GrantsOf(_activeRewardItems);
    co_await Manager().Exit();
    // A lost run leaves without a celebration.
    if (!lost) {
        co_await IAPCelebrationDialog::Display(prizes, false);
        for (const game::Grant& prize : prizes) {
            if (prize.grant_type() == game::TileStyleGrant) {
                if (const game::EntityTemplate* tileSet = ET::Get(KnownETs::PremiumTileSet)) {
                    co_await TileEquipDialog::Display(prize.grant_subject_id(), tileSet->components().tile_set());
                }
                // Stops at the first tile style: with coins, style 7 and style 9 among the prizes,
                // the equip dialog is shown for style 7 alone.
                break;
            }
        }
    }
    _inputDisabled = false;
    Back();
}

// Pulls the handle and lets it return, half the time each: 0.6 s and 0.6 s for a 1.2 s move. It
// starts from the current height but ends at the configured rest height. The tween callbacks test
// the Ref because they run over later frames.
Task<> PickPrizeView::PlayHandleAnimation(float duration) {
    const Ref<GameObject> handle = HandleRect.Get();
    const float rest = Setting<float>("handleFrom", 0);
    const float pulled = Setting<float>("handleTo", 0);
    co_await Tweens::Value(*handle, handle->Size().Y, pulled, duration / 2, [handle](float h) {
        if (handle) {
            handle->SetHeight(h);
        }
    }).SetEase(Ease::InOutCubic);
    co_await Tweens::Value(*handle, pulled, rest, duration / 2, [handle](float h) {
        if (handle) {
            handle->SetHeight(h);
        }
    }).SetEase(Ease::InOutCubic);
}

Task<> PickPrizeView::PlayMoveSpaceAnimation(float duration, float t) {
    const Ref<GameObject> space = SpaceRect.Get();
    co_await Tweens::Value(*space, space->Size().Y, SpaceHeight(t), duration, [space](float h) {
        if (space) {
            space->SetHeight(h);
        }
    }).SetEase(Ease::InOutCubic);
}

// Takes the stage just reached and starts one stage below it. The start pose has to be set
// explicitly, since MoonTopPose leaves the moon at the top. Position and scale run for the same
// time, so waiting for the scale covers both.
Task<> PickPrizeView::PlayMoonAnimation(float duration, int stage) {
    const auto [top, scale] = MoonTopPose();
    const float from = Fraction(stage - 1);
    const float to = Fraction(stage);
    Moon->SetAnchoredPosition(top * (1 - from));
    Moon->SetScale(scale + (1 - scale) * from);
    Tweens::AnchoredPosition(*Moon, top * (1 - to), duration).SetEase(Ease::InSine);
    co_await Tweens::Scale(*Moon, scale + (1 - scale) * to, duration).SetEase(Ease::InSine);
}

// Jolts the objects around their rest positions, growing to full force at half time and fading
// again. With force 12 over 1.2 s, t is 0.5 at 0.3 s and the eased amplitude is 6; at 0.6 s it is
// 12. The objects are taken by value because the coroutine outlives the call.
Task<> PickPrizeView::PlayShakeAnimation(std::vector<Ref<GameObject>> objects, float force, float duration,
                                         std::shared_ptr<Random> random) {
    std::vector<Vector2> rest;
    for (const Ref<GameObject>& object : objects) {
        // A missing object still gets an entry, which keeps the indexes of both lists aligned.
        rest.push_back(object ? object->AnchoredPosition() : Vector2{});
    }
    const float frequency = Setting<float>("shakeFrequency", 0.05f);
    const float half = duration / 2;
    Vector2 direction{1, 0};
    float elapsed = 0;
    // A frequency of zero would never advance the elapsed time, so the loop is skipped for it.
    while (elapsed <= duration && frequency > 0) {
        co_await Delay(std::chrono::milliseconds(TruncateToLong(frequency * 1000)));
        elapsed += frequency;
        // Turns the direction by half a circle give or take about 20 degrees, so successive jolts
        // swing to nearly opposite sides.
        const float degrees = static_cast<float>(random->Next(-20, 20) + 180) * std::numbers::pi_v<float> / 180;
        direction = {direction.X * std::cos(degrees) - direction.Y * std::sin(degrees),
                     direction.X * std::sin(degrees) + direction.Y * std::cos(degrees)};
        const float length = std::hypot(direction.X, direction.Y);
        // Rescaled to length 1 each step so rounding cannot build up; a near-zero vector is set to
        // zero instead of being divided by its length.
        direction = length < 0.00001f ? Vector2{0, 0} : Vector2{direction.X / length, direction.Y / length};
        const float t = elapsed < half ? elapsed / half : 1 - (elapsed - half) / half;
        const float amplitude = force * Evaluate(Ease::InOutCubic, std::clamp(t, 0.f, 1.f));
        for (std::size_t index = 0; index < objects.size(); ++index) {
            if (objects[index]) {
                // Offsets are applied to the saved rest position, so jolts do not add up into a
                // drift.
                objects[index]->SetAnchoredPosition(rest[index] + direction * amplitude);
            }
        }
    }
    for (std::size_t index = 0; index < objects.size(); ++index) {
        if (objects[index]) {
            // The settling tween is not awaited, so the task ends while the objects are still
            // gliding home.
            Tweens::AnchoredPosition(*objects[index], rest[index], ShakeSettleSeconds).SetEase(Ease::OutCubic);
        }
    }
}

// Places the item on one marker, then reparents it to the other without moving it, so that flying
// there is just a tween to offset zero and scale 1. Different easings on X and Y bend the path
// into a curve. A missing item or marker ends it at once.
Task<> PickPrizeView::PlayRewardItemAnimation(Ref<GameObject> item, float duration, Ref<GameObject> from,
                                              Ref<GameObject> to, bool destroyOnEnd) {
    if (!item || !from || !to) {
        co_return;
    }
    item->SetParent(*from);
    item->SetScale(1);
    item->SetAnchoredPosition({0, 0});
    item->SetActive(true);
    item->SetParentKeepingPlace(*to);
    Tweens::Scale(*item, 1, duration).SetEase(Ease::InOutSine);
    Tweens::AnchoredX(*item, 0, duration).SetEase(Ease::InOutSine);
    co_await Tweens::AnchoredY(*item, 0, duration).SetEase(Ease::OutSine);
    // Tested again because the item may have been destroyed during the wait.
    if (destroyOnEnd && item) {
        item->Destroy();
    }
}

// Flies in two legs, breaking the glass between them; the second takes half as long as the first.
// The glass stays visible until ResetUI hides it.
Task<> PickPrizeView::PlayAsteroidAnimation(float duration) {
    GameObject& asteroid = *Asteroid;
    asteroid.SetParent(*AsteroidMarkerFrom);
    asteroid.SetScale(1);
    asteroid.SetAnchoredPosition({0, 0});
    asteroid.SetActive(true);
    asteroid.SetParentKeepingPlace(*AsteroidMarkerTo1);
    Tweens::Scale(asteroid, 1, duration).SetEase(Ease::InCubic);
    Tweens::AnchoredX(asteroid, 0, duration).SetEase(Ease::InSine);
    co_await Tweens::AnchoredY(asteroid, 0, duration).SetEase(Ease::OutSine);
    // The view's element is tested and used from here on, as the plain reference taken above may
    // no longer be valid after the wait.
    if (!Asteroid) {
        co_return;
    }
    BrokenGlass->SetActive(true);
    Asteroid->SetParentKeepingPlace(*AsteroidMarkerTo2);
    Tweens::Scale(*Asteroid, 1, duration / 2).SetEase(Ease::OutCubic);
    co_await Tweens::AnchoredPosition(*Asteroid, {0, 0}, duration / 2).SetEase(Ease::OutCubic);
}

// Flies the chosen prize into its row and adds the amount on arrival. A row holding 100 keeps
// showing 100 while 50 is in flight, then becomes 150.
Task<> PickPrizeView::PlayRewardItemToListAnimation(Ref<PickPrizeRewardItem> item, float duration) {
    const Ref<PickPrizeRewardItem> entry = &GetRewardItem(item->Grant);
    if (entry->Grant.grant_amount() == 0) {
        // A row made for this prize stays invisible until the prize lands, yet already takes its
        // place in the list.
        entry->Content->SetAlpha(0);
    }
    // Lets the frame finish first, so a newly added row can be laid out before its marker is
    // measured.
    co_await EndOfFrame();
    if (!item || !entry) {
        co_return;
    }
    GameObject& container = *RewardAnimContainer;
    item->SetParentKeepingPlace(container);
    const Vector2 startPosition = item->AnchoredPosition();
    const float startScale = item->Scale();
    // Finds the landing pose by putting the item on the row's marker for a moment and reading it
    // back in the container's space. The start pose is restored before the next wait, so the jump
    // is not drawn.
    item->SetParent(*entry->Marker);
    item->SetAnchoredPosition({0, 0});
    item->SetScale(1);
    item->SetParentKeepingPlace(container);
    const Vector2 endPosition = item->AnchoredPosition();
    const float endScale = item->Scale();
    item->SetAnchoredPosition(startPosition);
    item->SetScale(startScale);

    // The item's own amount is gone by half way, 0.35 s of the 0.7 s flight, before the row shows
    // the new sum.
    Tweens::Fade(*item->RewardAmount, 0, duration / 2);
    Tweens::Scale(*item, endScale, duration).SetEase(Ease::InOutSine);
    Tweens::AnchoredX(*item, endPosition.X, duration).SetEase(Ease::OutSine);
    co_await Tweens::AnchoredY(*item, endPosition.Y, duration).SetEase(Ease::InSine);
    // Either object may have gone during the flight, for instance if the screen was torn down.
    if (!item || !entry) {
        co_return;
    }
    item->SetActive(false);
    entry->Content->SetAlpha(1);
    entry->AddAmount(item->Grant.grant_amount());
    entry->RewardAmount->SetScale(AmountPopScale);
    Tweens::Scale(*entry->RewardAmount, 1, AmountPopSeconds);
}

} // namespace glimmer
