#pragma once

#include "common/CryptUtil.h"

#include <string>
#include <string_view>

namespace game {
class Player;
}

namespace glimmer {

/// The form in which a player is saved, on the device and in the cloud alike: its JSON, enciphered.
class SavePayload {
public:
    explicit SavePayload(std::string_view passPhrase) : _crypt(passPhrase) {}

    std::string Encode(const game::Player& player) const;

    /// Throws for damaged bytes, another pass phrase, or a field that this version does not know.
    game::Player Decode(std::string_view payload) const;

private:
    CryptUtil _crypt;
};

} // namespace glimmer
