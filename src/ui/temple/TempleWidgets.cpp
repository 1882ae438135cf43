/*
 * Drives the temple's entry points and the animated pieces of its board. The home tab's button and
 * the carousel item each hand their labels and refresh callback to a countdown of their own every
 * frame, and both start play through the temple's manager. The door and the pickaxe turn named
 * animation events into promises, so that a flow can wait for a moment inside a clip. Setup must
 * run before a countdown shows any time, since it reads the window's end and starts the timer.
 */
#include "ui/temple/TempleWidgets.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "meta/temple/TempleManager.h"
#include "player/Player.h"
#include "ui/dialogs/rewards/ChestDialogs.h"

namespace glimmer {
namespace {

int Pickaxes() {
    return GameState::Player->GetResourceValue(KnownETs::ResourceTemplePickaxe, GameTime::Now());
}

} // namespace

GLIMMER_SCRIPT(TempleHudButton);
GLIMMER_SCRIPT(TempleCarouselItem);
GLIMMER_SCRIPT(TempleDoorUI);
GLIMMER_SCRIPT(TempleChestUI);
GLIMMER_SCRIPT(TemplePickaxe);

// Forgets what the labels last showed, so the next Update writes both even when the values are
// unchanged. Only the window's end is kept; the start is fetched because the call returns the two
// together.
void TempleCountdown::Setup() {
    _updateTimer = true;
    _timerText.Forget();
    _pickaxesShown.reset();
    DateTime start;
    ServiceLocator::Temple->GetStartEndTime(start, _timer);
}

bool TempleCountdown::Update(TextLabel& timerLabel, TextLabel& pickaxeLabel,
                             const std::function<void()>& onRefreshNeeded) {
    if (_updateTimer) {
        const DateTime now = GameTime::Now();
        // The comparison is strict, so at the exact end the label can still show zero time left.
        // Clearing the flag first makes the refresh request go out once per Setup, not on each
        // later frame.
        if (now > _timer) {
            _updateTimer = false;
            if (onRefreshNeeded) {
                onRefreshNeeded();
            }
            return false;
        }
        if (_timerText.IsDue(_timer - now)) {
            timerLabel.SetText(StringUtils::FormatTimeShort(_timer - now, true));
        }
    }
    // An empty memo differs from every number, so the first pass writes the label even for 0
    // pickaxes. After that the text is formatted only when the count changes, say from 3 to 2.
    if (const int pickaxes = Pickaxes(); _pickaxesShown != pickaxes) {
        pickaxeLabel.SetText(Culture::Current().Grouped(pickaxes));
        _pickaxesShown = pickaxes;
    }
    return true;
}

void TempleCountdown::CheckFinished(const std::function<void()>& onRefreshNeeded) {
    if (ServiceLocator::Temple && GameState::Player &&
        ServiceLocator::Temple->GetState().doors_completed() == TempleManager::DoorCount && onRefreshNeeded) {
        onRefreshNeeded();
    }
}

void TempleHudButton::Setup() {
    _countdown.Setup();
}

void TempleHudButton::OnEnable() {
    TempleCountdown::CheckFinished(OnRefreshNeeded);
}

void TempleHudButton::Update() {
    _countdown.Update(*TimerLabel, *PickaxeLabel, OnRefreshNeeded);
}

void TempleHudButton::OnPlayClicked() {
    WrapErrors(ServiceLocator::Temple->BeginPlay("hud", false));
}

void TempleCarouselItem::Setup(std::shared_ptr<BaseScrollerCellData> item) {
    CarouselScrollerItem::Setup(std::move(item));
    _countdown.Setup();
}

void TempleCarouselItem::OnEnable() {
    TempleCountdown::CheckFinished(OnRefreshNeeded);
}

void TempleCarouselItem::Update() {
    _countdown.Update(*TimerLabel, *PickaxeLabel, OnRefreshNeeded);
}

void TempleCarouselItem::OnPlayClicked() {
    WrapErrors(ServiceLocator::Temple->BeginPlay("carousel", false));
}

void TempleDoorUI::Awake() {
    DoorAnimator->AnimationEvent.Subscribe(this, &TempleDoorUI::OnAnimationEvent);
}

// The names must match the events set in the clips letter for letter; any other name is ignored.
void TempleDoorUI::OnAnimationEvent(const std::string& name) {
    if (name == "DoorFinished") {
        AnimEvent_DoorFinished();
    } else if (name == "ChestStart") {
        AnimEvent_ChestStart();
    } else if (name == "ChestFinished") {
        AnimEvent_ChestFinished();
    } else if (name == "OutFinished") {
        AnimEvent_OutFinished();
    }
}

void TempleDoorUI::PlayInAnim() {
    DoorAnimator->Play("in");
}

// Fresh promises come before the clip starts, so its events complete the new ones. Ask for the
// tasks after this call: one taken earlier belongs to the previous opening.
void TempleDoorUI::PlayOpenAnim() {
    _doorFinishedPromise = {};
    _chestStartPromise = {};
    _chestFinishedPromise = {};
    DoorAnimator->Play("open");
}

void TempleDoorUI::PlayOutAnim() {
    DoorAnimator->Play("out");
    _outFinishedPromise = {};
}

Task<> TempleChestUI::PlayOpenAnim(std::vector<game::Grant> grants) {
    SetOpened();
    co_await ChestOverlayDialog::Display(ChestType(), std::move(grants), false);
}

void TemplePickaxe::Awake() {
    Anim->AnimationEvent.Subscribe(this, [this](const std::string& name) {
        if (name == "PickaxeHit") {
            AnimEvent_PickaxeHit();
        }
    });
}

// A promise exists only between the start of a swing and its blow. The task is taken before the
// clip plays, so the caller holds it whenever the hit event comes.
Task<bool> TemplePickaxe::PlayAnim() {
    _promise.emplace();
    const Task<bool> hit = _promise->GetTask();
    Anim->Play("swing");
    return hit;
}

// Empties the member before completing the promise, so a second hit event finds nothing to
// complete, and a swing begun in response keeps its own promise.
void TemplePickaxe::AnimEvent_PickaxeHit() {
    if (_promise) {
        std::exchange(_promise, std::nullopt)->TrySetResult(true);
    }
}

} // namespace glimmer
