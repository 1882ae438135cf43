/*
 * Builds a disc of prize wedges and turns it to the slot that a command has chosen. Setup must run
 * first: it loads the prizes and places their views. Spin then sends the command and waits,
 * OnRewardGranted receives the chosen slot and starts the animation, Update turns the disc each
 * frame, and FinishSpin grants the prize where it should and completes the task that Spin's caller
 * awaits. _isSpinning covers the whole spin, _awaitingResult the time the command is out, and
 * _animating the turning itself.
 */
#include "ui/prizewheel/PrizeWheel.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "commands/economy/RewardCommands.h"
#include "commands/prizewheel/PrizeWheelCommands.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "game/prizewheel/PrizeWheels.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/framework/UIManager.h"

#include <cmath>
#include <numbers>

namespace glimmer {
namespace {

constexpr Logger Log{"PrizeWheel"};
constexpr Logger ItemLog{"PrizeWheelItemUI"};
constexpr auto SpinClip = "Prize Wheel_01";
constexpr float FullTurn = 360;
/// The pointer leans back and forth while the disc runs, and rights itself in the last second.
constexpr float WobbleDegrees = -8;
constexpr float WobbleSeconds = 0.3F;
constexpr float SettleSeconds = 0.25F;
constexpr float SettleLead = 1;

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

GLIMMER_SCRIPT(PrizeWheel);
GLIMMER_SCRIPT(PrizeWheelItemUI);

void PrizeWheel::Awake() {
    SkipAutoGrant = Setting<bool>("skipAutoGrant", false);
    PlaySound = Setting<bool>("playSound", true);
    // One wheel is on screen at a time, but this one answers only the spins that it asked for itself.
    GameState::Player->Events().Subscribe<game::PrizeWheelRewardGrantedModelEvent>(this, &PrizeWheel::OnRewardGranted);
}

// Cubic ease-out: fast at first, slow at the end. Halfway through the time, at t = 0.5, the disc
// has covered 1 - 0.125 = 0.875 of its way.
float PrizeWheel::EaseOut(float t) {
    const float rest = 1 - t;
    return 1 - rest * rest * rest;
}

// Degrees of a slot's centre, with the layout's offset counted in slots. With 8 prizes and no
// offset, position 2 lies at 90; with an offset of 1 it lies at 135. The count is held to at least
// 1 so that an empty wheel does not divide by zero.
float PrizeWheel::AngleOf(int position) const {
    const auto count = static_cast<float>(std::max<std::size_t>(_prizeItems.size(), 1));
    return FullTurn * static_cast<float>(Setting<int>("rotationItemOffset", 0) + position) / count;
}

float PrizeWheel::DiscRotation() const {
    return WedgeContainer->Rotation();
}

void PrizeWheel::SetDiscRotation(float degrees) {
    WedgeContainer->SetRotation(degrees);
    // The jackpot container is optional and has to turn along with the wedges. DiscRotation reads
    // the wedge container alone, so turning either one elsewhere would let them drift apart.
    if (JackpotContainer) {
        JackpotContainer->SetRotation(degrees);
    }
}

// Can be called again to show another wheel: it first destroys the earlier wedges and dividers and
// forgets the earlier prizes and swap. If the wheel is not found or has no items, the disc stays
// empty and Spin answers with no prize.
void PrizeWheel::Setup(int prizeWheelEtid) {
    const Player& player = *GameState::Player;
    if (DebugLabel) {
        DebugLabel->SetActive(!GameConstants::IsReleaseBuild());
        if (!GameConstants::IsReleaseBuild()) {
            const AdMediationManager* ads = ServiceLocator::Ads.Get();
            const game::Player& record = player.Record();
            DebugLabel->SetText(fmt::format(
                "{}\nHigh CPM RV Loaded: {}\nNormal RV Loaded: {}\nRVs Seen: {}", ET::GetName(prizeWheelEtid),
                TrueOrFalse(ads && ads->IsHighCPMRewardedAdSlotReady()),
                TrueOrFalse(ads && ads->IsRewardedVideoAvailable()),
                record.has_player_history() ? std::to_string(record.player_history().rvs_seen()) : std::string()));
        }
    }

    _prizeWheelEtid = prizeWheelEtid;
    for (const Ref<PrizeWheelItemUI>& view : _prizeWheelItemUIs) {
        if (view) {
            view->Destroy();
        }
    }
    for (const Ref<GameObject>& divider : _dividers) {
        if (divider) {
            divider->Destroy();
        }
    }
    _prizeWheelItemUIs.clear();
    _dividers.clear();
    // 0 means that nothing was swapped. OnRewardGranted relies on this, so it has to be reset
    // together with the items.
    _jackpotSwap = 0;
    _prizeItems.clear();

    const game::PrizeWheelComponent* wheel = PrizeWheels::Find(player, prizeWheelEtid);
    if (wheel) {
        _prizeItems = PrizeWheels::GetPrizeWheelItems(*wheel, player, GameTime::Now()).Items;
    }
    if (_prizeItems.empty()) {
        Log.Error("Prize wheel {} has no prize to show", prizeWheelEtid);
        return;
    }

    if (Setting<bool>("makeJackpotFirst", false)) {
        // Looks for the largest plain coin grant, the earliest among equals. Nothing is swapped
        // when there is none (-1) or when it already stands first (0).
        int best = -1;
        for (std::size_t position = 0; position < _prizeItems.size(); ++position) {
            const game::Grant& grant = _prizeItems[position].grant();
            if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::Coins &&
                (best < 0 ||
                 grant.grant_amount() > _prizeItems[static_cast<std::size_t>(best)].grant().grant_amount())) {
                best = static_cast<int>(position);
            }
        }
        if (best > 0) {
            std::swap(_prizeItems[0], _prizeItems[static_cast<std::size_t>(best)]);
            // Kept so that the command's slot numbers, which know nothing of the swap, can be
            // translated when the result arrives.
            _jackpotSwap = best;
        }
    }

    for (int position = 0; position < static_cast<int>(_prizeItems.size()); ++position) {
        AddDivider(position);
        AddWedge(position);
    }
}

void PrizeWheel::AddDivider(int position) {
    // A single prize fills the whole disc and has no neighbour to be divided from.
    if (!DividerTemplate || _prizeItems.size() < 2) {
        return;
    }
    const Ref<GameObject> divider = DividerTemplate.Instantiate(*WedgeContainer);
    if (!divider) {
        return;
    }
    // Halfway between this wedge and the one before it.
    const float angle = AngleOf(position) - FullTurn / (2 * static_cast<float>(_prizeItems.size()));
    divider->CenterInParent();
    divider->SetRotation(-angle);
    _dividers.push_back(divider);
}

void PrizeWheel::AddWedge(int position) {
    const game::PrizeWheelItem& item = _prizeItems[static_cast<std::size_t>(position)];
    // A slot without a view still counts, so the other wedges keep their angles.
    if (item.item_prefab().empty()) {
        return;
    }
    const Prefab prefab = Prefab::Load(item.item_prefab());
    const Ref<PrizeWheelItemUI> view = prefab ? prefab.Instantiate<PrizeWheelItemUI>(*WedgeContainer) : nullptr;
    if (!view) {
        Log.Error("No wedge view at {}", item.item_prefab());
        return;
    }
    // Recorded even before it is filled in, so that the next Setup finds the view and destroys it.
    _prizeWheelItemUIs.push_back(view);
    view->Setup(item);
    const float angle = AngleOf(position);
    const float radians = angle * std::numbers::pi_v<float> / (FullTurn / 2);
    // A container 600 high with the default 0.7 puts the wedge centres 210 from the middle. Angle
    // 0 lies on the Y axis, hence sine for X and cosine for Y.
    const float radius = WedgeContainer->Size().Y / 2 * Setting<float>("itemDistFromCenter", 0.7F);
    view->CenterInParent();
    view->SetAnchoredPosition({radius * std::sin(radians), radius * std::cos(radians)});
    // Turned back by its own angle, so that once the disc is rotated by AngleOf(position) the two
    // cancel out and the winning wedge stands upright where angle 0 was.
    view->SetRotation(-angle);
}

// Completes when the disc has landed, or with no value when a spin is already running, the wheel
// is empty or no result started the animation. The awaited task is taken from a fresh promise
// before the command goes out, since the result arrives through an event while the command is
// being awaited.
Task<std::optional<game::PrizeWheelItem>> PrizeWheel::Spin(int forcePrizeEtid, int forcePrizeAmount, int avoidPrizeEtid,
                                                           int avoidQty, bool keepPrize) {
    if (_isSpinning) {
        co_return std::nullopt;
    }
    if (_prizeItems.empty()) {
        Log.Error("Prize wheel {} cannot spin without prizes", _prizeWheelEtid);
        co_return std::nullopt;
    }
    _isSpinning = true;
    _spinTaskCompletionSource.emplace();
    const Task<std::optional<game::PrizeWheelItem>> landed = _spinTaskCompletionSource->GetTask();
    {
        const ScopeGuard asking = HoldFlag(_awaitingResult);
        co_await Enqueue(SpinPrizeWheelCommand::Create({.PrizeWheelEtid = _prizeWheelEtid,
                                                        .ForcePrizeEtid = forcePrizeEtid,
                                                        .ForcePrizeAmount = forcePrizeAmount,
                                                        .AvoidPrizeEtid = avoidPrizeEtid,
                                                        .AvoidQty = avoidQty,
                                                        .KeepPrize = keepPrize}));
    }
    // OnRewardGranted is what sets _animating, so still being false here means that no usable slot
    // came back, including one outside this wheel's range. Without this exit the caller would wait
    // for a landing that does not come.
    if (!_animating) {
        // The command found nothing to land on, and said so in the log.
        _isSpinning = false;
        _spinTaskCompletionSource->TrySetResult(std::nullopt);
    }
    co_return co_await landed;
}

void PrizeWheel::OnRewardGranted(const game::PrizeWheelRewardGrantedModelEvent& granted) {
    if (!_awaitingResult || _animating) {
        return;
    }
    // The command's slots are in content order; this wheel may have moved its jackpot to the top.
    int position = granted.prize_index();
    // The swap is its own inverse. With a jackpot moved from slot 3, content slot 0 is now shown
    // at 3 and content slot 3 at 0; the other slots keep their numbers.
    if (_jackpotSwap > 0 && (position == 0 || position == _jackpotSwap)) {
        position = position == 0 ? _jackpotSwap : 0;
    }
    if (position < 0 || position >= static_cast<int>(_prizeItems.size())) {
        Log.Error("Prize wheel {} has no slot {}", _prizeWheelEtid, granted.prize_index());
        return;
    }
    const game::PrizeWheelItem& item = _prizeItems[static_cast<std::size_t>(position)];
    // Called before the disc starts to move, so a dialog knows the prize for the whole length of
    // the animation.
    if (OnGrantPicked) {
        OnGrantPicked(item.grant(), item.chest_type());
    }

    if (PlaySound) {
        ServiceLocator::Sound->PlayClip(SpinClip);
    }
    _targetPosition = position;
    // Brings the start into 0 up to 360, because the disc still carries the full turns of its last
    // spin. A rotation of -450 leaves -90 after fmod and becomes 270.
    _startAngle = std::fmod(DiscRotation(), FullTurn);
    if (_startAngle < 0) {
        _startAngle += FullTurn;
    }
    // The turns are subtracted, so the angle runs downwards. For a slot at 90 and 5 turns the end
    // is 90 - 1800 = -1710; from 270 the disc covers 1980 degrees. The setting has to be a whole
    // number, as 5.5 would stop half a turn away from the prize.
    _endAngle = AngleOf(position) - FullTurn * Setting<float>("spinRotations", 5);
    _elapsed = 0;
    _arrowSettling = false;
    _animating = true;
    _wobble = Tweens::Rotation(*Arrow, WobbleDegrees, WobbleSeconds)
                  .SetEase(Ease::InBack)
                  .SetLoops(Tween::Endless, LoopType::Yoyo);
}

void PrizeWheel::Update() {
    if (!_animating) {
        return;
    }
    const float duration = Setting<float>("spinDuration", 5);
    _elapsed += Clock::DeltaTime();
    // A duration of 0 or less counts as finished at once. The clamp matters on the last frame,
    // which usually overshoots: at t = 1.2 the curve gives 1.008 and would carry the disc past its
    // target.
    const float eased = std::clamp(EaseOut(duration > 0 ? _elapsed / duration : 1), 0.0F, 1.0F);
    SetDiscRotation(_startAngle + (_endAngle - _startAngle) * eased);
    // The endless wobble has to be killed before the arrow is turned back, or two tweens would
    // work on the same rotation. The flag lets this happen once per spin; with a duration under
    // one second it happens on the first frame.
    if (_elapsed > duration - SettleLead && !_arrowSettling) {
        _arrowSettling = true;
        _wobble.Kill();
        Tweens::Rotation(*Arrow, 0, SettleSeconds).SetEase(Ease::OutBack);
    }
    if (_elapsed >= duration) {
        FinishSpin();
    }
}

void PrizeWheel::FinishSpin() {
    _animating = false;
    SetDiscRotation(_endAngle);
    const game::PrizeWheelItem item = _prizeItems[static_cast<std::size_t>(_targetPosition)];
    // A wheel whose owner grants the prize itself needs skipAutoGrant in its layout, otherwise the
    // prize is paid here and again by the owner.
    if (!SkipAutoGrant) {
        // A paid spin saved its prize, which the settling grants and forgets in one step, saved at once.
        WrapErrors(Enqueue(HoldsSavedPrize()
                               ? SettlePrizeWheelPrizeCommand::Create({.Pay = true})
                               : RewardGrantsCommand::Create(
                                     {.Rewards = {item.grant()}, .GrantContextType = GrantContextType::Roulette})));
    }
    if (PlaySound) {
        ServiceLocator::Haptics->PlayExpression(HapticsExpression::NotificationSuccess);
    }
    // Cleared before the task completes, so code that resumes on the result finds the wheel at
    // rest and may spin it again.
    _isSpinning = false;
    if (_spinTaskCompletionSource) {
        _spinTaskCompletionSource->TrySetResult(item);
    }
}

// The wheel's id is compared as well, so that a prize saved by another wheel is not settled by
// this one's landing.
bool PrizeWheel::HoldsSavedPrize() const {
    const game::Player& record = GameState::Player->Record();
    return record.has_unclaimed_prize_wheel_prize() &&
           record.unclaimed_prize_wheel_prize().prize_wheel_etid() == _prizeWheelEtid;
}

// Turns the disc, not the arrow, until the grant's slot is at the pointer, without animation. A
// grant that is not on the wheel leaves the disc as it is.
void PrizeWheel::SetArrowOnGrant(const game::Grant& grant) {
    const int position = PrizeWheels::IndexOfGrant(_prizeItems, grant.grant_subject_id(), grant.grant_amount());
    if (position >= 0) {
        SetDiscRotation(AngleOf(position));
    }
}

// The pointer reaches into _prizeItems and goes stale with the next Setup; null means that no slot
// has this subject and amount.
const game::PrizeWheelItem* PrizeWheel::GetItemWithGrant(const game::Grant& grant) const {
    const int position = PrizeWheels::IndexOfGrant(_prizeItems, grant.grant_subject_id(), grant.grant_amount());
    return position >= 0 ? &_prizeItems[static_cast<std::size_t>(position)] : nullptr;
}

// Tells two cases apart by text: "none" when no grant was passed, "unknown" when the grant is not
// on this wheel.
std::string PrizeWheel::GetItemIdWithGrant(const game::Grant* grant) const {
    if (!grant) {
        return "none";
    }
    const game::PrizeWheelItem* item = GetItemWithGrant(*grant);
    return item ? item->item_id() : "unknown";
}

void PrizeWheelItemUI::Setup(const game::PrizeWheelItem& prizeWheelItem) {
    const game::Grant& grant = prizeWheelItem.grant();
    if (AmountText) {
        AmountText->SetText(Setting<bool>("includeX", true) ? FormatTimes(grant.grant_amount())
                                                            : FormatGrouped(grant.grant_amount()));
    }
    const game::EntityTemplate* subject = GameState::Player->GetEntityTemplateById(grant.grant_subject_id());
    // The amount is already set at this point, but icon, timer and chest keep whatever the prefab
    // shows.
    if (!subject) {
        ItemLog.Error("failed to get ET for prize wheel item");
        return;
    }
    if (ItemIcon && subject->components().has_asset()) {
        if (grant.has_override_icon()) {
            UIManager::SetImage(*ItemIcon, grant.override_icon());
        } else {
            UIManager::SetIcon(*ItemIcon, *subject);
        }
    }
    if (TimerLabel) {
        // Cleared first, so that a prize without an expiry does not show the prefab's own text.
        TimerLabel->SetText("");
        if (grant.grant_type() == game::ExpiringResourceGrant) {
            TimerLabel->SetText(StringUtils::FormatTime(TimeSpan::FromSeconds(grant.expiring_seconds()), 2));
        }
    }
    if (ChestSwitch && !prizeWheelItem.chest_type().empty()) {
        ChestSwitch->SetState(std::string_view(prizeWheelItem.chest_type()));
    }
}

} // namespace glimmer
