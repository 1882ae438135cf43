#pragma once

#include <string>

namespace glimmer::Loc {

/// A sentence as it goes on after a colon, "Billet : ton entrée pour une partie d'événement.": French and Spanish
/// begin it in lower case, unless its first word is written in capitals ("XP"). Other languages keep it as it stands.
std::string AfterAColon(const std::string& sentence);

} // namespace glimmer::Loc
