#pragma once

#include "engine/scene/Element.h"

#include <any>

namespace glimmer {

class BaseScene;

enum class TransitionType { Swipe, Fade };

/// How to move to a screen.
struct ScreenMove {
    bool Immediate = false;
    /// A backward move: the screen comes from the left and keeps its return screen.
    bool Back = false;
    TransitionType Transition = TransitionType::Swipe;
    /// The screen to return to, when that is not the one being left.
    std::string OverrideBackScreenId;
};

/// A full screen of a scene. It is created when first shown and, unless its slot keeps it, released once a switch has
/// hidden it; it is subscribed to its events only while it shows. An override of one of the hooks calls the base
/// first.
class ScreenView : public Behaviour {
public:
    static constexpr float TransitionDuration = 0.3f;

    virtual void Init(BaseScene& scene, std::string id);

    /// Called before every showing by id, with that screen's own type of arguments or none.
    virtual Task<> Setup(std::any args);
    virtual void OnShowing(bool back);
    virtual void OnShown(bool back);
    virtual void OnHidding(bool back);
    virtual void OnHidden(bool /*back*/) {}

    /// Tells whether it handled the key; if not, the scene does.
    virtual bool OnEscapePressed();

    /// These two do nothing while the scene's input is blocked.
    virtual void Back(TransitionType transitionType = TransitionType::Swipe);
    void ShowScreen(const std::string& id, std::any args = {}, const ScreenMove& move = {});
    /// Whether the two above act now: not while a screen of the scene is moving.
    bool CanMove() const;

    Task<> BackAsync(bool immediate, TransitionType transitionType);
    Task<> Show(Ref<ScreenView> fromView, ScreenMove move);
    Task<> Hide(ScreenMove move);

    void SetInputEnabled(bool enabled);

    const std::string& Id() const { return _id; }
    bool IsActive() const { return ActiveSelf(); }
    /// Where going back leads. Missing when there is no such screen.
    Ref<ScreenView> FromView() const { return _fromView; }

protected:
    virtual void Subscribe() { Unsubscribe(); }
    virtual void Unsubscribe() {}
    virtual void CleanUp() { Unsubscribe(); }
    void OnDestroy() override { CleanUp(); }

private:
    /// Whether it is still the latest transition, which one that began later overrides.
    Task<bool> Transition(bool show, ScreenMove move);
    Task<> TransitionSwipe(bool show, bool back, bool immediate);
    Task<> TransitionFade(bool show, bool immediate);

    Ref<BaseScene> _scene;
    std::string _id;
    Ref<ScreenView> _fromView;
    int _transitions = 0;
};

} // namespace glimmer
