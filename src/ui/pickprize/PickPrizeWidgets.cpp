/*
 * Draws the pieces of the pick-a-prize feature: pick buttons, turning cards, prize items, the
 * jackpot path, the ladder's stages and the lobby's carousel entry. The path, the stages and the
 * carousel entry read the run's state from the manager when they draw, while buttons, cards and
 * prize items show what their caller hands them. Buttons and cards report a tap through OnSelected
 * with their Index and leave the pick itself to the listener. A card needs Setup first, then
 * SetGrant before the animations that turn it. The state counts stages from 0, the layouts from 1.
 */
#include "ui/pickprize/PickPrizeWidgets.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "engine/animation/Ease.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "ui/framework/UIManager.h"
#include "ui/game/board/TileStyle.h"

namespace glimmer {
namespace {

constexpr float ResetSeconds = 0.5f;
constexpr float CurrentJackpotScale = 1.2f;
constexpr char TileLetter[] = "W";

/// A path item's look: "tile" for a tile style, else the name of the prize's template.
struct PathLook : LayoutStates<PathLook> {
    static constexpr State Tile{"tile"};
};

PickPrizeManager& Manager() {
    return *ServiceLocator::PickPrize;
}

// Null for an index outside the list, so a caller can ask for a rung without checking it first.
// The pointer looks into the component's own list and owns nothing, so use it at once rather than
// keep it.
const game::PickPrizeStage* StageAt(int index) {
    const auto& stages = PickPrizeManager::Component().stages();
    return index >= 0 && index < stages.size() ? &stages.Get(index) : nullptr;
}

/// Shows a tile style as a tile with a "W" on it.
void ShowTile(GameObject& slot, int tileEtid) {
    // The letter is drawn only if an object was placed in the slot and it, or something below it,
    // has a TileStyle.
    if (const Ref<GameObject> placed = UIManager::SetIcon(slot, tileEtid)) {
        if (const Ref<TileStyle> style = placed->GetComponentInChildren<TileStyle>()) {
            style->Render(TileLetter, 0, false);
        }
    }
}

} // namespace

GLIMMER_SCRIPT(PickPrizeButtonItem);
GLIMMER_SCRIPT(PickPrizeRewardItem);
GLIMMER_SCRIPT(PickPrizeRewardPathItem);
GLIMMER_SCRIPT(PickPrizeRewardPath);
GLIMMER_SCRIPT(PickPrizeStageItem);
GLIMMER_SCRIPT(PickPrizeCardItem);
GLIMMER_SCRIPT(PickPrizeCarouselView);

// One loop goes to the first scale in half the duration, to the second in a full one, and back to
// 1 in another half. With 1.6, 1.04 and 0.97 and dir set, that is 0.8 s to 1.04, 1.6 s to 0.97 and
// 0.8 s to 1, so 3.2 s in all; without dir the two scales swap. Ending at 1 lets the loop repeat
// without a jump.
void PickPrizeIdlePulse::Start(GameObject& target, bool dir, float duration, float scale1, float scale2) {
    Stop();
    const float first = dir ? scale1 : scale2;
    const float second = dir ? scale2 : scale1;
    _loop = Sequence(target)
                .Append(Tweens::Scale(target, first, duration / 2).SetEase(Ease::OutCubic))
                .Append(Tweens::Scale(target, second, duration).SetEase(Ease::InOutCubic))
                .Append(Tweens::Scale(target, 1, duration / 2).SetEase(Ease::InCubic))
                .SetLoops(Tween::Endless);
}

// Leaves the target at whatever scale the pulse had reached. A caller that needs it at rest brings
// it back to 1 itself, as the PlayResetAnim of a button and the Setup of a card do.
void PickPrizeIdlePulse::Stop() {
    _loop.Kill();
    _loop = {};
}

void PickPrizeButtonItem::SetState(const game::PickPrizeStage& stage, bool pressed) {
    if (stage.jackpot()) {
        StateSwitch.Set(pressed ? PickPrizeCardLook::JackpotPressed : PickPrizeCardLook::Jackpot);
    } else {
        StateSwitch.Set(pressed ? PickPrizeCardLook::NormalPressed : PickPrizeCardLook::Normal);
    }
}

void PickPrizeButtonItem::StartIdleAnim(bool dir) {
    _idle.Start(*this, dir, Setting<float>("idleDuration", 1.6f), Setting<float>("idleScale1", 1.04f),
                Setting<float>("idleScale2", 0.97f));
}

Task<> PickPrizeButtonItem::PlayResetAnim() {
    // The endless pulse has to end first, or two tweens would drive the same scale.
    StopIdleAnim();
    co_await Tweens::Scale(*this, 1, ResetSeconds).SetEase(Ease::OutCubic);
}

void PickPrizeButtonItem::OnClicked() {
    if (OnSelected) {
        OnSelected(Index);
    }
}

void PickPrizeRewardItem::Setup(const game::Grant& reward) {
    // Stored before ShowAmount runs, since the label's text comes from this copy and AddAmount
    // later builds on it.
    Grant = reward;
    RewardAmount->SetAlpha(1);
    ShowAmount();
    SetIcon(reward);
}

void PickPrizeRewardItem::SetIcon(const game::Grant& reward) {
    const bool tile = reward.grant_type() == game::TileStyleGrant;
    // A tile style shows its tile alone; other prizes show the icon with the amount. Setting all
    // three each time lets one item be reused for either kind.
    RewardAmount->SetActive(!tile);
    Icon->SetActive(!tile);
    TileIcon->SetActive(tile);
    if (tile) {
        ShowTile(*TileIcon, reward.grant_subject_id());
    } else if (reward.grant_subject_id() != 0) {
        UIManager::SetIcon(*Icon, reward.grant_subject_id());
    }
}

// Raises the stored grant itself, so amounts add up over calls: a grant of 3 with 2 added shows 5.
// The picture is not touched, so the added amount should be of the same prize.
void PickPrizeRewardItem::AddAmount(int amount) {
    Grant.set_grant_amount(Grant.grant_amount() + amount);
    ShowAmount();
}

void PickPrizeRewardItem::ShowAmount() {
    RewardAmount->SetText(FormatTimes(Grant.grant_amount()));
}

void PickPrizeRewardPathItem::Setup(const game::Grant& grant, bool asIcon) {
    // A tile style is shown as its tile alone: the jackpot's tile has no amount to tell.
    AmtLabel->SetActive(grant.grant_type() != game::TileStyleGrant);
    AmtLabel->SetText(FormatTimes(grant.grant_amount()));
    // Drawn as an icon, the prize goes to Icon whatever its type, and PrizeLook and TileIcon are
    // left alone.
    if (asIcon) {
        UIManager::SetIcon(*Icon, grant.grant_subject_id());
        return;
    }
    if (grant.grant_type() == game::TileStyleGrant) {
        PrizeLook->SetState(PathLook::Tile.Name());
        SetTileIcon(grant.grant_subject_id());
    } else {
        // The template's name doubles as the name of the look, so a new kind of jackpot prize
        // needs a state of that name in the layout.
        PrizeLook->SetState(ET::GetName(grant.grant_subject_id()));
    }
}

void PickPrizeRewardPathItem::SetTileIcon(int tileEtid) {
    ShowTile(*TileIcon, tileEtid);
}

// Items carry 1-based stages and the map has 0-based keys, so the item of stage 5 takes the prize
// under 4. With showProgress that item is visible while the state's stage is below 4, and goes as
// the run reaches it.
void PickPrizeRewardPath::Setup(bool next) {
    const std::map<int, game::Grant> jackpots = Manager().GetJackpotPeekRewards(next);
    const game::PickPrizeState state = Manager().GetState();
    bool first = true;
    for (PickPrizeRewardPathItem* item : JackpotInfos) {
        const int stage = item->Stage();
        item->SetActive(!Setting<bool>("showProgress") || state.stage() < stage - 1);
        if (const auto found = jackpots.find(stage - 1); found != jackpots.end()) {
            item->Setup(found->second, first);
        }
        // Cleared after the first item whether or not a prize was found for it, so the icon form
        // belongs to a place in the list, not to a prize.
        first = false;
    }
    if (!Setting<bool>("showProgress")) {
        return;
    }
    if (ProgressLabel) {
        ProgressLabel->SetText(
            Loc::alize("level_label", {{"levelNum", Culture::Current().Grouped(state.stage() + 1)}}));
    }
    // The state's stage indexes the markers directly, so both ends are checked first; outside them
    // the progress piece stays where it was.
    if (Progress && state.stage() >= 0 && state.stage() < ProgressMarkers.Count()) {
        Progress->SetParentKeepingPlace(*ProgressMarkers[static_cast<std::size_t>(state.stage())]);
        Progress->SetAnchoredPosition({0, 0});
    }
}

// Picks the look by comparing the cell's index with the stage reached: with 3 reached, index 2 is
// previous, 3 current and 4 next, and the last one is labelled 5. A jackpot that is current or
// still ahead also shows its prize.
void PickPrizeStageItem::RefreshCellView() {
    const int index = _stage;
    const int reached = Manager().GetState().stage();
    const game::PickPrizeStage* const stage = StageAt(index);
    const bool jackpot = stage && stage->jackpot();
    if (index == reached) {
        StateSwitch.Set(jackpot ? Look::CurrentJackpot : Look::Current);
    } else if (index < reached) {
        StateSwitch.Set(jackpot ? Look::PrevJackpot : Look::Prev);
    } else {
        StateSwitch.Set(jackpot ? Look::NextJackpot : Look::Next);
    }
    const std::string number = Culture::Current().Grouped(index + 1);
    for (TextLabel* label : NumberText) {
        label->SetText(number);
    }
    // A cell may have shown another stage before, so the container starts hidden and comes back
    // only if an item below matches.
    JackpotRewardContainer->SetActive(false);
    if (!jackpot || index < reached) {
        return;
    }
    const std::map<int, game::Grant> jackpots = Manager().GetJackpotPeekRewards(false);
    if (index == reached) {
        JackpotRewardContainer->SetParent(*JackpotRewardCurParent);
        JackpotRewardContainer->SetScale(CurrentJackpotScale);
    } else {
        // Undoes the move and the enlargement that the cell may have from showing the current
        // jackpot.
        JackpotRewardContainer->SetParent(*this);
        JackpotRewardContainer->SetScale(1);
    }
    JackpotRewardContainer->SetAnchoredPosition({0, 0});
    const auto found = jackpots.find(index);
    bool first = true;
    for (PickPrizeRewardPathItem* item : JackpotRewards) {
        // For index 4 this is the item whose Stage is 5, and only if the map has a prize under 4.
        const bool shown = found != jackpots.end() && item->Stage() == index + 1;
        item->SetActive(shown);
        if (shown) {
            item->Setup(found->second, first);
            JackpotRewardContainer->SetActive(true);
        }
        first = false;
    }
}

// Brings the card back to its face-down start whatever was played on it before, and is the one
// place that makes it pressable again.
void PickPrizeCardItem::Setup(const game::PickPrizeStage& stage) {
    StopIdleAnim();
    _pressable = true;
    SetScale(1);
    PickContainer->SetActive(true);
    PickContainer->SetAlpha(1);
    RevealContainer->SetActive(false);
    LostState->SetActive(false);
    RewardState->SetActive(false);
    RevealFlash->SetAlpha(0);
    // The jackpot look wins when a jackpot stage also has a tile chance.
    StateSwitch.Set(stage.jackpot()           ? PickPrizeCardLook::Jackpot
                    : stage.tile_chance() > 0 ? PickPrizeCardLook::Exclusive
                                              : PickPrizeCardLook::Normal);
}

// An empty reward means that the card lost. This only prepares the back: RevealContainer stays
// hidden until PlayPickedAnim or PlayRevealAnim shows it.
void PickPrizeCardItem::SetGrant(const std::optional<game::Grant>& reward) {
    _pressable = false;
    LostState->SetActive(!reward);
    RewardState->SetActive(reward.has_value());
    if (reward) {
        RewardItem->Load(*reward, {.IncludeX = false, .IncludeAdFree = true, .PreferHeroIcon = false});
    }
}

void PickPrizeCardItem::StartIdleAnim(bool dir) {
    _idle.Start(*this, dir, Setting<float>("idleDuration", 1.6f), Setting<float>("idleScale1", 1.04f),
                Setting<float>("idleScale2", 0.97f));
}

// Both kinds of card first settle to scale 1. A card that was not picked ends there, still face
// down, and PlayRevealAnim can turn it later.
Task<> PickPrizeCardItem::PlayPickedAnim(bool wasPicked) {
    StopIdleAnim();
    co_await Tweens::Scale(*this, 1, ResetSeconds).SetEase(Ease::OutCubic);
    if (!wasPicked) {
        co_return;
    }
    // The flash is at full strength as front and back swap, which covers the sudden change of
    // picture and size.
    RevealFlash->SetAlpha(1);
    RevealContainer->SetActive(true);
    PickContainer->SetActive(false);
    SetScale(Setting<float>("revealPulseScale", 1.15f));
    const float duration = Setting<float>("revealPickDuration", 0.4f);
    // Started before the scale tween is awaited, so that both run over the same time; the second
    // await then waits for whichever part of the flash is left.
    const Tween flash = Tweens::Fade(*RevealFlash, 0, duration).SetEase(Ease::InCubic);
    co_await Tweens::Scale(*this, 1, duration).SetEase(Ease::OutCubic);
    co_await flash;
}

// Turns a card without a flash: the back is shown at once and the front fades away over it.
Task<> PickPrizeCardItem::PlayRevealAnim() {
    PickContainer->SetActive(true);
    PickContainer->SetAlpha(1);
    RevealContainer->SetActive(true);
    co_await Tweens::Fade(*PickContainer, 0, Setting<float>("revealOtherDuration", 0.3f));
}

// Fades the front in again but leaves the back active and the card unpressable; Setup clears both.
Task<> PickPrizeCardItem::PlayResetAnim() {
    PickContainer->SetActive(true);
    PickContainer->SetAlpha(0);
    co_await Tweens::Fade(*PickContainer, 1, Setting<float>("resetDuration", 0.3f));
}

void PickPrizeCardItem::OnClicked() {
    if (_pressable && OnSelected) {
        OnSelected(Index);
    }
}

void PickPrizeCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> item) {
    CarouselScrollerItem::Setup(std::move(item));
    Render();
}

void PickPrizeCarouselView::Render() {
    // Cleared first, so Update has nothing to do unless the state read below has a cool-down.
    _onCooldown = false;
    if (!ServiceLocator::PickPrize) {
        return;
    }
    const game::PickPrizeState state = Manager().GetState();
    if (!state.cooldown()) {
        StateSwitch.Set(Look::Play);
        return;
    }
    StateSwitch.Set(Look::PlayAgain);
    _cooldownTimestamp = ToDateTime(state.cooldown_timestamp());
    _onCooldown = true;
    Update();
}

void PickPrizeCarouselView::Update() {
    if (!_onCooldown) {
        return;
    }
    const DateTime now = GameTime::Now();
    // At the exact end time the timer still shows; only after it does the view read the state
    // again, to go back to the play look.
    if (now > _cooldownTimestamp) {
        Render();
    } else {
        TimerLabel->SetText(StringUtils::FormatTimeShort(_cooldownTimestamp - now, true));
    }
}

void PickPrizeCarouselView::OnPlayClicked() {
    if (ServiceLocator::PickPrize) {
        WrapErrors(Manager().BeginPlay("carousel"));
    }
}

} // namespace glimmer
