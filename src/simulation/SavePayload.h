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

    /// How many players the calling thread has encoded. The game's thread encodes only the saves that must be on the
    /// device before it goes on; the others are encoded where they are written, off its frames.
    static int EncodedOnThisThread();

    /// Throws for damaged bytes, another pass phrase, or a field that this version does not know.
    game::Player Decode(std::string_view payload) const;

private:
    CryptUtil _crypt;
};

} // namespace glimmer
