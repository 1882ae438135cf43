#pragma once

#include "common/Slot.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

namespace game {
class EntityTemplate;
class FeatureUnlockedPrompt;
} // namespace game

namespace glimmer {

class UXHighlightableElement;

/// A tutorial script that runs on the views, step by step (`ui/tutorial/UXScriptDriver.h`).
class UXScriptRun : public Behaviour {
public:
    /// Ends the script as complete, from wherever it is.
    virtual void ForceComplete() = 0;
    /// The first element that the running step has highlighted, or null.
    virtual Ref<UXHighlightableElement> FirstHighlighted() const = 0;
    /// That element's key.
    virtual std::optional<std::string> HighlightedKey() const = 0;
};

/// What the tutorial asks of the views, which fill it at start-up (`ui/Presenters.cpp`).
class TutorialPresenter {
public:
    virtual ~TutorialPresenter() = default;

    /// Starts the script on the views. Missing when it has ended already.
    virtual Ref<UXScriptRun> RunScript(const game::EntityTemplate& script) = 0;
    virtual bool IsDialogOpen() const = 0;
    virtual void ShowFeatureUnlocked(int featureEtid, const game::FeatureUnlockedPrompt& prompt) = 0;
    /// Opens the lobby's events, while the lobby shows.
    virtual void OpenEvents() = 0;
};

namespace ServiceLocator {
inline Slot<glimmer::TutorialPresenter> TutorialPresenter{"TutorialPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
