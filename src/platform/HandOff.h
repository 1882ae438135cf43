#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace glimmer {

/// What the game gave to another app on a machine that has no app to take it, for the player to carry over by hand.
struct HandOff {
    enum class Kind { Link, Mail, Message, Share };

    Kind What = Kind::Link;
    /// The addresses of a mail, one a line.
    std::string To;
    /// Of a mail, or the title of what is shared.
    std::string Subject;
    /// The link, or the plain text of the mail, message or share.
    std::string Text;

    /// All of it, as the player would paste it.
    std::string AsText() const;
    /// A link as the browser, mail or messaging app would have read it.
    static HandOff FromUrl(const std::string& url);
    /// Line breaks for its tags, and the characters for its entities.
    static std::string PlainText(std::string_view html);
};

namespace DesktopHandOff {

/// Raised by the desktop's stand-ins for the browser, mail, messaging and the share sheet, when nothing took what they
/// were given. The game shows it to the player.
inline Event<HandOff> Missed;

} // namespace DesktopHandOff

} // namespace glimmer
