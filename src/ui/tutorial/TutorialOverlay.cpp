/*
 * Lays a tutorial step's words and pointing gesture over the screen. Display picks the text layout
 * and the gesture that the step names and remembers which dialog was on top. From then on
 * LateUpdate places a gesture that must move into its target, and hides the lesson while another
 * dialog covers it. BeginHide ends it all, including a gesture that now lives elsewhere in the
 * scene.
 */
#include "ui/tutorial/TutorialOverlay.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/localization/WildCards.h"
#include "common/StringUtils.h"
#include "engine/ui/Button.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"

namespace glimmer {

GLIMMER_SCRIPT(TutorialGesture);
GLIMMER_SCRIPT(TutorialTextLayout);
GLIMMER_SCRIPT(TutorialOverlay);

void TutorialTextLayout::Render(const game::UXScriptAction& action) {
    // Only the first highlighted element decides this, and the list is checked for being empty
    // before it is indexed.
    _forwardsContinueTap = !action.highlight_elements().empty() && action.highlight_elements(0).forward_continue_tap();
    Narrative->SetText(WildCards::Apply(Loc::alize(action.tutorial_overlay().body_text())));
    ContinueButton->SetActive(action.tutorial_overlay().show_continue_button());
    Narrative->TriggerAnimIfRelevant();
}

// Passes the tap on to the first highlighted element, as if the player had pressed it. Nothing
// happens when the step does not forward taps, nothing is highlighted, or the element has no
// button.
void TutorialTextLayout::OnContinueButtonClicked() const {
    const Ref<UXHighlightableElement> highlighted =
        _forwardsContinueTap ? ServiceLocator::UXScripts->FirstHighlighted() : nullptr;
    if (const Ref<Button> button = highlighted ? highlighted->GetComponent<Button>() : nullptr) {
        button->SimulateClick();
    }
}

Ref<TutorialOverlay> TutorialOverlay::Create() {
    const Prefab layout = Prefab::Load("UI/FTUE/TutorialOverlay");
    if (!layout) {
        throw LayoutError("The tutorial overlay's layout is missing");
    }
    return layout.Instantiate<TutorialOverlay>(SceneBindings::Instance->UI.FTUE.BaseCanvas);
}

void TutorialOverlay::Display(const game::UXScriptAction& action) {
    _content = action.tutorial_overlay();
    const std::string& layoutName = game::UxTutorialOverlayType_Name(_content.overlay_type());
    _chosenLayout = nullptr;
    for (TutorialTextLayout* layout : NarrativeLayouts) {
        // A layout's name must be spelled like the overlay type's enum value. A step without body
        // text shows no layout, which leaves the chosen one null.
        layout->SetActive(_content.has_body_text() && layout->LayoutName() == layoutName);
        if (layout->ActiveSelf()) {
            layout->Render(action);
            _chosenLayout = layout;
        }
    }
    // The dialog on top now is the one the step was shown over, so the lesson does not give way to
    // it.
    _dialogBeneath = ServiceLocator::UI->TopDialog();
    _givingWay = false;
    // Held while the overlay is up; BeginHide lets go of it.
    _noBanner = MainAdBanner::Suppressed();
    LayoutGestures();
}

void TutorialOverlay::LayoutGestures() {
    for (TutorialGesture* gesture : Gestures) {
        const bool isChosen = gesture->GestureName() == _content.gesture_type();
        // A gesture to be moved into its target stays inactive here until PlaceGestureInside shows
        // it.
        gesture->SetActive(isChosen && !_content.reparent_gesture());
        if (isChosen) {
            GestureInstance = gesture;
        }
    }
    if (!GestureInstance) {
        return;
    }
    if (_content.reparent_gesture()) {
        // Not yet: the step's highlighting comes next, and hides any gesture that it finds inside an element.
        _gestureLayoutRequired = true;
    } else if (const Ref<GameObject> target = FindGestureTarget()) {
        GestureInstance->SetWorldPosition(target->WorldPosition() + GestureOffset());
    }
}

void TutorialOverlay::LateUpdate() {
    // The target may not exist yet, so the search repeats each frame until it is found. The flag
    // then drops, and the gesture is moved and renamed just once.
    if (const Ref<GameObject> target = _gestureLayoutRequired ? FindGestureTarget() : nullptr) {
        _gestureLayoutRequired = false;
        PlaceGestureInside(*target);
    }
    GiveWayToNewerDialog();
}

// A dialog that the player opens in the middle of a lesson, such as the help of a bonus square, would otherwise lie
// under the lesson's words.
void TutorialOverlay::GiveWayToNewerDialog() {
    const Ref<BaseDialog> top = ServiceLocator::UI->TopDialog();
    bool givesWay = false;
    // A step that leads on by its continue button keeps it in reach, or the player could not go on.
    if (top && top != _dialogBeneath && !_content.show_continue_button()) {
        // A gesture target inside the new dialog means that the step points into that dialog, so
        // the lesson stays. With no target, or one outside it, the lesson gives way.
        const Ref<GameObject> target = FindGestureTarget();
        givesWay = !(target && target->IsChildOf(*top));
    }
    // Stores the new answer and compares it with the old, so the layout and gesture are switched
    // only when it changes. Once the remembered dialog is on top again, the answer turns false and
    // both return.
    if (givesWay == std::exchange(_givingWay, givesWay)) {
        return;
    }
    if (_chosenLayout) {
        _chosenLayout->SetActive(!givesWay);
    }
    // A gesture that moves into its target is left alone, as its visibility follows the element
    // that holds it.
    if (GestureInstance && !_content.reparent_gesture()) {
        GestureInstance->SetActive(!givesWay);
    }
}

Ref<GameObject> TutorialOverlay::FindGestureTarget() const {
    const auto targets =
        ServiceLocator::UI->GetHighlightableElements(_content.gesture_target().name(), /*errorOnMissing=*/false);
    return targets.empty() ? nullptr : targets.front();
}

void TutorialOverlay::PlaceGestureInside(GameObject& target) {
    // The target's name is appended, so "hand" placed in "tile" becomes "hand-tile".
    GestureInstance->SetName(GestureInstance->Name() + "-" + target.Name());
    GestureInstance->SetParent(target);
    GestureInstance->StretchOverParent();
    // Here the offset is relative to the parent, so it is set after the reparenting and the
    // stretch; LayoutGestures adds the same offset to a world position instead.
    GestureInstance->SetAnchoredPosition(GestureOffset());
    GestureInstance->SetActive(true);
}

Vector2 TutorialOverlay::GestureOffset() const {
    return {_content.gesture_offset().x(), _content.gesture_offset().y()};
}

void TutorialOverlay::BeginHide() {
    _noBanner = {};
    // The gesture may have become a child of its target, where destroying the overlay would not
    // remove it.
    if (GestureInstance) {
        GestureInstance->Destroy();
    }
    SetActive(false);
    Destroy();
}

} // namespace glimmer
