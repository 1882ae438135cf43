/*
 * Moves screens in and out and keeps the way back from each. Show and Hide call the hooks around
 * Transition, which numbers its runs so that only the latest one finishes, and BackAsync pairs the
 * Hide of one screen with the Show of another. Init has to come before any move, since input is
 * blocked through the scene it stores.
 */
#include "ui/framework/ScreenView.h"

#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "engine/scene/Scene.h"
#include "events/ViewEvents.h"
#include "ui/framework/BaseScene.h"

namespace glimmer {

void ScreenView::Init(BaseScene& scene, std::string id) {
    _scene = &scene;
    _id = std::move(id);
}

Task<> ScreenView::Setup(std::any) {
    Subscribe();
    co_return;
}

void ScreenView::OnShowing(bool) {
    // A screen reached through BackAsync gets no Setup, and hiding has unsubscribed it, so it
    // subscribes again here. After a Setup this is the second call, which is why the base
    // Subscribe starts by unsubscribing.
    Subscribe();
}

void ScreenView::OnShown(bool) {
    ScreenShownViewEvent::Raise(_id);
}

void ScreenView::OnHidding(bool) {
    CleanUp();
}

bool ScreenView::OnEscapePressed() {
    Back();
    return true;
}

void ScreenView::Back(TransitionType transitionType) {
    if (_scene->InputEnabled()) {
        WrapErrors(BackAsync(false, transitionType));
    }
}

bool ScreenView::CanMove() const {
    return _scene && _scene->InputEnabled();
}

void ScreenView::ShowScreen(const std::string& id, std::any args, const ScreenMove& move) {
    _scene->ShowScreen(id, std::move(args), move);
}

Task<> ScreenView::BackAsync(bool immediate, TransitionType transitionType) {
    const ScopeGuard blocked = _scene->BlockInput();
    const Task<> hiding = Hide({.Back = true, .Transition = transitionType});
    const Task<> showing =
        _fromView ? _fromView->Show({}, {.Immediate = immediate, .Back = true, .Transition = transitionType})
                  : _scene->HandleBackToNullScene();
    co_await WhenAll({hiding, showing});
    // The scene may have gone during the wait, so the handle is tested again.
    if (_scene) {
        _scene->ReleaseHiddenScreens();
    }
}

Task<> ScreenView::Show(Ref<ScreenView> fromView, ScreenMove move) {
    if (!move.OverrideBackScreenId.empty()) {
        _fromView = _scene->GetScreenView(move.OverrideBackScreenId);
    } else if (!move.Back) {
        // Only a forward move sets this. Going from A to B and back to A must not make B the
        // return screen of A.
        _fromView = fromView;
    }
    OnShowing(move.Back);
    SetActive(true);
    if (co_await Transition(true, move) && !IsDestroyed()) {
        OnShown(move.Back);
    }
}

Task<> ScreenView::Hide(ScreenMove move) {
    OnHidding(move.Back);
    if (co_await Transition(false, move) && !IsDestroyed()) {
        SetActive(false);
        OnHidden(move.Back);
    }
}

void ScreenView::SetInputEnabled(bool enabled) {
    SetInteractable(enabled);
    SetBlocksInput(enabled);
}

// A screen that is sent back while it leaves, or away while it comes, takes the later way: the earlier transition
// stops where it is and does not finish, or it would hide a screen that has just been shown.
Task<bool> ScreenView::Transition(bool show, ScreenMove move) {
    // The copy is compared after the wait. If a second call raises the counter from 1 to 2
    // meanwhile, the first finds 1 against 2 and leaves the input state to the second.
    const int transition = ++_transitions;
    Tweens::Kill(*this);
    const ScopeGuard blocked = _scene->BlockInput();
    SetInputEnabled(false);
    co_await (move.Transition == TransitionType::Fade ? TransitionFade(show, move.Immediate)
                                                      : TransitionSwipe(show, move.Back, move.Immediate));
    if (IsDestroyed() || transition != _transitions) {
        co_return false;
    }
    SetInputEnabled(show);
    co_return true;
}

Task<> ScreenView::TransitionSwipe(bool show, bool back, bool immediate) {
    // A forward show has show true and back false, so it starts at +CanvasWidth and ends at 0. A
    // forward hide has both false, so it starts at 0 and ends at -CanvasWidth. Going back mirrors
    // both.
    const float offScreen = show == back ? -Scene::CanvasWidth : Scene::CanvasWidth;
    const float end = show ? 0 : offScreen;
    SetAlpha(1); // It may have left by fading.
    SetAnchoredPosition({immediate ? end : offScreen - end, AnchoredPosition().Y});
    if (!immediate) {
        co_await Tweens::AnchoredX(*this, end, TransitionDuration).SetEase(Ease::OutQuint);
    }
}

Task<> ScreenView::TransitionFade(bool show, bool immediate) {
    const float end = show ? 1 : 0;
    // An earlier swipe may have left it off screen, where a fade would not be seen.
    SetAnchoredPosition({0, AnchoredPosition().Y});
    SetAlpha(immediate ? end : 1 - end);
    if (!immediate) {
        co_await Tweens::Fade(*this, end, TransitionDuration).SetEase(Ease::OutQuint);
    }
}

} // namespace glimmer
