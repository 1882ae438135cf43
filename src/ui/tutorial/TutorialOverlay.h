#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/tutorial_content.pb.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// A pointing hand.
class TutorialGesture final : public Behaviour {
public:
    std::string GestureName() const { return Get<std::string>("gestureName"); }
};

/// One placement of the tutorial's words, named after an overlay type.
class TutorialTextLayout final : public Behaviour {
public:
    std::string LayoutName() const { return Get<std::string>("layoutName"); }
    void Render(const game::UXScriptAction& action);

private:
    void OnContinueButtonClicked() const;

    Element<TextLabel> Narrative{this, "narrative"};
    Element<> ContinueButton{this, "continueButton"};
    Tap _continue{this, "continueButton", &TutorialTextLayout::OnContinueButtonClicked};
    bool _forwardsContinueTap = false;
};

/// How one tutorial step talks to the player: words, a continue button and a gesture, each optional. It stops no
/// touches but those on its words, and keeps the ad banner away. While a dialog that opened after it is on top, its
/// gesture points at nothing inside that dialog and it has no continue button, its words and a gesture of its own stand
/// aside, so as not to cover the dialog from the tutorial's canvas above.
class TutorialOverlay final : public Behaviour {
public:
    /// A new one on the tutorial's canvas. Throws when its layout cannot be had.
    static Ref<TutorialOverlay> Create();

    void Display(const game::UXScriptAction& action);
    /// Removes it at once.
    void BeginHide();

private:
    void LateUpdate() override;
    void GiveWayToNewerDialog();
    void LayoutGestures();
    Ref<GameObject> FindGestureTarget() const;
    void PlaceGestureInside(GameObject& target);
    Vector2 GestureOffset() const;

    Elements<TutorialTextLayout> NarrativeLayouts{this, "narrativeLayouts"};
    Elements<TutorialGesture> Gestures{this, "gestures"};
    /// The chosen gesture, which may have moved into its target.
    Ref<TutorialGesture> GestureInstance;
    Ref<TutorialTextLayout> _chosenLayout;
    /// The top dialog when the step began, which the step may well be about.
    Ref<BaseDialog> _dialogBeneath;
    bool _givingWay = false;
    game::UXScriptActionTutorialOverlay _content;
    bool _gestureLayoutRequired = false;
    ScopeGuard _noBanner;
};

} // namespace glimmer
