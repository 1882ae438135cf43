#include "simulation/SavePayload.h"

#include "common/ProtoJson.h"
#include "schema/player.pb.h"

namespace glimmer {

std::string SavePayload::Encode(const game::Player& player) const {
    return _crypt.Encrypt(ToProtoJson(player));
}

game::Player SavePayload::Decode(std::string_view payload) const {
    return ParseProtoJson<game::Player>(_crypt.Decrypt(payload));
}

} // namespace glimmer
