#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// The lobby's pill of the rewards partner. The home tab decides when it shows.
class FreecashLobbyPill final : public Behaviour {
private:
    void OnEnable() override;
    Task<> OnSignUpClicked();

    Element<> Pill{this, "pill"};
    Tap _signUp{this, "signUpButton", &FreecashLobbyPill::OnSignUpClicked};
};

} // namespace glimmer
