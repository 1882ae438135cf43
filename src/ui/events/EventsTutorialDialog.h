#pragma once

#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "engine/scene/Element.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Introduces events, the first time the lobby's events tab shows. Closing it leads to that tab.
class EventsTutorialDialog final : public Dialog<> {
public:
    static bool ShouldDisplay() { return GameState::Player->GetFlag(SeenFlag) == 0; }
    static void Display() { WrapErrors(Open({"UI/Events/EventsTutorialDialog"})); }

private:
    static constexpr auto SeenFlag = "has_seen_events_tutorial";
    static constexpr auto NewFeatureFlag = "has_seen_events_new_feature";

    // Both at once, so that a player who quits with the dialog open is not shown it again.
    void Show() override {
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1})));
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = NewFeatureFlag, .FlagValue = 1})));
    }

    void OnCloseClicked() override;

    Tap _ok{this, "okButton", &EventsTutorialDialog::OnCloseClicked};
};

} // namespace glimmer
