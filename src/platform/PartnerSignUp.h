#pragma once

#include "engine/core/Task.h"
#include "platform/StandIn.h"

#include <string>

namespace glimmer {

/// The rewards partner's sign-up page. On a phone it opens in the browser, and the partner's link back into the game
/// tells whether the player signed up there.
class PartnerSignUpPage {
public:
    static PartnerSignUpPage& Current();
    virtual ~PartnerSignUpPage() = default;

    /// Opens the page at `address`, and answers whether the partner confirmed a sign-up.
    virtual Task<bool> SignUp(std::string address) = 0;
};

/// The desktop has no partner, so no page is opened: a screen of its own tells the player what a phone would have
/// shown, and the player's answer stands for the partner's. A restart takes it away unanswered.
class DesktopPartnerSignUpPage final : public PartnerSignUpPage {
public:
    Task<bool> SignUp(std::string address) override;

    /// The addresses that a phone would have opened.
    Recording<std::string> Opened;
};

} // namespace glimmer
