#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// The feature bar's button of the messages of the day: it shows while there is a message for the player, marked
/// while one of them has not been read, and opens them.
class MOTDHUDButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/MOTD/MOTDHUDButton";

    static bool HasMessages();
    void Render();

private:
    void OnClick();

    Tap _button{this, "button", &MOTDHUDButton::OnClick};
    Element<> UnreadBadge{this, "unreadBadge"};
};

} // namespace glimmer
