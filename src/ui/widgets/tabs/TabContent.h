#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

class TabButton;

/// What a `TabButton` opens.
class TabContent : public Behaviour {
public:
    /// Called each time the container is initialised, so it must bear repeating.
    virtual void Init(TabButton& button);
    virtual void Display();
    virtual void Hide();
    /// Shows whatever the tab pops up by itself once its screen is showing.
    virtual Task<> PromptInterstitial() { return CompletedTask(); }

    Event<> OnDisplayed;
    Event<> OnHidden;
    Ref<TabButton> Button;
};

/// A tab of the lobby. It is subscribed to its events exactly while it is displayed.
class BaseHomeTabContent : public TabContent {
public:
    void Display() override;
    void Hide() override;

protected:
    /// An override calls this first.
    virtual void Subscribe() { Unsubscribe(); }
    virtual void Unsubscribe() {}
};

} // namespace glimmer
