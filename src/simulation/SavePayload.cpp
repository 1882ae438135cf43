/*
 * Turns a player into JSON and then ciphertext, and back in the reverse order, with a count of
 * encodings for each thread.
 */
#include "simulation/SavePayload.h"

#include "common/ProtoJson.h"
#include "schema/player.pb.h"

namespace glimmer {
namespace {

thread_local int encodedOnThisThread = 0;

} // namespace

std::string SavePayload::Encode(const game::Player& player) const {
    // Counted first, so an encoding that throws counts too.
    ++encodedOnThisThread;
    return _crypt.Encrypt(ToProtoJson(player));
}

int SavePayload::EncodedOnThisThread() {
    return encodedOnThisThread;
}

game::Player SavePayload::Decode(std::string_view payload) const {
    return ParseProtoJson<game::Player>(_crypt.Decrypt(payload));
}

} // namespace glimmer
