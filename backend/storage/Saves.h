#pragma once

#include <string_view>

namespace glimmer::backend::saves {

/// Whether the bytes are a saved record that the game can read back: a whole message of its wire format, every field
/// cut where its length says, the texts UTF-8, and a saved state in it. A write of any other bytes
/// would stand in the store in place of the player's last readable save, and every start on every device would then
/// fail to read it.
bool IsReadableSave(std::string_view bytes);

} // namespace glimmer::backend::saves
